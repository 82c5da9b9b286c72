// The bank layer on small fixture banks: what each operation reads and
// writes, and what is scrambled on disk.
#include <gtest/gtest.h>

#include "bank/chapters.h"
#include "bank/course.h"
#include "bank/notebook.h"
#include "bank/paper.h"
#include "bank/questions.h"
#include "bank/score_records.h"
#include "bank/wrong_book.h"
#include "store/store.h"
#include "tests/support/temp_bank.h"

using namespace testing_support;

namespace {

QString raw(const QString& sql, const char* field) {
    QString status;
    auto rows = store::RunSql(sql, status);
    return rows && !rows->eof() ? rows->text(QString::fromLatin1(field)) : QStringLiteral("(none)");
}

}  // namespace

TEST(BankQuestions, FindWritesAndCounts) {
    TempBank bank;
    const qint64 chapter = bank.addChapter(QStringLiteral("第一章"));
    bank.addQuestion(MakeQuestion(chapter, 1, store::kMultipleChoice, "08288"));
    bank.addQuestion(MakeQuestion(chapter, 1, store::kSingleChoice, "2"));  // the number twice
    bank.addQuestion(MakeQuestion(chapter, 2, store::kSingleChoice, "0", "0"));

    auto found = bank::FindQuestion(chapter, 1);
    ASSERT_TRUE(found && *found);
    EXPECT_EQ((*found)->question.type, store::kMultipleChoice);     // the first row of the number
    EXPECT_EQ((*found)->question.answer, QStringLiteral("08288"));  // decoded
    EXPECT_FALSE(*bank::FindQuestion(chapter, 9));

    // The answer goes to that row only.
    ASSERT_TRUE(bank::StoreAnswer((*found)->row, QStringLiteral("08888")));
    EXPECT_EQ(
        raw(QStringLiteral("select * from TMinfo where zjid=%1 and TMType='多选'").arg(chapter),
            "TMZD"),
        QStringLiteral("08888"));
    EXPECT_EQ(raw(QStringLiteral("select * from TMinfo where zjid=%1 and TMType='单选' and TMNum=1")
                      .arg(chapter),
                  "TMZD"),
              QString());
    EXPECT_EQ(*bank::AnsweredCount(chapter), 2);

    // Points obtained are a copy of the scrambled points, and go again.
    ASSERT_TRUE(bank::SetPointsObtained(**found, true));
    EXPECT_EQ(*bank::SumOfPointsObtained(), 2.0);
    auto again = *bank::FindQuestion(chapter, 1);
    ASSERT_TRUE(bank::SetPointsObtained(*again, false));
    EXPECT_EQ(*bank::SumOfPointsObtained(), 0.0);

    const auto answered = *bank::AnsweredQuestions(chapter);
    ASSERT_EQ(answered.size(), 2u);
    EXPECT_EQ(answered[0].answer, QStringLiteral("08288"));  // decoded for the rules
    ASSERT_TRUE(bank::ClearAnswers(chapter));
    EXPECT_EQ(*bank::AnsweredCount(chapter), 0);
    EXPECT_EQ((*bank::QuestionNumbers(chapter)), (std::vector<qint64>{1, 1, 2}));
}

TEST(BankQuestions, FailuresAreValuesWithTheStatusText) {
    TempBank bank;
    bank.exec(QStringLiteral("drop table TMinfo"));
    const auto found = bank::FindQuestion(1, 1);
    ASSERT_FALSE(found);
    EXPECT_TRUE(found.error().ofEngine);
    EXPECT_TRUE(found.error().text.startsWith(QStringLiteral("查询错误: ")))
        << found.error().text.toStdString();
}

TEST(BankRecords, WrittenScrambledAndReadPlain) {
    TempBank bank;
    bank::ScoreRecord record{"2", "李小红\r\n", "60分钟", "5", "3", "60", "24年3月5日9时7分", "17"};
    ASSERT_TRUE(bank::AppendScoreRecord(record));
    EXPECT_EQ(raw(QStringLiteral("select * from KSCJ"), "XM"), store::Scramble(record.name));
    EXPECT_EQ(raw(QStringLiteral("select * from KSCJ"), "JJSJ"), record.handedIn);  // plain
    const auto records = *bank::ScoreRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, record.name);
    EXPECT_EQ(records[0].score, QStringLiteral("60"));
    EXPECT_EQ(records[0].tag, QStringLiteral("17"));

    ASSERT_TRUE(bank::AddNote(
        {QStringLiteral("24年3月5日"), QStringLiteral("笔记'引号'"), QStringLiteral("9")}));
    EXPECT_EQ(raw(QStringLiteral("select * from mybook"), "NR"),
              store::Scramble(QStringLiteral("笔记'引号'")));
    EXPECT_EQ(**bank::NoteText(QStringLiteral("24年3月5日"), QStringLiteral("9")),
              QStringLiteral("笔记'引号'"));
    ASSERT_TRUE(bank::DeleteNote(QStringLiteral("24年3月5日"), QStringLiteral("9")));
    EXPECT_TRUE(bank::Notes()->empty());
}

TEST(BankWrongBook, RecordsCountAndDeleteByChapterAndNumber) {
    TempBank bank;
    const QString name = QStringLiteral("O'Brien的章节");
    ASSERT_TRUE(
        bank::RecordWrongAnswers(10, name, {{2, store::kSingleChoice, QStringLiteral("1")}}));
    ASSERT_TRUE(
        bank::RecordWrongAnswers(20, name, {{2, store::kSingleChoice, QStringLiteral("3")}}));
    ASSERT_TRUE(
        bank::RecordWrongAnswers(10, name, {{2, store::kSingleChoice, QStringLiteral("4")}}));
    const auto entries = *bank::BookEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].chosen, QStringLiteral("4"));
    EXPECT_EQ(entries[0].timesWrong, QStringLiteral("2"));
    EXPECT_EQ(entries[0].chapterName, name);
    ASSERT_TRUE(bank::DeleteBookEntry(10, 2));
    const auto left = *bank::BookEntries();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].chapterId, 20);
}

TEST(BankPaperAndChapters, NamesAreValuesNotStatementText) {
    TempBank bank;
    const auto added = bank::AddChapter(QStringLiteral("x'); delete from zjinfo; --"));
    ASSERT_TRUE(added);
    ASSERT_TRUE(bank::AddToPaper({{*added, QStringLiteral("x'); delete from zjinfo; --"), 3}}));
    const auto paper = *bank::Paper();
    ASSERT_EQ(paper.size(), 1u);
    EXPECT_EQ(paper[0].chapterName, QStringLiteral("x'); delete from zjinfo; --"));
    EXPECT_EQ(paper[0].number, 3);
    EXPECT_EQ(bank::AllChapters()->size(), 1u);
    ASSERT_TRUE(bank::EmptyPaper());
    EXPECT_EQ(*bank::PaperSize(), 0);

    EXPECT_EQ(*bank::CourseName(), QString());
    EXPECT_EQ(*bank::SaveCourseName(QStringLiteral("甲")), bank::CourseSave::Added);
    EXPECT_EQ(*bank::SaveCourseName(QStringLiteral("乙")), bank::CourseSave::Updated);
    EXPECT_EQ(*bank::CourseName(), QStringLiteral("乙"));
}
