/*
 * Tests ImportTemplate, which reads the fixed template from .xls fixtures into a fresh TempBank,
 * by reading the bank back afterwards. questions() joins each question to its chapter name,
 * ordered by chapter id and then by insertion; chapterNames() lists the chapters. RecordedProgress
 * keeps every progress text, so a test can check the first message, the last one and any in
 * between. The tests cover the answer and option rules row by row, renumbering after each import,
 * matching chapters by exact name, failures that change nothing, and reading that stops at a
 * formula.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "bankpad/import/bank_import.h"
#include "store/store.h"
#include "tests/support/temp_bank.h"

using namespace bankpad;
using testing_support::MakeQuestion;
using testing_support::TempBank;

namespace {

QString fixture(const char* name) {
    return QStringLiteral(TEST_DATA_DIR "/") + QLatin1String(name);
}

// Keeps each text in call order and ignores both counts, so front() and back() are the first and
// last label shown.
class RecordedProgress : public ImportProgress {
public:
    void report(const QString& text, int, int) override { texts << text; }
    QStringList texts;
};

// The question read by store::ReadQuestion, paired with its chapter name taken from the same
// joined row.
struct StoredQuestion {
    QString chapter;
    store::Question question;
};

// Every question of the bank in chapter order, then stored order.
std::vector<StoredQuestion> questions(store::Database& db) {
    QString status;
    // Ordering by zjid and then rowid puts index i in chapter order and then insertion order. The
    // expected tables and indices such as stored[7] rely on this order.
    auto rows = db.runSql(
        QStringLiteral("select zjinfo.zjname as chapter, TMinfo.* from TMinfo join zjinfo on "
                       "zjinfo.zjid = TMinfo.zjid order by TMinfo.zjid, TMinfo.rowid"),
        status);
    std::vector<StoredQuestion> result;
    for (; rows && !rows->eof(); rows->moveNext()) {
        result.push_back({rows->text(QStringLiteral("chapter")), store::ReadQuestion(*rows)});
    }
    return result;
}

QStringList chapterNames(store::Database& db) {
    QString status;
    QStringList names;
    auto rows = db.runSql(QStringLiteral("select * from zjinfo"), status);
    for (; !rows->eof(); rows->moveNext()) names << rows->text(QStringLiteral("zjname"));
    return names;
}

}  // namespace

// The fixture has 11 rows, sheet rows 2 to 12. The two untyped cells, F and 7, are the 6th and
// 11th rows, so untypedRows reports sheet rows 7 and 12. Their stored type and answer stay empty.
TEST(Import, RulesFixtureStoresEveryRowAsItSays) {
    TempBank bank;
    RecordedProgress progress;
    const auto outcome = ImportTemplate(bank.db(), fixture("import_rules.xls"), progress);
    ASSERT_TRUE(outcome) << outcome.error().text.toStdString();
    EXPECT_EQ(outcome->rowsRead, 11);
    EXPECT_EQ(outcome->untypedRows, (QList<int>{7, 12}));
    EXPECT_EQ(chapterNames(bank.db()), (QStringList{"第一章", "第二章", "第三章"}));

    const auto stored = questions(bank.db());
    ASSERT_EQ(stored.size(), 11u);
    const struct {
        const char16_t* chapter;
        int number;
        const char16_t* stem;
        QString type;
        const char* answer;
    } expected[] = {
        {u"第一章", 1, u"单选小写a", store::kSingleChoice, "0"},
        {u"第一章", 2, u"单选小写b", store::kSingleChoice, "1"},
        {u"第一章", 3, u"多选AC", store::kMultipleChoice, "08288"},
        {u"第二章", 1, u"多选小写ac", store::kMultipleChoice, "08288"},
        {u"第二章", 2, u"判断1", store::kTrueFalse, "1"},
        {u"第二章", 3, u"无法识别F", QString(), ""},
        {u"第二章", 4, u"多选空答案", store::kMultipleChoice, "88888"},
        {u"第三章", 1, u"去掉字母", store::kSingleChoice, "0"},
        {u"第三章", 2, u"保留字母", store::kSingleChoice, "1"},
        {u"第三章", 3, u"ABC", store::kSingleChoice, "2"},
        {u"第三章", 4, u"无法识别7", QString(), ""},
    };
    for (size_t i = 0; i < stored.size(); ++i) {
        const store::Question& q = stored[i].question;
        EXPECT_EQ(stored[i].chapter, QString::fromUtf16(expected[i].chapter)) << i;
        EXPECT_EQ(q.number, expected[i].number) << i;
        EXPECT_EQ(q.stem, QString::fromUtf16(expected[i].stem)) << i;
        EXPECT_EQ(q.type, expected[i].type) << i;
        EXPECT_EQ(q.answer, QString::fromLatin1(expected[i].answer)) << i;
        // The import never fills in a learner's answer.
        EXPECT_TRUE(q.chosen.isEmpty());
    }
    // Trimmed and scrambled; numbers read as their text.
    EXPECT_EQ(stored[0].question.points, QStringLiteral("2"));
    EXPECT_EQ(stored[1].question.points, QStringLiteral("2.5"));
    EXPECT_EQ(stored[0].question.analysis, QStringLiteral("解析"));
    QString status;
    // Reads TMinfo without ReadQuestion, so the stored TMDA and TMStra match Scramble of the plain
    // values. ReadQuestion therefore returns them unscrambled. The first 多选 row the query yields
    // is expected to be 多选AC.
    auto raw = bank.db().runSql(QStringLiteral("select * from TMinfo where TMType='多选'"), status);
    EXPECT_EQ(raw->text(QStringLiteral("TMDA")), store::Scramble(QStringLiteral("08288")));
    EXPECT_EQ(raw->text(QStringLiteral("TMStra")), store::Scramble(QStringLiteral("多选AC")));

    // The leading-letter strip, option by option.
    using Options = std::array<QString, 5>;
    // Each option is checked against StripLeadingLetter with the letter of its own position, A to
    // E. Rows 8 to 10 are the 去掉字母, 保留字母 and ABC questions.
    EXPECT_EQ(stored[7].question.options, (Options{"、词", ".乙", "AB", "D", "xxx"}));
    EXPECT_EQ(stored[8].question.options, (Options{"A.xxx", "AB", "CD", "DE", "EE"}));
    EXPECT_EQ(stored[9].question.options, (Options{"BC", "BB", "C", "D丁", ""}));

    // Three chapters are created in an empty bank, so 第三章 is ID 3. With its four questions, the
    // last text pairs ID 3 with number 4.
    EXPECT_EQ(progress.texts.front(), AnalysingText());
    EXPECT_TRUE(progress.texts.contains(QStringLiteral("正在读取第5")));
    EXPECT_TRUE(progress.texts.contains(QStringLiteral("读取完毕！共读取11个记录")));
    EXPECT_TRUE(progress.texts.contains(QStringLiteral("正在重新分配题目号码！")));
    EXPECT_TRUE(progress.texts.contains(QStringLiteral("正在重新分配题目号码 ID：3")));
    // The label ends as the last chapter's renumbering leaves it.
    EXPECT_EQ(progress.texts.back(), QStringLiteral("正在重新分配题目号码 ID：3 题目号码：4"));
}

// The renumbering's last text when the last chapter has no question, and when
// the bank has no chapter at all.
TEST(Import, RenumberingEndsOnAnEmptyChapterOrOnNoChapter) {
    {
        TempBank bank;
        RecordedProgress progress;
        // With row 2 empty, nothing is read and the bank has no chapter, so renumbering only shows
        // its opening text.
        ASSERT_TRUE(
            ImportTemplate(bank.db(), fixture("import_empty_row2.xls"), progress).has_value());
        EXPECT_EQ(progress.texts.back(), QStringLiteral("正在重新分配题目号码！"));
    }
    TempBank bank;
    bank.addChapter(QStringLiteral("空章"));
    RecordedProgress progress;
    ASSERT_TRUE(ImportTemplate(bank.db(), fixture("import_empty_row2.xls"), progress).has_value());
    // A chapter with no question ends the label with its ID and no number part.
    EXPECT_EQ(progress.texts.back(), QStringLiteral("正在重新分配题目号码 ID：1"));
}

// The same file imported twice adds to the existing chapters rather than duplicating them. 第一章
// goes from 3 to 6 questions and 第二章 from 4 to 8, each numbered 1 to 2N.
TEST(Import, SecondImportNumbersEachChapterOneToTwoN) {
    TempBank bank;
    RecordedProgress progress;
    ASSERT_TRUE(ImportTemplate(bank.db(), fixture("import_rules.xls"), progress).has_value());
    ASSERT_TRUE(ImportTemplate(bank.db(), fixture("import_rules.xls"), progress).has_value());
    EXPECT_EQ(chapterNames(bank.db()).size(), 3);
    QMap<QString, QList<qint64>> numbers;
    for (const auto& q : questions(bank.db())) numbers[q.chapter] << q.question.number;
    EXPECT_EQ(numbers[QStringLiteral("第一章")], (QList<qint64>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(numbers[QStringLiteral("第二章")], (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// Chapter names are matched exactly, so "第一章 " with a trailing blank does not receive the rows for
// 第一章. Its own questions, numbered 7 and 9, still become 1 and 2.
TEST(Import, StoredNameWithTrailingBlankIsAnotherChapter) {
    TempBank bank;
    const qint64 old = bank.addChapter(QStringLiteral("第一章 "));
    bank.addQuestion(MakeQuestion(old, 7, store::kSingleChoice, "0"));
    bank.addQuestion(MakeQuestion(old, 9, store::kSingleChoice, "0"));
    RecordedProgress progress;
    ASSERT_TRUE(ImportTemplate(bank.db(), fixture("import_rules.xls"), progress).has_value());
    EXPECT_EQ(chapterNames(bank.db()), (QStringList{"第一章 ", "第一章", "第二章", "第三章"}));
    // The old chapter is renumbered as well.
    QList<qint64> oldNumbers;
    for (const auto& q : questions(bank.db())) {
        if (q.chapter == QStringLiteral("第一章 ")) oldNumbers << q.question.number;
    }
    EXPECT_EQ(oldNumbers, (QList<qint64>{1, 2}));
}

// Even when no row is read, the existing question numbered 5 is renumbered to 1.
TEST(Import, EmptyRowTwoReadsNothingButStillRenumbers) {
    TempBank bank;
    const qint64 old = bank.addChapter(QStringLiteral("旧章节"));
    bank.addQuestion(MakeQuestion(old, 5, store::kSingleChoice, "0"));
    RecordedProgress progress;
    const auto outcome = ImportTemplate(bank.db(), fixture("import_empty_row2.xls"), progress);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->rowsRead, 0);
    EXPECT_TRUE(progress.texts.contains(QStringLiteral("读取完毕！共读取0个记录")));
    const auto stored = questions(bank.db());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].question.number, 1);
}

// A damaged file and a missing file fail the same way. The error text names the file, and the old
// chapter and its number 5 stay as they were.
TEST(Import, BrokenOrMissingTemplateChangesNothing) {
    for (const char* name : {"import_broken.xls", "no_such_template.xls"}) {
        TempBank bank;
        const qint64 old = bank.addChapter(QStringLiteral("旧章节"));
        bank.addQuestion(MakeQuestion(old, 5, store::kSingleChoice, "0"));
        RecordedProgress progress;
        const auto outcome = ImportTemplate(bank.db(), fixture(name), progress);
        EXPECT_FALSE(outcome) << name;
        EXPECT_TRUE(outcome.error().text.contains(QLatin1String(name)))
            << outcome.error().text.toStdString();
        const auto stored = questions(bank.db());
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].question.number, 5);  // not renumbered
        EXPECT_EQ(chapterNames(bank.db()), QStringList{"旧章节"});
    }
}

// 旧章节 takes id 1, so the imported chapters are expected to get ids 2 to 4, with 第三章 as 4. 第一章
// holds rows 2 to 4 and 第二章 rows 5 to 8, so the refused insert is sheet row 9. The error names
// that row and the trigger's message. Everything written before it is rolled back: no question
// stays and no new chapter is added.
TEST(Import, FailedWriteRollsBackEverything) {
    TempBank bank;
    bank.addChapter(QStringLiteral("旧章节"));
    // Questions of the third chapter cannot be written.
    bank.exec(
        QStringLiteral("create trigger refuse before insert on TMinfo when "
                       "new.zjid = 4 begin select raise(abort, 'refused'); end"));
    RecordedProgress progress;
    const auto outcome = ImportTemplate(bank.db(), fixture("import_rules.xls"), progress);
    EXPECT_FALSE(outcome);
    EXPECT_TRUE(outcome.error().text.startsWith(QStringLiteral("第9行")))
        << outcome.error().text.toStdString();
    EXPECT_TRUE(outcome.error().text.contains(QStringLiteral("refused")))
        << outcome.error().text.toStdString();
    EXPECT_TRUE(questions(bank.db()).empty());
    EXPECT_EQ(chapterNames(bank.db()), QStringList{"旧章节"});
}

// The formula in column one at row 3 stops reading, so only row 2 is stored. rowsLeftBelow counts
// the two non-empty rows under the stop, including one that holds only an analysis.
TEST(Import, AFormulaInColumnOneIsReportedWithTheRowsLeftOut) {
    TempBank bank;
    RecordedProgress progress;
    const auto outcome = ImportTemplate(bank.db(), fixture("import_formula_stop.xls"), progress);
    ASSERT_TRUE(outcome) << outcome.error().text.toStdString();
    EXPECT_EQ(outcome->rowsRead, 1);
    EXPECT_EQ(outcome->stopRow, 3);
    EXPECT_EQ(outcome->rowsLeftBelow, 2);  // row 4, and row 5 with only an analysis
    ASSERT_EQ(questions(bank.db()).size(), 1u);
}

// The whole 8,400-character stem of row 2 is stored, without being cut short.
TEST(Import, AVeryLongCellIsReadWhole) {
    // Saved by LibreOffice with an 8,400-character stem in row 2.
    TempBank bank;
    RecordedProgress progress;
    const auto outcome = ImportTemplate(bank.db(), fixture("import_long_cell.xls"), progress);
    ASSERT_TRUE(outcome) << outcome.error().text.toStdString();
    const auto stored = questions(bank.db());
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored[0].question.stem.size(), 8400);
}

// With two chapters named 第一章, all three of its rows go to the one created first and none to its
// twin.
TEST(Import, RowsGoToTheFirstChapterOfTheirName) {
    TempBank bank;
    const qint64 first = bank.addChapter(QStringLiteral("第一章"));
    const qint64 twin = bank.addChapter(QStringLiteral("第一章"));
    RecordedProgress progress;
    ASSERT_TRUE(ImportTemplate(bank.db(), fixture("import_rules.xls"), progress).has_value());
    int inFirst = 0;
    for (const StoredQuestion& q : questions(bank.db())) {
        EXPECT_NE(q.question.chapterId, twin);
        inFirst += q.question.chapterId == first ? 1 : 0;
    }
    EXPECT_EQ(inFirst, 3);
}
