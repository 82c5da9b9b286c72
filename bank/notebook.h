#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "store/failure.h"

namespace store {
class Database;
}

namespace bank {

// One note of the notebook (a mybook row), its text plain.
struct Note {
    QString stamp;  // RQ, the time it was added
    QString text;   // NR
    QString tag;    // SJS, tells apart notes of the same second
};

store::Result<std::vector<Note>> Notes(store::Database& db);
// The text of the note with that stamp and tag (the first such row), or none.
store::Result<std::optional<QString>> NoteText(store::Database& db, const QString& stamp,
                                               const QString& tag);
store::Done AddNote(store::Database& db, const Note& note);
// Deletes every note with that stamp and tag.
store::Done DeleteNote(store::Database& db, const QString& stamp, const QString& tag);
store::Done DeleteAllNotes(store::Database& db);

}  // namespace bank
