/*
 * Wraps one sqlite3 prepared statement. The constructor prepares UTF-16 text with an explicit byte
 * length and rejects anything but blanks and semicolons after the first statement. ok() needs both
 * a prepared handle and an empty error, so once an error is recorded, step refuses to run until
 * reset clears it. bind maps QVariant types to integer, double, null or UTF-16 text, and column
 * maps the engine's storage class back to a QVariant.
 */
#include "store/statement.h"

#include <sqlite3.h>

#include "store/values.h"

namespace store {

Statement::Statement(sqlite3* db, const QString& sql) : db_(db) {
    const void* tail = nullptr;
    const int rc =
        sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * sizeof(char16_t)), &stmt_, &tail);
    if (rc != SQLITE_OK) {
        error_ = QString::fromUtf8(sqlite3_errmsg(db));
        return;
    }
    // Preparing can succeed without a statement, for text of only blanks or comments.
    if (!stmt_) {
        error_ = QStringLiteral("empty statement");
        return;
    }
    // One statement per call: text after it would be a second statement.
    const auto* rest = static_cast<const QChar*>(tail);
    const QChar* end = reinterpret_cast<const QChar*>(sql.utf16()) + sql.size();
    for (; rest && rest < end; ++rest) {
        // For example, "select 1; select 2" is refused here rather than running only its first
        // statement.
        if (!rest->isSpace() && *rest != u';') {
            error_ = QStringLiteral("unexpected text after the end of the statement");
            return;
        }
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::bind(int index, const QVariant& value) {
    if (!stmt_) return;
    switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            sqlite3_bind_null(stmt_, index);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            // Bool and all the integer types are bound as 64-bit integers; true becomes 1.
            sqlite3_bind_int64(stmt_, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            sqlite3_bind_double(stmt_, index, value.toDouble());
            break;
        default: {
            // A null value of any other type, such as a null QString, is bound as null rather than
            // as empty text.
            if (value.isNull()) {
                sqlite3_bind_null(stmt_, index);
                break;
            }
            const QString text = value.toString();
            sqlite3_bind_text16(stmt_, index, text.utf16(), int(text.size() * sizeof(char16_t)),
                                SQLITE_TRANSIENT);
        }
    }
}

void Statement::bindAll(const Values& values) {
    for (qsizetype i = 0; i < values.size(); ++i) bind(int(i + 1), values[i]);
}

void Statement::reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    // A statement that failed to prepare keeps its error.
    if (stmt_) error_.clear();
}

bool Statement::step() {
    if (!ok()) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    // SQLITE_DONE leaves error_ empty, so ok() stays true at the end and callers can tell the end
    // of the rows from an error.
    if (rc != SQLITE_DONE) error_ = QString::fromUtf8(sqlite3_errmsg(db_));
    return false;
}

int Statement::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

QString Statement::columnName(int column) const {
    return QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_name16(stmt_, column)));
}

QVariant Statement::column(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(stmt_, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt_, column));
        case SQLITE_NULL:
            return QVariant();
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
            return QVariant(QByteArray(data, sqlite3_column_bytes(stmt_, column)));
        }
        default: {
            const auto* text = static_cast<const QChar*>(sqlite3_column_text16(stmt_, column));
            const int bytes = sqlite3_column_bytes16(stmt_, column);
            // Empty text comes back as a non-null empty string, so it stays distinct from SQL
            // null, which gives QVariant().
            if (bytes == 0) return QVariant(QString(QLatin1String("")));
            // The byte count is halved to get UTF-16 units: 10 bytes give 5 characters.
            return QVariant(QString(text, bytes / qsizetype(sizeof(char16_t))));
        }
    }
}

QStringView Statement::textView(int column) const {
    const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(stmt_, column));
    if (!text) return {};
    return QStringView(text, sqlite3_column_bytes16(stmt_, column) / qsizetype(sizeof(char16_t)));
}

// Uses the same TextOfValue as Recordset::text, so both give the same text for a value.
QString Row::text(int column) const { return TextOfValue(value(column)); }

}  // namespace store
