/*
 * Checks how the practice window starts up from a bank: the chapter lists with their answered and
 * total counts, the window title taken from the first course, and the disabled, empty question
 * panels. It also covers an empty bank, a missing bank file, and queries that fail one at a time,
 * each of which shows a single box. A further test asserts that every named control appears
 * exactly once, and ClaimBank refuses a second claim on the same bank file until the first claim
 * is released.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

#include "exampad/client_start.h"
#include "exampad/practice/practice_window.h"
#include "store/store.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/temp_bank.h"

using namespace testing_support;
using store::kMultipleChoice;
using store::kShortAnswer;
using store::kSingleChoice;
using store::kTrueFalse;

namespace {

// Returns the texts of a list widget in order; a missing list gives an empty list instead of a
// crash.
QStringList lines(const exampad::PracticeWindow& form, const char* list) {
    QStringList texts;
    const auto* widget = form.findChild<QListWidget*>(QString::fromLatin1(list));
    for (int i = 0; widget && i < widget->count(); ++i) texts << widget->item(i)->text();
    return texts;
}

}  // namespace

// In the first chapter, question 1 with its answer and multiple-choice question 2 count as
// answered, true/false question 3 does not, and short-answer question 4 never counts even with
// text stored. That gives 2 of 4.
TEST(Form1Startup, ListsChaptersWithAnsweredCounts) {
    TempBank bank;
    const qint64 first = bank.addChapter(QStringLiteral("第一章 基础"));
    const qint64 essays = bank.addChapter(QStringLiteral("第二章 简答"));
    bank.addChapter(QStringLiteral("第三章 空"));
    bank.addQuestion(MakeQuestion(first, 1, kSingleChoice, "0", "2"));
    bank.addQuestion(MakeQuestion(first, 2, kMultipleChoice, "08288", "88888"));  // counts
    bank.addQuestion(MakeQuestion(first, 3, kTrueFalse, "1"));                    // unanswered
    bank.addQuestion(MakeQuestion(first, 4, kShortAnswer, "", "x"));              // never counts
    // Three short answers with stored text still count as 0 answered out of 3.
    for (int n = 1; n <= 3; ++n) bank.addQuestion(MakeQuestion(essays, n, kShortAnswer, "", "0"));
    bank.addCourse(QStringLiteral("计算机应用基础"));
    bank.addCourse(QStringLiteral("第二门课"));

    TestServices services{bank.db()};
    exampad::PracticeWindow form(services.services);
    EXPECT_TRUE(services.dialogs.boxes.empty());
    EXPECT_EQ(form.objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(lines(form, "List1"), (QStringList{"第一章 基础", "第二章 简答", "第三章 空"}));
    // List2 holds answered/total, List3 the totals, and List4 the name, two spaces, then
    // answered/total.
    EXPECT_EQ(lines(form, "List2"), (QStringList{"2/4", "0/3", "0/0"}));
    EXPECT_EQ(lines(form, "List3"), (QStringList{"4", "3", "0"}));
    EXPECT_EQ(lines(form, "List4"),
              (QStringList{"第一章 基础  2/4", "第二章 简答  0/3", "第三章 空  0/0"}));
    // The title takes the first course added; the second one is not shown.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("通用考试软件之当前课程：计算机应用基础"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label15(0)"))->text(),
              QStringLiteral("当前 0/0 页"));
    // No question is loaded yet: the page label reads 0 of 0, and the three question panels are
    // disabled with empty labels.
    EXPECT_FALSE(form.findChild<QFrame*>(QStringLiteral("Picture2"))->isEnabled());
    for (int k = 0; k < 3; ++k) {
        auto* panel = form.findChild<QFrame*>(QStringLiteral("Picture1(%1)").arg(k));
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->isEnabled());
        EXPECT_TRUE(form.findChild<QLabel*>(QStringLiteral("Label9(%1)").arg(k))->text().isEmpty());
    }
}

// With no chapters, List4 is empty and the title keeps the designed caption.
TEST(Form1Startup, EmptyBankKeepsTheDesignedCaption) {
    TempBank bank;
    TestServices services{bank.db()};
    exampad::PracticeWindow form(services.services);
    EXPECT_TRUE(services.dialogs.boxes.empty());
    EXPECT_TRUE(lines(form, "List4").isEmpty());
    EXPECT_EQ(form.windowTitle(), exampad::PracticeWindow::designedCaption());
}

// A bank path that does not exist gives one query error box, with an empty title and no icon, and
// the file is not created.
TEST(Form1Startup, MissingBankShowsTheEngineErrorPlainly) {
    QTemporaryDir elsewhere;
    store::Database missing(elsewhere.filePath(QStringLiteral("tk.mdb")));
    TestServices services{missing};
    {
        // The form is destroyed before the boxes are checked, so any box raised while it closes is
        // counted too.
        exampad::PracticeWindow form(services.services);
        EXPECT_TRUE(lines(form, "List4").isEmpty());
    }
    ASSERT_EQ(services.dialogs.boxes.size(), 1u);  // the load ended at the first failure
    const FakeDialogs::Box& box = services.dialogs.boxes.front();
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("查询错误: "))) << box.text.toStdString();
    EXPECT_EQ(box.title, QString());  // the application's own title
    EXPECT_EQ(box.icon, services::Icon::None);
    EXPECT_FALSE(QFile::exists(elsewhere.filePath(QStringLiteral("tk.mdb"))));
}

// Drops one table at a time and expects exactly one box for each failure, with the load going on
// as far as the shown results prove.
TEST(Form1Startup, EachFailingQueryHasItsOwnBox) {
    {
        // Questions cannot be counted: names are listed, counts are not, and the
        // course is not read.
        TempBank bank;
        bank.addChapter(QStringLiteral("第一章"));
        bank.addCourse(QStringLiteral("课程"));
        // Without TMinfo the counts fail: List1 still lists the names, List4 stays empty, and the
        // title is never read from the course table.
        bank.exec(QStringLiteral("drop table TMinfo"));
        TestServices services{bank.db()};
        exampad::PracticeWindow form(services.services);
        ASSERT_EQ(services.dialogs.boxes.size(), 1u);
        EXPECT_TRUE(services.dialogs.boxes[0].text.startsWith(QStringLiteral("查询错误: ")));
        EXPECT_EQ(services.dialogs.boxes[0].icon, services::Icon::None);
        EXPECT_EQ(lines(form, "List1"), QStringList{"第一章"});
        EXPECT_TRUE(lines(form, "List4").isEmpty());
        EXPECT_EQ(form.windowTitle(), exampad::PracticeWindow::designedCaption());
    }
    {
        TempBank bank;
        bank.addChapter(QStringLiteral("第一章"));
        // Without kcname only the course query fails: its box carries a title and a critical icon,
        // and List4 still lists the chapter as 0/0.
        bank.exec(QStringLiteral("drop table kcname"));
        TestServices services{bank.db()};
        exampad::PracticeWindow form(services.services);
        ASSERT_EQ(services.dialogs.boxes.size(), 1u);
        EXPECT_TRUE(services.dialogs.boxes[0].text.startsWith(QStringLiteral("查询错误: ")));
        EXPECT_EQ(services.dialogs.boxes[0].title, QStringLiteral("错误提示"));
        EXPECT_EQ(services.dialogs.boxes[0].icon, services::Icon::Critical);
        EXPECT_EQ(lines(form, "List4"), QStringList{"第一章  0/0"});
    }
}

// Every name must match exactly one widget; a duplicate or a missing name shows up as a count
// other than 1.
TEST(Form1Startup, EveryNamedControlExists) {
    TempBank bank;
    TestServices services{bank.db()};
    exampad::PracticeWindow form(services.services);
    QStringList names = {"List1",     "List2",      "List3",      "List4",
                         "Image1(0)", "Picture2",   "Combo1",     "Label15(0)",
                         "Picture3",  "Image55(2)", "Image55(3)", "Image88",
                         "Label10",   "Image001",   "Image002",   "Image003"};
    // Four Image58 controls, numbered 0 to 3.
    for (int i = 0; i < 4; ++i) names << QStringLiteral("Image58(%1)").arg(i);
    for (int k = 0; k < 3; ++k) {
        for (const char* base :
             {"Picture1", "Text2", "Label6", "Label8", "Label7", "Label9", "Command2", "Text1"}) {
            names << QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(k);
        }
        for (int option = 0; option < 5; ++option) {
            // For panel k the option images are named Image(k+2) and the option labels Label(k+1).
            // Panel 2's fifth label is therefore Label3(4), which shows E.
            names << QStringLiteral("Image%1(%2)").arg(k + 2).arg(option)
                  << QStringLiteral("Label%1(%2)").arg(k + 1).arg(option);
        }
    }
    for (const QString& name : names) {
        EXPECT_EQ(form.findChildren<QWidget*>(name).size(), 1) << name.toStdString();
    }
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label3(4)"))->text(), QStringLiteral("E"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label6(1)"))->text(),
              QStringLiteral("题目类型"));
}

// ClaimBank returns an owning handle for a bank file. A second claim on the same file returns
// nullptr and shows a box naming the file with native separators, until the first handle is
// released.
TEST(ClientStart, ASecondClientOnTheSameBankIsRefused) {
    testing_support::TempBank bank;
    testing_support::FakeDialogs dialogs;
    auto first = exampad::ClaimBank(dialogs, bank.file());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(exampad::ClaimBank(dialogs, bank.file()), nullptr);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(
        dialogs.boxes[0].text,
        QStringLiteral("这个题库（%1）已经在另一个考试软件窗口中打开，请先关闭那个窗口再启动。")
            .arg(QDir::toNativeSeparators(bank.file())));
    EXPECT_EQ(dialogs.boxes[0].icon, services::Icon::None);
    first.reset();  // closed: the bank can be opened again
    // Once the first handle is released, a new claim on the same file succeeds again.
    EXPECT_NE(exampad::ClaimBank(dialogs, bank.file()), nullptr);
}
