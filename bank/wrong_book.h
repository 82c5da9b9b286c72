#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "store/failure.h"

namespace store {
class Database;
}

namespace bank {

// One entry of the wrong-question book (an errinfo row).
struct BookEntry {
    qint64 chapterId = 0;
    QString chapterName;
    qint64 number = 0;
    QString type;
    QString chosen;      // TMZD, the wrong answer given
    QString timesWrong;  // errnum as stored
};

// Every entry in stored order.
store::Result<std::vector<BookEntry>> BookEntries(store::Database& db);
// The entry of that chapter and number (the first such row), or none.
store::Result<std::optional<BookEntry>> FindBookEntry(store::Database& db, qint64 chapterId,
                                                      qint64 number);
// Deletes exactly the entries of that chapter and number.
store::Done DeleteBookEntry(store::Database& db, qint64 chapterId, qint64 number);
store::Done DeleteAllBookEntries(store::Database& db);

// The practice hand-in over the whole bank, set-wise: every wrongly answered
// question of a listed chapter (answered, not a short-answer question, not the
// correct answer) goes into the book: an entry already there for its chapter
// and number (the first such row) takes the answer and counts the times wrong
// (several wrong questions of one number count as that many, the last one's
// answer kept); any other becomes a new entry. Then every stored answer of
// those chapters is emptied.
store::Done CollectWrongAnswers(store::Database& db);

}  // namespace bank
