#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <vector>

namespace store {

class Connection;

// The rows of one query, all read when the query ran, so the count is exact at
// once. A recordset of "select * from T ..." is updatable: field assignments
// followed by update() are written to T at once, and addNew() + update() inserts
// a row and reads it back, so automatic values (zjid) can be read afterwards.
// It keeps its connection alive until it is dropped.
class Recordset {
public:
    Recordset(std::shared_ptr<Connection> connection, QStringList fields, QString table);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    int recordCount() const { return int(rows_.size()); }
    bool eof() const { return position_ >= recordCount(); }
    bool bof() const { return position_ < 0 || recordCount() == 0; }
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // 1-based position of the current row; 0 when before the first or after the last.
    int absolutePosition() const;
    void setAbsolutePosition(int position);

    const QStringList& fieldNames() const { return fields_; }
    bool hasField(const QString& name) const;
    // Field of the current row by name, regardless of case. Null, an unknown
    // field and no current row all give the empty text; numbers give their text.
    QString text(const QString& name) const;
    QVariant value(const QString& name) const;

    // Assigns a field of the current (or the newly added) row; written by update().
    void setValue(const QString& name, const QVariant& value);
    // Starts a new row at the end; update() inserts it and makes it current.
    void addNew();
    // Writes pending assignments. False with lastError() when the write failed
    // or the recordset is not updatable; the pending changes are then dropped.
    bool update();
    const QString& lastError() const { return lastError_; }

    // Used while the query is read.
    void appendRow(qint64 rowid, std::vector<QVariant> values);

private:
    struct Row {
        qint64 rowid;
        std::vector<QVariant> values;
    };
    int fieldIndex(const QString& name) const;
    QString rereadSql() const;
    bool insertPending();
    bool updatePending();
    void flushPending();

    std::shared_ptr<Connection> connection_;
    QStringList fields_;
    QHash<QString, int> fieldByLowerName_;
    QString table_;  // empty: not updatable
    std::vector<Row> rows_;
    int position_ = 0;
    bool adding_ = false;
    std::map<int, QVariant> pending_;
    QString lastError_;
};

}  // namespace store
