#pragma once

#include <QString>

namespace services {

// A lock on the bank file itself: flock() on `tk.mdb`. A client holds it
// exclusively, so two clients see each other however they reach the file (a
// hard link, another spelling of the path, another login, a read-only
// folder); work that must not run beside a client (emptying the bank) holds
// it shared, so no client starts meanwhile. flock(), not fcntl(): the two
// kinds do not meet, and SQLite closing one of its descriptors drops every
// fcntl() lock the process has on the file. For the same reason a descriptor
// of the bank is never closed here: one no longer needed is kept for reuse.
class BankFileLock {
public:
    enum class Kind { Exclusive, Shared };

    explicit BankFileLock(QString bankPath) : path_(std::move(bankPath)) {}
    ~BankFileLock();
    BankFileLock(const BankFileLock&) = delete;
    BankFileLock& operator=(const BankFileLock&) = delete;

    // False when another holder's lock stands in the way (a client's, for
    // either kind). A file that cannot be opened is not refused here: opening
    // the bank says what is wrong with it.
    bool acquire(Kind kind = Kind::Exclusive);

private:
    QString path_;
    int fd_ = -1;
};

}  // namespace services
