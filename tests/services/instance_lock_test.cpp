#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
