#pragma once

#include <QString>
#include <memory>

#include "store/connection.h"
#include "store/failure.h"
#include "store/recordset.h"

namespace store {

// Runs one statement on the bank named by ConnString(), reporting it as a
// status text: `status` is set to exactly one of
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

// The statements of the programs, on the bank named by ConnString(), each
// with its `?` placeholders bound to `values` in order (see Connection):
// a query's rows,
Result<std::unique_ptr<Recordset>> Query(const QString& sql, const Values& values = {});
// a statement whose rows are not wanted,
Done Execute(const QString& sql, const Values& values = {});
// and a long read, row by row, nothing kept.
Done ForEachRow(const QString& sql, const Values& values, const RowReader& each);

}  // namespace store
