#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "store/failure.h"
#include "store/recordset.h"

namespace store {

// Runs one statement on the bank named by ConnString() and sets `status` to
// exactly one of:
//   - first word as written + " query successful"  (an action statement ran)
//   - "查询到" + record count + " 条记录 "          (a query was read)
//   - "查询错误: " + the engine's description      (anything failed)
// A statement whose first word, upper-cased, occurs in "INSERT,DELETE,UPDATE"
// (an empty first word included) is an action and returns nothing; any other is
// a query, run trimmed of blanks, whose rows come back as a recordset.
// Callers test for "错误" in the status; nothing is shown from here.
std::unique_ptr<Recordset> RunSql(const QString& sql, QString& status);

// True when a status text reports a failure.
inline bool IsFailure(const QString& status) { return status.contains(QStringLiteral("错误")); }

// RunSql for code that wants a value or a failure rather than a status text:
// a query's rows, or the failure with RunSql's status text.
Result<std::unique_ptr<Recordset>> Query(const QString& sql);
// An action statement (or any statement whose rows are not wanted).
Done Execute(const QString& sql);

// Reads a query's rows one at a time without keeping them, for long reads:
// `each` gets a row's fields as text, as a recordset's text() gives them, in
// the query's column order (the vector is reused from row to row).
Done ForEachRow(const QString& sql, const std::function<void(const std::vector<QString>&)>& each);

}  // namespace store
