#pragma once

#include <QLockFile>
#include <QString>

namespace services {

// One running copy of a program per bank file: a lock file in the user's
// runtime folder, named after the program and the bank's canonical path, so
// copies on other banks run side by side. A lock left by a crashed copy is
// stale (its process is gone) and is taken over.
class InstanceLock {
public:
    InstanceLock(const QString& program, const QString& bankPath)
        : lock_(LockPathFor(program, bankPath)) {}
    // False when another copy holds the lock for this bank.
    bool acquire() { return lock_.tryLock(0); }

    static QString LockPathFor(const QString& program, const QString& bankPath);

private:
    QLockFile lock_;
};

}  // namespace services
