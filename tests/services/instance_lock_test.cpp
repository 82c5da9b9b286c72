#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "services/bank_file_lock.h"
#include "services/instance_lock.h"

using services::InstanceLock;

TEST(InstanceLock, OneCopyPerProgramAndBank) {
    QTemporaryDir folder;
    const QString bank = folder.filePath(QStringLiteral("tk.mdb"));
    const QString other = folder.filePath(QStringLiteral("other/tk.mdb"));
    QDir().mkpath(folder.filePath(QStringLiteral("other")));
    for (const QString& file : {bank, other}) {
        QFile touch(file);
        ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
    }
    InstanceLock first(QStringLiteral("exampad"), bank);
    ASSERT_TRUE(first.acquire());
    // The same bank, also by another spelling of its path: refused.
    InstanceLock second(QStringLiteral("exampad"), bank);
    EXPECT_FALSE(second.acquire());
    InstanceLock spelled(QStringLiteral("exampad"),
                         folder.filePath(QStringLiteral("other/../tk.mdb")));
    EXPECT_FALSE(spelled.acquire());
    // Another bank, or the editor on the same bank: allowed.
    InstanceLock elsewhere(QStringLiteral("exampad"), other);
    EXPECT_TRUE(elsewhere.acquire());
    InstanceLock editor(QStringLiteral("bankpad"), bank);
    EXPECT_TRUE(editor.acquire());
}

TEST(InstanceLock, ALockLeftByACrashedCopyIsTakenOver) {
    QTemporaryDir folder;
    const QString bank = folder.filePath(QStringLiteral("tk.mdb"));
    const QString lockPath = InstanceLock::LockPathFor(QStringLiteral("exampad"), bank);
    {
        // What QLockFile writes: pid, application name, host; this pid is gone.
        QFile stale(lockPath);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("999999\nexampad\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    InstanceLock lock(QStringLiteral("exampad"), bank);
    EXPECT_TRUE(lock.acquire());
}

// The client's lock is on the bank file itself: a hard link, another spelling
// of the path, another program's process and a read-only folder all meet it;
// a shared holder (emptying the bank) and a client keep each other out.
TEST(BankFileLock, ClientsMeetOnTheFileItself) {
    QTemporaryDir folder;
    const QString bank = folder.filePath(QStringLiteral("tk.mdb"));
    const QString link = folder.filePath(QStringLiteral("sub/link.mdb"));
    QDir().mkpath(folder.filePath(QStringLiteral("sub")));
    {
        QFile touch(bank);
        ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::link(QFile::encodeName(bank).constData(), QFile::encodeName(link).constData()), 0);
    auto lockedForAnotherProcess = [&] {
        return QProcess::execute(QStringLiteral("flock"),
                                 {QStringLiteral("-n"), bank, QStringLiteral("true")}) != 0;
    };
    using Kind = services::BankFileLock::Kind;
    {
        services::BankFileLock client(bank);
        ASSERT_TRUE(client.acquire());
        EXPECT_FALSE(services::BankFileLock(bank).acquire());
        EXPECT_FALSE(services::BankFileLock(link).acquire());
        EXPECT_FALSE(
            services::BankFileLock(folder.filePath(QStringLiteral("sub/../tk.mdb"))).acquire());
        EXPECT_FALSE(services::BankFileLock(bank).acquire(Kind::Shared));
        EXPECT_TRUE(lockedForAnotherProcess());
    }
    EXPECT_FALSE(lockedForAnotherProcess());
    {
        services::BankFileLock emptying(link);
        ASSERT_TRUE(emptying.acquire(Kind::Shared));
        EXPECT_FALSE(services::BankFileLock(bank).acquire());
    }
    // A bank in a folder nobody may write to is locked all the same.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    services::BankFileLock client(bank);
    EXPECT_TRUE(client.acquire());
    EXPECT_FALSE(services::BankFileLock(link).acquire());
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
