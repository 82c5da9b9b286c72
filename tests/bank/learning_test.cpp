// The learning aids' bank operations: the redo runs, the learnt archive, the
// answer log and the standings, on small fixture banks.
#include <gtest/gtest.h>

#include "bank/chapters.h"
#include "bank/learning.h"
#include "bank/questions.h"
#include "bank/wrong_book.h"
#include "store/store.h"
#include "tests/support/temp_bank.h"

using namespace testing_support;

namespace {

const QDateTime kNow(QDate(2026, 12, 12), QTime(10, 0));

bank::BookEntry entryOf(store::Database& db, qint64 chapter, qint64 number) {
    return **bank::FindBookEntry(db, chapter, number);
}

}  // namespace

TEST(Redo, ThreeRightInARowMoveTheEntryToTheArchiveAWrongOneResetsTheRun) {
    TempBank bank;
    const qint64 chapter = bank.addChapter(QStringLiteral("第一章"));
    bank.addQuestion(MakeQuestion(chapter, 1, store::kSingleChoice, "1", "3"));
    bank.exec(
        QStringLiteral("insert into errinfo (zjid, zjname, tmnum, tmtype, TMZD, errnum) "
                       "values (1, '第一章', 1, '单选', '2', 2)"));
    ASSERT_TRUE(bank::LearningAidsAvailable(bank.db()));
    const bank::BookEntry entry = entryOf(bank.db(), chapter, 1);

    // right, right, wrong (run back to 0, one more time wrong), then three right.
    const struct {
        bool right;
        int run;
        bool learnt;
    } steps[] = {{true, 1, false}, {true, 2, false}, {false, 0, false},
                 {true, 1, false}, {true, 2, false}, {true, 3, true}};
    for (const auto& step : steps) {
        auto outcome =
            bank::RecordRedoAnswer(bank.db(), entry, step.right ? "1" : "0", step.right, kNow);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->rightRun, step.run);
        EXPECT_EQ(outcome->learnt, step.learnt);
        if (!step.learnt) {
            EXPECT_EQ(*bank::RightRun(bank.db(), entry), step.run);
        }
    }
    EXPECT_TRUE(bank::BookEntries(bank.db())->empty());
    const auto learnt = *bank::LearntEntries(bank.db());
    ASSERT_EQ(learnt.size(), 1u);
    EXPECT_EQ(learnt[0].entry.timesWrong, QStringLiteral("3"));  // 2 + the wrong redo
    EXPECT_EQ(learnt[0].learntOn, QStringLiteral("2026-12-12 10:00:00"));
    // The practice answer is left as it was.
    EXPECT_EQ((*bank::FindQuestion(bank.db(), chapter, 1))->question.chosen, QStringLiteral("3"));

    // Put back: the entry returns with its times wrong, the archive is empty.
    ASSERT_TRUE(bank::PutBack(bank.db(), learnt[0].id));
    const auto book = *bank::BookEntries(bank.db());
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(book[0].timesWrong, QStringLiteral("3"));
    EXPECT_EQ(book[0].chosen, QStringLiteral("2"));
    EXPECT_TRUE(bank::LearntEntries(bank.db())->empty());
    EXPECT_EQ(*bank::RightRun(bank.db(), entry), 0);

    // A run of an entry the learner deletes is forgotten.
    ASSERT_TRUE(bank::RecordRedoAnswer(bank.db(), entry, "2", true, kNow));
    ASSERT_TRUE(bank::DeleteBookEntry(bank.db(), chapter, 1));
    ASSERT_TRUE(bank::ForgetRedoRunsOutsideTheBook(bank.db()));
    EXPECT_EQ(*bank::RightRun(bank.db(), entry), 0);
}

// A question is in the book or in the archive, never in both: a mastered
// question answered wrong again leaves the archive when the hand-in collects
// it (its times wrong carried on), and putting back a question that is in the
// book already merges into its entry.
TEST(Redo, AQuestionIsInTheBookOrInTheArchiveNeverBoth) {
    TempBank bank;
    const qint64 chapter = bank.addChapter(QStringLiteral("甲章"));
    bank.addQuestion(MakeQuestion(chapter, 1, store::kMultipleChoice, "08288", "88288"));
    bank.exec(
        QStringLiteral("insert into learnt_book (zjid, zjname, tmnum, tmtype, TMZD, errnum, "
                       "learnt_on) values (1, '甲章', 1, '多选', '08888', 2, 'x')"));
    ASSERT_TRUE(bank::CollectWrongAnswers(bank.db()));
    auto book = *bank::BookEntries(bank.db());
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(book[0].timesWrong, QStringLiteral("3"));
    EXPECT_EQ(book[0].chosen, QStringLiteral("88288"));
    EXPECT_TRUE(bank::LearntEntries(bank.db())->empty());

    // An archive row left beside a book entry by an older copy: put back, it
    // merges into the entry.
    bank.exec(
        QStringLiteral("insert into learnt_book (zjid, zjname, tmnum, tmtype, TMZD, errnum, "
                       "learnt_on) values (1, '甲章', 1, '多选', '08888', 4, 'x')"));
    const auto learnt = *bank::LearntEntries(bank.db());
    ASSERT_EQ(learnt.size(), 1u);
    ASSERT_TRUE(bank::PutBack(bank.db(), learnt[0].id));
    book = *bank::BookEntries(bank.db());
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(book[0].timesWrong, QStringLiteral("7"));
    EXPECT_EQ(book[0].chosen, QStringLiteral("88288"));
    EXPECT_TRUE(bank::LearntEntries(bank.db())->empty());
}

// A fixture counted by hand: chapter 1 has three questions (two answered
// now), chapter 2 one; the log holds five answers over two months.
TEST(Standings, CountsPerChapterAndPeriod) {
    TempBank bank;
    const qint64 first = bank.addChapter(QStringLiteral("第一章"));
    const qint64 second = bank.addChapter(QStringLiteral("第二章"));
    bank.addQuestion(MakeQuestion(first, 1, store::kSingleChoice, "1", "1"));
    bank.addQuestion(MakeQuestion(first, 2, store::kSingleChoice, "1", "2"));
    bank.addQuestion(MakeQuestion(first, 3, store::kSingleChoice, "1"));
    bank.addQuestion(MakeQuestion(second, 1, store::kTrueFalse, "0"));
    const auto q11 = **bank::FindQuestion(bank.db(), first, 1);
    const auto q12 = **bank::FindQuestion(bank.db(), first, 2);
    const auto q21 = **bank::FindQuestion(bank.db(), second, 1);
    using bank::AnswerSource;
    ASSERT_TRUE(bank::StoreLoggedAnswer(bank.db(), q11, "1", AnswerSource::Practice, true,
                                        kNow.addDays(-1)));
    ASSERT_TRUE(bank::StoreLoggedAnswer(bank.db(), q12, "2", AnswerSource::Practice, false,
                                        kNow.addDays(-2)));
    ASSERT_TRUE(
        bank::StoreLoggedAnswer(bank.db(), q12, "1", AnswerSource::Exam, true, kNow.addDays(-10)));
    ASSERT_TRUE(
        bank::StoreLoggedAnswer(bank.db(), q11, "0", AnswerSource::Exam, false, kNow.addDays(-40)));
    ASSERT_TRUE(bank::StoreLoggedAnswer(bank.db(), q21, "1", AnswerSource::Practice, false,
                                        kNow.addDays(-3)));
    bank.exec(
        QStringLiteral("insert into errinfo (zjid, zjname, tmnum, tmtype, TMZD, errnum) "
                       "values (2, '第二章', 1, '判断', '1', 1)"));
    bank.exec(
        QStringLiteral("insert into learnt_book (zjid, zjname, tmnum, tmtype, TMZD, errnum, "
                       "learnt_on) values (1, '第一章', 2, '单选', '2', 1, '2026-12-01')"));

    const auto standings = *bank::Standings(bank.db(), kNow);
    ASSERT_EQ(standings.size(), 2u);
    const bank::ChapterStanding& one = standings[0];
    EXPECT_EQ(one.name, QStringLiteral("第一章"));
    EXPECT_EQ(one.questions, 3);
    EXPECT_EQ(one.answeredNow, 2);  // q11 "0", q12 "1": the last answers stand
    EXPECT_EQ(one.logged, 4);
    EXPECT_EQ(one.right, 2);
    EXPECT_EQ(one.logged7, 2);
    EXPECT_EQ(one.right7, 1);
    EXPECT_EQ(one.logged30, 3);
    EXPECT_EQ(one.right30, 2);
    EXPECT_EQ(one.inBook, 0);
    EXPECT_EQ(one.learnt, 1);
    EXPECT_DOUBLE_EQ(*one.accuracy(), 0.5);
    const bank::ChapterStanding& two = standings[1];
    EXPECT_EQ(two.questions, 1);
    EXPECT_EQ(two.answeredNow, 1);
    EXPECT_EQ(two.logged, 1);
    EXPECT_EQ(two.right, 0);
    EXPECT_EQ(two.inBook, 1);
    EXPECT_DOUBLE_EQ(*two.accuracy(), 0.0);
    // The answers themselves are stored as before.
    EXPECT_EQ((*bank::FindQuestion(bank.db(), first, 2))->question.chosen, QStringLiteral("1"));
}
