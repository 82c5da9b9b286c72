#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include "store/failure.h"

namespace store {

class Connection;

// All-or-nothing work on the bank: every RunSql between construction and
// commit() belongs to one transaction, and anything not committed is rolled
// back when the guard goes away. Guards may nest; an inner guard is a savepoint.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False (with error()) when the transaction could not begin.
    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }

    // Makes the work permanent; false with error() when that failed (the work
    // is then rolled back).
    bool commit();

private:
    bool exec(const char* sql);
    void rollback();

    std::shared_ptr<Connection> connection_;
    QString savepoint_;  // empty for the outermost guard
    bool open_ = false;
    QString error_;
};

// Runs the statements in order in one transaction: all or none.
Done ExecuteAll(const QStringList& statements);

}  // namespace store
