#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "store/failure.h"
#include "store/statement.h"

namespace store {

class Connection;
class Database;

// All-or-nothing work on a connection: every statement run on it between
// Begin and commit() belongs to one transaction, and anything not committed is
// rolled back when the guard goes away. Guards may nest; an inner guard is a
// savepoint.
class Transaction {
public:
    // Opens a transaction on the bank's connection, taking the write lock at
    // once, so a busy bank is reported here and not halfway through the work.
    static Result<Transaction> Begin(Database& db);
    // The same on a connection of the caller's own.
    static Result<Transaction> Begin(std::shared_ptr<Connection> connection);

    ~Transaction();
    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&&) = delete;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Makes the work permanent; when that fails the work is rolled back.
    Done commit();
    // Commits `done`'s work when it succeeded; otherwise (and when the commit
    // fails) the work is rolled back and the failure returned.
    Done commit(Done done) { return done ? commit() : done; }

private:
    explicit Transaction(std::shared_ptr<Connection> connection);
    bool exec(const char* sql);
    void rollback();

    std::shared_ptr<Connection> connection_;
    QString savepoint_;  // empty for the outermost guard
    bool open_ = false;
    QString error_;
};

// A statement with the values for its placeholders.
struct BoundStatement {
    QString sql;
    Values values;
};

// Runs the statements in order in one transaction: all or none.
Done ExecuteAll(Database& db, const std::vector<BoundStatement>& statements);
Done ExecuteAll(Database& db, const QStringList& statements);

}  // namespace store
