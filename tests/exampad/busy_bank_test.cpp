// The client while another program holds the bank (the editor in a long
// import): the learner's answers are kept and stored in order once the bank
// is free, reads and hand-ins wait with a notice, and nothing shows a box.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "exampad/aids/notebook_window.h"
#include "exampad/common/bank_waiter.h"
#include "exampad/exam/exam_window.h"
#include "exampad/practice/practice_window.h"
#include "store/store.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/raw_file.h"
#include "tests/support/temp_bank.h"
#include "tests/support/widget_probe.h"
#include "widgets/picture_button.h"

using namespace testing_support;

namespace {

// Another program's open write: it keeps others from writing, and with
// `readsToo` from reading as well (as an import does once its pages spill
// and while it commits).
class HeldBank {
public:
    HeldBank(const QString& path, bool readsToo) {
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db_, readsToo ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE", nullptr, nullptr,
                     nullptr);
        sqlite3_exec(db_, "insert into mybook (RQ, NR, SJS) values ('x', 'import', '1')", nullptr,
                     nullptr, nullptr);
    }
    ~HeldBank() { release(); }
    void release() {
        if (!db_) return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

class BusyBank : public ::testing::Test {
protected:
    void SetUp() override {
        bank.fill([this] {
            const qint64 chapter = bank.addChapter(QStringLiteral("第一章"));
            for (int n = 1; n <= 7; ++n)
                bank.addQuestion(MakeQuestion(chapter, n, store::kSingleChoice, "2"));
        });
        bank.db().setBusyTimeout(100);
        form = std::make_unique<exampad::PracticeWindow>(services.services);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ClickLine(form->findChild<QListWidget*>(QStringLiteral("List4")), 0);
    }
    void TearDown() override {
        form.reset();
        bank.db().setBusyTimeout(5000);
    }
    void click(const char* name) {
        QTest::mouseClick(form->findChild<QWidget*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    QLabel* notice() { return form->findChild<QLabel*>(QStringLiteral("BusyNotice")); }
    bool noticeGoes() {
        return QTest::qWaitFor([this] { return notice()->isHidden(); }, 3000);
    }
    QStringList logged() {
        QStringList lines;
        QString status;
        auto rows =
            bank.db().runSql(QStringLiteral("select * from answer_log order by rowid"), status);
        for (; rows && !rows->eof(); rows->moveNext())
            lines << rows->text(QStringLiteral("tmnum")) + u':' +
                         rows->text(QStringLiteral("answer"));
        return lines;
    }

    TempBank bank;
    TestServices services{bank.db()};
    std::unique_ptr<exampad::PracticeWindow> form;
};

}  // namespace

TEST_F(BusyBank, AnswersAreKeptAndStoredInOrderOnceTheBankIsFree) {
    HeldBank editor(bank.file(), false);
    click("Label1(2)");  // question 1: C, right
    click("Label2(0)");  // question 2: A, wrong
    click("Label1(1)");  // question 1 again: B
    EXPECT_FALSE(notice()->isHidden());
    EXPECT_EQ(notice()->text(), QStringLiteral("题库正忙，答案稍后保存"));
    EXPECT_EQ(TextOf(form.get(), QStringLiteral("Text1(0)")), QStringLiteral("错误"));
    EXPECT_TRUE(services.dialogs.boxes.empty());
    EXPECT_TRUE(logged().isEmpty());

    editor.release();
    ASSERT_TRUE(noticeGoes());
    EXPECT_EQ(logged(), (QStringList{"1:2", "2:0", "1:1"}));
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("mybook")), 1);  // the editor's work stands
    EXPECT_TRUE(services.dialogs.boxes.empty());
}

TEST_F(BusyBank, APageTurnWaitsForTheBank) {
    HeldBank editor(bank.file(), true);
    click("Image58(3)");
    EXPECT_FALSE(notice()->isHidden());
    EXPECT_TRUE(services.dialogs.boxes.empty());
    editor.release();
    ASSERT_TRUE(noticeGoes());
    EXPECT_EQ(TextOf(form.get(), QStringLiteral("Label15(0)")), QStringLiteral("当前 2/3 页"));
    EXPECT_EQ(TextOf(form.get(), QStringLiteral("Label9(0)")), QStringLiteral("4"));
    EXPECT_TRUE(services.dialogs.boxes.empty());
}

TEST_F(BusyBank, ClosingWaitsForTheKeptAnswers) {
    auto editor = std::make_unique<HeldBank>(bank.file(), false);
    click("Label1(2)");
    services.dialogs.onShow = [&](const FakeDialogs::Box&) { editor->release(); };
    form->close();
    ASSERT_EQ(services.dialogs.boxes.size(), 1u);
    EXPECT_EQ(services.dialogs.boxes[0].text,
              QStringLiteral("还有答案没有保存，题库空闲后会自动保存。"));
    EXPECT_EQ(logged(), QStringList{"1:2"});
}

TEST_F(BusyBank, ThePracticeHandInWaitsForTheBank) {
    click("Label1(0)");  // question 1: A, wrong
    HeldBank editor(bank.file(), true);
    click("Image55(3)");  // hand in, OK
    EXPECT_FALSE(notice()->isHidden());
    EXPECT_EQ(services.dialogs.boxes.size(), 1u);  // the question only
    EXPECT_EQ(LinesOf(form.get(), QStringLiteral("List4")).value(0), QStringLiteral("第一章  1/7"));
    editor.release();
    ASSERT_TRUE(noticeGoes());
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("errinfo")), 1);
    EXPECT_EQ(services.dialogs.boxes.size(), 1u);
    EXPECT_EQ(LinesOf(form.get(), QStringLiteral("List4")).value(0), QStringLiteral("第一章  0/7"));
}

// The exam keeps its answers for a busy bank and hands in once it is free,
// with the notice and without the failed hand-in's box.
TEST_F(BusyBank, TheExamKeepsItsAnswersAndHandsInOnceTheBankIsFree) {
    form.reset();
    bank.exec(
        QStringLiteral("insert into CTMB (zjid, zjname, SJS) values (1, '第一章', 1), "
                       "(1, '第一章', 2)"));
    bank.exec(QStringLiteral("update TMinfo set TMFS = '%1'").arg(store::Scramble("50")));
    exampad::ExamContext context;
    context.candidateName = QStringLiteral("李小红");
    context.minutesText = QStringLiteral("60");
    exampad::ExamWindow exam(services.services, context);
    exam.show();
    auto editor = std::make_unique<HeldBank>(bank.file(), false);
    auto* option = exam.findChild<QPlainTextEdit*>(QStringLiteral("Text13(2)"));
    QTest::mouseClick(option->viewport(), Qt::LeftButton);  // C: right
    auto* notice = exam.findChild<QLabel*>(QStringLiteral("BusyNotice"));
    EXPECT_FALSE(notice->isHidden());
    EXPECT_TRUE(services.dialogs.boxes.empty());

    QString score;
    QTimer watcher;
    watcher.setInterval(50);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* results = QApplication::activeModalWidget();
        if (!results || results->objectName() != QStringLiteral("Form19")) return;
        score = results->findChild<QLineEdit*>(QStringLiteral("Text1(6)"))->text();
        results->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    watcher.start();
    exam.handIn();
    EXPECT_TRUE(score.isEmpty());  // waiting for the bank
    editor->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !score.isEmpty(); }, 3000));
    EXPECT_EQ(score, QStringLiteral("50"));
    // Only the results window's own question on leaving it.
    ASSERT_EQ(services.dialogs.boxes.size(), 1u);
    EXPECT_EQ(services.dialogs.boxes[0].text, QStringLiteral("您确定要退出系统吗？"));
    EXPECT_EQ(logged(), QStringList{"1:2"});
}

// A note added while the bank is busy is kept and saved once it is free;
// closing the notebook meanwhile waits for it.
TEST_F(BusyBank, ANoteIsKeptForABusyBank) {
    exampad::NotebookWindow notebook(services.services);
    notebook.show();
    auto editor = std::make_unique<HeldBank>(bank.file(), false);
    notebook.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))
        ->setPlainText(QStringLiteral("要记住的"));
    QTest::mouseClick(notebook.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_FALSE(notebook.findChild<QLabel*>(QStringLiteral("BusyNotice"))->isHidden());
    EXPECT_TRUE(services.dialogs.boxes.empty());
    services.dialogs.onShow = [&](const FakeDialogs::Box&) { editor->release(); };
    notebook.close();
    ASSERT_EQ(services.dialogs.boxes.size(), 1u);
    EXPECT_EQ(services.dialogs.boxes[0].text,
              QStringLiteral("还有答案没有保存，题库空闲后会自动保存。"));
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("mybook")), 2);  // the editor's and the note
}
