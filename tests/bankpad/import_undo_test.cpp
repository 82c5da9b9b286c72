// Undoing imports: the bank's own tables come back row for row as they were
// before the import, apart from what the learner did meanwhile on questions
// the import did not add.
#include <gtest/gtest.h>

#include <QFile>

#include "bank/import_history.h"
#include "bank/questions.h"
#include "bankpad/import/bank_import.h"
#include "bankpad/import/column_mapping.h"
#include "bankpad/import/import_plan.h"
#include "bankpad/import/sheet_reader.h"
#include "store/store.h"
#include "tests/support/raw_file.h"
#include "tests/support/temp_bank.h"

using namespace testing_support;

namespace {

// Drops every progress report, because these tests look only at the bank's contents.
class NoProgress : public bankpad::ImportProgress {
public:
    void report(const QString&, int, int) override {}
};

QString fixture(const char* name) {
    return QStringLiteral(TEST_DATA_DIR "/") + QLatin1String(name);
}

}  // namespace

// Runs one scenario for the template import and for a chosen file. The bank is copied to
// expected.mdb before the import, and the learner then works on an imported question and an older
// one. After undo, the tables must equal the copy, apart from the older question's change, which
// is applied to both.
TEST(ImportUndo, UndoRestoresTheBankRowForRow) {
    const struct {
        const char* what;
        const char* file;
        bool chosen;
    } imports[] = {
        {"the template (Image2)", "import_rules.xls", false},
        {"a chosen file", "header_other_order.xlsx", true},
    };
    for (const auto& import : imports) {
        TempBank bank;
        // An older chapter whose numbers have a gap (the renumbering closes
        // it), a learner's answer and book entry on an older question.
        const qint64 first = bank.addChapter(QStringLiteral("第一章"));
        // Numbers 1 and 5 leave a gap, which the import's renumbering closes. The learner's answer
        // "2" and the errinfo entry belong to question 1.
        bank.addQuestion(MakeQuestion(first, 1, store::kSingleChoice, "1", "2"));
        bank.addQuestion(MakeQuestion(first, 5, store::kSingleChoice, "0"));
        bank.exec(QStringLiteral("insert into errinfo (zjid, zjname, tmnum, tmtype, TMZD, errnum) "
                                 "values (%1, '第一章', 1, '单选', '2', 1)")
                      .arg(first));
        bank.addCourse(QStringLiteral("会计"));
        // The connection is closed first, so the copy is taken from the file with no connection
        // open.
        bank.db().close();
        const QString expected = bank.folder() + QStringLiteral("/expected.mdb");
        ASSERT_TRUE(QFile::copy(bank.file(), expected));

        NoProgress progress;
        if (import.chosen) {
            QString why;
            const auto sheet = bankpad::OpenSheetFile(fixture(import.file), &why);
            ASSERT_TRUE(sheet) << why.toStdString();
            bankpad::ImportOptions options;
            options.mapping = bankpad::ReadHeader(*sheet).mapping;
            options.sourceFile = fixture(import.file);
            ASSERT_TRUE(bankpad::ImportSheet(bank.db(), *sheet, options, progress));
        } else {
            ASSERT_TRUE(bankpad::ImportTemplate(bank.db(), fixture(import.file), progress));
        }
        // The learner works meanwhile: on a new question (it goes with the
        // import) and on an older one (it stays).
        const QString learner = QStringLiteral(
            "insert into errinfo (zjid, zjname, tmnum, tmtype, TMZD, errnum) select zjid, 'x', "
            "TMNum, TMType, '1', 1 from TMinfo where rowid = (select max(rowid) from TMinfo);"
            "insert into answer_log (zjid, tmnum, answer) select zjid, TMNum, '1' from TMinfo "
            "where rowid = (select max(rowid) from TMinfo);"
            "update TMinfo set TMZD = '3' where rowid = 1;");
        // The change to the older question, rowid 1, goes through the bank and is mirrored on the
        // copy, so undo must keep it. section(u';', 0, 1) runs only the first two statements of
        // learner, the errinfo and answer_log rows on the newest question, which undo must remove.
        bank.exec(QStringLiteral("update TMinfo set TMZD = '3' where rowid = 1"));
        ASSERT_EQ(ExecOn(bank.file(), learner.section(u';', 0, 1)), QString());
        ASSERT_EQ(ExecOn(expected, QStringLiteral("update TMinfo set TMZD = '3' where rowid = 1")),
                  QString());

        // One import leaves one history entry. Before undoing, WhatUndoTakes reports the two
        // learner rows on an imported question and the single older question whose number changed.
        const auto history = bank::ImportHistory(bank.db());
        ASSERT_TRUE(history);
        ASSERT_EQ(history->size(), 1u) << import.what;
        const auto takes = bank::WhatUndoTakes(bank.db(), history->front());
        ASSERT_TRUE(takes);
        EXPECT_GT(takes->questions, 0) << import.what;
        EXPECT_EQ(takes->learnerRows, 2) << import.what;
        EXPECT_EQ(takes->renumbered, 1) << import.what;  // old 5 became 2
        ASSERT_TRUE(bank::UndoImport(bank.db(), history->front()));
        bank.db().close();
        // The dump comparison shows that undo removes the imported chapters and questions and
        // brings the older question back to number 5. answer_log is checked by its count, and the
        // history no longer lists the import.
        EXPECT_EQ(DumpBankTables(bank.file()), DumpBankTables(expected)) << import.what;
        EXPECT_EQ(CountRows(bank.file(), QStringLiteral("answer_log")), 0) << import.what;
        EXPECT_TRUE(bank::ImportHistory(bank.db())->empty());
        EXPECT_EQ(IntegrityCheck(bank.file()), QStringLiteral("ok"));
    }
}

// Imports are undone newest first, one at a time.
TEST(ImportUndo, TheNewestGoesFirst) {
    TempBank bank;
    NoProgress progress;
    ASSERT_TRUE(bankpad::ImportTemplate(bank.db(), fixture("import_rules.xls"), progress));
    const int afterFirst = CountRows(bank.file(), QStringLiteral("TMinfo"));
    ASSERT_TRUE(bankpad::ImportTemplate(bank.db(), fixture("import_rules.xls"), progress));
    // The history lists the newest import first, with the larger id. Undoing history[0] leaves
    // exactly the rows of the first import. The front entry is then the first import, and undoing
    // it leaves no question and no chapter, since the bank started empty.
    auto history = *bank::ImportHistory(bank.db());
    ASSERT_EQ(history.size(), 2u);
    EXPECT_GT(history[0].id, history[1].id);
    ASSERT_TRUE(bank::UndoImport(bank.db(), history[0]));
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("TMinfo")), afterFirst);
    ASSERT_TRUE(bank::UndoImport(bank.db(), bank::ImportHistory(bank.db())->front()));
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("TMinfo")), 0);
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("zjinfo")), 0);
}

// A row with the stem and options of a stored question and another answer,
// analysis or points corrects it in place, whatever "跳过题库中已有的题目"
// says: the learner's answer and book entry stay (the answer emptied, the
// entry's type following, when the type changes). Undo brings it all back.
TEST(ImportUndo, CorrectionsUpdateInPlaceAndComeBackOnUndo) {
    TempBank bank;
    NoProgress progress;
    // Both imports use these options, so the second file is planned against the questions the
    // first one stored.
    const auto importFile = [&](const char* name) {
        QString why;
        const auto sheet = bankpad::OpenSheetFile(fixture(name), &why);
        EXPECT_TRUE(sheet) << why.toStdString();
        bankpad::ImportOptions options;
        options.mapping = bankpad::ReadHeader(*sheet).mapping;
        options.answerWords = true;
        options.corrections = true;
        options.sourceFile = fixture(name);
        return bankpad::ImportSheet(bank.db(), *sheet, options, progress);
    };
    ASSERT_TRUE(importFile("header_other_order.xlsx"));
    // The learner's answers in TMZD on numbers 1 and 2, and a book entry for number 2 typed 多选,
    // are set before the copy is taken. Undo must restore them as well as the question fields.
    bank.exec(QStringLiteral("update TMinfo set TMZD = '1' where TMNum = 1"));
    bank.exec(QStringLiteral("update TMinfo set TMZD = '08288' where TMNum = 2"));
    bank.exec(
        QStringLiteral("insert into errinfo (zjid, zjname, tmnum, tmtype, TMZD, errnum) "
                       "values (1, '算术', 2, '多选', '08888', 1)"));
    bank.db().close();
    const QString expected = bank.folder() + QStringLiteral("/expected.mdb");
    ASSERT_TRUE(QFile::copy(bank.file(), expected));

    QString why;
    const auto sheet = bankpad::OpenSheetFile(fixture("corrections.xlsx"), &why);
    ASSERT_TRUE(sheet);
    // Planning writes nothing. Both rows match stored questions by stem and options, so the notes
    // list what each would change and the summary counts 2 corrections and no new question.
    const auto plan = bankpad::PlanImport(bank.db(), *sheet, bankpad::ReadHeader(*sheet).mapping);
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->rows.size(), 2u);
    EXPECT_EQ(plan->rows[0].notes, QStringList{QStringLiteral("更正：解析；分值 2→4")});
    EXPECT_EQ(plan->rows[1].notes, QStringList{QStringLiteral("更正：答案 AC→A；题型 多选→单选")});
    EXPECT_EQ(plan->summary(false),
              QStringLiteral("共 2 行：新增 0 题，新建 0 个章节，0 行有问题，更正 2 题"));

    const auto corrected = importFile("corrections.xlsx");
    ASSERT_TRUE(corrected) << corrected.error().text.toStdString();
    // The corrections are reported by sheet row, 2 and 3, and no question is added.
    EXPECT_EQ(corrected->correctedRows, (QList<int>{2, 3}));
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("TMinfo")), 2);
    const auto first = **bank::FindQuestion(bank.db(), 1, 1);
    EXPECT_EQ(first.question.analysis, QStringLiteral("二加二等于四。"));
    EXPECT_EQ(first.question.points, QStringLiteral("4"));
    EXPECT_EQ(first.question.chosen, QStringLiteral("1"));  // the learner's answer stays
    const auto second = **bank::FindQuestion(bank.db(), 1, 2);
    // Number 2 changes from 多选 to 单选, and answer A is stored as 0. The learner's answer 08288 no
    // longer fits the new type and is emptied, and the errinfo entry's tmtype follows to 单选.
    EXPECT_EQ(second.question.type, store::kSingleChoice);
    EXPECT_EQ(second.question.answer, QStringLiteral("0"));
    EXPECT_TRUE(second.question.chosen.isEmpty());  // another type: the answer no longer fits
    QString status;
    EXPECT_EQ(bank.db()
                  .runSql(QStringLiteral("select * from errinfo"), status)
                  ->text(QStringLiteral("tmtype")),
              store::kSingleChoice);

    // The correction import is the newer of the two entries. Undoing it brings back the analysis,
    // points, type, answer, learner answer and book entry held in the copy.
    const auto history = *bank::ImportHistory(bank.db());
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(bank::WhatUndoTakes(bank.db(), history.front())->corrected, 2);
    ASSERT_TRUE(bank::UndoImport(bank.db(), history.front()));
    bank.db().close();
    EXPECT_EQ(DumpBankTables(bank.file()), DumpBankTables(expected));
}
