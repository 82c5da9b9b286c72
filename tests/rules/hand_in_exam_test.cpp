// The hand-in of an exam, without its window.
#include <gtest/gtest.h>

#include "bank/score_records.h"
#include "rules/hand_in_exam.h"
#include "store/store.h"
#include "tests/support/raw_file.h"
#include "tests/support/temp_bank.h"

using namespace testing_support;

namespace {

// A paper of two questions worth 2 points each; the first answered rightly
// (its points obtained), the second wrongly.
void twoQuestionPaper(TempBank& bank) {
    // Both questions are written inside one fill.
    bank.fill([&] {
        bank.exec(QStringLiteral("insert into zjinfo (zjid, zjname) values (1, '第一章')"));
        store::Question right = MakeQuestion(1, 1, QStringLiteral("单选"), "0", "0");
        bank.addQuestion(right);
        bank.addQuestion(MakeQuestion(1, 2, QStringLiteral("单选"), "0", "1"));
        // Points are stored scrambled and quoted. Only question 1's points are set here; question
        // 2 keeps MakeQuestion's.
        bank.exec(QStringLiteral("update TMinfo set TMDF = '%1' where TMNum = 1")
                      .arg(store::Quote(store::Scramble(QStringLiteral("2")))));
        // Both questions make up the paper in CTMB.
        bank.exec(
            QStringLiteral("insert into CTMB (zjid, zjname, SJS) values (1, '第一章', 1), "
                           "(1, '第一章', 2)"));
    });
}

const rules::ExamSetup kSetup{QStringLiteral("李小红"), QStringLiteral("60"), QStringLiteral("4"),
                              2};
// A fixed hand-in time. The record shows it with a two-digit year, no seconds and no leading zero
// on the hour.
const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 7, 3));

}  // namespace

TEST(HandInExam, ScoresAndStoresTheRecordWithTheLog) {
    TempBank bank;
    twoQuestionPaper(bank);
    // The last argument becomes the record's tag as text.
    const auto handedIn = rules::HandInExam(bank.db(), kSetup, kNow, 4321);
    ASSERT_TRUE(handedIn) << handedIn.error().text.toStdString();
    EXPECT_TRUE(handedIn->saved);
    const bank::ScoreRecord& record = handedIn->record;
    EXPECT_EQ(record.obtained, QStringLiteral("2"));
    // Two obtained of four total gives a hundred-point score of 50.
    EXPECT_EQ(record.score, QStringLiteral("50"));
    EXPECT_EQ(record.length, QStringLiteral("60分钟"));
    EXPECT_EQ(record.handedIn, QStringLiteral("24年3月5日 9时7分"));
    EXPECT_EQ(record.tag, QStringLiteral("4321"));
    EXPECT_FALSE(handedIn->verdict.isEmpty());
    const auto stored = bank::ScoreRecords(bank.db());
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1u);
    EXPECT_EQ(stored->front().score, QStringLiteral("50"));
    // Closing the connection lets CountRows read the file itself. One log line per paper question
    // gives 2.
    bank.db().close();
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("answer_log")), 2);
}

// The log lines and the record go together: a record that cannot be stored
// takes the log lines back; the score is still given.
TEST(HandInExam, ARecordThatCannotBeStoredLeavesNoLogLines) {
    TempBank bank;
    twoQuestionPaper(bank);
    // A trigger aborts every insert into KSCJ with its own message, which the saved error must
    // carry.
    bank.exec(
        QStringLiteral("create trigger refuse before insert on KSCJ "
                       "begin select raise(abort, 'records locked'); end"));
    const auto handedIn = rules::HandInExam(bank.db(), kSetup, kNow, 1);
    ASSERT_TRUE(handedIn);
    // The hand-in itself still succeeds; saved, not the outer result, carries the storing error.
    ASSERT_FALSE(handedIn->saved);
    EXPECT_TRUE(handedIn->saved.error().text.contains(QStringLiteral("records locked")));
    EXPECT_EQ(handedIn->record.score, QStringLiteral("50"));
    bank.db().close();
    // Neither table gains rows, so the log lines and the record are written or dropped together.
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("answer_log")), 0);
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("KSCJ")), 0);
}
