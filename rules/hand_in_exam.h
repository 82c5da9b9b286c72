#pragma once

#include <QDateTime>
#include <QString>

#include "bank/score_records.h"
#include "store/failure.h"

namespace store {
class Database;
}

namespace rules {

// What the exam knows at the hand-in: the candidate, the minutes as typed,
// the paper's points and its question count.
struct ExamSetup {
    QString candidateName;
    QString minutesText;
    QString paperTotal;
    int questionCount = 0;
};

// A handed-in exam: its score record (the points obtained, the hundred-point
// score, the time and tag), the verdict on the score, and whether the
// answers' log lines and the record were stored (together, or neither).
struct ExamHandIn {
    bank::ScoreRecord record;
    QString verdict;
    store::Done saved;
};

// Scores the paper as it stands and stores the result in one transaction:
// each final answer logged once, the score record appended. Fails, writing
// nothing, only when the points obtained cannot be read (the exam window
// offers to try again); a failure to store is in `saved`, the score being
// shown all the same.
store::Result<ExamHandIn> HandInExam(store::Database& db, const ExamSetup& setup,
                                     const QDateTime& now, int tag);

}  // namespace rules
