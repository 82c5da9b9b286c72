#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "store/failure.h"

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
store::Result<std::vector<BookEntry>> BookEntries();
// The entry of that chapter and number (the first such row), or none.
store::Result<std::optional<BookEntry>> FindBookEntry(qint64 chapterId, qint64 number);
// Deletes exactly the entries of that chapter and number.
store::Done DeleteBookEntry(qint64 chapterId, qint64 number);
store::Done DeleteAllBookEntries();

// A question answered wrongly in practice, as the hand-in collects it.
struct WrongAnswer {
    qint64 number = 0;
    QString type;
    QString chosen;
};
// Records a chapter's wrong answers: an entry already in the book for that
// number (its first row) takes the new answer and counts one more time wrong;
// any other gets a new entry, counted once.
store::Done RecordWrongAnswers(qint64 chapterId, const QString& chapterName,
                               const std::vector<WrongAnswer>& wrong);

}  // namespace bank
