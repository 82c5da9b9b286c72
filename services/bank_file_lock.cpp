#include "services/bank_file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace services {
namespace {

using FileKey = std::pair<dev_t, ino_t>;

// Descriptors of bank files no longer locked, by file, kept open for reuse.
std::mutex g_mutex;
std::map<FileKey, std::vector<int>> g_spare;

bool keyOf(int fd, FileKey* key) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    *key = {info.st_dev, info.st_ino};
    return true;
}

// A descriptor of the file at `path` (its own open file description, so its
// lock meets the other holders' even in this process), or -1.
int descriptorFor(const QString& path) {
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &info) != 0) return -1;
    {
        std::lock_guard lock(g_mutex);
        auto spare = g_spare.find({info.st_dev, info.st_ino});
        if (spare != g_spare.end() && !spare->second.empty()) {
            const int fd = spare->second.back();
            spare->second.pop_back();
            return fd;
        }
    }
    return ::open(name.constData(), O_RDONLY | O_CLOEXEC);
}

}  // namespace

BankFileLock::~BankFileLock() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    FileKey key;
    if (!keyOf(fd_, &key)) return;
    std::lock_guard lock(g_mutex);
    g_spare[key].push_back(fd_);
}

bool BankFileLock::acquire(Kind kind) {
    if (fd_ < 0) fd_ = descriptorFor(path_);
    if (fd_ < 0) return true;
    const int operation = kind == Kind::Exclusive ? LOCK_EX : LOCK_SH;
    while (::flock(fd_, operation | LOCK_NB) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

}  // namespace services
