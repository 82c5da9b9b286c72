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

// Counts the chapter's rows whose chosen answer is not empty; the query result is dereferenced
// unchecked, so the statement must run.
int answered(store::Database& db, qint64 chapter) {
    QString status;
    return db
        .runSql(QStringLiteral("select * from TMinfo where zjid=%1 and TMZD<>''").arg(chapter),
                status)
        ->recordCount();
}

// Gives "(none)" when the query fails or finds no row, so a test can tell a missing row from an
// empty cell.
QString raw(store::Database& db, const QString& sql, const char* field) {
    QString status;
    auto rows = db.runSql(sql, status);
    return rows && !rows->eof() ? rows->text(QString::fromLatin1(field)) : QStringLiteral("(none)");
}

}  // namespace

TEST(BankQuestions, FindWritesAndCounts) {
    TempBank bank;
    const qint64 chapter = bank.addChapter(QStringLiteral("第一章"));
    // Two rows share number 1; the multiple-choice row is added first and is the one FindQuestion
    // must return.
    bank.addQuestion(MakeQuestion(chapter, 1, store::kMultipleChoice, "08288"));
    bank.addQuestion(MakeQuestion(chapter, 1, store::kSingleChoice, "2"));  // the number twice
    bank.addQuestion(MakeQuestion(chapter, 2, store::kSingleChoice, "0", "0"));

    auto found = bank::FindQuestion(bank.db(), chapter, 1);
    ASSERT_TRUE(found && *found);
    EXPECT_EQ((*found)->question.type, store::kMultipleChoice);     // the first row of the number
    EXPECT_EQ((*found)->question.answer, QStringLiteral("08288"));  // decoded
    // A number with no question is a success holding no question, not a failure.
    EXPECT_FALSE(*bank::FindQuestion(bank.db(), chapter, 9));

    // The answer goes to that row only.
    ASSERT_TRUE(bank::StoreAnswer(bank.db(), (*found)->row, QStringLiteral("08888")));
    EXPECT_EQ(
        raw(bank.db(),
            QStringLiteral("select * from TMinfo where zjid=%1 and TMType='多选'").arg(chapter),
            "TMZD"),
        QStringLiteral("08888"));
    EXPECT_EQ(raw(bank.db(),
                  QStringLiteral("select * from TMinfo where zjid=%1 and TMType='单选' and TMNum=1")
                      .arg(chapter),
                  "TMZD"),
              QString());
    // Two: the multiple-choice row just answered and number 2, made with "0" chosen.
    EXPECT_EQ(answered(bank.db(), chapter), 2);

    // Points obtained are a copy of the scrambled points, and go again.
    ASSERT_TRUE(bank::SetPointsObtained(bank.db(), **found, true));
    EXPECT_EQ(*bank::SumOfPointsObtained(bank.db()), 2.0);
    // Fetched again so the question passed in reflects what is now stored before the points are
    // cleared.
    auto again = *bank::FindQuestion(bank.db(), chapter, 1);
    ASSERT_TRUE(bank::SetPointsObtained(bank.db(), *again, false));
    EXPECT_EQ(*bank::SumOfPointsObtained(bank.db()), 0.0);

    // Numbers by position in number order; a position past the end gives none.
    EXPECT_EQ((*bank::QuestionNumbersAt(bank.db(), chapter, {2, 0, 5})),
              (std::vector<qint64>{2, 1}));
}

TEST(BankQuestions, FailuresAreValuesWithTheStatusText) {
    TempBank bank;
    // With the questions table gone the lookup fails, and the failure comes back as a value rather
    // than an exception.
    bank.exec(QStringLiteral("drop table TMinfo"));
    const auto found = bank::FindQuestion(bank.db(), 1, 1);
    ASSERT_FALSE(found);
    EXPECT_TRUE(found.error().ofEngine());
    EXPECT_TRUE(found.error().text.startsWith(QStringLiteral("查询错误: ")))
        << found.error().text.toStdString();
}

TEST(BankRecords, WrittenScrambledAndReadPlain) {
    TempBank bank;
    // The name's trailing CR LF checks that scrambling keeps line endings through a round trip.
    bank::ScoreRecord record{"2", "李小红\r\n", "60分钟", "5", "3", "60", "24年3月5日9时7分", "17"};
    ASSERT_TRUE(bank::AppendScoreRecord(bank.db(), record));
    EXPECT_EQ(raw(bank.db(), QStringLiteral("select * from KSCJ"), "XM"),
              store::Scramble(record.name));
    EXPECT_EQ(raw(bank.db(), QStringLiteral("select * from KSCJ"), "JJSJ"),
              record.handedIn);  // plain
    const auto records = *bank::ScoreRecords(bank.db());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, record.name);
    EXPECT_EQ(records[0].score, QStringLiteral("60"));
    EXPECT_EQ(records[0].tag, QStringLiteral("17"));

    // Quotes in the note text must survive as data, stored scrambled and read back plain.
    ASSERT_TRUE(bank::AddNote(bank.db(), {QStringLiteral("24年3月5日"),
                                          QStringLiteral("笔记'引号'"), QStringLiteral("9")}));
    EXPECT_EQ(raw(bank.db(), QStringLiteral("select * from mybook"), "NR"),
              store::Scramble(QStringLiteral("笔记'引号'")));
    EXPECT_EQ(**bank::NoteText(bank.db(), QStringLiteral("24年3月5日"), QStringLiteral("9")),
              QStringLiteral("笔记'引号'"));
    ASSERT_TRUE(bank::DeleteNote(bank.db(), QStringLiteral("24年3月5日"), QStringLiteral("9")));
    EXPECT_TRUE(bank::Notes(bank.db())->empty());
}

TEST(BankWrongBook, DeletesByChapterAndNumber) {
    TempBank bank;
    for (const char* chapter : {"10", "20"}) {
        // The doubled quote in the SQL literal stores the chapter name O'Brien的章节 in both rows.
        bank.exec(QStringLiteral("insert into errinfo (zjid, zjname, tmnum, tmtype, TMZD, errnum) "
                                 "values (%1, 'O''Brien的章节', 2, '单选', '1', 1)")
                      .arg(QLatin1String(chapter)));
    }
    ASSERT_EQ(bank::FindBookEntry(bank.db(), 20, 2)->value().chapterName,
              QStringLiteral("O'Brien的章节"));
    // Both entries have number 2; only the one in chapter 10 goes.
    ASSERT_TRUE(bank::DeleteBookEntry(bank.db(), 10, 2));
    const auto left = *bank::BookEntries(bank.db());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].chapterId, 20);
}

TEST(BankPaperAndChapters, NamesAreValuesNotStatementText) {
    TempBank bank;
    // A name written like SQL is stored as a value; the chapter count of 1 afterwards shows no
    // delete ran.
    const auto added = bank::AddChapter(bank.db(), QStringLiteral("x'); delete from zjinfo; --"));
    ASSERT_TRUE(added);
    ASSERT_TRUE(
        bank::AddToPaper(bank.db(), {{*added, QStringLiteral("x'); delete from zjinfo; --"), 3}}));
    const auto paper = *bank::Paper(bank.db());
    ASSERT_EQ(paper.size(), 1u);
    EXPECT_EQ(paper[0].chapterName, QStringLiteral("x'); delete from zjinfo; --"));
    EXPECT_EQ(paper[0].number, 3);
    EXPECT_EQ(bank::AllChapters(bank.db())->size(), 1u);
    ASSERT_TRUE(bank::EmptyPaper(bank.db()));
    EXPECT_EQ(*bank::PaperSize(bank.db()), 0);

    EXPECT_EQ(*bank::CourseName(bank.db()), QString());
    // The first save adds the course name row and the second updates it.
    EXPECT_EQ(*bank::SaveCourseName(bank.db(), QStringLiteral("甲")), bank::CourseSave::Added);
    EXPECT_EQ(*bank::SaveCourseName(bank.db(), QStringLiteral("乙")), bank::CourseSave::Updated);
    EXPECT_EQ(*bank::CourseName(bank.db()), QStringLiteral("乙"));
}

TEST(BankWrongBook, TheHandInCollectsSetWiseAsChapterByChapter) {
    TempBank bank;
    const qint64 a = bank.addChapter(QStringLiteral("第一章"));
    const qint64 b = bank.addChapter(QStringLiteral("O'Brien"));
    // Both rows of number 1 are wrong and fold into one book entry with the existing errinfo row
    // below.
    bank.addQuestion(MakeQuestion(a, 1, store::kSingleChoice, "1", "2"));  // wrong
    bank.addQuestion(
        MakeQuestion(a, 1, store::kMultipleChoice, "08288", "08888"));     // wrong, same number
    bank.addQuestion(MakeQuestion(a, 2, store::kSingleChoice, "0", "0"));  // right
    // A short answer is not collected, whatever was chosen.
    bank.addQuestion(MakeQuestion(a, 3, store::kShortAnswer, "", "x"));    // never collected
    bank.addQuestion(MakeQuestion(a, 4, store::kMultipleChoice, "08288", "08288"));  // right
    bank.addQuestion(MakeQuestion(b, 1, store::kTrueFalse, "0", "1"));  // wrong, new entry
    bank.addQuestion(MakeQuestion(b, 2, store::kEssay, "", "x"));       // an essay answer: wrong
    bank.addQuestion(
        MakeQuestion(b, 3, store::kMultipleChoice, "08288", "88888"));      // nothing chosen: wrong
    // Chapter 99 has no chapter row, so its question is not collected and its answer stays.
    bank.addQuestion(MakeQuestion(99, 1, store::kSingleChoice, "0", "1"));  // no such chapter
    bank.exec(QStringLiteral("insert into errinfo (zjid, zjname, tmnum, tmtype, TMZD, errnum) "
                             "values (%1, '旧名', 1, '单选', '3', 2)")
                  .arg(a));

    ASSERT_TRUE(bank::CollectWrongAnswers(bank.db()));
    const auto entries = *bank::BookEntries(bank.db());
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].chapterId, a);
    EXPECT_EQ(entries[0].chapterName, QStringLiteral("第一章"));
    // The entry takes the answer of the last wrong row of number 1, and its type.
    EXPECT_EQ(entries[0].chosen, QStringLiteral("08888"));  // the last wrong question's answer
    EXPECT_EQ(entries[0].type, store::kMultipleChoice);
    // The existing count 2 plus one for each of the two wrong rows.
    EXPECT_EQ(store::NumericValue(entries[0].timesWrong), 4.0);  // 2 + two wrong questions
    EXPECT_EQ(entries[1].chapterId, b);
    EXPECT_EQ(entries[1].chapterName, QStringLiteral("O'Brien"));
    EXPECT_EQ(entries[1].chosen, QStringLiteral("1"));
    EXPECT_EQ(store::NumericValue(entries[1].timesWrong), 1.0);
    // The essay is collected as wrong and keeps its type.
    EXPECT_EQ(entries[2].type, store::kEssay);
    EXPECT_EQ(entries[3].chosen, QStringLiteral("88888"));
    // Answers are cleared in the chapters that were handed in.
    EXPECT_EQ(answered(bank.db(), a), 0);
    EXPECT_EQ(answered(bank.db(), b), 0);
    EXPECT_EQ(answered(bank.db(), 99), 1);  // only the listed chapters are handed in
}
