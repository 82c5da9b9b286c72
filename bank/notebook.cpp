/*
 * Reads and writes the notebook's mybook rows, whose NR text passes through store::Scramble on the
 * way in and on the way out, so callers see plain text. A note is picked out by its RQ stamp and
 * SJS tag together, through one shared where clause.
 */
#include "bank/notebook.h"

#include "store/store.h"

namespace bank {
namespace {

// Both values go through store::Quote before being spliced between single quotes; NoteText and
// DeleteNote share this clause, so they match the same rows.
QString noteCondition(const QString& stamp, const QString& tag) {
    return QStringLiteral(" where RQ ='") + store::Quote(stamp) + QStringLiteral("'AND SJS='") +
           store::Quote(tag) + u'\'';
}

}  // namespace

store::Result<std::vector<Note>> Notes(store::Database& db) {
    auto rows = db.query(QStringLiteral("select * from mybook"));
    if (!rows) return store::Fail(rows.error());
    std::vector<Note> notes;
    for (store::Recordset& row = **rows; !row.eof(); row.moveNext()) {
        notes.push_back({row.text(QStringLiteral("RQ")),
                         store::Scramble(row.text(QStringLiteral("NR"))),
                         row.text(QStringLiteral("SJS"))});
    }
    return notes;
}

store::Result<std::optional<QString>> NoteText(store::Database& db, const QString& stamp,
                                               const QString& tag) {
    auto rows = db.query(QStringLiteral("select * from MYBOOK") + noteCondition(stamp, tag));
    if (!rows) return store::Fail(rows.error());
    if ((*rows)->eof()) return std::optional<QString>();
    return std::optional<QString>(store::Scramble((*rows)->text(QStringLiteral("NR"))));
}

store::Done AddNote(store::Database& db, const Note& note) {
    // The where 0 query returns no rows but an open recordset on mybook, on which addNew and
    // update append one row.
    auto rows = db.query(QStringLiteral("select * from mybook where 0"));
    if (!rows) return store::Fail(rows.error());
    store::Recordset& added = **rows;
    added.addNew();
    added.setValue(QStringLiteral("RQ"), note.stamp);
    added.setValue(QStringLiteral("NR"), store::Scramble(note.text));
    added.setValue(QStringLiteral("SJS"), note.tag);
    if (!added.update()) return store::Fail(store::Failure::OfEngine(added.lastError()));
    return {};
}

store::Done DeleteNote(store::Database& db, const QString& stamp, const QString& tag) {
    return db.execute(QStringLiteral("delete * from MYBOOK") + noteCondition(stamp, tag));
}

store::Done DeleteAllNotes(store::Database& db) {
    return db.execute(QStringLiteral("delete * from mybook"));
}

}  // namespace bank
