#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

// The values bound to a statement's `?` placeholders, in order.
using Values = QVariantList;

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

    // Binds values to the placeholders from the first on.
    void bindAll(const Values& values);

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString error_;
};

// The current row of a read, valid until the read moves on: its columns by
// index, without copying what is not asked for.
class Row {
public:
    explicit Row(const Statement& statement) : statement_(statement) {}
    QVariant value(int column) const { return statement_.column(column); }
    // As a recordset's text() gives a field: empty for null, numbers plainly.
    QString text(int column) const;
    qint64 integer(int column) const { return value(column).toLongLong(); }
    // A text column as the engine holds it (see Statement::textView).
    QStringView view(int column) const { return statement_.textView(column); }

private:
    const Statement& statement_;
};

}  // namespace store
