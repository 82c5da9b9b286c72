#include "store/transaction.h"

#include "store/run_sql.h"

#include <sqlite3.h>

#include "store/connection.h"
#include "store/write_pause.h"

namespace store {
namespace {
int nextSavepoint = 0;
}

Transaction::Transaction() {
    if (WritesArePaused()) {
        error_ = PausedWriteMessage();
        return;
    }
    connection_ = Connection::ForFile(ConnString(), &error_);
    if (!connection_) return;
    if (connection_->inTransaction()) {
        savepoint_ = QStringLiteral("nested_%1").arg(++nextSavepoint);
        open_ = exec(QStringLiteral("SAVEPOINT %1").arg(savepoint_).toUtf8().constData());
    } else {
        // Take the write lock at once, so a busy file is reported here and not
        // halfway through the work.
        open_ = exec("BEGIN IMMEDIATE");
    }
}

Transaction::~Transaction() {
    if (open_) rollback();
}

bool Transaction::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(connection_->handle(), sql, nullptr, nullptr, &message) == SQLITE_OK) {
        return true;
    }
    error_ = QString::fromUtf8(message ? message : "unknown error");
    sqlite3_free(message);
    return false;
}

bool Transaction::commit() {
    if (!open_) {
        if (error_.isEmpty()) error_ = QStringLiteral("the transaction is not open");
        return false;
    }
    if (!connection_->stillAtItsPath()) {
        error_ = connection_->replacedMessage();
        rollback();
        return false;
    }
    const bool committed =
        savepoint_.isEmpty()
            ? exec("COMMIT")
            : exec(QStringLiteral("RELEASE %1").arg(savepoint_).toUtf8().constData());
    if (!committed) {
        rollback();
        return false;
    }
    open_ = false;
    return true;
}

void Transaction::rollback() {
    open_ = false;
    if (savepoint_.isEmpty()) {
        sqlite3_exec(connection_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray sql =
            QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(savepoint_).toUtf8();
        sqlite3_exec(connection_->handle(), sql.constData(), nullptr, nullptr, nullptr);
    }
}

Done ExecuteAll(const QStringList& statements) {
    Transaction transaction;
    if (!transaction.ok()) return Fail(Failure::OfEngine(transaction.error()));
    for (const QString& sql : statements) {
        if (auto done = Execute(sql); !done) return done;
    }
    if (!transaction.commit()) return Fail(Failure::OfEngine(transaction.error()));
    return {};
}

}  // namespace store
