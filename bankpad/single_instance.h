#pragma once

#include <QLockFile>
#include <QString>

namespace bankpad {

// The lock that keeps a second editor from starting. A lock left behind by a
// crashed editor is found stale (its process is gone) and taken over.
QString SingleInstanceLockPath();

class SingleInstance {
public:
    SingleInstance() : lock_(SingleInstanceLockPath()) {}
    // False when another editor holds the lock.
    bool acquire() { return lock_.tryLock(0); }

private:
    QLockFile lock_;
};

// The program folder with exactly one trailing separator.
QString ProgramFolder(const QString& folder);

}  // namespace bankpad
