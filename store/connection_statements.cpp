/*
 * Runs statements on the connection's engine handle. query reads every row of a select into a
 * Recordset, execute steps an action statement to its end, and forEachRow hands each row to a
 * callback without keeping it. A plain "select * from T" query is rewritten to fetch rowid as a
 * hidden first column, so each record carries the table row it came from and the recordset can
 * write changes back. Each path binds `values` before stepping and turns the statement's error
 * into an engine Failure, and execute refuses at once while writes are paused.
 */
#include <QRegularExpression>

#include "store/recordset.h"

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
    // Anchored at both ends and case-insensitive; DotMatchesEverything lets a where or order
    // clause span lines. A column list, a join or anything after the table other than where/order
    // fails the match: "SELECT * FROM TMinfo ORDER BY rowid" gives TMinfo, while "select a from
    // TMinfo" gives an empty name.
    static const QRegularExpression selectAll(
        QStringLiteral(
            "^select\\s+\\*\\s+from\\s+([A-Za-z_][A-Za-z0-9_]*)(\\s+(where|order)\\b.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto match = selectAll.match(query);
    return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

Result<std::unique_ptr<Recordset>> Connection::query(const QString& sql, const Values& values) {
    const QString query = TrimBlanks(sql);
    const QString table = updatableTable(query);
    // An updatable query also reads each row's rowid, kept out of the fields.
    const int hidden = table.isEmpty() ? 0 : 1;
    // This relies on the trimmed query starting with the six letters of "select": "select * from
    // T" becomes "select rowid, * from T", so rowid is column 0.
    const QString engineSql =
        table.isEmpty() ? query : query.sliced(0, 6) + QStringLiteral(" rowid,") + query.sliced(6);
    Statement select(db_, engineSql);
    select.bindAll(values);
    if (!select.ok()) return Fail(Failure::OfEngine(select.error()));
    QStringList fields;
    // Names skip the hidden column, so the fields match the query as written.
    for (int i = hidden; i < select.columnCount(); ++i) fields << select.columnName(i);
    auto records = std::make_unique<Recordset>(shared_from_this(), fields, table);
    const int count = select.columnCount();
    while (select.step()) {
        std::vector<QVariant> row;
        row.reserve(size_t(count - hidden));
        for (int i = hidden; i < count; ++i) row.push_back(select.column(i));
        // Rows of a query that is not updatable get rowid 0.
        records->appendRow(hidden ? select.column(0).toLongLong() : 0, std::move(row));
    }
    // step() returns false both at the end and on an error; ok() tells the two apart, and on an
    // error the partly filled recordset is dropped with its unique_ptr.
    if (!select.ok()) return Fail(Failure::OfEngine(select.error()));
    records->moveFirst();
    return records;
}

Done Connection::execute(const QString& sql, const Values& values) {
    // Refused before anything is prepared.
    if (writesPaused()) return Fail(Failure::OfEngine(PausedWriteMessage()));
    Statement action(db_, WithoutDeleteStar(sql));
    action.bindAll(values);
    // Stepped until it stops giving rows, so a statement that returns rows still runs to its end.
    while (action.step()) {
    }
    if (!action.ok()) return Fail(Failure::OfEngine(action.error()));
    return {};
}

Done Connection::forEachRow(const QString& sql, const Values& values, const RowReader& each) {
    Statement select(db_, TrimBlanks(sql));
    select.bindAll(values);
    // Built once over the statement and handed to each call while the statement sits on that row.
    const Row row(select);
    while (select.step()) each(row);
    if (!select.ok()) return Fail(Failure::OfEngine(select.error()));
    return {};
}

}  // namespace store
