// Chosen files whose columns are not the template's: the header read by its
// words, what does not fit said, the rows imported through the mapping; CSV
// files with semicolons, in UTF-16 and in Big5. Fixtures by
// tests/data/make_header_fixtures.py (openpyxl and Python's codecs).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "bank/questions.h"
#include "bankpad/import/bank_import.h"
#include "bankpad/import/column_mapping.h"
#include "bankpad/import/import_plan.h"
#include "bankpad/import/import_report.h"
#include "bankpad/import/sheet_reader.h"
#include "bankpad/import_preview.h"
#include "store/store.h"
#include "tests/support/temp_bank.h"
#include "tests/support/widget_probe.h"

using namespace testing_support;
using bankpad::Field;

namespace {

QString fixture(const char* name) {
    return QStringLiteral(TEST_DATA_DIR "/") + QLatin1String(name);
}

std::unique_ptr<bankpad::SheetReader> open(const char* name) {
    QString why;
    auto sheet = bankpad::OpenSheetFile(fixture(name), &why);
    EXPECT_TRUE(sheet) << name << ": " << why.toStdString();
    return sheet;
}

class NoProgress : public bankpad::ImportProgress {
public:
    void report(const QString&, int, int) override {}
};

// "stem|answer letters|chapter" of every stored question, in stored order.
QStringList storedQuestions(store::Database& db) {
    QStringList lines;
    QString status;
    auto rows = db.runSql(
        QStringLiteral("select q.*, z.zjname from TMinfo q join zjinfo z on z.zjid = q.zjid "
                       "order by q.rowid"),
        status);
    for (; rows && !rows->eof(); rows->moveNext()) {
        const QString type = rows->text(QStringLiteral("TMType"));
        QString answer = rows->text(QStringLiteral("TMDA"));
        if (type == store::kMultipleChoice) answer = store::Scramble(answer);
        lines << store::Scramble(rows->text(QStringLiteral("TMStra"))) + u'|' + type + u'|' +
                     answer + u'|' + rows->text(QStringLiteral("zjname"));
    }
    return lines;
}

}  // namespace

TEST(ImportHeader, ColumnsAreMappedByTheirHeaderWords) {
    const struct {
        const char* file;
        std::array<int, bankpad::kStoredFields>
            columns;  // stem, A..E, answer, chapter, analysis, points
        int firstRow;
        const char* problems;
    } cases[] = {
        {"import_formats.xlsx", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2, ""},
        {"header_other_order.xlsx", {2, 4, 5, 6, 7, 0, 1, 3, 8, 9}, 2, ""},
        {"header_type_column.xlsx", {1, 3, 4, 5, 6, 0, 7, 8, 9, 10}, 2, ""},
        {"header_id_column.csv", {2, 3, 4, 5, 6, 0, 7, 8, 0, 0}, 2, ""},
        {"header_semicolon.csv", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2, ""},
        {"header_none.csv",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         1,
         "第1行不是表头，按模板的列顺序从第1行读起"},
        {"header_unknown.csv",
         {1, 2, 3, 0, 0, 0, 0, 5, 0, 0},
         2,
         "第4列“备注”不是模板的列；没有找到答案列"},
        {"header_utf16.csv", {1, 2, 3, 0, 0, 0, 4, 5, 0, 0}, 2, ""},
        {"header_big5.csv", {1, 2, 3, 0, 0, 0, 4, 5, 6, 0}, 2, ""},
    };
    for (const auto& c : cases) {
        const auto sheet = open(c.file);
        ASSERT_TRUE(sheet);
        const bankpad::HeaderReading header = bankpad::ReadHeader(*sheet);
        EXPECT_EQ(header.mapping.columnOf, c.columns) << c.file;
        EXPECT_EQ(header.mapping.firstRow, c.firstRow) << c.file;
        EXPECT_EQ(header.problems.join(QStringLiteral("；")), QString::fromUtf8(c.problems))
            << c.file;
    }
}

// The rows go in as the mapping reads them: answers, chapters and analyses
// from their own columns, no id as a stem, the first row of a file without a
// header kept, traditional Chinese from Big5 intact.
TEST(ImportHeader, RowsAreImportedThroughTheMapping) {
    const struct {
        const char* file;
        QStringList stored;
    } cases[] = {
        {"header_other_order.xlsx",
         {"二加二等于几？|单选|1|算术", "下列哪些是偶数？|多选|08288|算术"}},
        {"header_type_column.xlsx", {"首都是哪里？|单选|0|地理", "长江在中国。|判断|0|地理"}},
        {"header_id_column.csv", {"一周有几天？|单选|2|常识", "一年有几个月？|单选|2|常识"}},
        {"header_semicolon.csv", {"水的化学式？|单选|0|化学"}},
        {"header_none.csv", {"太阳从哪边升起？|单选|0|常识", "月亮会发光吗？|判断|1|常识"}},
        {"header_utf16.csv", {"中国的首都？|单选|0|地理"}},
        {"header_big5.csv", {"臺灣最高的山？|单选|0|地理"}},
    };
    for (const auto& c : cases) {
        TempBank bank;
        const auto sheet = open(c.file);
        ASSERT_TRUE(sheet);
        const bankpad::HeaderReading header = bankpad::ReadHeader(*sheet);
        NoProgress progress;
        bankpad::ImportOptions options;
        options.mapping = header.mapping;
        const auto imported = bankpad::ImportSheet(bank.db(), *sheet, options, progress);
        ASSERT_TRUE(imported) << c.file << ": " << imported.error().text.toStdString();
        EXPECT_EQ(storedQuestions(bank.db()), c.stored) << c.file;
    }
}

// The preview shows each column's box, says what does not fit in red, and
// follows a changed box at once.
TEST(ImportHeader, ThePreviewFollowsAChangedColumn) {
    TempBank bank;
    const auto sheet = open("header_unknown.csv");
    ASSERT_TRUE(sheet);
    const bankpad::HeaderReading header = bankpad::ReadHeader(*sheet);
    auto plan = bankpad::PlanImport(bank.db(), *sheet, header.mapping);
    ASSERT_TRUE(plan);
    bankpad::ImportPreview preview(std::move(*plan), header,
                                   [&](const bankpad::ColumnMapping& mapping) {
                                       return bankpad::PlanImport(bank.db(), *sheet, mapping);
                                   });
    preview.show();
    auto* problem = preview.findChild<QLabel*>(QStringLiteral("HeaderProblem"));
    EXPECT_EQ(problem->text(),
              QStringLiteral("表头与模板不一致：第4列“备注”不是模板的列；没有找到答案列"));
    auto* fourth = preview.findChild<QComboBox*>(QStringLiteral("ColumnMapping(3)"));
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->currentText(), QStringLiteral("不导入"));
    EXPECT_EQ(fourth->count(), 11);
    EXPECT_EQ(preview.findChild<QComboBox*>(QStringLiteral("ColumnMapping(0)"))->currentText(),
              QStringLiteral("题干"));
    // The teacher says column 4 holds the answers.
    fourth->setCurrentIndex(int(Field::Answer));
    emit fourth->activated(int(Field::Answer));
    EXPECT_TRUE(problem->isHidden());
    EXPECT_EQ(preview.mapping().column(Field::Answer), 4);
    // By keyboard: Up moves the box back to 不导入 and the rows follow again;
    // Return anywhere in the preview imports nothing.
    preview.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    fourth->setFocus();
    QTest::keyClick(fourth, Qt::Key_Down);
    EXPECT_EQ(fourth->currentText(), QStringLiteral("章节"));
    EXPECT_EQ(preview.mapping().column(Field::Answer), 0);
    EXPECT_FALSE(problem->isHidden());
    QTest::keyClick(fourth, Qt::Key_Up);
    EXPECT_EQ(preview.mapping().column(Field::Answer), 4);
    EXPECT_TRUE(problem->isHidden());
    PressReturnEverywhere(&preview);
    EXPECT_TRUE(preview.isVisible());
    EXPECT_EQ(preview.result(), 0);
    auto* rows = preview.findChild<QTableView*>(QStringLiteral("PreviewRows"));
    EXPECT_EQ(rows->model()->index(0, 5).data().toString(), QStringLiteral("答案“无”不是选项字母"));
}

// Rows that can never be answered right are problems before anything is
// written; answer words and full-width letters are taken. With "跳过有问题的行"
// (the default) only sound rows go in; without it every row goes in as the
// rules store it.
TEST(ImportHeader, RowsThatCannotBeAnsweredRightAreProblems) {
    const auto sheet = open("answer_problems.xlsx");
    ASSERT_TRUE(sheet);
    const struct {
        const char16_t* problem;
        const char16_t* type;
        const char* answer;
    } rows[] = {
        {u"答案“D”中的选项D为空", u"单选", "D"},
        {u"答案“ABE”中的选项E为空", u"多选", "ABE"},
        {u"判断题缺少选项A或B", u"判断", "B"},
        {u"没有选项", u"单选", "A"},
        {u"答案为空", u"多选", ""},
        {u"", u"判断", "A"},
        {u"", u"判断", "A"},
        {u"", u"单选", "D"},
        {u"分值“两分”不是大于等于 0 的数字", u"单选", "A"},
        {u"章节名称为空", u"单选", "B"},
        {u"答案“两个”不是选项字母", u"多选", ""},
        {u"", u"单选", "B"},
    };
    TempBank bank;
    const bankpad::HeaderReading header = bankpad::ReadHeader(*sheet);
    const auto plan = bankpad::PlanImport(bank.db(), *sheet, header.mapping);
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->rows.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(plan->rows[i].problems.join(u'；'), QString::fromUtf16(rows[i].problem)) << i;
        EXPECT_EQ(plan->rows[i].type, QString::fromUtf16(rows[i].type)) << i;
        EXPECT_EQ(plan->rows[i].answerLetters, QString::fromLatin1(rows[i].answer)) << i;
    }
    // 正确 with both options empty: they become 正确 and 错误.
    EXPECT_EQ(plan->rows[5].options[0], QStringLiteral("正确"));
    EXPECT_EQ(plan->rows[5].options[1], QStringLiteral("错误"));

    NoProgress progress;
    bankpad::ImportOptions options;
    options.mapping = header.mapping;
    options.answerWords = true;
    options.skipProblemRows = true;
    auto imported = bankpad::ImportSheet(bank.db(), *sheet, options, progress);
    ASSERT_TRUE(imported);
    EXPECT_EQ(storedQuestions(bank.db()),
              (QStringList{"写正确的判断|判断|0|甲章", "写对的判断|判断|0|甲章",
                           "全角字母|单选|3|甲章", "好好的一题|单选|1|甲章"}));
    ASSERT_EQ(imported->problemRows.size(), 8);
    EXPECT_EQ(imported->problemRows[0],
              (std::pair<int, QString>{2, QStringLiteral("答案“D”中的选项D为空")}));

    TempBank another;
    options.skipProblemRows = false;
    imported = bankpad::ImportSheet(another.db(), *sheet, options, progress);
    ASSERT_TRUE(imported);
    EXPECT_EQ(storedQuestions(another.db()).size(), 12);
    EXPECT_TRUE(imported->problemRows.isEmpty());
}

// Excel's _xHHHH_ escapes are decoded; a chapter name that a spreadsheet would
// run as a formula is stored as text and written to the report as text.
TEST(ImportHeader, EscapesAreDecodedAndFormulaLikeTextStaysText) {
    TempBank bank;
    const auto sheet = open("escapes.xlsx");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->cell(2, 1), QStringLiteral("第一行\r\n第二行"));
    const bankpad::HeaderReading header = bankpad::ReadHeader(*sheet);
    const auto plan = bankpad::PlanImport(bank.db(), *sheet, header.mapping);
    ASSERT_TRUE(plan);
    NoProgress progress;
    bankpad::ImportOptions options;
    options.mapping = header.mapping;
    const auto imported = bankpad::ImportSheet(bank.db(), *sheet, options, progress);
    ASSERT_TRUE(imported);
    EXPECT_EQ(storedQuestions(bank.db()),
              QStringList{QStringLiteral("第一行\r\n第二行|单选|0|=cmd|'/c calc'!A0")});
    const QString report = bankpad::ImportReportCsv(*plan, *imported);
    EXPECT_TRUE(report.contains(QStringLiteral("2,'=cmd|'/c calc'!A0,已导入")))
        << report.toStdString();
}

// A workbook's first visible sheet that holds questions is the one read: an
// instructions sheet or a hidden list sheet before it is passed over. The
// template's own import reads the first sheet as it always has.
TEST(ImportHeader, TheSheetThatHoldsTheQuestionsIsRead) {
    for (const char* name :
         {"instructions_first.xlsx", "hidden_list_first.xlsx", "instructions_first.xls"}) {
        const auto sheet = open(name);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->sheetName(), QStringLiteral("题库")) << name;
        EXPECT_EQ(sheet->cell(2, 1), QStringLiteral("光速约为每秒多少公里？")) << name;
    }
    QString why;
    const auto first = bankpad::OpenWorkbookSheet(fixture("instructions_first.xls"), &why);
    ASSERT_TRUE(first) << why.toStdString();
    EXPECT_EQ(first->sheetName(), QStringLiteral("说明"));
}
