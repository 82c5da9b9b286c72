/*
 * Holds every row of a query in memory, with a cursor position_ and a map of pending assignments
 * keyed by field index. Every move, and addNew, first flushes pending changes through update().
 * update() either inserts, after addNew, or updates the current row by rowid, using statements
 * cached on the shared connection. It then rereads the row, so the copy in memory shows what the
 * engine stored. Field lookup tries the exact name first, then a lower-cased map built in the
 * constructor.
 */
#include "store/recordset.h"

#include <sqlite3.h>

#include "store/connection.h"
#include "store/statement.h"
#include "store/values.h"
#include "store/write_pause.h"

namespace store {
namespace {

// Doubles inner double quotes so any name stays one identifier in composed SQL; for example, a"b
// becomes "a""b".
QString quotedName(const QString& name) {
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

}  // namespace

Recordset::Recordset(std::shared_ptr<Connection> connection, QStringList fields, QString table)
    : connection_(std::move(connection)), fields_(std::move(fields)), table_(std::move(table)) {
    for (int i = 0; i < fields_.size(); ++i) {
        // If two names differ only in case, the later index replaces the earlier in the map.
        fieldByLowerName_.insert(fields_[i].toLower(), i);
    }
}

Recordset::~Recordset() = default;

void Recordset::appendRow(qint64 rowid, std::vector<QVariant> values) {
    rows_.push_back(Row{rowid, std::move(values)});
}

void Recordset::flushPending() {
    // Writing before the cursor moves keeps assignments from being applied to a different row.
    if (adding_ || !pending_.empty()) update();
}

void Recordset::moveFirst() {
    flushPending();
    position_ = 0;
}

void Recordset::moveLast() {
    flushPending();
    // On an empty recordset this gives -1, so bof() is true.
    position_ = recordCount() - 1;
}

void Recordset::moveNext() {
    flushPending();
    // Stops at recordCount(), the eof position; movePrevious stops at -1.
    if (position_ < recordCount()) ++position_;
}

void Recordset::movePrevious() {
    flushPending();
    if (position_ >= 0) --position_;
}

int Recordset::absolutePosition() const {
    return (position_ >= 0 && position_ < recordCount()) ? position_ + 1 : 0;
}

void Recordset::setAbsolutePosition(int position) {
    flushPending();
    // Converts to 0-based and clamps: with 3 rows, 0 goes to the first row and 5 goes to position
    // 3, which is eof.
    position_ = std::clamp(position - 1, 0, recordCount());
}

int Recordset::fieldIndex(const QString& name) const {
    // Most callers spell a field as the table does; other spellings go
    // through the lower-case names.
    const int exact = fields_.indexOf(name);
    return exact >= 0 ? exact : fieldByLowerName_.value(name.toLower(), -1);
}

QString Recordset::rereadSql() const {
    return QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid=?").arg(quotedName(table_));
}

bool Recordset::hasField(const QString& name) const { return fieldIndex(name) >= 0; }

QVariant Recordset::value(const QString& name) const {
    const int field = fieldIndex(name);
    if (field < 0) return QVariant();
    // An assignment not yet written shadows the stored value, so a read after setValue sees the
    // new value.
    if (const auto found = pending_.find(field); found != pending_.end()) return found->second;
    // While adding, a field not yet assigned reads as null.
    if (adding_ || position_ < 0 || position_ >= recordCount()) return QVariant();
    return rows_[size_t(position_)].values[size_t(field)];
}

QString Recordset::text(const QString& name) const { return TextOfValue(value(name)); }

void Recordset::setValue(const QString& name, const QVariant& value) {
    const int field = fieldIndex(name);
    // An unknown field name is ignored without an error.
    if (field >= 0) pending_[field] = value;
}

void Recordset::addNew() {
    flushPending();
    adding_ = true;
}

bool Recordset::update() {
    lastError_.clear();
    if (!adding_ && pending_.empty()) return true;
    bool written = false;
    // Checks run in this order: paused writes, the file still at its path, updatable, then insert
    // or update.
    if (connection_->writesPaused()) {
        lastError_ = PausedWriteMessage();
    } else if (!connection_->stillAtItsPath()) {
        lastError_ = connection_->replacedMessage();
    } else if (table_.isEmpty()) {
        lastError_ = QStringLiteral("the rows of this query cannot be updated");
    } else if (adding_) {
        written = insertPending();
    } else if (position_ < 0 || position_ >= recordCount()) {
        lastError_ = QStringLiteral("there is no current row to update");
    } else {
        written = updatePending();
    }
    // Pending state is dropped on every path, so a failed update cannot be retried without
    // assigning again.
    adding_ = false;
    pending_.clear();
    return written;
}

bool Recordset::insertPending() {
    QStringList names;
    QStringList marks;
    // std::map iterates by field index, so names and bindings line up with the second loop over
    // the same map.
    for (const auto& [field, value] : pending_) {
        names << quotedName(fields_[field]);
        marks << QStringLiteral("?");
    }
    const QString sql =
        names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedName(table_))
                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(quotedName(table_), names.join(u','), marks.join(u','));
    Statement& insert = connection_->cached(sql);
    int index = 1;
    for (const auto& [field, value] : pending_) insert.bind(index++, value);
    insert.step();
    const bool inserted = insert.ok();
    if (!inserted) lastError_ = insert.error();
    insert.reset();
    if (!inserted) return false;
    // Read straight after the step, on the same handle, so it is the rowid of this insert.
    const qint64 rowid = sqlite3_last_insert_rowid(connection_->handle());

    // Read the row back so that defaults and the automatic key are visible.
    Statement& reread = connection_->cached(rereadSql());
    reread.bind(1, rowid);
    std::vector<QVariant> values;
    if (reread.step()) {
        values.reserve(size_t(fields_.size()));
        // Column 0 of the reread is the rowid, hence the offset of one.
        for (int i = 0; i < fields_.size(); ++i) values.push_back(reread.column(i + 1));
    } else {
        lastError_ =
            reread.ok() ? QStringLiteral("the new row could not be read back") : reread.error();
    }
    reread.reset();
    if (values.empty()) return false;
    rows_.push_back(Row{rowid, std::move(values)});
    // The inserted row becomes current, so value() can read its defaults and its automatic key.
    position_ = recordCount() - 1;
    return true;
}

bool Recordset::updatePending() {
    QStringList assignments;
    for (const auto& [field, value] : pending_)
        assignments << quotedName(fields_[field]) + QStringLiteral("=?");
    Row& row = rows_[size_t(position_)];
    Statement& write = connection_->cached(QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?")
                                               .arg(quotedName(table_), assignments.join(u',')));
    int index = 1;
    for (const auto& [field, value] : pending_) write.bind(index++, value);
    // The rowid takes the placeholder that follows all the assignments.
    write.bind(index, row.rowid);
    write.step();
    const bool written = write.ok();
    if (!written) lastError_ = write.error();
    write.reset();
    if (!written) return false;
    // Keep what the column made of the value (a number given to a text field
    // reads back as text).
    Statement& reread = connection_->cached(rereadSql());
    reread.bind(1, row.rowid);
    const bool found = reread.step();
    for (const auto& [field, value] : pending_) {
        // Only the assigned fields are refreshed; if the reread finds no row, the value as
        // assigned is kept.
        row.values[size_t(field)] = found ? reread.column(field + 1) : value;
    }
    reread.reset();
    return true;
}

}  // namespace store
