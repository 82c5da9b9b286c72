/*
 * Exercises the mock-exam flow end to end: drawing a paper from chapters, running the timed exam
 * window, and handing in to the modal results window. MockExam builds a temporary bank with
 * chapters 10, 20 and an empty 30. Tests then either drive DrawDialog, which writes the drawn
 * paper into CTMB, or write CTMB directly and open an ExamWindow on it. Answers are checked in
 * TMinfo's TMZD and TMDF columns, results in KSCJ, and dialogs through the fake dialog recorder in
 * services.dialogs. Modal windows are read by a zero-delay timer queued before the call that opens
 * them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <set>

#include "exampad/exam/draw_dialog.h"
#include "exampad/exam/exam_window.h"
#include "exampad/practice/practice_window.h"
#include "store/store.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/raw_file.h"
#include "tests/support/temp_bank.h"
#include "tests/support/widget_probe.h"
#include "widgets/picture_button.h"

using namespace testing_support;
using services::Answer;
using store::kMultipleChoice;
using store::kSingleChoice;
using store::kTrueFalse;

namespace {

// One drawn question in CTMB: its chapter id (zjid) and its question number within that chapter
// (SJS).
struct PaperRow {
    qint64 chapterId;
    qint64 number;
};

// Returns every CTMB row in the order the query yields it; the caller needs that order to check
// that chapter 10's rows come before chapter 20's. The status string is not checked.
std::vector<PaperRow> paper(store::Database& db) {
    QString status;
    auto rows = db.runSql(QStringLiteral("select * from CTMB"), status);
    std::vector<PaperRow> result;
    for (; !rows->eof(); rows->moveNext()) {
        result.push_back({rows->text(QStringLiteral("zjid")).toLongLong(),
                          rows->text(QStringLiteral("SJS")).toLongLong()});
    }
    return result;
}

// Reads one column of the TMinfo row for a chapter and question number. The row is assumed to
// exist; the status string is not checked.
QString field(store::Database& db, qint64 chapter, qint64 number, const char* name) {
    QString status;
    auto row = db.runSql(
        QStringLiteral("select * from TMinfo where zjid=%1 and TMNum=%2").arg(chapter).arg(number),
        status);
    return row->text(QString::fromLatin1(name));
}

// What the results window showed when it opened.
struct Results {
    bool shown = false;
    QString obtained, score, scoreLine, verdict;
    QStringList history;
};

// Schedules reading the results window as soon as it is shown modally, then
// leaving it through its exit button.
void captureResults(Results& results) {
    // The zero-delay timer fires only once the event loop runs, which is inside the modal loop of
    // the window opened by the call that follows. The Results object must therefore outlive that
    // call.
    QTimer::singleShot(0, [&results] {
        QWidget* window = QApplication::activeModalWidget();
        // Any other modal window (or none) is left alone, and results.shown stays false.
        if (!window || window->objectName() != QStringLiteral("Form19")) return;
        results.shown = true;
        results.obtained = window->findChild<QLineEdit*>(QStringLiteral("Text1(5)"))->text();
        results.score = window->findChild<QLineEdit*>(QStringLiteral("Text1(6)"))->text();
        results.scoreLine = window->findChild<QLabel*>(QStringLiteral("Label2"))->text();
        results.verdict = window->findChild<QPushButton*>(QStringLiteral("Command2"))->text();
        auto* history = window->findChild<QListWidget*>(QStringLiteral("List8"));
        for (int i = 0; i < history->count(); ++i) results.history << history->item(i)->text();
        // Leaving through the exit button ends the modal loop, so the hand-in call that opened the
        // window can return to the test.
        window->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
}

// Chapters 10 and 20 (identifiers that are not 1..n) and an empty chapter 30.
class MockExam : public ::testing::Test {
protected:
    // Every test starts from a fresh temporary bank holding the rows below.
    void SetUp() override {
        bank.fill([this] { addRows(); });
    }
    // The fixture's rows, written in one transaction.
    void addRows() {
        bank.exec(
            QStringLiteral("insert into zjinfo (zjid, zjname) values (10, '第一章'), (20, "
                           "'第二章'), (30, '第三章')"));
        // Questions without an explicit points value keep MakeQuestion's default, which the exam
        // list shows as 2 points.
        store::Question q = MakeQuestion(10, 1, kSingleChoice, "1");
        bank.addQuestion(q);
        // The stored answer of a multiple-choice question has one digit per option: the option's
        // own index when marked and 8 otherwise, as the multiple-choice tests show, so this one
        // means A and C.
        q = MakeQuestion(10, 2, kMultipleChoice, "08288");
        q.points = QStringLiteral("3");
        bank.addQuestion(q);
        // A true/false question with two options and 1 point; the perfect-exam test adds its point
        // to the total of 10.
        q = MakeQuestion(10, 3, kTrueFalse, "0");
        q.options = {"正确", "错误", "", "", ""};
        q.points = QStringLiteral("1");
        bank.addQuestion(q);
        q = MakeQuestion(10, 4, kSingleChoice, "2");
        q.options = {"甲", "乙", "丙", "", ""};
        bank.addQuestion(q);
        // Question 5 is a short answer, so chapter 10 holds 5 questions and chapter 20 holds 2,
        // matching the totals in chapters().
        bank.addQuestion(MakeQuestion(10, 5, store::kShortAnswer, ""));
        q = MakeQuestion(20, 1, kSingleChoice, "0");
        q.points = QStringLiteral("4");
        bank.addQuestion(q);
        bank.addQuestion(MakeQuestion(20, 2, kSingleChoice, "0"));
    }

    // The chapter list handed to the drawing dialog, kept in step with addRows(): totals of 5, 2
    // and 0 questions, and an answered/total text shown in the row labels.
    std::vector<rules::DrawChapter> chapters() {
        return {{10, "第一章", "0/5", 5}, {20, "第二章", "0/2", 2}, {30, "第三章", "0/0", 0}};
    }
    // Built with no parent and shown non-modally, so tests can set counts and call draw()
    // directly.
    std::unique_ptr<exampad::DrawDialog> drawing() {
        auto window = std::make_unique<exampad::DrawDialog>(services.services, chapters(), nullptr);
        window->show();
        return window;
    }
    void setCount(QWidget* window, int row, const QString& count) {
        window->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(row))->setText(count);
    }
    QString count(QWidget* window, int row) {
        return window->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(row))->text();
    }

    // An exam on a paper written straight into CTMB.
    std::unique_ptr<exampad::ExamWindow> exam(const std::vector<PaperRow>& rows,
                                              const QString& minutes = "60") {
        // The previous paper is removed first, so the exam sees only the given rows. Any chapter
        // id other than 10 gets the second chapter's name.
        bank.exec(QStringLiteral("delete * from CTMB"));
        for (const PaperRow& row : rows) {
            bank.exec(
                QStringLiteral("insert into CTMB (zjid, zjname, SJS) values (%1, '%2', %3)")
                    .arg(row.chapterId)
                    .arg(row.chapterId == 10 ? QStringLiteral("第一章") : QStringLiteral("第二章"))
                    .arg(row.number));
        }
        // The minutes arrive as text so that tests can pass values such as "0".
        exampad::ExamContext context;
        context.candidateName = QStringLiteral("李小红");
        context.minutesText = minutes;
        auto window = std::make_unique<exampad::ExamWindow>(services.services, context);
        window->show();
        return window;
    }
    QString text(QWidget* window, const char* name) {
        return TextOf(window, QString::fromLatin1(name));
    }
    // Clicks the viewport of the option's text box, because that is where mouse clicks are
    // delivered.
    void clickOption(QWidget* window, int option) {
        auto* box = window->findChild<QPlainTextEdit*>(QStringLiteral("Text13(%1)").arg(option));
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
    }
    QString entry(QWidget* window, int row) {
        return window->findChild<QListWidget*>(QStringLiteral("List8"))->item(row)->text();
    }
    // Selects a paper entry in List8, which moves the exam to that question.
    void select(QWidget* window, int row) { ClickLine(window, QStringLiteral("List8"), row); }

    // The bank is declared before the services, so it is built first and the services can be given
    // its database.
    TempBank bank;
    TestServices services{bank.db()};
};

}  // namespace

TEST_F(MockExam, EmptyCountsDrawNothingButResetScores) {
    // Marks every question as scored and leaves an old paper, so the test can see both being
    // reset.
    bank.exec(QStringLiteral("update TMinfo set TMDF='x'"));
    bank.exec(QStringLiteral("insert into CTMB (zjid, zjname, SJS) values (10, '第一章', 1)"));
    auto window = drawing();
    // With the only count at 0, nothing is drawn, yet the old paper and all TMDF scores are still
    // cleared, and no box is shown.
    setCount(window.get(), 0, QStringLiteral("0"));
    window->draw();
    EXPECT_TRUE(paper(bank.db()).empty());
    EXPECT_TRUE(services.dialogs.boxes.empty());
    QString status;
    EXPECT_EQ(bank.db()
                  .runSql(QStringLiteral("select * from TMinfo where TMDF<>''"), status)
                  ->recordCount(),
              0);
}

// Checks the row labels, the hiding of edit boxes beyond the three chapters, the capping of
// counts, and that CTMB stores the real chapter ids 10 and 20 rather than row positions.
TEST_F(MockExam, DrawCapsCountsAndUsesRealChapterIds) {
    auto window = drawing();
    EXPECT_EQ(text(window.get(), "Label1(0)"), QStringLiteral("第一章【0/5】"));
    EXPECT_TRUE(window->findChild<QLineEdit*>(QStringLiteral("Text1(3)"))->isHidden());
    EXPECT_FALSE(window->findChild<QLineEdit*>(QStringLiteral("Text1(0)"))->isHidden());
    // Before drawing, the total in Label3 adds the raw texts: 2.5 + 5 + 3 = 10.5.
    setCount(window.get(), 0, QStringLiteral("2.5"));
    setCount(window.get(), 1, QStringLiteral("5"));
    setCount(window.get(), 2, QStringLiteral("3"));
    EXPECT_EQ(text(window.get(), "Label3"), QStringLiteral("10.5"));
    services.dialogs.answers = {Answer::Cancel};
    window->draw();
    // Drawing caps each count at the chapter's size and makes it whole: 2.5 becomes 2, 5 becomes 2
    // for chapter 20, and 3 becomes 0 for the empty chapter 30, so the total is 2 + 2 + 0 = 4.
    EXPECT_EQ(count(window.get(), 1), QStringLiteral("2"));
    EXPECT_EQ(count(window.get(), 2), QStringLiteral("0"));
    EXPECT_EQ(text(window.get(), "Label3"), QStringLiteral("4"));
    const auto rows = paper(bank.db());
    ASSERT_EQ(rows.size(), 4u);
    std::set<std::pair<qint64, qint64>> distinct;
    for (const PaperRow& row : rows) {
        EXPECT_TRUE(row.chapterId == 10 || row.chapterId == 20);
        EXPECT_GE(row.number, 1);
        EXPECT_LE(row.number, row.chapterId == 10 ? 5 : 2);
        distinct.insert({row.chapterId, row.number});
    }
    EXPECT_EQ(distinct.size(), 4u);  // never the same question twice
    // Rows are written chapter by chapter, so the 2 rows of chapter 10 come before the 2 rows of
    // chapter 20.
    EXPECT_EQ(rows[0].chapterId, 10);
    EXPECT_EQ(rows[3].chapterId, 20);
    // The confirmation was asked; Cancel keeps the paper and opens no exam.
    ASSERT_EQ(services.dialogs.boxes.size(), 1u);
    EXPECT_TRUE(services.dialogs.boxes[0].text.startsWith(QStringLiteral("恭喜您抽题成功")));
    EXPECT_EQ(services.dialogs.boxes[0].icon, services::Icon::Question);
}

// Typing into the minutes box keeps only digits and beeps once for each refused key, while
// Backspace is still allowed. A value above 9999 is refused at draw time.
TEST_F(MockExam, MinutesBoxTakesDigitsOnlyAndAtMost9999) {
    auto window = drawing();
    auto* minutes = window->findChild<QLineEdit*>(QStringLiteral("Text3"));
    minutes->setFocus();
    minutes->setText(QString());
    // Of "4a5" only the 'a' is refused, leaving "45" and one beep.
    QTest::keyClicks(minutes, QStringLiteral("4a5"));
    EXPECT_EQ(minutes->text(), QStringLiteral("45"));
    EXPECT_EQ(services.dialogs.beeps, 1);
    QTest::keyClick(minutes, Qt::Key_Backspace);
    EXPECT_EQ(minutes->text(), QStringLiteral("4"));

    // 10000 passes the key filter but fails the range check when drawing: an error box is shown,
    // no paper is written, and the dialog stays open.
    minutes->setText(QStringLiteral("10000"));
    setCount(window.get(), 0, QStringLiteral("1"));
    window->draw();
    ASSERT_EQ(services.dialogs.boxes.size(), 1u);
    EXPECT_EQ(services.dialogs.boxes[0].title, QStringLiteral("错误提示"));
    EXPECT_TRUE(paper(bank.db()).empty());
    EXPECT_TRUE(window->isVisible());
}

// The drawing dialog opens modally from the practice window, so its first row label is read by a
// timer queued before the click.
TEST_F(MockExam, PracticeWindowOpensTheDrawingWithItsChapters) {
    auto form = std::make_unique<exampad::PracticeWindow>(services.services);
    form->show();
    QString firstLine;
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        firstLine = window->findChild<QLabel*>(QStringLiteral("Label1(0)"))->text();
        window->close();
    });
    // This click blocks until the timer's close() ends the modal drawing dialog.
    QTest::mouseClick(form->findChild<widgets::PictureButton*>(QStringLiteral("Image55(2)")),
                      Qt::LeftButton);
    EXPECT_EQ(firstLine, QStringLiteral("第一章【0/5】"));
}

// The paper holds questions (10,1), (10,2) and (20,1). Unanswered entries show the chapter name,
// four spaces, the question type and its points.
TEST_F(MockExam, ExamWindowLoadsThePaper) {
    auto window = exam({{10, 1}, {10, 2}, {20, 1}});
    EXPECT_EQ(entry(window.get(), 0), QStringLiteral("第一章    单选2分"));
    EXPECT_EQ(entry(window.get(), 1), QStringLiteral("第一章    多选3分"));
    // The total is 2 + 3 + 4 = 9 points over 3 questions, and the window title repeats both
    // figures together with the minutes.
    EXPECT_EQ(text(window.get(), "Text8"), QStringLiteral("9"));
    EXPECT_EQ(text(window.get(), "Label4"), QStringLiteral("3"));
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("正在考试，考生姓名为：  李小红  考试总时间为60分钟   "
                             "抽题总卷面分数为：9分    抽题总数:3题"));
    EXPECT_EQ(text(window.get(), "Text12"), QStringLiteral("第1题题干"));
    EXPECT_EQ(text(window.get(), "Text13(0)"), QStringLiteral("A甲"));
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("Label7"))->isHidden());
    // Moving to the multiple-choice question shows Label7, which stays hidden for single choice.
    // Text13(4) stays hidden for this question.
    select(window.get(), 1);
    EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("Label7"))->isHidden());
    EXPECT_TRUE(window->findChild<QPlainTextEdit*>(QStringLiteral("Text13(4)"))->isHidden());

    // Next is pressed twice from the second of three questions: the first press reaches the last
    // question, and the second shows the "last question" box.
    window->findChild<widgets::PictureButton*>(QStringLiteral("Image1"))->clicked();
    window->findChild<widgets::PictureButton*>(QStringLiteral("Image1"))->clicked();
    select(window.get(), 0);
    window->findChild<widgets::PictureButton*>(QStringLiteral("Image2"))->clicked();
    ASSERT_EQ(services.dialogs.boxes.size(), 2u);
    // The paging boxes are shown with no icon.
    EXPECT_EQ(services.dialogs.boxes[0].text, QStringLiteral("已是最后一题，无法再翻页！"));
    EXPECT_EQ(services.dialogs.boxes[0].icon, services::Icon::None);
    EXPECT_EQ(services.dialogs.boxes[1].text, QStringLiteral("已是第一题，不能再翻页！"));
}

// Traces the countdown for 60 minutes (3600 seconds): the clock is blank until the first tick,
// shows minutes and seconds above 60 seconds and seconds alone from 60 down.
TEST_F(MockExam, CountdownAndTimeOut) {
    auto window = exam({{10, 1}});
    EXPECT_EQ(text(window.get(), "Text1"), QString());
    // The first tick leaves 3599 seconds, shown as 59 minutes 59 seconds.
    window->tick();
    EXPECT_EQ(text(window.get(), "Text1"), QStringLiteral("59分59秒"));
    while (window->secondsLeft() > 61) window->tick();
    EXPECT_EQ(text(window.get(), "Text1"), QStringLiteral("1分1秒"));
    window->tick();
    // At exactly 60 seconds the minutes part is dropped.
    EXPECT_EQ(text(window.get(), "Text1"), QStringLiteral("60秒"));
    while (window->secondsLeft() > 0) window->tick();
    // Reaching 0 seconds does not end the exam yet; only the following tick does.
    EXPECT_EQ(text(window.get(), "Text1"), QStringLiteral("0秒"));
    EXPECT_TRUE(services.dialogs.boxes.empty());
    Results results;
    captureResults(results);
    // The timeout box comes first, then the modal results window, which the capture reads and
    // closes; afterwards the exam window is hidden.
    window->tick();
    ASSERT_FALSE(services.dialogs.boxes.empty());
    EXPECT_EQ(services.dialogs.boxes[0].text, QStringLiteral("考试时间已到!"));
    EXPECT_EQ(services.dialogs.boxes[0].title, QStringLiteral("系统提示"));
    EXPECT_EQ(services.dialogs.boxes[0].icon, services::Icon::Exclamation);
    EXPECT_TRUE(results.shown);
    EXPECT_FALSE(window->isVisible());
}

// With 0 minutes, the first tick already finds no time left and ends the exam.
TEST_F(MockExam, ZeroMinutesTimesOutOnTheFirstTick) {
    auto window = exam({{10, 1}}, QStringLiteral("0"));
    Results results;
    captureResults(results);
    window->tick();
    ASSERT_FALSE(services.dialogs.boxes.empty());
    EXPECT_EQ(services.dialogs.boxes[0].text, QStringLiteral("考试时间已到!"));
    EXPECT_TRUE(results.shown);
}

// A single-choice answer is stored in TMZD as the option index. TMDF gets the question's points
// only while the answer is right, and is emptied when the answer is taken back or changed to a
// wrong one.
TEST_F(MockExam, SingleChoiceAnswersAndPoints) {
    auto window = exam({{10, 1}, {10, 4}});
    clickOption(window.get(), 1);  // B, right
    EXPECT_EQ(text(window.get(), "Text7"), QStringLiteral("B"));
    EXPECT_EQ(entry(window.get(), 0), QStringLiteral("第一章已答单选2分"));
    EXPECT_EQ(field(bank.db(), 10, 1, "TMZD"), QStringLiteral("1"));
    EXPECT_EQ(field(bank.db(), 10, 1, "TMDF"), field(bank.db(), 10, 1, "TMFS"));
    clickOption(window.get(), 1);  // B again: taken back
    EXPECT_EQ(text(window.get(), "Text7"), QString());
    EXPECT_EQ(entry(window.get(), 0), QStringLiteral("第一章    单选2分"));
    EXPECT_EQ(field(bank.db(), 10, 1, "TMZD"), QString());
    EXPECT_EQ(field(bank.db(), 10, 1, "TMDF"), QString());  // no answer, no points
    clickOption(window.get(), 1);
    // TMDF is compared after passing through store::Scramble, and then holds the question's 2
    // points.
    EXPECT_EQ(store::Scramble(field(bank.db(), 10, 1, "TMDF")), QStringLiteral("2"));
    clickOption(window.get(), 2);  // changed to a wrong answer: the points go
    EXPECT_EQ(text(window.get(), "Text7"), QStringLiteral("C"));
    EXPECT_EQ(field(bank.db(), 10, 1, "TMZD"), QStringLiteral("2"));
    EXPECT_EQ(field(bank.db(), 10, 1, "TMDF"), QString());

    // Hidden options cannot be chosen.
    select(window.get(), 1);
    // Question 4 has only three options, so clicking the fourth box stores nothing.
    clickOption(window.get(), 3);
    EXPECT_EQ(field(bank.db(), 10, 4, "TMZD"), QString());
}

// Marking options toggles the matching digit in TMZD. When the question is shown again, Text7
// shows the stored letters while the marks Text2 to Text6 start empty.
TEST_F(MockExam, MultipleChoiceAnswersAndShownAgain) {
    auto window = exam({{10, 2}, {10, 1}});
    clickOption(window.get(), 0);
    clickOption(window.get(), 2);
    EXPECT_EQ(text(window.get(), "Text7"), QStringLiteral("AC"));
    // A and C marked gives "08288", which equals the right answer, so TMDF holds the 3 points.
    EXPECT_EQ(field(bank.db(), 10, 2, "TMZD"), QStringLiteral("08288"));
    EXPECT_EQ(store::Scramble(field(bank.db(), 10, 2, "TMDF")), QStringLiteral("3"));
    clickOption(window.get(), 0);
    // Unmarking A replaces its digit with 8.
    EXPECT_EQ(field(bank.db(), 10, 2, "TMZD"), QStringLiteral("88288"));
    clickOption(window.get(), 0);
    // A is marked again before moving away and back, so the stored answer returns to A and C.
    select(window.get(), 1);
    select(window.get(), 0);
    EXPECT_EQ(text(window.get(), "Text7"), QStringLiteral("AC"));
    for (int k = 2; k <= 6; ++k)
        EXPECT_EQ(text(window.get(), QStringLiteral("Text%1").arg(k).toLatin1()), QString());
    // Because the marks start empty, clicking D stores D alone ("88838") rather than adding it to
    // A and C.
    clickOption(window.get(), 3);  // the marks start empty: D alone
    EXPECT_EQ(field(bank.db(), 10, 2, "TMZD"), QStringLiteral("88838"));
}

// An earlier KSCJ record, its fields passed through store::Scramble, shows up as the first line of
// the results history. The new record follows it.
TEST_F(MockExam, HandInWithoutAnswers) {
    bank.exec(QStringLiteral("insert into KSCJ (CTS, XM, KSSJ, JMF, DF, BFB, JJSJ, SJS) values "
                             "('%1', '%2', '%3', '%4', '%5', '%6', '23年1月2日 3时4分', '77')")
                  .arg(store::Scramble("1"), store::Scramble("甲"), store::Scramble("30分钟"),
                       store::Scramble("2"), store::Scramble("2"), store::Scramble("100")));
    // The fake random source's single value 4321 ends up in the new KSCJ record's SJS column.
    services.random.values = {4321};
    auto window = exam({{10, 1}, {20, 1}});
    Results results;
    captureResults(results);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    ASSERT_TRUE(results.shown);
    // With no answers, the obtained points and the percentage are both 0, out of 2 + 4 = 6 points,
    // and the lowest verdict text is shown.
    EXPECT_EQ(results.obtained, QStringLiteral("0"));
    EXPECT_EQ(results.score, QStringLiteral("0"));
    EXPECT_EQ(results.scoreLine, QStringLiteral("按照百分制计算，您的成绩为0"));
    EXPECT_EQ(results.verdict,
              QStringLiteral("成绩很差哦!加油吧，相信自己．举手请老师来登记成绩吧"));
    ASSERT_EQ(results.history.size(), 2);
    EXPECT_EQ(
        results.history[0],
        QStringLiteral(
            "考生甲 23年1月2日 "
            "3时4分交卷，共计抽考1题，计2分，得分：2，按百分制算为：100分，考试时间：30分钟"));
    EXPECT_EQ(results.history[1],
              QStringLiteral(
                  "考生李小红 24年3月5日 "
                  "9时7分交卷，共计抽考2题，计6分，得分：0，按百分制算为：0分，考试时间：60分钟"));
    QString status;
    auto records = bank.db().runSql(QStringLiteral("select * from KSCJ"), status);
    ASSERT_EQ(records->recordCount(), 2);
    records->moveLast();
    EXPECT_EQ(store::Scramble(records->text(QStringLiteral("XM"))), QStringLiteral("李小红"));
    EXPECT_EQ(store::Scramble(records->text(QStringLiteral("BFB"))), QStringLiteral("0"));
    EXPECT_EQ(records->text(QStringLiteral("JJSJ")), QStringLiteral("24年3月5日 9时7分"));
    EXPECT_EQ(records->text(QStringLiteral("SJS")), QStringLiteral("4321"));
    // After the results window closes, the exam window is hidden as well.
    EXPECT_FALSE(window->isVisible());
}

// Answers every question correctly: B for (10,1), A and C for (10,2), the first option for (10,3)
// and for (20,1). That gives 2 + 3 + 1 + 4 = 10 points, which is 100 percent and the top verdict.
TEST_F(MockExam, PerfectExamScoresOneHundred) {
    auto window = exam({{10, 1}, {10, 2}, {10, 3}, {20, 1}});
    clickOption(window.get(), 1);
    select(window.get(), 1);
    clickOption(window.get(), 0);
    clickOption(window.get(), 2);
    select(window.get(), 2);
    clickOption(window.get(), 0);
    select(window.get(), 3);
    clickOption(window.get(), 0);
    Results results;
    captureResults(results);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_EQ(results.obtained, QStringLiteral("10"));
    EXPECT_EQ(results.score, QStringLiteral("100"));
    EXPECT_EQ(results.verdict,
              QStringLiteral("你真棒!恭喜您进入学霸级别区，举手请老师来登记成绩吧"));
}

// Neither close() nor Escape hides the exam window, and neither shows a box; only a hand-in ends
// it.
TEST_F(MockExam, TheExamCannotBeClosedWithoutHandingIn) {
    auto window = exam({{10, 1}});
    window->close();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(services.dialogs.boxes.empty());
}

// Pressing Return on the drawing dialog's widgets neither draws nor clears scores. Pressing it on
// the exam window's widgets neither hands in nor moves away from question 1.
TEST_F(MockExam, ReturnNeverDrawsOrHandsIn) {
    // An old paper and scores are set up so the test can see that Return left them unchanged.
    bank.exec(QStringLiteral("update TMinfo set TMDF='x'"));
    bank.exec(QStringLiteral("insert into CTMB (zjid, zjname, SJS) values (10, '第一章', 1)"));
    auto drawingWindow = drawing();
    drawingWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(drawingWindow.get()));
    setCount(drawingWindow.get(), 0, QStringLiteral("2"));
    PressReturnEverywhere(drawingWindow.get());
    EXPECT_EQ(paper(bank.db()).size(), 1u);  // the old paper and scores stay
    EXPECT_EQ(field(bank.db(), 10, 1, "TMDF"), QStringLiteral("x"));
    EXPECT_TRUE(drawingWindow->isVisible());

    auto window = exam({{10, 1}, {20, 1}});
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Results results;
    captureResults(results);
    // The results capture is queued anyway, so an unwanted hand-in would show up as results.shown.
    PressReturnEverywhere(window.get());
    QApplication::processEvents();
    EXPECT_FALSE(results.shown);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(text(window.get(), "Text12"), QStringLiteral("第1题题干"));
}

// Moving away clears Text7, and selecting the question's entry in List8 loads its stored answer
// again.
TEST_F(MockExam, ClickOnTheChosenEntryShowsItAgain) {
    auto window = exam({{10, 1}});
    clickOption(window.get(), 1);
    ASSERT_EQ(text(window.get(), "Text7"), QStringLiteral("B"));
    // On the only question, Next shows the "last question" box, and the answer display is still
    // cleared.
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("Image1")), Qt::LeftButton);
    ASSERT_EQ(services.dialogs.boxes.size(), 1u);
    EXPECT_EQ(services.dialogs.boxes[0].text, QStringLiteral("已是最后一题，无法再翻页！"));
    EXPECT_EQ(text(window.get(), "Text7"), QString());
    select(window.get(), 0);
    EXPECT_EQ(text(window.get(), "Text7"), QStringLiteral("B"));
}

// A double click on an option must toggle it only once; a second toggle would leave B unmarked.
TEST_F(MockExam, ADoubleClickOnAnOptionChoosesItOnce) {
    auto window = exam({{10, 2}});
    auto* box = window->findChild<QPlainTextEdit*>(QStringLiteral("Text13(1)"));
    DesktopDoubleClick(box->viewport());
    EXPECT_EQ(text(window.get(), "Text7"), QStringLiteral("B"));
    // Only B is marked, so its index 1 stands in the second place and 8 in every other.
    EXPECT_EQ(field(bank.db(), 10, 2, "TMZD"), QStringLiteral("81888"));
}

// Return pressed on the results window triggers no button and shows no box. The window then still
// is the active modal widget.
TEST_F(MockExam, ReturnInTheResultsWindowPressesNothing) {
    auto window = exam({{10, 1}});
    bool stayedOpen = false;
    size_t boxes = 99;
    // Runs inside the results window's modal loop, which handIn() opens.
    QTimer::singleShot(0, [&] {
        QWidget* results = QApplication::activeModalWidget();
        ASSERT_NE(results, nullptr);
        ASSERT_EQ(results->objectName(), QStringLiteral("Form19"));
        PressReturnEverywhere(results);
        QApplication::processEvents();
        stayedOpen = results->isVisible() && QApplication::activeModalWidget() == results;
        boxes = services.dialogs.boxes.size();
        // Leaving explicitly ends the modal loop so that handIn() returns.
        results->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    window->handIn();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxes, 0u);
}

// Runs twice. Reading the points fails because TMinfo is renamed, and a Retry/Cancel box follows
// the query error. Retry, after the table is restored, saves one KSCJ record and shows the
// results. Cancel saves nothing and shows no results. Either way the window closes and the answer
// stays in TMZD.
TEST_F(MockExam, AFailedHandInCanBeRetriedOrGivenUp) {
    const QString retryText = QStringLiteral(
        "交卷没有完成。点“重试”再次交卷，点“取消”结束本次考试（已作答的答案保留，不记录成绩）。");
    for (const Answer choice : {Answer::Retry, Answer::Cancel}) {
        services.dialogs.boxes.clear();
        auto window = exam({{10, 1}});
        clickOption(window.get(), 1);
        // Reading the points fails while the question table is away.
        bank.exec(QStringLiteral("alter table TMinfo rename to TMaway"));
        // The first answer dismisses the query error box; the second one answers the Retry/Cancel
        // box.
        services.dialogs.answers = {Answer::Ok, choice};
        // The table is restored when the retry box appears, so a retry can succeed.
        services.dialogs.onShow = [&](const FakeDialogs::Box& box) {
            // Directly: the store no longer opens a file without the question table.
            if (box.text == retryText) {
                EXPECT_EQ(
                    ExecOn(bank.file(), QStringLiteral("alter table TMaway rename to TMinfo")),
                    QString());
            }
        };
        Results results;
        captureResults(results);
        // Both outcomes return from handIn() with the exam window hidden.
        window->handIn();
        services.dialogs.onShow = nullptr;
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(results.shown, choice == Answer::Retry);
        ASSERT_GE(services.dialogs.boxes.size(), 2u);
        EXPECT_TRUE(services.dialogs.boxes[0].text.startsWith(QStringLiteral("查询错误: ")));
        EXPECT_EQ(services.dialogs.boxes[1].text, retryText);
        EXPECT_EQ(services.dialogs.boxes[1].title, QStringLiteral("错误提示"));
        EXPECT_EQ(services.dialogs.boxes[1].icon, services::Icon::Question);
        EXPECT_EQ(services.dialogs.boxes[1].buttons, services::Buttons::RetryCancel);
        QString status;
        EXPECT_EQ(bank.db().runSql(QStringLiteral("select * from KSCJ"), status)->recordCount(),
                  choice == Answer::Retry ? 1 : 0);
        EXPECT_EQ(field(bank.db(), 10, 1, "TMZD"), QStringLiteral("1"));  // the answer stays
        // KSCJ is emptied so that the next pass starts its count from zero; the boxes are cleared
        // at the start of each pass.
        bank.exec(QStringLiteral("delete * from KSCJ"));
    }
}

// Empty and zero minutes, including "00", are refused with a critical box before the old paper or
// scores are touched, and the dialog stays open.
TEST_F(MockExam, EmptyOrZeroMinutesAreRefusedBeforeAnythingIsReset) {
    bank.exec(QStringLiteral("update TMinfo set TMDF='x'"));
    bank.exec(QStringLiteral("insert into CTMB (zjid, zjname, SJS) values (10, '第一章', 1)"));
    auto window = drawing();
    setCount(window.get(), 0, QStringLiteral("2"));
    for (const char* minutes : {"", "0", "00"}) {
        services.dialogs.boxes.clear();
        window->findChild<QLineEdit*>(QStringLiteral("Text3"))
            ->setText(QString::fromLatin1(minutes));
        window->draw();
        ASSERT_EQ(services.dialogs.boxes.size(), 1u) << minutes;
        EXPECT_EQ(services.dialogs.boxes[0].text,
                  QStringLiteral("考试分钟不能为空或为0，请重新填写考试分钟！"));
        EXPECT_EQ(services.dialogs.boxes[0].title, QStringLiteral("错误提示"));
        EXPECT_EQ(services.dialogs.boxes[0].icon, services::Icon::Critical);
        EXPECT_EQ(paper(bank.db()).size(), 1u);
        EXPECT_EQ(field(bank.db(), 10, 1, "TMDF"), QStringLiteral("x"));
        EXPECT_TRUE(window->isVisible());
    }
}

// The trigger aborts any CTMB insert for chapter 20 after chapter 10's rows have been drawn. The
// whole draw must then be undone: the old single-row paper and every 'x' score remain, an error
// box carries the engine's message, and the database file still passes its integrity check.
TEST_F(MockExam, AFailedDrawLeavesThePaperAndScoresAsTheyWere) {
    bank.exec(QStringLiteral("update TMinfo set TMDF='x'"));
    bank.exec(QStringLiteral("insert into CTMB (zjid, zjname, SJS) values (10, '第一章', 1)"));
    // The second chapter's questions cannot be written into the paper.
    bank.exec(
        QStringLiteral("create trigger refuse before insert on CTMB when new.zjid = 20 "
                       "begin select raise(abort, 'paper locked'); end"));
    auto window = drawing();
    setCount(window.get(), 0, QStringLiteral("2"));
    setCount(window.get(), 1, QStringLiteral("1"));
    window->draw();
    ASSERT_EQ(services.dialogs.boxes.size(), 1u);
    EXPECT_EQ(services.dialogs.boxes[0].title, QStringLiteral("错误提示"));
    EXPECT_TRUE(services.dialogs.boxes[0].text.contains(QStringLiteral("paper locked")));
    const auto kept = paper(bank.db());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].chapterId, 10);
    EXPECT_EQ(kept[0].number, 1);
    EXPECT_EQ(field(bank.db(), 10, 1, "TMDF"), QStringLiteral("x"));
    EXPECT_EQ(field(bank.db(), 20, 1, "TMDF"), QStringLiteral("x"));
    EXPECT_TRUE(window->isVisible());
    // The integrity check reads the file directly, after the failed write.
    EXPECT_EQ(IntegrityCheck(bank.file()), QStringLiteral("ok"));
}

// Statistics count answers, not clicks: every toggle is stored, and the hand-in
// logs each question's final answer once; an answer taken back is not logged.
TEST_F(MockExam, TheHandInLogsEachFinalAnswerOnce) {
    // Each click is stored at once in TMZD, but answer_log stays empty until the hand-in. The
    // hand-in then writes one row per question with a standing answer, marked right or wrong; a
    // question whose answer was taken back gets no row.
    auto window = exam({{10, 2}, {10, 1}, {10, 4}});
    for (int option : {0, 2, 0, 0, 2})  // A, C, A off, A on, C off: "A" stands, wrong
        clickOption(window.get(), option);
    // After A, C, A off, A on and C off, only A stands, which does not match the right answer A
    // and C.
    EXPECT_EQ(field(bank.db(), 10, 2, "TMZD"), QStringLiteral("08888"));
    select(window.get(), 1);
    clickOption(window.get(), 0);
    clickOption(window.get(), 1);  // B stands, right
    select(window.get(), 2);
    clickOption(window.get(), 2);
    clickOption(window.get(), 2);  // taken back: nothing stands
    // No rows yet: clicks alone never write to the log.
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("answer_log")), 0);
    Results results;
    captureResults(results);
    // Handing in with (10,1) right, (10,2) wrong and (10,4) unanswered should log exactly two
    // rows.
    window->handIn();
    ASSERT_TRUE(results.shown);
    QString status;
    auto log =
        bank.db().runSql(QStringLiteral("select * from answer_log order by zjid, tmnum"), status);
    // Sorted by chapter and number, question 1 comes before question 2; question 4, with nothing
    // standing, is absent.
    ASSERT_EQ(log->recordCount(), 2);
    const struct {
        const char* number;
        const char* answer;
        const char* right;
    } expected[] = {{"1", "1", "1"}, {"2", "08888", "0"}};
    for (const auto& line : expected) {
        EXPECT_EQ(log->text(QStringLiteral("tmnum")), QLatin1String(line.number));
        EXPECT_EQ(log->text(QStringLiteral("answer")), QLatin1String(line.answer));
        EXPECT_EQ(log->text(QStringLiteral("is_right")), QLatin1String(line.right));
        EXPECT_EQ(log->text(QStringLiteral("source")), QStringLiteral("考试"));
        log->moveNext();
    }
}
