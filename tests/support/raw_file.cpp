/*
 * Helpers that reach a bank file with SQLite directly, apart from the store: an integrity check, a
 * row count, running statements and dumping the bank's own tables. Each call opens its own
 * connection through Db, which closes it when the call ends, so nothing stays open between calls.
 * Failures come back as text or -1 rather than as test failures.
 */
#include "tests/support/raw_file.h"

#include <sqlite3.h>

namespace testing_support {
namespace {

// On a failed open, the handle SQLite may still hand back is closed and set to null, so callers
// test db to see whether the file opened.
struct Db {
    explicit Db(const QString& path, int flags) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db);
            db = nullptr;
        }
    }
    ~Db() { sqlite3_close_v2(db); }
    sqlite3* db = nullptr;
};

// The first column of the first row as text; when the statement fails or gives no row, the
// engine's message instead.
QString firstValue(sqlite3* db, const QString& sql) {
    sqlite3_stmt* statement = nullptr;
    QString result = QStringLiteral("(cannot run)");
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        result =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    } else if (db) {
        result = QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(statement);
    return result;
}

}  // namespace

QString IntegrityCheck(const QString& path) {
    Db file(path, SQLITE_OPEN_READONLY);
    return file.db ? firstValue(file.db, QStringLiteral("pragma integrity_check"))
                   : QStringLiteral("(cannot open)");
}

// table is appended as is, so it may carry a where clause. The result is -1 when the file does not
// open or the answer is not a number, as with an engine message.
int CountRows(const QString& path, const QString& table) {
    Db file(path, SQLITE_OPEN_READONLY);
    if (!file.db) return -1;
    bool ok = false;
    const int count =
        firstValue(file.db, QStringLiteral("select count(*) from ") + table).toInt(&ok);
    return ok ? count : -1;
}

QString ExecOn(const QString& path, const QString& sql) {
    Db file(path, SQLITE_OPEN_READWRITE);
    if (!file.db) return QStringLiteral("cannot open");
    char* message = nullptr;
    // Runs each statement in the string in turn, stopping at the first error; the engine's message
    // is copied before it is freed.
    if (sqlite3_exec(file.db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return {};
    const QString error = QString::fromUtf8(message ? message : "error");
    sqlite3_free(message);
    return error;
}

QStringList DumpBankTables(const QString& path) {
    Db file(path, SQLITE_OPEN_READONLY);
    QStringList lines;
    if (!file.db) return {QStringLiteral("(cannot open)")};
    for (const char* table : {"zjinfo", "TMinfo", "errinfo", "kcname", "KSCJ", "CTMB", "mybook"}) {
        sqlite3_stmt* statement = nullptr;
        // rowid comes first and sets the order, so dumps of two files line up row by row.
        const QByteArray sql = QByteArray("select rowid, * from ") + table + " order by rowid";
        if (sqlite3_prepare_v2(file.db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
            // A table that cannot be read is noted in one line, and the rest are still dumped.
            lines << QStringLiteral("%1: (cannot read)").arg(QLatin1String(table));
            continue;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList fields{QLatin1String(table)};
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                // Text as its stored units, so scrambled text compares exactly.
                const auto* units =
                    static_cast<const char16_t*>(sqlite3_column_text16(statement, i));
                // The byte count halved gives the number of units; a null field shows as "<null>",
                // unlike empty text.
                fields << (units
                               ? QString::fromUtf16(units, sqlite3_column_bytes16(statement, i) / 2)
                               : QStringLiteral("<null>"));
            }
            lines << fields.join(u'|');
        }
        sqlite3_finalize(statement);
    }
    return lines;
}

}  // namespace testing_support
