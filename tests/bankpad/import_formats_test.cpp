// The import of a chosen file in every format, its preview and its refusals.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bank/chapters.h"
#include "bank/questions.h"
#include "bankpad/import/bank_import.h"
#include "bankpad/import/column_mapping.h"
#include "bankpad/import/import_plan.h"
#include "bankpad/import/import_report.h"
#include "bankpad/import/sheet_reader.h"
#include "store/store.h"
#include "tests/support/raw_file.h"
#include "tests/support/temp_bank.h"

using namespace bankpad;
using namespace Qt::StringLiterals;
using testing_support::TempBank;

namespace {

// Builds a fixture path by joining the compile-time string TEST_DATA_DIR with the file name, so
// every fixture is read from that one folder.
QString fixture(const QString& name) { return QStringLiteral(TEST_DATA_DIR "/") + name; }

// Progress sink whose report ignores every call; the import functions need an ImportProgress, and
// these tests do not check progress.
class QuietProgress : public ImportProgress {
public:
    void report(const QString&, int, int) override {}
};

// The bank as lines "chapter|number|type|stem|A..E|answer|analysis|points".
QStringList bankLines(store::Database& db) {
    // Walks chapters in the order AllChapters gives them, then each chapter's questions, so two
    // banks filled from equivalent files give equal lists line by line. A blank option still adds
    // a field, so three blank options show as "||||".
    QStringList lines;
    const auto chapters = bank::AllChapters(db);
    for (const bank::Chapter& chapter : *chapters) {
        const auto questions = bank::ChapterQuestions(db, chapter.id);
        for (const store::Question& q : *questions) {
            QStringList fields{chapter.name, QString::number(q.number), q.type, q.stem};
            for (const QString& option : q.options) fields << option;
            fields << q.answer << q.analysis << q.points;
            lines << fields.join(u'|');
        }
    }
    return lines;
}

// Turns a file that cannot be opened into a failed result carrying the reader's reason, so callers
// see one error type for both opening and importing. Only skipQuestionsInBank differs from the
// default ImportOptions.
store::Result<ImportReport> importFile(store::Database& db, const QString& path,
                                       bool skipQuestionsInBank = false) {
    QString why;
    const auto sheet = OpenSheetFile(path, &why);
    if (!sheet) return store::Fail(store::Failure::Because(why));
    QuietProgress progress;
    ImportOptions options;
    options.skipQuestionsInBank = skipQuestionsInBank;
    return ImportSheet(db, *sheet, options, progress);
}

// Imports into a fresh bank on each call, so each format starts from the same empty state and
// earlier imports cannot mark its rows as duplicates.
QStringList importedLines(const QString& name) {
    TempBank bank;
    const auto report = importFile(bank.db(), fixture(name));
    // EXPECT rather than ASSERT, because the helper returns a value. A failed import is reported
    // and the test goes on with what the bank holds, so later comparisons show the mismatch too.
    EXPECT_TRUE(report) << name.toStdString() << ": "
                        << (report ? "" : report.error().text.toStdString());
    return bankLines(bank.db());
}

}  // namespace

TEST(ImportFormats, EveryFormatStoresTheSameBank) {
    const QStringList xlsx = importedLines(QStringLiteral("import_formats.xlsx"));
    ASSERT_EQ(xlsx.size(), 12);
    // Spot checks of what the .xlsx reader gives: strip rule, numbers, dates,
    // a formula's value, booleans as TRUE and FALSE.
    EXPECT_TRUE(
        xlsx[0].startsWith(QStringLiteral("第一章 基础|1|单选|单选：计算机的英文？|、computer|")))
        << xlsx[0].toStdString();
    // filter matches substrings, so a count of exactly one means one stored question carries these
    // adjacent fields.
    EXPECT_TRUE(xlsx.filter(QStringLiteral("数字选项|1946|3.5|-2|")).size() == 1);
    EXPECT_EQ(xlsx.filter(QStringLiteral("日期选项|2026-12-01|2026-12-01 09:30:00|")).size(), 1);
    EXPECT_EQ(xlsx.filter(QStringLiteral("公式与布尔|2|TRUE|FALSE|丁|")).size(), 1);
    EXPECT_EQ(xlsx.filter(QStringLiteral("解析公式")).size(), 1);
    EXPECT_EQ(xlsx.filter(QStringLiteral("第二章 O'Brien的网络|")).size(), 3);

    const QStringList xls = importedLines(QStringLiteral("import_formats.xls"));
    // The .xls result must equal the .xlsx result as a whole list, order included.
    EXPECT_EQ(xls, xlsx);

    // Each CSV fixture is compared row by row against the .xlsx lines, with the file name on every
    // failure, so one differing row is pinpointed instead of a whole-list mismatch.
    for (const char* csv : {"import_formats.csv", "import_formats_bom.csv",
                            "import_formats_gb18030.csv", "import_formats_tab.csv"}) {
        const QStringList lines = importedLines(QString::fromLatin1(csv));
        // Checking the size first keeps the index loop below inside both lists.
        ASSERT_EQ(lines.size(), xlsx.size()) << csv;
        for (int i = 0; i < xlsx.size(); ++i) EXPECT_EQ(lines[i], xlsx[i]) << csv;
    }
}

TEST(ImportFormats, ALongCellAndALineBreakInAQuotedField) {
    for (const char* name : {"import_long.xlsx", "import_long.csv"}) {
        TempBank bank;
        // The first chapter's questions are read; each fixture holds one question, checked for a
        // 20000-character stem and an option that keeps its line break.
        ASSERT_TRUE(importFile(bank.db(), fixture(QString::fromLatin1(name)))) << name;
        const auto stored =
            *bank::ChapterQuestions(bank.db(), bank::AllChapters(bank.db())->front().id);
        // ASSERT so that stored[0] below is never read from an empty list.
        ASSERT_EQ(stored.size(), 1u) << name;
        EXPECT_EQ(stored[0].stem, QString(20000, QChar(0x957F))) << name;
        EXPECT_EQ(stored[0].options[0], QStringLiteral("甲\n乙")) << name;
    }
}

TEST(ImportFormats, PreviewCountsProblemsAndDuplicates) {
    TempBank bank;
    QString why;
    auto sheet = OpenSheetFile(fixture(QStringLiteral("import_formats.xlsx")), &why);
    ASSERT_TRUE(sheet) << why.toStdString();
    // PlanImport only previews; nothing is written to the bank here.
    auto plan = PlanImport(bank.db(), *sheet);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->rows.size(), 12u);
    EXPECT_EQ(plan->newChapters, 3);
    // The plan stops at sheet row 14, with one more row of content below it that is not imported.
    EXPECT_EQ(plan->stopRow, 14);
    EXPECT_EQ(plan->rowsLeftBelow, 1);
    // The unknown answer "Z" (row 7) is a problem of its row.
    EXPECT_EQ(plan->rows[5].row, 7);
    EXPECT_EQ(plan->rows[5].problems, QStringList{QStringLiteral("答案“Z”不是选项字母")});
    EXPECT_EQ(plan->rows[1].answerLetters, QStringLiteral("ABD"));
    EXPECT_TRUE(plan->rows[0].newChapter);
    EXPECT_EQ(plan->summary(true),
              QStringLiteral("共 12 行：新增 12 题，新建 3 个章节，2 行有问题"));
    // The second flag brings the added count from 12 to 11 while the problem count stays at 2.
    EXPECT_EQ(plan->summary(true, true),
              QStringLiteral("共 12 行：新增 11 题，新建 3 个章节，2 行有问题"));

    // Imported once, the same file finds every row already in the bank.
    ASSERT_TRUE(importFile(bank.db(), fixture(QStringLiteral("import_formats.xlsx"))));
    // The same sheet object is planned again; only the bank has changed.
    plan = PlanImport(bank.db(), *sheet);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->newChapters, 0);
    // With duplicates skipped nothing would be added; without skipping, all 12 rows would be added
    // again.
    EXPECT_EQ(plan->rowsToAdd(true), 0);
    EXPECT_EQ(plan->rowsToAdd(false), 12);
    EXPECT_EQ(plan->rows[0].notes, QStringList{QStringLiteral("题库中该章节已有相同的题目")});

    // Skipping them adds nothing; not skipping adds them all again.
    auto skipped = importFile(bank.db(), fixture(QStringLiteral("import_formats.xlsx")), true);
    ASSERT_TRUE(skipped);
    // Each of the 12 rows is reported as skipped, and the bank still holds exactly its first 12
    // questions.
    EXPECT_EQ(skipped->skippedRows.size(), 12);
    EXPECT_EQ(bankLines(bank.db()).size(), 12);
    auto again = importFile(bank.db(), fixture(QStringLiteral("import_formats.xlsx")), false);
    ASSERT_TRUE(again);
    EXPECT_EQ(bankLines(bank.db()).size(), 24);
    // A second import with duplicates allowed doubles the bank to 24. Its report lists the three
    // chapters, the first of them with 4 added questions.
    EXPECT_EQ(again->addedPerChapter.size(), 3);
    EXPECT_EQ(again->addedPerChapter[0],
              (std::pair<QString, int>{QStringLiteral("第一章 基础"), 4}));

    // Builds the report from the plan made after the first import and the skipped import. The text
    // uses CRLF line ends and begins with the header row.
    const QString csv = ImportReportCsv(*plan, *skipped);
    EXPECT_TRUE(csv.startsWith(QStringLiteral("行号,章节,结果,说明\r\n2,第一章 基础,已跳过,")));
    // The stop line ties to the plan: row 14 with an empty stem, and one row of content left below
    // it.
    EXPECT_TRUE(csv.contains(QStringLiteral("14,,导入停止,题干为空；其后还有1行内容没有导入")));
}

// Files built to hurt: each gives its reason and the bank stays as it was.
TEST(ImportFormats, HostileFilesAreRefusedWithAReason) {
    TempBank bank;
    QTemporaryDir dir;
    // Writes bytes into the temporary folder and returns the path. The QFile closes when the
    // lambda returns, so the data is on disk before it is imported.
    const auto write = [&dir](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QFile good(fixture(QStringLiteral("import_formats.xlsx")));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    // Bytes of a valid workbook, half of which becomes the truncated case.
    const QByteArray xlsx = good.readAll();

    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"truncated.xlsx", xlsx.left(xlsx.size() / 2), "压缩包无法打开"},
        {"nul.csv", QByteArray("题干,答案\n第一题") + QByteArray(1, '\0') + ",A\n", "空字符"},
        {"not-text.csv", QByteArray("题干,答案\n\xff\xfe\xff\xfe\x80\x80,A\n"), "编码不是 UTF-8"},
        {"other.pdf", QByteArray("%PDF-1.4"), "不支持这种文件"},
    };
    // Snapshot of the bank before any refused file, compared at the end to show that no refusal
    // leaves rows behind.
    const QStringList before = bankLines(bank.db());
    // Made by the fixture script: a part that expands 1,000 times, refused
    // before expanding; shared strings with an entity expansion.
    for (const auto& [name, reason] : {std::pair{"hostile_bomb.xlsx", "超出允许的大小"},
                                       std::pair{"hostile_entity.xlsx", "文档类型声明"}}) {
        // Each crafted fixture must fail with an error whose text contains the expected reason.
        const auto report = importFile(bank.db(), fixture(QString::fromLatin1(name)));
        ASSERT_FALSE(report) << name;
        EXPECT_TRUE(report.error().text.contains(QString::fromUtf8(reason)))
            << name << ": " << report.error().text.toStdString();
    }
    for (const auto& c : cases) {
        const auto report = importFile(bank.db(), write(QString::fromLatin1(c.name), c.bytes));
        ASSERT_FALSE(report) << c.name;
        EXPECT_TRUE(report.error().text.contains(QString::fromUtf8(c.reason)))
            << c.name << ": " << report.error().text.toStdString();
        // The error must also name the file it came from.
        EXPECT_TRUE(report.error().text.contains(QString::fromLatin1(c.name))) << c.name;
    }
    EXPECT_EQ(bankLines(bank.db()), before);
}

TEST(ImportFormats, ThePreviewPointsOutAVeryLongCell) {
    TempBank bank;
    QTemporaryDir dir;
    // A header row plus two data rows, the first with a 40000-character stem.
    QFile file(dir.filePath(QStringLiteral("long.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("题干,A,B,C,D,E,答案,章节,解析,分值\n");
    file.write(
        (QString(40000, QChar(0x957F)) + QStringLiteral(",甲,乙,,,,A,第一章,,2\n")).toUtf8());
    file.write("短题,甲,乙,,,,B,第一章,,2\n");
    file.close();
    QString why;
    const auto sheet = OpenSheetFile(file.fileName(), &why);
    ASSERT_TRUE(sheet) << why.toStdString();
    const auto plan = PlanImport(bank.db(), *sheet);
    ASSERT_TRUE(plan);
    // Two rows: the header row is not counted.
    ASSERT_EQ(plan->rows.size(), 2u);
    // A notice, not a problem: the bank holds such a cell.
    EXPECT_EQ(plan->rows[0].notes, QStringList{QStringLiteral("单元格很长（40000 字）")});
    // The long cell is only noted: the row has no problems and still counts for import.
    EXPECT_TRUE(plan->rows[0].problems.isEmpty());
    // The short row gets no notes, so the notice belongs to the long cell alone.
    EXPECT_TRUE(plan->rows[1].notes.isEmpty());
}

TEST(ImportFormats, AReportThatCannotBeSavedSaysWhy) {
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath(QStringLiteral("gone/报告.csv"));
    // SaveReport returns an empty string on success and a message on failure. The folder "gone" is
    // never created, so saving fails and no file is left behind.
    EXPECT_FALSE(SaveReport(missingFolder, QStringLiteral("行号\r\n")).isEmpty());
    EXPECT_FALSE(QFile::exists(missingFolder));
    const QString path = dir.filePath(QStringLiteral("报告.csv"));
    EXPECT_TRUE(SaveReport(path, QStringLiteral("行号\r\n")).isEmpty());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The saved file starts with the UTF-8 byte-order mark EF BB BF, and the CRLF of the text is
    // kept.
    EXPECT_EQ(saved.readAll(), QByteArray("\xEF\xBB\xBF行号\r\n"));
}

namespace {

// A chosen file imported as the editor imports it: columns by their header,
// answer words taken, rows with problems left out.
struct ChosenImport {
    // Bank contents in the bankLines form.
    QStringList lines;
    // Rows the import left out, each with its reasons.
    QStringList problems;  // "row: reasons"
};
// Maps columns from the sheet's header row, takes answer words, and leaves out rows with problems.
// If the file cannot be opened it returns an empty result after the failed expectation.
ChosenImport importChosen(const QString& name) {
    TempBank bank;
    QString why;
    const auto sheet = OpenSheetFile(fixture(name), &why);
    EXPECT_TRUE(sheet) << why.toStdString();
    if (!sheet) return {};
    QuietProgress progress;
    ImportOptions options;
    options.mapping = ReadHeader(*sheet).mapping;
    options.answerWords = true;
    options.skipProblemRows = true;
    const auto report = ImportSheet(bank.db(), *sheet, options, progress);
    EXPECT_TRUE(report) << name.toStdString();
    ChosenImport imported{bankLines(bank.db()), {}};
    if (report) {
        for (const auto& [row, reasons] : report->problemRows)
            imported.problems << QStringLiteral("%1: %2").arg(row).arg(reasons);
    }
    return imported;
}

}  // namespace

// One workbook made the way Excel stores one, saved by LibreOffice as .xlsx,
// .xls and CSV (cells as shown): every cell is stored as the sheet shows it.
TEST(ImportFormats, CellsAreStoredAsTheSpreadsheetShowsThem) {
    // A fresh bank for each format. The expected lines give each cell as the spreadsheet displays
    // it.
    const ChosenImport xlsx = importChosen(QStringLiteral("cells_shown.xlsx"));
    const QStringList expected{
        u"格式|1|单选|增长率是多少？|13%|12.50%|100%|||0||2"_s,
        u"格式|2|单选|价格是多少？|¥1,200.00|¥1,200.00|10,000|3.50||1||2.0"_s,
        u"格式|3|单选|哪一天？|1949年10月1日|1949-10-01|星期六|1949/10/1||2||2"_s,
        u"格式|4|单选|几点？|6:00 PM|09:30:00|2024-01-05 18:00|||0||2"_s,
        u"格式|5|单选|编号是多少？|00042|(5)|1.23E+04|007||3||2"_s,
        u"公式|1|单选|布尔与公式|TRUE|FALSE|2|公式文本||0|解析公式|2"_s,
        u"合并章|1|单选|合并的章节一|甲|乙||||0||1"_s,
        u"合并章|2|单选|合并的章节二|丙|丁||||1||1"_s,
        u"合并章|3|单选|合并的章节三|戊|己||||0||1"_s,
    };
    EXPECT_EQ(xlsx.lines, expected);
    const QStringList errors{u"8: 选项A：错误值 #N/A；选项B：错误值 #DIV/0!"_s};
    // Row 8 holds the two error cells; it is left out of the bank and listed as a problem.
    EXPECT_EQ(xlsx.problems, errors);

    const ChosenImport xls = importChosen(QStringLiteral("cells_shown.xls"));
    // The .xls copy must give the same lines and problems as the .xlsx copy.
    EXPECT_EQ(xls.lines, xlsx.lines);
    EXPECT_EQ(xls.problems, xlsx.problems);

    // A CSV keeps no merged cells: the rows under the merged chapter have none.
    const ChosenImport csv = importChosen(QStringLiteral("cells_shown.csv"));
    // Only the first 7 lines match: the last two questions of the merged chapter come from rows
    // that have no chapter in the CSV.
    EXPECT_EQ(csv.lines, xlsx.lines.mid(0, 7));
    // Those two rows (10 and 11) become problems for an empty chapter name, added to the error
    // row.
    EXPECT_EQ(csv.problems, errors + QStringList({u"10: 章节名称为空"_s, u"11: 章节名称为空"_s}));
}

// Saved without calculating (as a script writes a workbook): formulas have no
// value to show, and their rows are problems.
TEST(ImportFormats, FormulasWithoutAResultAreProblemsOfTheirRow) {
    // Row 7 has three formula cells with no stored result. It is listed once with all three
    // reasons and is kept out of the bank, which ends with 8 questions.
    const ChosenImport uncalculated = importChosen(QStringLiteral("cells_uncalculated.xlsx"));
    EXPECT_TRUE(uncalculated.problems.contains(
        u"7: 选项C：公式没有计算结果；选项D：公式没有计算结果；解析：公式没有计算结果"_s))
        << uncalculated.problems.join(u'\n').toStdString();
    EXPECT_EQ(uncalculated.lines.filter(u"布尔与公式"_s).size(), 0);
    EXPECT_EQ(uncalculated.lines.size(), 8);
}
