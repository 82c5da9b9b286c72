/*
 * Hands in the exam. It sums the obtained points and builds the score record and verdict, then
 * logs the answers and appends the record in one transaction. A failed sum returns the failure
 * with no record. A failed save is kept in handIn.saved, while the record and verdict are still
 * returned.
 */
#include "rules/hand_in_exam.h"

#include "bank/learning.h"
#include "bank/questions.h"
#include "rules/exam_rules.h"
#include "store/transaction.h"
#include "store/values.h"

namespace rules {

store::Result<ExamHandIn> HandInExam(store::Database& db, const ExamSetup& setup,
                                     const QDateTime& now, int tag) {
    const store::Result<double> obtained = bank::SumOfPointsObtained(db);
    if (!obtained) return store::Fail(obtained.error());
    ExamHandIn handIn;
    bank::ScoreRecord& record = handIn.record;
    record.questions = QString::number(setup.questionCount);
    record.name = setup.candidateName;
    record.length = setup.minutesText + QStringLiteral("分钟");
    record.total = setup.paperTotal;
    record.obtained = store::TextOfNumber(*obtained);
    record.score = HundredPointScore(*obtained, store::NumericValue(setup.paperTotal));
    record.handedIn = store::HandInTimeText(now);
    record.tag = QString::number(tag);
    handIn.verdict = VerdictFor(record.score);

    handIn.saved = [&]() -> store::Done {
        auto transaction = store::Transaction::Begin(db);
        if (!transaction) return store::Fail(transaction.error());
        if (auto logged = bank::LogExamAnswers(db, now); !logged) return logged;
        // The record is appended before commit is called, and the append's result is passed to
        // commit.
        return transaction->commit(bank::AppendScoreRecord(db, record));
    }();
    return handIn;
}

}  // namespace rules
