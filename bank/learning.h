#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "bank/questions.h"
#include "bank/wrong_book.h"
#include "store/failure.h"

namespace store {
class Database;
}

namespace bank {

// Whether the bank has the learning aids' tables. A bank that cannot be
// written may lack them: the aids then say so and stay off.
bool LearningAidsAvailable(store::Database& db);
// What the aids say when they are off.
QString LearningAidsOffText();

// Where an answer was given.
enum class AnswerSource { Practice, Exam, Redo };

// Stores a practice or exam answer in TMZD and logs it (chapter, number,
// answer, right or wrong, time) in one transaction. Without the log table
// the answer is stored as before.
store::Done StoreLoggedAnswer(store::Database& db, const StoredQuestion& question,
                              const QString& answer, AnswerSource source, bool right,
                              const QDateTime& when);

// Logs a practice answer that now stands (a multiple-choice answer once the
// learner leaves the question) without storing it (it was stored at each
// click): not when it is empty ("" or "88888"), nor when it is what was last
// logged for that question.
store::Done LogStandingAnswer(store::Database& db, const StoredQuestion& question,
                              const QString& answer, AnswerSource source, bool right,
                              const QDateTime& when);

// The exam's hand-in: logs the final answer of every question of the paper
// once (empty answers are not logged). Nothing without the log table.
store::Done LogExamAnswers(store::Database& db, const QDateTime& when);

// Whether an answer stands for nothing: "" or the multiple-choice "88888".
bool IsEmptyAnswer(const QString& answer);

// A question of the book being redone: answered right three times in a row it
// leaves the book for the archive of learnt questions; a wrong answer sets the
// run back to 0 and counts one more time wrong. TMZD is never touched.
inline constexpr int kRightRunToLearn = 3;
struct RedoOutcome {
    int rightRun = 0;     // after this answer
    bool learnt = false;  // moved to the archive
};
store::Result<RedoOutcome> RecordRedoAnswer(store::Database& db, const BookEntry& entry,
                                            const QString& answer, bool right,
                                            const QDateTime& when);
// A book entry the learner went through by hand (a question without options)
// and calls learnt: it moves to the archive.
store::Done MarkLearnt(store::Database& db, const BookEntry& entry, const QDateTime& when);
// The current run of right answers of a book entry.
store::Result<int> RightRun(store::Database& db, const BookEntry& entry);
// Forgets the redo runs of entries that left the book without being learnt
// (deleted by the learner), so a question that comes back starts afresh.
store::Done ForgetRedoRunsOutsideTheBook(store::Database& db);

// The archive of learnt questions.
struct LearntEntry {
    qint64 id = 0;  // its row in the archive
    BookEntry entry;
    QString learntOn;  // yyyy-MM-dd HH:mm:ss
};
store::Result<std::vector<LearntEntry>> LearntEntries(store::Database& db);
// Puts an archived question back into the book with its times wrong.
store::Done PutBack(store::Database& db, qint64 learntId);

// Where the learner stands in one chapter.
struct ChapterStanding {
    qint64 chapterId = 0;
    QString name;
    int questions = 0;
    int answeredNow = 0;            // non-empty TMZD, short answers not counted
    int logged = 0;                 // answers logged
    int right = 0;                  // of them right
    int logged7 = 0, right7 = 0;    // in the last 7 days
    int logged30 = 0, right30 = 0;  // in the last 30 days
    int inBook = 0;
    int learnt = 0;
    // Right answers of those logged, 0..1; none when nothing was logged.
    std::optional<double> accuracy() const {
        return logged > 0 ? std::optional<double>(double(right) / logged) : std::nullopt;
    }
};
store::Result<std::vector<ChapterStanding>> Standings(store::Database& db, const QDateTime& now);

}  // namespace bank
