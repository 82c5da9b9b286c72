/*
 * Runs SQL text on the bank named by ConnString() over a connection kept per path. RunSql sorts
 * the text into actions, stepped to the end after the delete-star rewrite, and queries, read fully
 * into a Recordset. For a "select * from T" query, rowid is added so its rows can be written back.
 * The outcome is reported as a status text, and a failure makes Connection forget the path. Query
 * and Execute wrap RunSql; ForEachRow reads rows as text without a recordset.
 */
#include "store/run_sql.h"

#include <QRegularExpression>

#include "store/connection.h"
#include "store/sql_text.h"
#include "store/statement.h"
#include "store/values.h"
#include "store/write_pause.h"

namespace store {
namespace {

// For "select * from T [where ...] [order by ...]" the table whose rows can be
// written back; empty for any other query.
QString updatableTable(const QString& query) {
    // Anchored at both ends: a single plain table name, followed only by a where or order clause.
    // For example, "select * from TMinfo where zjid=1" gives TMinfo, while a join or a column list
    // gives empty, which makes the recordset read-only.
    static const QRegularExpression selectAll(
        QStringLiteral(
            "^select\\s+\\*\\s+from\\s+([A-Za-z_][A-Za-z0-9_]*)(\\s+(where|order)\\b.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto match = selectAll.match(query);
    return match.hasMatch() ? match.captured(1) : QString();
}

bool runAction(Connection& connection, const QString& sql, QString& error) {
    Statement action(connection.handle(), WithoutDeleteStar(sql));
    // Rows are stepped through and discarded; afterwards, ok() tells reaching the end apart from
    // an error.
    while (action.step()) {
    }
    if (action.ok()) return true;
    error = action.error();
    return false;
}

std::unique_ptr<Recordset> runQuery(const std::shared_ptr<Connection>& connection,
                                    const QString& query, QString& error) {
    const QString table = updatableTable(query);
    // An updatable query also reads each row's rowid, kept out of the fields.
    const int hidden = table.isEmpty() ? 0 : 1;
    const QString engineSql =
        table.isEmpty() ? query : query.sliced(0, 6) + QStringLiteral(" rowid,") + query.sliced(6);
    Statement select(connection->handle(), engineSql);
    if (!select.ok()) {
        error = select.error();
        return nullptr;
    }
    QStringList fields;
    // The hidden rowid column is left out of the field names, so field indexes start at the first
    // real column.
    for (int i = hidden; i < select.columnCount(); ++i) fields << select.columnName(i);
    auto records = std::make_unique<Recordset>(connection, fields, table);
    const int count = select.columnCount();
    while (select.step()) {
        std::vector<QVariant> values;
        values.reserve(size_t(count - hidden));
        for (int i = hidden; i < count; ++i) values.push_back(select.column(i));
        records->appendRow(hidden ? select.column(0).toLongLong() : 0, std::move(values));
    }
    // Rows read before an error stay in the recordset; RunSql then reports the error but still
    // returns them.
    if (!select.ok()) error = select.error();
    records->moveFirst();
    return records;
}

}  // namespace

std::unique_ptr<Recordset> RunSql(const QString& sql, QString& status) {
    const QString path = ConnString();
    QString error;
    auto connection = Connection::ForFile(path, &error);
    if (!connection) {
        status = Failure::OfEngine(error).text;
        return nullptr;
    }

    std::unique_ptr<Recordset> records;
    if (IsActionStatement(sql)) {
        // The pause is checked only for action statements; queries still run while writes are
        // paused.
        if (WritesArePaused()) {
            status = Failure::OfEngine(PausedWriteMessage()).text;
            return nullptr;
        }
        if (runAction(*connection, sql, error)) {
            // The first word keeps its spelling: "delete from T" gives "delete query successful".
            status = FirstWord(sql) + QStringLiteral(" query successful");
            return nullptr;
        }
    } else {
        records = runQuery(connection, TrimBlanks(sql), error);
        if (error.isEmpty()) {
            status = QStringLiteral("查询到%1 条记录 ").arg(records->recordCount());
            return records;
        }
    }
    status = Failure::OfEngine(error).text;
    // A failed call may have left the connection unusable; the next call opens
    // it afresh (a transaction in progress keeps it).
    Connection::Forget(path);
    // Null for a failed action; for a failed query, the rows read before the error.
    return records;
}

Result<std::unique_ptr<Recordset>> Query(const QString& sql) {
    QString status;
    auto rows = RunSql(sql, status);
    // A successful action returns no recordset, so Query reports it as a failure too.
    if (IsFailure(status) || !rows) return Fail(Failure::OfStatus(status));
    return rows;
}

Done Execute(const QString& sql) {
    QString status;
    RunSql(sql, status);
    if (IsFailure(status)) return Fail(Failure::OfStatus(status));
    return {};
}

Done ForEachRow(const QString& sql, const std::function<void(const std::vector<QString>&)>& each) {
    const QString path = ConnString();
    QString error;
    auto connection = Connection::ForFile(path, &error);
    if (!connection) return Fail(Failure::OfEngine(error));
    {
        Statement select(connection->handle(), TrimBlanks(sql));
        if (select.ok()) {
            // One vector is sized once from the column count and overwritten for each row; the
            // callback must copy what it keeps.
            std::vector<QString> fields(size_t(select.columnCount()));
            while (select.step()) {
                for (size_t i = 0; i < fields.size(); ++i) {
                    fields[i] = TextOfValue(select.column(int(i)));
                }
                each(fields);
            }
        }
        // ok() after the loop means the read reached its end with no error.
        if (select.ok()) return {};
        error = select.error();
    }
    Connection::Forget(path);
    return Fail(Failure::OfEngine(error));
}

}  // namespace store
