#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

// One prepared statement on a kept connection. Text goes in and out as UTF-16
// with explicit lengths, so every unit (also 0 and lone surrogates) survives.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr && error_.isEmpty(); }
    const QString& error() const { return error_; }

    void bind(int index, const QVariant& value);  // index from 1
    // Makes the statement ready to run again with new values.
    void reset();
    // Advances to the next row; false at the end or on an error (see error()).
    bool step();
    int columnCount() const;
    QString columnName(int column) const;
    QVariant column(int column) const;
    // A text column as the engine holds it, without a copy; valid until the
    // next step. Empty for null.
    QStringView textView(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString error_;
};

}  // namespace store
