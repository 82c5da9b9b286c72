/*
 * Runs a reading function in a forked child and collects its result through a pipe. The child
 * writes its bytes and exits with 0 only if all were written. The parent reads until end of file,
 * reaps the child and returns the bytes only on a clean exit.
 */
#include "bankpad/import/contained_read.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace bankpad {
namespace {

// Loops over partial writes and retries when interrupted. A write of 0 or an error returns false.
bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= written;
    }
    return true;
}

}  // namespace

std::optional<QByteArray> ReadContained(const std::function<QByteArray()>& read, QString* error) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        *error = QStringLiteral("无法启动读取（系统资源不足）");
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        *error = QStringLiteral("无法启动读取（系统资源不足）");
        return std::nullopt;
    }
    if (child == 0) {
        // The child reads, writes the result and ends without running any of
        // the parent's exit handlers.
        ::close(pipeEnds[0]);
        const QByteArray result = read();
        const bool sent = writeAll(pipeEnds[1], result.constData(), result.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    QByteArray received;
    char buffer[65536];
    // The parent closed its write end first. Otherwise read would never return 0 here, since that
    // end stays open.
    for (;;) {
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        received.append(buffer, got);
    }
    ::close(pipeEnds[0]);
    int status = 0;
    // Reaps the child, retrying when interrupted, so no zombie is left.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Bytes from a child that was killed or exited non-zero are discarded, even if some arrived.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return received;
    *error = WIFSIGNALED(status)
                 ? QStringLiteral("文件已损坏，无法读取：读取文件时读取程序异常终止（信号 %1）")
                       .arg(WTERMSIG(status))
                 : QStringLiteral("文件已损坏，无法读取：读取文件时读取程序没有完成");
    return std::nullopt;
}

}  // namespace bankpad
