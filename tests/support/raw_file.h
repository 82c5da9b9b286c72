#pragma once

#include <QString>
#include <QStringList>

namespace testing_support {

// Looks at a database file directly with SQLite, bypassing the store (for
// files the store refuses or no longer has open). Read-only.
QString IntegrityCheck(const QString& path);
int CountRows(const QString& path, const QString& table);

// Runs statements on a file directly, as another program (or a crash) would.
// Returns the engine's message, or empty on success.
QString ExecOn(const QString& path, const QString& sql);

// Every row of the bank's own tables, a line each ("table|rowid|field|…").
QStringList DumpBankTables(const QString& path);

}  // namespace testing_support
