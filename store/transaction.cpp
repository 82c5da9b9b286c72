/*
 * Wraps work on a bank connection in one SQLite transaction, or in a uniquely named savepoint when
 * the connection is already inside one. Begin refuses while writes are paused, the private
 * constructor issues BEGIN IMMEDIATE or SAVEPOINT, and commit checks the bank file is still at its
 * path before COMMIT or RELEASE. A failed commit, or a guard destroyed while still open, rolls
 * back. ExecuteAll runs a list of statements under one such guard.
 */
#include "store/transaction.h"

#include <sqlite3.h>
#include <atomic>
#include <utility>

#include "store/connection.h"
#include "store/database.h"
#include "store/write_pause.h"

namespace store {
namespace {
// Each nested guard takes the next number, so savepoint names differ even when guards open at once
// on different threads; the first is nested_1.
std::atomic<int> nextSavepoint = 0;  // transactions run on more than one thread
}

Result<Transaction> Transaction::Begin(Database& db) {
    auto connection = db.connection();
    if (!connection) return Fail(connection.error());
    return Begin(std::move(*connection));
}

Result<Transaction> Transaction::Begin(std::shared_ptr<Connection> connection) {
    // Checked before anything is opened, so a write attempted during a paused job never joins that
    // job's transaction.
    if (connection->writesPaused()) return Fail(Failure::OfEngine(PausedWriteMessage()));
    Transaction transaction(std::move(connection));
    // A constructor cannot return a failure, so it leaves open_ false and the engine text in
    // error_ for this check.
    if (!transaction.open_) return Fail(Failure::OfEngine(transaction.error_));
    return transaction;
}

Transaction::Transaction(std::shared_ptr<Connection> connection)
    : connection_(std::move(connection)) {
    if (connection_->inTransaction()) {
        // With the counter at 4, this guard's savepoint is nested_5.
        savepoint_ = QStringLiteral("nested_%1").arg(++nextSavepoint);
        open_ = exec(QStringLiteral("SAVEPOINT %1").arg(savepoint_).toUtf8().constData());
    } else {
        // IMMEDIATE takes the write lock now, so a locked bank fails here rather than at the first
        // write.
        open_ = exec("BEGIN IMMEDIATE");
    }
}

Transaction::Transaction(Transaction&& other) noexcept
    : connection_(std::move(other.connection_)),
      savepoint_(std::move(other.savepoint_)),
      open_(std::exchange(other.open_, false)),
      error_(std::move(other.error_)) {}

Transaction::~Transaction() {
    if (open_) rollback();
}

bool Transaction::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(connection_->handle(), sql, nullptr, nullptr, &message) == SQLITE_OK) {
        return true;
    }
    // SQLite may leave message null, so a fixed text stands in for it.
    error_ = QString::fromUtf8(message ? message : "unknown error");
    sqlite3_free(message);
    return false;
}

Done Transaction::commit() {
    if (!open_) return Fail(Failure::OfEngine(QStringLiteral("the transaction is not open")));
    // A bank file replaced under the connection is not committed to; the work is rolled back and a
    // replaced-bank failure returned.
    if (!connection_->stillAtItsPath()) {
        rollback();
        return Fail(Failure::OfReplacedBank(connection_->replacedMessage()));
    }
    const bool committed =
        savepoint_.isEmpty()
            ? exec("COMMIT")
            : exec(QStringLiteral("RELEASE %1").arg(savepoint_).toUtf8().constData());
    if (!committed) {
        rollback();
        return Fail(Failure::OfEngine(error_));
    }
    // Cleared only after success, so the destructor rolls back whenever the commit did not go
    // through.
    open_ = false;
    return {};
}

void Transaction::rollback() {
    // Cleared first so the rollback is never attempted twice; errors from the rollback itself are
    // ignored.
    open_ = false;
    if (savepoint_.isEmpty()) {
        sqlite3_exec(connection_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        // ROLLBACK TO undoes the work but keeps the savepoint open, and RELEASE then removes it,
        // leaving the outer transaction running.
        const QByteArray sql =
            QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(savepoint_).toUtf8();
        sqlite3_exec(connection_->handle(), sql.constData(), nullptr, nullptr, nullptr);
    }
}

Done ExecuteAll(Database& db, const std::vector<BoundStatement>& statements) {
    auto transaction = Transaction::Begin(db);
    if (!transaction) return Fail(transaction.error());
    for (const BoundStatement& statement : statements) {
        // On the first failing statement the function returns, and the guard's destructor rolls
        // back the earlier statements.
        if (auto done = db.execute(statement.sql, statement.values); !done) return done;
    }
    return transaction->commit();
}

Done ExecuteAll(Database& db, const QStringList& statements) {
    std::vector<BoundStatement> bound;
    bound.reserve(size_t(statements.size()));
    // Plain statements are bound with no values.
    for (const QString& sql : statements) bound.push_back({sql, {}});
    return ExecuteAll(db, bound);
}

}  // namespace store
