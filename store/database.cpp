/*
 * Keeps one shared Connection to the bank file, opening it lazily and opening the file anew when
 * the path has come to name another one, unless a transaction would be cut. The busy timeout and
 * the running count of write pauses live here as well, and are passed to each connection as it
 * opens. query, execute and forEachRow each go through connection() and then closedOnFailure, so a
 * failed statement lets the connection go and the next call opens the file again. runSql wraps
 * execute and query into a status text.
 */
#include "store/database.h"

#include <QFileInfo>

#include "store/sql_text.h"

namespace store {

// Made absolute once, so a later change of the working folder does not move the bank.
Database::Database(const QString& path) : path_(QFileInfo(path).absoluteFilePath()) {}

QString Database::folder() const { return QFileInfo(path_).absolutePath(); }

void Database::setBusyTimeout(int milliseconds) {
    busyTimeout_ = milliseconds;
    // Passed on at once to an open connection; a later connection gets the stored value when it
    // opens.
    if (connection_) connection_->setBusyTimeout(milliseconds);
}

Result<std::shared_ptr<Connection>> Database::connection() {
    if (connection_) {
        if (connection_->stillAtItsPath()) return connection_;
        // Work begun on the old file must not go on in another one.
        if (connection_->inTransaction())
            return Fail(Failure::OfReplacedBank(connection_->replacedMessage()));
        connection_.reset();
    }
    auto opened = Connection::Open(path_, busyTimeout_);
    if (!opened) return Fail(opened.error());
    connection_ = std::move(*opened);
    // The running total is handed over: after pauseWrites(1) twice, a connection opened meanwhile
    // starts with a count of 2.
    connection_->pauseWrites(writePauses_);
    return connection_;
}

void Database::pauseWrites(int step) {
    // `step` is a signed change, such as +1 to begin a pause and -1 to end it.
    writePauses_ += step;
    if (connection_) connection_->pauseWrites(step);
}

void Database::close() {
    if (connection_ && !connection_->inTransaction()) connection_.reset();
}

bool Database::hasLearningTables() {
    auto open = connection();
    // A bank that cannot be opened counts as lacking the tables.
    return open && (*open)->hasLearningTables();
}

template <typename T>
T Database::closedOnFailure(T result) {
    // close() keeps a connection that is inside a transaction, so a failed statement does not cut
    // open work.
    if (!result) close();
    return result;
}

Result<std::unique_ptr<Recordset>> Database::query(const QString& sql, const Values& values) {
    auto open = connection();
    if (!open) return Fail(open.error());
    return closedOnFailure((*open)->query(sql, values));
}

Done Database::execute(const QString& sql, const Values& values) {
    auto open = connection();
    if (!open) return Fail(open.error());
    return closedOnFailure((*open)->execute(sql, values));
}

Done Database::forEachRow(const QString& sql, const Values& values, const RowReader& each) {
    auto open = connection();
    if (!open) return Fail(open.error());
    return closedOnFailure((*open)->forEachRow(sql, values, each));
}

std::unique_ptr<Recordset> Database::runSql(const QString& sql, QString& status) {
    if (IsActionStatement(sql)) {
        if (const Done done = execute(sql); !done) {
            status = done.error().text;
        } else {
            // For example "update TMinfo set ..." gives "update query successful", in the case it
            // was written in.
            status = FirstWord(sql) + QStringLiteral(" query successful");
        }
        return nullptr;
    }
    // No values are bound here: runSql takes a statement without placeholders.
    auto rows = query(sql);
    if (!rows) {
        status = rows.error().text;
        return nullptr;
    }
    status = QStringLiteral("查询到%1 条记录 ").arg((*rows)->recordCount());
    return std::move(*rows);
}

}  // namespace store
