/*
 * Tests the study aids: the helpers that turn stored answers into letters and book lines, the
 * practice window's hand-in that moves wrong answers into the errinfo table, the wrong-answer book
 * window, the notebook window, and how all of them behave when the bank file is missing. Each
 * fixture fills a temporary bank, builds windows on fake services whose dialogs record every box
 * and answer queued questions, and then checks both widgets (looked up by object name) and the
 * rows read back from errinfo, TMinfo and mybook.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "exampad/aids/notebook_window.h"
#include "exampad/aids/wrong_book_window.h"
#include "exampad/practice/practice_window.h"
#include "rules/answer_marking.h"
#include "rules/wrong_book_text.h"
#include "store/store.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/temp_bank.h"
#include "tests/support/widget_probe.h"
#include "widgets/picture_button.h"

using namespace testing_support;
using services::Answer;
using store::kMultipleChoice;
using store::kSingleChoice;
using store::kTrueFalse;

namespace {

// The apostrophe means any SQL built from this name must quote it; the fixtures store it, and the
// tests expect it back unchanged in rows and list lines.
const QString kApostropheChapter = QStringLiteral("O'Brien的章节");

// Looks the widget up by object name; the ASSERT only returns from this helper, so the calling
// test goes on after a missing widget and fails on later checks.
void click(QWidget* window, const char* name) {
    auto* target = window->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(target, nullptr) << name;
    QTest::mouseClick(target, Qt::LeftButton);
}

// One errinfo row: zjid, zjname, tmnum, tmtype, TMZD (the chosen answer) and errnum; errnum goes
// through store::NumericValue, hence the double.
struct BookRow {
    qint64 chapterId;
    QString name;
    qint64 number;
    QString type;
    QString chosen;
    double timesWrong;
};

// Orders by chapter id and then question number, so index positions in the tests are stable:
// entries of the first chapter always come before those of the second.
std::vector<BookRow> book(store::Database& db) {
    QString status;
    auto rows = db.runSql(QStringLiteral("select * from errinfo order by zjid, tmnum"), status);
    std::vector<BookRow> result;
    for (; !rows->eof(); rows->moveNext()) {
        result.push_back({rows->text(QStringLiteral("zjid")).toLongLong(),
                          rows->text(QStringLiteral("zjname")),
                          rows->text(QStringLiteral("tmnum")).toLongLong(),
                          rows->text(QStringLiteral("tmtype")), rows->text(QStringLiteral("TMZD")),
                          store::NumericValue(rows->text(QStringLiteral("errnum")))});
    }
    return result;
}

// Counts TMinfo rows that hold a chosen answer; a completed hand-in clears them all (0), while a
// cancelled or failed one leaves the fixture's 6.
int answeredCount(store::Database& db) {
    QString status;
    return db.runSql(QStringLiteral("select * from TMinfo where TMZD <>''"), status)->recordCount();
}

}  // namespace

// Traced cases: single choice "2" gives C and true/false "1" gives B, with digits counting from A;
// "9" is out of range and gives nothing; a five-character multiple answer yields one letter for
// each digit other than 8, so "08238" gives A, C, D; a four-character one and any short answer
// give nothing.
TEST(WrongBookText, LettersAndLines) {
    const struct {
        QString type;
        const char* answer;
        const char* letters;
    } cases[] = {{kSingleChoice, "2", "C"},         {kTrueFalse, "1", "B"},
                 {kSingleChoice, "", ""},           {kSingleChoice, "9", ""},
                 {kMultipleChoice, "08238", "ACD"}, {kMultipleChoice, "88888", ""},
                 {kMultipleChoice, "0823", ""},     {store::kShortAnswer, "0", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(rules::AnswerAsLetters(c.type, QString::fromLatin1(c.answer)),
                  QString::fromLatin1(c.letters))
            << c.answer;
    }
    // Read together with the book list lines, the fields after the index and chapter are the times
    // wrong, the type as given and the question number, each separated by two spaces.
    EXPECT_EQ(rules::BookEntryLine(3, QStringLiteral("第一章"), QStringLiteral("2"), kSingleChoice,
                                   QStringLiteral("7")),
              QStringLiteral("3.第一章  2  单选  7"));
}

// Of the seven questions, the wrong ones are first chapter 2 (correct 1, chose 2), 3 and 4
// (multiple answers differing from 08288) and second chapter 1 (correct 0, chose 1). Question 1 is
// right, the short answer 5 is never collected, and 6 is unanswered.
class HandIn : public ::testing::Test {
protected:
    void SetUp() override {
        bank.fill([this] { addRows(); });
    }
    // The fixture's rows, written in one transaction.
    void addRows() {
        first = bank.addChapter(kApostropheChapter);
        second = bank.addChapter(QStringLiteral("第二章"));
        bank.addQuestion(MakeQuestion(first, 1, kSingleChoice, "1", "1"));
        bank.addQuestion(MakeQuestion(first, 2, kSingleChoice, "1", "2"));
        bank.addQuestion(MakeQuestion(first, 3, kMultipleChoice, "08288", "08888"));
        bank.addQuestion(MakeQuestion(first, 4, kMultipleChoice, "08288", "88888"));
        bank.addQuestion(MakeQuestion(first, 5, store::kShortAnswer, "", "x"));
        bank.addQuestion(MakeQuestion(first, 6, kTrueFalse, "0"));
        bank.addQuestion(MakeQuestion(second, 1, kTrueFalse, "0", "1"));
    }
    void TearDown() override { form.reset(); }

    void openPractice() {
        form = std::make_unique<exampad::PracticeWindow>(services.services);
        form->show();
    }
    // The answer must be queued before the click, because the hand-in asks its question while the
    // click is still being handled.
    void handIn(Answer answer) {
        services.dialogs.answers.push_back(answer);
        click(form.get(), "Image55(3)");
    }
    // The book opens as a child of the practice window; a null here means the hand-in did not open
    // it.
    exampad::WrongBookWindow* openedBook() { return form->findChild<exampad::WrongBookWindow*>(); }

    TempBank bank;
    // Declared after bank, so it is built only after the temporary database exists.
    TestServices services{bank.db()};
    std::unique_ptr<exampad::PracticeWindow> form;
    qint64 first = 0;
    qint64 second = 0;
};

TEST_F(HandIn, CollectsWrongAnswersAndEmptiesAll) {
    openPractice();
    handIn(Answer::Ok);
    ASSERT_FALSE(services.dialogs.boxes.empty());
    EXPECT_EQ(services.dialogs.boxes[0].title, QStringLiteral("消息询问"));
    EXPECT_TRUE(services.dialogs.boxes[0].text.startsWith(QStringLiteral("您确定查看错题吗？")));
    // Only the confirmation question is shown; on failure the stream prints the text of the extra
    // box.
    EXPECT_EQ(services.dialogs.boxes.size(), 1u)
        << services.dialogs.boxes.back().text.toStdString();

    const auto rows = book(bank.db());
    // Four entries, in order: first chapter 2, 3 and 4, then second chapter 1.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].number, 2);
    EXPECT_EQ(rows[0].chosen, QStringLiteral("2"));
    EXPECT_EQ(rows[0].name, kApostropheChapter);
    EXPECT_EQ(rows[0].type, kSingleChoice);
    EXPECT_EQ(rows[0].timesWrong, 1.0);
    // The multiple answer is kept in its raw digit form, not as letters.
    EXPECT_EQ(rows[1].chosen, QStringLiteral("08888"));  // stored plain
    EXPECT_EQ(rows[2].chosen, QStringLiteral("88888"));
    EXPECT_EQ(rows[3].chapterId, second);
    // Every chosen answer is cleared, including those that were right.
    EXPECT_EQ(answeredCount(bank.db()), 0);
    EXPECT_EQ(
        LinesOf(form.get(), QStringLiteral("List4")),
        (QStringList{kApostropheChapter + QStringLiteral("  0/6"), QStringLiteral("第二章  0/1")}));
    // Each chapter line shows answered/total; after the clear, 0 of the first chapter's 6 and 0 of
    // the second's 1.
    EXPECT_EQ(LinesOf(form.get(), QStringLiteral("List2")), (QStringList{"0/6", "0/1"}));
    EXPECT_EQ(form->findChild<QListWidget*>(QStringLiteral("List4"))->currentRow(), 0);

    exampad::WrongBookWindow* shown = openedBook();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    // Not modal, so the practice window stays usable while the book is open.
    EXPECT_FALSE(shown->isModal());
    EXPECT_EQ(LinesOf(shown, QStringLiteral("List6")).size(), 4);
    EXPECT_EQ(LinesOf(shown, QStringLiteral("List6"))[0],
              QStringLiteral("1.O'Brien的章节  1  单选  2"));

    // Answered wrong again: the count of the entry rises.
    bank.exec(QStringLiteral("update TMinfo set TMZD='3' where zjid=%1 and TMNum=2").arg(first));
    handIn(Answer::Ok);
    const auto again = book(bank.db());
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[0].chosen, QStringLiteral("3"));
    // The existing entry is updated in place: errnum goes from 1 to 2 and the chosen answer
    // becomes the new 3, while entries not answered again stay at 1.
    EXPECT_EQ(again[0].timesWrong, 2.0);
    EXPECT_EQ(again[1].timesWrong, 1.0);
}

TEST_F(HandIn, ASecondHandInReloadsTheOpenBook) {
    openPractice();
    handIn(Answer::Ok);
    exampad::WrongBookWindow* shown = openedBook();
    ASSERT_NE(shown, nullptr);
    ClickLine(shown, QStringLiteral("List6"), 0);
    // True/false question 6 (correct 0) gets answer 1, so this hand-in adds a fifth entry.
    bank.exec(QStringLiteral("update TMinfo set TMZD='1' where zjid=%1 and TMNum=6").arg(first));
    handIn(Answer::Ok);
    // The second hand-in reuses the open book instead of creating another window.
    EXPECT_EQ(form->findChildren<exampad::WrongBookWindow*>().size(), 1);
    EXPECT_EQ(openedBook(), shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(LinesOf(shown, QStringLiteral("List6")).size(), 5);  // the new entry is listed
    // Reloading drops the earlier selection and clears the question text.
    EXPECT_EQ(shown->findChild<QListWidget*>(QStringLiteral("List6"))->currentRow(), -1);
    EXPECT_EQ(TextOf(shown, QStringLiteral("Text4")), QString());
}

TEST_F(HandIn, NoUserInputAndNoOtherWriteDuringTheWalk) {
    openPractice();
    int attempts = 0;
    // Fired while the walk repaints, inside the hand-in's transaction.
    QTimer::singleShot(0, [&] {
        ++attempts;
        click(form.get(), "Image88");  // the notebook would write into the transaction
        QTest::keyClick(form->findChild<QWidget*>(QStringLiteral("List4")), Qt::Key_Down);
        QString status;
        bank.db().runSql(QStringLiteral("insert into mybook (RQ, NR, SJS) values ('a', 'b', '1')"),
                         status);
        // A direct write during the walk fails with the paused-write message, prefixed by the
        // query-error text.
        EXPECT_EQ(status, QStringLiteral("查询错误: ") + store::PausedWriteMessage());
    });
    handIn(Answer::Ok);
    EXPECT_EQ(attempts, 1);
    // The notebook click did not open anything that shows a box.
    EXPECT_EQ(services.dialogs.boxes.size(), 1u);  // only the hand-in's question
    EXPECT_EQ(book(bank.db()).size(), 4u);
    QString status;
    // mybook stays empty, since neither the notebook nor the direct insert got through.
    EXPECT_EQ(bank.db().runSql(QStringLiteral("select * from mybook"), status)->recordCount(), 0);
    // Input works again afterwards.
    EXPECT_NE(openedBook(), nullptr);
}

TEST_F(HandIn, CancelChangesNothingAndOpensTheBook) {
    openPractice();
    handIn(Answer::Cancel);
    // Cancel writes no entry and keeps all 6 chosen answers, yet the book still opens, empty.
    EXPECT_TRUE(book(bank.db()).empty());
    EXPECT_EQ(answeredCount(bank.db()), 6);
    ASSERT_NE(openedBook(), nullptr);
    EXPECT_TRUE(LinesOf(openedBook(), QStringLiteral("List6")).isEmpty());
}

TEST_F(HandIn, NothingAnsweredCollectsNothing) {
    // With nothing answered the hand-in finds no wrong answers but still opens the book.
    bank.exec(QStringLiteral("update TMinfo set TMZD=''"));
    openPractice();
    handIn(Answer::Ok);
    EXPECT_TRUE(book(bank.db()).empty());
    EXPECT_NE(openedBook(), nullptr);
}

TEST_F(HandIn, AFailureLeavesAnswersAndBookAsTheyWere) {
    // A ready entry for second chapter question 1 makes the hand-in update it rather than insert
    // it, so the trigger below stops the run partway.
    bank.exec(QStringLiteral("insert into errinfo (zjid, zjname, tmnum, tmtype, TMZD, errnum) "
                             "values (%1, '第二章', 1, '判断', '1', 1)")
                  .arg(second));
    // Writing the book fails in the second chapter, after the first is done.
    bank.exec(
        QStringLiteral("create trigger refuse before update on errinfo "
                       "begin select raise(abort, 'book locked'); end"));
    openPractice();
    handIn(Answer::Ok);
    // The confirmation question, then the error box carrying the trigger's message.
    ASSERT_EQ(services.dialogs.boxes.size(), 2u);
    EXPECT_EQ(services.dialogs.boxes[1].title, QStringLiteral("错误提示"));
    EXPECT_TRUE(services.dialogs.boxes[1].text.contains(QStringLiteral("book locked")));
    EXPECT_EQ(answeredCount(bank.db()), 6);
    // Only the pre-inserted row remains: the first chapter's new entries were undone along with
    // the failed update, the answers were kept, and no book opened.
    EXPECT_EQ(book(bank.db()).size(), 1u);
    EXPECT_EQ(openedBook(), nullptr);
}

// Four book entries over four questions; the last entry sits in the second chapter but carries the
// first chapter's name and number 2, to check that entries are matched by chapter id.
class WrongBook : public ::testing::Test {
protected:
    void SetUp() override {
        bank.fill([this] { addRows(); });
    }
    // The fixture's rows, written in one transaction.
    void addRows() {
        const qint64 first = bank.addChapter(kApostropheChapter);
        const qint64 second = bank.addChapter(QStringLiteral("第二章"));
        // Correct answer 08288: digits 0 and 2 give A and C.
        store::Question multiple = MakeQuestion(first, 1, kMultipleChoice, "08288");
        multiple.analysis = QStringLiteral("多选题的解析");
        bank.addQuestion(multiple);
        // Correct answer 3 gives D; the fifth option is left empty.
        store::Question single = MakeQuestion(first, 2, kSingleChoice, "3");
        single.options = {"甲", "乙", "丙", "丁", ""};
        bank.addQuestion(single);
        bank.addQuestion(MakeQuestion(first, 3, kMultipleChoice, "88888"));
        bank.addQuestion(MakeQuestion(second, 2, kSingleChoice, "0"));
        // Names go through store::Quote because of the apostrophe; every entry starts at errnum 1.
        const auto entry = [&](qint64 chapter, const QString& name, int number, const QString& type,
                               const char* chosen) {
            bank.exec(
                QStringLiteral("insert into errinfo (zjid, zjname, tmnum, tmtype, TMZD, errnum) "
                               "values (%1, '%2', %3, '%4', '%5', 1)")
                    .arg(chapter)
                    .arg(store::Quote(name))
                    .arg(number)
                    .arg(type, QLatin1String(chosen)));
        };
        entry(first, kApostropheChapter, 1, kMultipleChoice, "08238");
        entry(first, kApostropheChapter, 2, kSingleChoice, "1");
        entry(first, kApostropheChapter, 3, kMultipleChoice, "08888");
        // Same name and number as the second entry, in another chapter.
        entry(second, kApostropheChapter, 2, kSingleChoice, "2");
    }

    // Returned as a unique_ptr so the test owns the window and destroys it at the end of the test.
    std::unique_ptr<exampad::WrongBookWindow> open() {
        auto window = std::make_unique<exampad::WrongBookWindow>(services.services);
        window->show();
        return window;
    }
    void select(QWidget* window, int row) { ClickLine(window, QStringLiteral("List6"), row); }

    TempBank bank;
    TestServices services{bank.db()};
};

TEST_F(WrongBook, EntriesAndTheirAnswers) {
    auto window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("错题记录本，包含考试与练习中的全部错题集！"));
    EXPECT_EQ(LinesOf(window.get(), QStringLiteral("List6")),
              (QStringList{"1.O'Brien的章节  1  多选  1", "2.O'Brien的章节  1  单选  2",
                           "3.O'Brien的章节  1  多选  3", "4.O'Brien的章节  1  单选  2"}));
    // The book opens with no entry selected.
    EXPECT_EQ(window->findChild<QListWidget*>(QStringLiteral("List6"))->currentRow(), -1);

    select(window.get(), 0);
    // Chosen 08238 gives ACD and correct 08288 gives AC.
    EXPECT_EQ(TextOf(window.get(), QStringLiteral("Text3")), QStringLiteral("ACD"));
    EXPECT_EQ(TextOf(window.get(), QStringLiteral("Text1")), QStringLiteral("AC"));
    EXPECT_EQ(TextOf(window.get(), QStringLiteral("Text2")), QStringLiteral("多选题的解析"));
    EXPECT_EQ(TextOf(window.get(), QStringLiteral("Text4")),
              QStringLiteral("第1题题干\n\nA 甲    B 乙     C 丙     D 丁"));
    // The chosen answer is drawn in red and the correct one in blue.
    EXPECT_EQ(
        window->findChild<QLineEdit*>(QStringLiteral("Text3"))->palette().color(QPalette::Text),
        QColor(Qt::red));
    EXPECT_EQ(
        window->findChild<QLineEdit*>(QStringLiteral("Text1"))->palette().color(QPalette::Text),
        QColor(Qt::blue));

    select(window.get(), 1);
    // Chosen 1 gives B; correct 3 gives D.
    EXPECT_EQ(TextOf(window.get(), QStringLiteral("Text3")), QStringLiteral("B"));
    EXPECT_EQ(TextOf(window.get(), QStringLiteral("Text1")), QStringLiteral("D"));
    select(window.get(), 2);  // correct answer 88888: no letters
    // Chosen 08888 gives A; correct 88888 gives no letters, so the field is empty.
    EXPECT_EQ(TextOf(window.get(), QStringLiteral("Text3")), QStringLiteral("A"));
    EXPECT_EQ(TextOf(window.get(), QStringLiteral("Text1")), QString());
    select(window.get(), 3);  // the entry of the other chapter shows its own answer
    // Chosen 2 gives C, and the second chapter's question 2 (correct 0) gives A.
    EXPECT_EQ(TextOf(window.get(), QStringLiteral("Text3")), QStringLiteral("C"));
    EXPECT_EQ(TextOf(window.get(), QStringLiteral("Text1")), QStringLiteral("A"));
    EXPECT_TRUE(services.dialogs.boxes.empty());
}

TEST_F(WrongBook, DeleteOneRemovesExactlyThatEntry) {
    auto window = open();
    select(window.get(), 1);
    click(window.get(), "Command2");
    EXPECT_TRUE(services.dialogs.boxes.empty());
    EXPECT_EQ(LinesOf(window.get(), QStringLiteral("List6")).size(), 3);
    // List1 runs parallel to List6 and loses the same line.
    EXPECT_EQ(LinesOf(window.get(), QStringLiteral("List1")).size(), 3);
    EXPECT_TRUE(TextOf(window.get(), QStringLiteral("Text4")).isEmpty());
    const auto rows = book(bank.db());
    ASSERT_EQ(rows.size(), 3u);
    // The entry with the same name and number in the other chapter stays.
    EXPECT_EQ(rows[2].number, 2);
    EXPECT_EQ(rows[2].chosen, QStringLiteral("2"));
}

TEST_F(WrongBook, DeleteAllAsksThenCloses) {
    auto window = open();
    services.dialogs.answers = {Answer::Cancel};
    // The first question is cancelled: no rows go and the window stays open.
    click(window.get(), "Command1");
    EXPECT_EQ(book(bank.db()).size(), 4u);
    EXPECT_TRUE(window->isVisible());
    click(window.get(), "Command1");
    // Question, question, then the success message: the second question is accepted and the book
    // is emptied and closed.
    ASSERT_EQ(services.dialogs.boxes.size(), 3u);
    EXPECT_EQ(services.dialogs.boxes[0].text,
              QStringLiteral("您真的会做了这些题目吗？该题将会从错题本直接消失！"));
    EXPECT_EQ(services.dialogs.boxes[0].title, QStringLiteral("询问提示"));
    EXPECT_EQ(services.dialogs.boxes[2].text, QStringLiteral("删除成功！"));
    EXPECT_EQ(services.dialogs.boxes[2].title, QStringLiteral("消息提示"));
    EXPECT_TRUE(book(bank.db()).empty());
    EXPECT_FALSE(window->isVisible());

    // An empty book does not ask.
    auto empty = open();
    click(empty.get(), "Command1");
    // Still three boxes: deleting all from an empty book asks nothing.
    EXPECT_EQ(services.dialogs.boxes.size(), 3u);
}

TEST_F(WrongBook, DoubleClickEnlargesTheQuestion) {
    auto window = open();
    auto* box = window->findChild<QPlainTextEdit*>(QStringLiteral("Text4"));
    // Double-clicking while no question is shown opens nothing.
    QTest::mouseDClick(box->viewport(), Qt::LeftButton);  // empty: nothing
    select(window.get(), 1);
    QStringList shown;
    // The enlarged view is modal and blocks the double-click below until it closes, so a zero
    // timer reads its six fields and then closes it.
    QTimer::singleShot(0, [&] {
        QWidget* enlarged = QApplication::activeModalWidget();
        ASSERT_NE(enlarged, nullptr);
        for (int i = 1; i <= 6; ++i) {
            shown << enlarged->findChild<QPlainTextEdit*>(QStringLiteral("Text%1").arg(i))
                         ->toPlainText();
        }
        enlarged->close();
    });
    QTest::mouseDClick(box->viewport(), Qt::LeftButton);
    // The stem and one field per option, each prefixed by its letter; the empty fifth option gives
    // an empty field with no letter.
    EXPECT_EQ(shown, (QStringList{"第2题题干", "A甲", "B乙", "C丙", "D丁", ""}));
}

TEST_F(WrongBook, OpensWithNoEntryChosen) {
    auto window = open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* entries = window->findChild<QListWidget*>(QStringLiteral("List6"));
    entries->setFocus(Qt::TabFocusReason);
    // Return pressed on every widget must not select an entry.
    PressReturnEverywhere(window.get());
    EXPECT_EQ(entries->currentRow(), -1);
    EXPECT_EQ(TextOf(window.get(), QStringLiteral("Text4")), QString());
    // With no selection the delete button does nothing and shows no box.
    click(window.get(), "Command2");  // nothing selected: nothing deleted
    EXPECT_EQ(book(bank.db()).size(), 4u);
    EXPECT_EQ(LinesOf(window.get(), QStringLiteral("List6")).size(), 4);
    EXPECT_TRUE(services.dialogs.boxes.empty());
}

TEST_F(WrongBook, EnlargingAQuestionGoneShowsTheWindowAsItWas) {
    auto window = open();
    select(window.get(), 1);
    auto* box = window->findChild<QPlainTextEdit*>(QStringLiteral("Text4"));
    QStringList shown;
    const auto readEnlarged = [&] {
        // Queued before the double-click, because the modal view blocks until this closes it.
        QTimer::singleShot(0, [&] {
            QWidget* enlarged = QApplication::activeModalWidget();
            ASSERT_NE(enlarged, nullptr);
            shown.clear();
            for (int i = 1; i <= 6; ++i) {
                shown << enlarged->findChild<QPlainTextEdit*>(QStringLiteral("Text%1").arg(i))
                             ->toPlainText();
            }
            enlarged->close();
        });
    };
    bank.exec(QStringLiteral("delete * from TMinfo"));
    readEnlarged();
    QTest::mouseDClick(box->viewport(), Qt::LeftButton);
    // With the question rows gone the enlarged view shows six empty fields and no box.
    EXPECT_EQ(shown, (QStringList{"", "", "", "", "", ""}));  // never filled before
    EXPECT_TRUE(services.dialogs.boxes.empty());
}

TEST_F(WrongBook, LoadFailureUsesTheTitleError) {
    // Without errinfo, loading the book fails, and this is reported in a single critical box
    // titled with the error title.
    bank.exec(QStringLiteral("drop table errinfo"));
    auto window = open();
    ASSERT_EQ(services.dialogs.boxes.size(), 1u);
    EXPECT_EQ(services.dialogs.boxes[0].title, QStringLiteral("错误"));
    EXPECT_EQ(services.dialogs.boxes[0].icon, services::Icon::Critical);
}

class Notebook : public ::testing::Test {
protected:
    std::unique_ptr<exampad::NotebookWindow> open() {
        auto window = std::make_unique<exampad::NotebookWindow>(services.services);
        window->show();
        return window;
    }
    void type(QWidget* window, const QString& text) {
        window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->setPlainText(text);
    }
    QStringList stored() {
        QString status;
        QStringList notes;
        auto rows = bank.db().runSql(QStringLiteral("select * from mybook"), status);
        for (; !rows->eof(); rows->moveNext()) {
            // NR is passed through store::Scramble before comparing, so the expected strings hold
            // the text as typed.
            notes << rows->text(QStringLiteral("RQ")) + u'|' + rows->text(QStringLiteral("SJS")) +
                         u'|' + store::Scramble(rows->text(QStringLiteral("NR")));
        }
        return notes;
    }

    TempBank bank;
    TestServices services{bank.db()};
};

TEST_F(Notebook, AddSelectAndDelete) {
    // Each added note takes the next random value as its SJS tag: 17, 4242, 9999.
    services.random.values = {17, 4242, 9999};
    auto window = open();
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("我的记事本【可将别处试题或网上试题或朋友试题复制到此收藏】！"));
    EXPECT_TRUE(LinesOf(window.get(), QStringLiteral("List3")).isEmpty());
    auto* text = window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    EXPECT_EQ(text->font().pointSize(), 16);
    EXPECT_EQ(text->palette().color(QPalette::Text), QColor(Qt::red));

    // Adding empty text is refused with a box, and nothing is stored.
    click(window.get(), "Command1");  // empty: refused
    ASSERT_EQ(services.dialogs.boxes.size(), 1u);
    EXPECT_EQ(services.dialogs.boxes[0].text,
              QStringLiteral("空白内容不能添加，请检查有无要添加的内容！"));
    EXPECT_EQ(services.dialogs.boxes[0].title, QStringLiteral("消息提示"));

    type(window.get(), QStringLiteral("第一条笔记，含'引号'"));
    click(window.get(), "Command1");
    // Only empty text is refused; three blanks are stored as they are.
    type(window.get(), QStringLiteral("   "));  // blanks only are added
    click(window.get(), "Command1");
    // The same second: told apart by the tag.
    type(window.get(), QStringLiteral("第三条"));
    // Double-clicking the text box also adds the note and then clears the box.
    QTest::mouseDClick(text->viewport(), Qt::LeftButton);
    EXPECT_TRUE(text->toPlainText().isEmpty());
    // All three notes fall in the same clock second, so only their tags tell them apart.
    EXPECT_EQ(stored(),
              (QStringList{"24年3月5日9时7分3秒|17|第一条笔记，含'引号'",
                           "24年3月5日9时7分3秒|4242|   ", "24年3月5日9时7分3秒|9999|第三条"}));
    EXPECT_EQ(LinesOf(window.get(), QStringLiteral("List3"))[0],
              QStringLiteral("24年3月5日9时7分3秒   第一条笔记，含'引号'"));
    // Adding notes leaves no line selected.
    EXPECT_EQ(window->findChild<QListWidget*>(QStringLiteral("List3"))->currentRow(), -1);

    ClickLine(window.get(), QStringLiteral("List3"), 0);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("第一条笔记，含'引号'"));
    click(window.get(), "Command2");
    EXPECT_EQ(stored().size(), 2);
    EXPECT_EQ(LinesOf(window.get(), QStringLiteral("List3")).size(), 2);
    // List4 holds the tags of the remaining notes, in list order.
    EXPECT_EQ(LinesOf(window.get(), QStringLiteral("List4")), (QStringList{"4242", "9999"}));
    EXPECT_EQ(services.dialogs.boxes.size(), 1u);

    // Opened again: the last note is selected and shown.
    auto again = open();
    EXPECT_EQ(again->findChild<QListWidget*>(QStringLiteral("List3"))->currentRow(), 1);
    EXPECT_EQ(TextOf(again.get(), QStringLiteral("Text1")), QStringLiteral("第三条"));
}

TEST_F(Notebook, DeleteAllClosesTheWindow) {
    services.random.values = {1, 2};
    auto window = open();
    type(window.get(), QStringLiteral("甲"));
    click(window.get(), "Command1");
    services.dialogs.answers = {Answer::Cancel};
    // The cancelled question deletes nothing.
    click(window.get(), "Command3");
    EXPECT_EQ(stored().size(), 1);
    click(window.get(), "Command3");
    // The first question was cancelled; the second was accepted and followed by the success
    // message.
    ASSERT_EQ(services.dialogs.boxes.size(), 3u);
    EXPECT_EQ(services.dialogs.boxes[1].text,
              QStringLiteral("真的要全部删除这些内容吗？删除后将会从记事本直接消失！"));
    EXPECT_EQ(services.dialogs.boxes[2].text, QStringLiteral("删除成功！"));
    EXPECT_TRUE(stored().isEmpty());
    // Deleting all hides the notebook, and a fresh window lists nothing.
    EXPECT_FALSE(window->isVisible());
    auto again = open();
    EXPECT_TRUE(LinesOf(again.get(), QStringLiteral("List3")).isEmpty());
}

TEST(MissingBank, StudyAidsReportAndKeepRunning) {
    QTemporaryDir elsewhere;
    // The database points at a file that does not exist in an empty temporary directory.
    store::Database missing(elsewhere.filePath(QStringLiteral("tk.mdb")));
    TestServices services{missing};
    {
        exampad::WrongBookWindow book(services.services);
        exampad::NotebookWindow notebook(services.services);
        exampad::PracticeWindow practice(services.services);
        click(&practice, "Image55(3)");  // the hand-in: OK, then it cannot start
    }
    // Each window reports the missing bank without ending the run: the book's error, the
    // notebook's box without an icon, then the hand-in's question and its failure.
    ASSERT_EQ(services.dialogs.boxes.size(), 5u);
    EXPECT_EQ(services.dialogs.boxes[0].title, QStringLiteral("错误"));  // the book
    EXPECT_EQ(services.dialogs.boxes[1].icon, services::Icon::None);     // the notebook
    EXPECT_EQ(services.dialogs.boxes[3].title, QStringLiteral("消息询问"));
    EXPECT_EQ(services.dialogs.boxes[4].title, QStringLiteral("错误提示"));
    EXPECT_TRUE(services.dialogs.boxes[4].text.contains(QStringLiteral("交卷没有完成")));
    // Opening the windows never creates the missing bank file.
    EXPECT_FALSE(QFile::exists(elsewhere.filePath(QStringLiteral("tk.mdb"))));
}
