/*
 * Drives the practice window through its named child widgets and checks what it shows, stores and
 * logs. The fixture fills a temporary bank with three chapters and opens a window on test services
 * whose dialog fake records message boxes instead of showing them. Each test clicks, types or
 * double clicks, then reads labels, list lines, the stored answer column or the answer log back. A
 * page holds three questions, so a chapter's page count is its size divided by three, rounded up.
 * Panel k's option labels are named Label(k+1)(option) and its option marks Image(k+2)(option).
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "bank/search.h"
#include "exampad/practice/practice_window.h"
#include "store/store.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/raw_file.h"
#include "tests/support/temp_bank.h"
#include "tests/support/widget_probe.h"
#include "widgets/picture_button.h"

using namespace testing_support;
using store::kMultipleChoice;
using store::kSingleChoice;
using store::kTrueFalse;

namespace {

// Chapter 1: seven questions of every kind. Chapter 2: twenty true/false
// questions, three answered. Chapter 3: empty.
class PracticeWindow : public ::testing::Test {
protected:
    // Rows go in before the first window is built, so that window already sees all three chapters.
    void SetUp() override {
        bank.fill([this] { addRows(); });
        reopen();
    }

    void addRows() {
        const qint64 first = bank.addChapter(QStringLiteral("第一章"));
        const qint64 second = bank.addChapter(QStringLiteral("第二章"));
        bank.addChapter(QStringLiteral("第三章"));

        // MakeQuestion takes the chapter id, the number, the type, the right answer and the stored
        // answer. Single and true/false answers name an option by its digit, so "2" is C: question
        // 1 is marked C and judged right.
        store::Question q = MakeQuestion(first, 1, kSingleChoice, "2", "2");
        q.analysis = QStringLiteral("第一题的解析");
        bank.addQuestion(q);
        q = MakeQuestion(first, 2, kSingleChoice, "2", "1");
        // D is empty, so the question text and the shown options stop at C even though E has text.
        q.options = {"甲", "乙", "丙", "", "戊"};
        bank.addQuestion(q);
        q = MakeQuestion(first, 3, kTrueFalse, "1");
        // A true/false question shows only A and B, whatever C to E hold.
        q.options = {"正确", "错误", "丙", "丁", "戊"};
        bank.addQuestion(q);
        // A multiple-choice pattern has five places. Place i holds digit i when option i is chosen
        // and '8' when it is not. So "08238" is A C D, and the stored "08288" (A C) is judged
        // wrong.
        bank.addQuestion(MakeQuestion(first, 4, kMultipleChoice, "08238", "08288"));
        bank.addQuestion(MakeQuestion(first, 5, store::kShortAnswer, ""));
        // "88888" chooses nothing, so question 6 shows no marks and no verdict.
        bank.addQuestion(MakeQuestion(first, 6, kMultipleChoice, "08238", "88888"));
        q = MakeQuestion(first, 7, kSingleChoice, "3");
        q.analysis = QStringLiteral("第七题的解析");
        bank.addQuestion(q);
        for (int n = 1; n <= 20; ++n) {
            // Questions 1 to 3 store "0" (A) against the answer "1", so the chapter starts at
            // 3/20.
            store::Question tf = MakeQuestion(second, n, kTrueFalse, "1", n <= 3 ? "0" : "");
            tf.options = {"正确", "错误", "", "", ""};
            bank.addQuestion(tf);
        }
    }

    // A new practice window on the bank as it is now.
    void reopen() {
        // The old window is destroyed before a new one is built on the same services.
        form.reset();
        form = std::make_unique<exampad::PracticeWindow>(services.services);
        form->show();
        // Activated and focused, as a desktop's window manager does it.
        form->activateWindow();
        // The keyboard tests need an active window. The wait fails the test if activation never
        // arrives.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Looks up a named child of type T. When it is missing, a failure naming it is recorded.
    template <typename T = QWidget>
    T* control(const QString& name) {
        T* widget = form->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QString text(const QString& name) { return TextOf(form.get(), name); }
    bool shown(const QString& name) { return !control(name)->isHidden(); }
    // Panel k's option marks as "A C" etc.
    QString marked(int k) {
        QStringList letters;
        for (int option = 0; option < 5; ++option) {
            auto* mark = control<QLabel>(QStringLiteral("Image%1(%2)").arg(k + 2).arg(option));
            if (!mark->pixmap().isNull()) letters << QString(QChar(u'A' + option));
        }
        return letters.join(u' ');
    }
    // Collects the letters of option labels that are not hidden, e.g. "ABC" for question 2.
    QString shownOptions(int k) {
        QString letters;
        for (int option = 0; option < 5; ++option) {
            if (shown(QStringLiteral("Label%1(%2)").arg(k + 1).arg(option)))
                letters += QChar(u'A' + option);
        }
        return letters;
    }
    void click(const QString& name) { QTest::mouseClick(control(name), Qt::LeftButton); }
    // List4 rows follow chapter order: row 0 is chapter 1 and row 2 is the empty chapter 3.
    void chooseChapter(int row) { ClickLine(control<QListWidget>("List4"), row); }
    // Reads TMZD, the stored answer, straight from the database. Chapter ids are 1 to 3, in the
    // order the chapters were added.
    QString storedAnswer(int chapter, int number) {
        QString status;
        auto row =
            bank.db().runSql(QStringLiteral("select * from TMinfo where zjid=%1 and TMNum=%2")
                                 .arg(chapter)
                                 .arg(number),
                             status);
        return row->text(QStringLiteral("TMZD"));
    }
    // A chapter line shows the name, then answered/total for that chapter.
    QString chapterLine(int row) { return control<QListWidget>("List4")->item(row)->text(); }
    // List2 shows only the answered/total part, one row per chapter.
    QString progressLine(int row) { return control<QListWidget>("List2")->item(row)->text(); }

    // Members are built in declaration order, so bank exists before services takes its database.
    // The window is destroyed first, before the services it uses.
    TempBank bank;
    TestServices services{bank.db()};
    std::unique_ptr<exampad::PracticeWindow> form;
};

}  // namespace

// Seven questions at three a page give three pages, and the last page holds question 7 alone.
TEST_F(PracticeWindow, ChapterOfSevenHasThreePages) {
    chooseChapter(0);
    EXPECT_TRUE(control("Picture2")->isEnabled());
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 1/3 页"));
    auto* pages = control<QComboBox>("Combo1");
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->currentText(), QStringLiteral("1"));

    // Page 1: a right single choice with analysis, a wrong one with D empty, an
    // unanswered true/false.
    EXPECT_EQ(text("Label9(0)"), QStringLiteral("1"));
    // Label9(k) holds panel k's question number and Label8(k) its type.
    EXPECT_EQ(text("Label8(0)"), kSingleChoice);
    EXPECT_EQ(text("Text2(0)"), QStringLiteral("第1题题干\n\nA 甲    B 乙     C 丙     D 丁"));
    EXPECT_EQ(shownOptions(0), QStringLiteral("ABCD"));
    EXPECT_EQ(marked(0), QStringLiteral("C"));
    // Text1(k) is the verdict box. The stored "2" matches the answer "2".
    EXPECT_EQ(text("Text1(0)"), QStringLiteral("对"));
    // Image001 is panel 0's analysis button. It is shown because question 1 has an analysis, while
    // question 2 has none.
    EXPECT_TRUE(shown("Image001"));

    EXPECT_EQ(text("Text2(1)"), QStringLiteral("第2题题干\n\nA 甲    B 乙     C 丙"));
    EXPECT_EQ(shownOptions(1), QStringLiteral("ABC"));
    EXPECT_EQ(text("Text1(1)"), QStringLiteral("错"));
    EXPECT_FALSE(shown("Image002"));

    EXPECT_EQ(text("Text2(2)"), QStringLiteral("第3题题干\n\nA 正确    B 错误"));
    EXPECT_EQ(shownOptions(2), QStringLiteral("AB"));
    EXPECT_EQ(text("Text1(2)"), QString());

    // Page 2: a wrong multiple choice, a short answer, nothing chosen.
    click("Image58(3)");
    // Image58(3) is next page, (2) previous, (1) last and (0) first.
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 2/3 页"));
    EXPECT_EQ(pages->currentText(), QStringLiteral("2"));
    EXPECT_EQ(marked(0), QStringLiteral("A C"));
    EXPECT_EQ(text("Text1(0)"), QStringLiteral("错"));
    // A short-answer question has no option lines in its text, yet all five option labels are
    // shown.
    EXPECT_EQ(text("Text2(1)"), QStringLiteral("第5题题干\n\n"));
    EXPECT_EQ(shownOptions(1), QStringLiteral("ABCDE"));
    EXPECT_EQ(marked(2), QString());
    EXPECT_EQ(text("Text1(2)"), QString());  // 88888 has no verdict

    // Page 3: one question; the other panels are hidden; the analysis shows again.
    click("Image58(1)");
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 3/3 页"));
    EXPECT_EQ(text("Label9(0)"), QStringLiteral("7"));
    EXPECT_TRUE(shown("Picture1(0)"));
    EXPECT_FALSE(shown("Picture1(1)"));
    EXPECT_FALSE(shown("Picture1(2)"));
    EXPECT_TRUE(shown("Image001"));

    // The page list goes straight to a page.
    pages->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the test emits it as a user's choice from the
    // list would.
    emit pages->activated(1);
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 2/3 页"));
    EXPECT_EQ(text("Label9(0)"), QStringLiteral("4"));
    EXPECT_TRUE(services.dialogs.boxes.empty());
}

// Previous on page 1 and next on page 3 are both refused. Last in between moves to page 3, so
// exactly two critical boxes are recorded, in that order.
TEST_F(PracticeWindow, PagingPastEitherEndIsRefused) {
    chooseChapter(0);
    click("Image58(2)");
    click("Image58(1)");
    click("Image58(3)");
    ASSERT_EQ(services.dialogs.boxes.size(), 2u);
    const struct {
        const char16_t* text;
    } expected[] = {{u"已经是第一页！"}, {u"已经是最后一页！"}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(services.dialogs.boxes[i].text, QString::fromUtf16(expected[i].text));
        EXPECT_EQ(services.dialogs.boxes[i].title, QStringLiteral("警告提示"));
        EXPECT_EQ(services.dialogs.boxes[i].icon, services::Icon::Critical);
    }
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 3/3 页"));
    EXPECT_EQ(control<QComboBox>("Combo1")->currentText(), QStringLiteral("3"));
    click("Image58(0)");
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 1/3 页"));
}

// Before a chapter is chosen the page bar and the panels are disabled: their
// picture controls take no click (the first and last arrows used to end the
// program, the others to show their boxes, Label10 to open the drawing).
TEST_F(PracticeWindow, DisabledControlsTakeNoClickBeforeAChapterIsChosen) {
    // A zero timer fires once events run. If any click had opened a modal window, this closes it
    // so the test cannot hang, and notes that it opened.
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    for (const char* name : {"Image58(0)", "Image58(1)", "Image58(2)", "Image58(3)", "Label10"})
        click(QString::fromLatin1(name));
    // PageDown is ignored as well while nothing is chosen.
    QTest::keyClick(form.get(), Qt::Key_PageDown);
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(services.dialogs.boxes.empty());
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 0/0 页"));
}

// The empty chapter shows page 0 of 0, and the page list holds a single "0" entry. Activating that
// entry gives an error box instead of a page.
TEST_F(PracticeWindow, EmptyChapter) {
    chooseChapter(2);
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 0/0 页"));
    auto* pages = control<QComboBox>("Combo1");
    ASSERT_EQ(pages->count(), 1);
    EXPECT_EQ(pages->itemText(0), QStringLiteral("0"));
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(shown(QStringLiteral("Picture1(%1)").arg(k)));
    emit pages->activated(0);
    ASSERT_EQ(services.dialogs.boxes.size(), 1u);
    EXPECT_EQ(services.dialogs.boxes[0].text, QStringLiteral("当前题库为空，请先添加题库！"));
    EXPECT_EQ(services.dialogs.boxes[0].title, QStringLiteral("错误提示"));
    EXPECT_EQ(services.dialogs.boxes[0].icon, services::Icon::Critical);
}

// Chapter 2 starts at 3/20. Page 2 holds questions 4 to 6, none of them answered.
TEST_F(PracticeWindow, TrueFalseAnswersRaiseTheCountOnce) {
    chooseChapter(1);
    EXPECT_EQ(chapterLine(1), QStringLiteral("第二章  3/20"));
    click("Image58(3)");  // questions 4..6, unanswered
    ASSERT_EQ(text("Label9(0)"), QStringLiteral("4"));
    // Labels and marks both act as option buttons. B is the answer "1", so the count goes from 3
    // to 4.
    click("Label1(1)");  // B, right
    EXPECT_EQ(marked(0), QStringLiteral("B"));
    EXPECT_EQ(text("Text1(0)"), QStringLiteral("正确"));
    EXPECT_EQ(storedAnswer(2, 4), QStringLiteral("1"));
    EXPECT_EQ(chapterLine(1), QStringLiteral("第二章  4/20"));
    EXPECT_EQ(progressLine(1), QStringLiteral("4/20"));
    // Changing an answer that is already stored rewrites it but leaves the count at 4.
    click("Image2(0)");  // A, wrong
    EXPECT_EQ(marked(0), QStringLiteral("A"));
    EXPECT_EQ(text("Text1(0)"), QStringLiteral("错误"));
    EXPECT_EQ(storedAnswer(2, 4), QStringLiteral("0"));
    EXPECT_EQ(chapterLine(1), QStringLiteral("第二章  4/20"));
}

// Question 4 is cleared and the window reopened, so the chapter starts at 3/7. The table then
// traces one toggle per click: A gives "08888", C gives "08288", D gives "08238", and C again
// gives "08838". The count rises once, and no verdict is shown while choosing.
TEST_F(PracticeWindow, MultipleChoiceClicksStorePatterns) {
    bank.exec(QStringLiteral("update TMinfo set TMZD='' where zjid=1 and TMNum=4"));
    reopen();
    chooseChapter(0);
    click("Image58(3)");
    ASSERT_EQ(text("Label9(0)"), QStringLiteral("4"));
    EXPECT_EQ(chapterLine(0), QStringLiteral("第一章  3/7"));
    const struct {
        const char* option;
        const char* stored;
        const char* count;
    } clicks[] = {{"Image2(0)", "08888", "第一章  4/7"},
                  {"Label1(2)", "08288", "第一章  4/7"},
                  {"Image2(3)", "08238", "第一章  4/7"},
                  {"Image2(2)", "08838", "第一章  4/7"}};
    for (const auto& c : clicks) {
        click(QString::fromLatin1(c.option));
        EXPECT_EQ(storedAnswer(1, 4), QString::fromLatin1(c.stored)) << c.option;
        EXPECT_EQ(chapterLine(0), QString::fromUtf8(c.count)) << c.option;
        EXPECT_EQ(text("Text1(0)"), QString()) << c.option;
    }
    // After the last click, only A and D remain marked.
    EXPECT_EQ(marked(0), QStringLiteral("A D"));
    // Options of a short-answer question store nothing.
    click("Image3(1)");
    // Image3(1) is panel 1's option B, which holds question 5, a short answer.
    EXPECT_EQ(storedAnswer(1, 5), QString());
    EXPECT_EQ(chapterLine(0), QStringLiteral("第一章  4/7"));
}

// Every chapter 1 answer is cleared. Command2(k) writes the right answer letters into panel k's
// verdict box.
TEST_F(PracticeWindow, ShowAnswerGivesTheLetters) {
    bank.exec(QStringLiteral("update TMinfo set TMZD='' where zjid=1"));
    chooseChapter(0);
    click("Command2(2)");  // true/false, answer 1
    EXPECT_EQ(text("Text1(2)"), QStringLiteral("B"));
    click("Image58(3)");
    click("Command2(0)");  // multiple choice 08238
    // A multiple-choice answer is written as each chosen letter followed by a space: "08238" gives
    // "A C D ".
    EXPECT_EQ(text("Text1(0)"), QStringLiteral("A C D "));
    click("Image58(3)");
    click("Command2(0)");  // single choice 3
    // Page 3 holds question 7, whose single answer "3" is D.
    EXPECT_EQ(text("Text1(0)"), QStringLiteral("D"));
}

TEST_F(PracticeWindow, EnlargedViewOfTrueFalseQuestion) {
    // Page 1 of chapter 2 holds questions 1 to 3, each with two non-empty options.
    chooseChapter(1);  // true/false questions with two options
    QStringList boxes;
    QString caption;
    // The enlarged view is modal and runs its own loop, so this timer inspects the view from
    // inside it. Text1 holds the stem and Text2 to Text6 the options. It then double clicks an
    // option box to close the view.
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        caption = window->windowTitle();
        for (int i = 1; i <= 6; ++i) {
            boxes << window->findChild<QPlainTextEdit*>(QStringLiteral("Text%1").arg(i))
                         ->toPlainText();
        }
        // A double click on an option box closes the window.
        auto* option = window->findChild<QPlainTextEdit*>(QStringLiteral("Text3"));
        QTest::mouseDClick(option->viewport(), Qt::LeftButton);
    });
    // Text2(2) is panel 2's question box, here question 3.
    QTest::mouseDClick(control<QPlainTextEdit>("Text2(2)")->viewport(), Qt::LeftButton);
    EXPECT_EQ(caption, QStringLiteral("本程序将试题内容放大【双击任意部分自动关闭本窗体】"));
    // Options appear as the letter joined to the text; empty options leave empty boxes.
    EXPECT_EQ(boxes, (QStringList{"第3题题干", "A正确", "B错误", "", "", ""}));
    // A single click does not close it.
    bool stillOpen = false;
    // A second view, opened from panel 0, checks that a single click leaves it open. The timer
    // then closes it itself.
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        QTest::mouseClick(window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->viewport(),
                          Qt::LeftButton);
        stillOpen = QApplication::activeModalWidget() == window;
        window->close();
    });
    QTest::mouseDClick(control<QPlainTextEdit>("Text2(0)")->viewport(), Qt::LeftButton);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Only questions with an analysis get a shown analysis button. Clicking panel 0's button opens a
// modal window holding question 1's analysis.
TEST_F(PracticeWindow, AnalysisWindowOnlyForQuestionsWithAnalysis) {
    chooseChapter(0);
    EXPECT_FALSE(shown("Image002"));
    QString shownAnalysis;
    QString caption;
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        caption = window->windowTitle();
        shownAnalysis = window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText();
        window->close();
    });
    click("Image001");
    EXPECT_EQ(caption, QStringLiteral("试题答案与解析题【内容为空则表示没有解析】"));
    EXPECT_EQ(shownAnalysis, QStringLiteral("第一题的解析"));
}

// Every chapter 1 answer is cleared, so each key stroke below is a first answer.
TEST_F(PracticeWindow, KeysAnswerTheFocusedPanelAndTurnPages) {
    bank.exec(QStringLiteral("update TMinfo set TMZD='' where zjid=1"));
    chooseChapter(0);
    // Key clicks reach the focused widget only while its window is active.
    QApplication::setActiveWindow(form.get());
    // Image4(0) is panel 2's option A, and panel 2 holds question 3, a true/false question.
    QWidget* option = control("Image4(0)");  // panel 2, the true/false question
    option->setFocus();
    // B answers question 3 with "1", the right answer.
    QTest::keyClick(option, Qt::Key_B);
    EXPECT_EQ(storedAnswer(1, 3), QStringLiteral("1"));
    EXPECT_EQ(text("Text1(2)"), QStringLiteral("正确"));
    QTest::keyClick(option, Qt::Key_E);  // hidden for true/false: nothing happens
    EXPECT_EQ(storedAnswer(1, 3), QStringLiteral("1"));

    // PageDown and PageUp from a focused panel turn the page.
    QWidget* panel = control("Picture1(0)");
    panel->setFocus();
    QTest::keyClick(panel, Qt::Key_PageDown);
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 2/3 页"));
    QTest::keyClick(panel, Qt::Key_PageUp);
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 1/3 页"));

    // Inside a question box the keys do nothing.
    QWidget* box = control("Text2(0)");
    // Inside a question box, PageDown and A leave both the page and question 1's stored answer
    // unchanged.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_PageDown);
    QTest::keyClick(box, Qt::Key_A);
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 1/3 页"));
    EXPECT_EQ(storedAnswer(1, 1), QString());
}

// Return on the focused chapter list, with no current row, chooses nothing and leaves the page bar
// and panels disabled.
TEST_F(PracticeWindow, ActivationChoosesNoChapter) {
    auto* chapters = control<QListWidget>("List4");
    chapters->setFocus(Qt::TabFocusReason);
    QTest::keyClick(chapters, Qt::Key_Return);
    EXPECT_EQ(chapters->currentRow(), -1);
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 0/0 页"));
    EXPECT_FALSE(control("Picture2")->isEnabled());
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(control(QStringLiteral("Picture1(%1)").arg(k))->isEnabled());
    // The keyboard chooses like a click.
    QTest::keyClick(chapters, Qt::Key_Down);
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 1/3 页"));
    QTest::keyClick(chapters, Qt::Key_Down);
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 1/7 页"));
    EXPECT_TRUE(services.dialogs.boxes.empty());
}

// Clicking the chapter already chosen reloads it at page 1, not at the page last shown.
TEST_F(PracticeWindow, ClickOnTheChosenChapterChoosesItAgain) {
    chooseChapter(0);
    click("Image58(3)");
    ASSERT_EQ(text("Label15(0)"), QStringLiteral("当前 2/3 页"));
    chooseChapter(0);
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 1/3 页"));
    EXPECT_EQ(text("Label9(0)"), QStringLiteral("1"));
}

// Question 4 is cleared and the window reopened.
TEST_F(PracticeWindow, DoubleClicksAreOneClick) {
    bank.exec(QStringLiteral("update TMinfo set TMZD='' where zjid=1 and TMNum=4"));
    reopen();
    chooseChapter(0);
    // A double click moves one page, not two.
    DesktopDoubleClick(control("Image58(3)"));  // one page on, not two
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 2/3 页"));
    ASSERT_EQ(text("Label9(0)"), QStringLiteral("4"));

    // One option chosen on an unanswered multiple choice, not chosen and taken back.
    DesktopDoubleClick(control("Image2(1)"));
    // On a cleared multiple choice, B alone gives "81888": place 1 holds digit 1.
    EXPECT_EQ(storedAnswer(1, 4), QStringLiteral("81888"));
    EXPECT_EQ(marked(0), QStringLiteral("B"));
    EXPECT_EQ(chapterLine(0), QStringLiteral("第一章  4/7"));
    // The double click on B's label takes it back out, leaving "88888" and no marks.
    DesktopDoubleClick(control("Label1(1)"));
    EXPECT_EQ(storedAnswer(1, 4), QStringLiteral("88888"));
    EXPECT_EQ(marked(0), QString());
    EXPECT_TRUE(services.dialogs.boxes.empty());
}

// Return is pressed in each list and box. Chapter 2 stays at page 1 of 7, its stored answer is
// unchanged, and no box appears.
TEST_F(PracticeWindow, ReturnInAnyListOrBoxDoesNothing) {
    chooseChapter(1);
    const QString before = storedAnswer(2, 1);
    PressReturnEverywhere(form.get());
    EXPECT_TRUE(services.dialogs.boxes.empty());
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 1/7 页"));
    EXPECT_EQ(storedAnswer(2, 1), before);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(PracticeWindow, AChapterOfAHundredThousandQuestionsPagesCorrectly) {
    // The recursive query inserts questions 1 to 100000 into chapter 3.
    bank.exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
        "insert into TMinfo (zjid, TMNum, TMType, TMStra, TMDA) select 3, i, '判断', '', '0' from "
        "n"));
    reopen();
    chooseChapter(2);
    // 100000 / 3 rounded up is 33334 pages. The last page holds only question 100000, since 33333
    // × 3 = 99999.
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 1/33334 页"));
    click("Image58(1)");
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 33334/33334 页"));
    EXPECT_EQ(text("Label9(0)"), QStringLiteral("100000"));
    click("Image58(2)");
    // Page 33333 starts at question 33332 × 3 + 1 = 99997.
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 33333/33334 页"));
    EXPECT_EQ(text("Label9(0)"), QStringLiteral("99997"));
    EXPECT_TRUE(services.dialogs.boxes.empty());
}

// ExecOn writes through the bank file over its own connection, outside the window's database
// handle.
TEST_F(PracticeWindow, AChapterChangedByAnotherProgramIsCountedAgain) {
    chooseChapter(2);
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 0/0 页"));
    // The editor, another process, adds four questions to the empty chapter.
    ExecOn(bank.file(),
           QStringLiteral("insert into TMinfo (zjid, TMNum, TMType, TMStra, TMDA, TMZD) "
                          "values (3, 1, '判断', 'a', '0', '0'), (3, 2, '判断', 'b', '0', ''), "
                          "(3, 3, '判断', 'c', '0', ''), (3, 4, '判断', 'd', '0', '')"));
    // Choosing the chapter again counts it anew. Four questions give 2 pages, and one stored "0"
    // gives 1/4.
    chooseChapter(2);
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 1/2 页"));
    EXPECT_EQ(control<QComboBox>("Combo1")->count(), 2);
    EXPECT_EQ(progressLine(2), QStringLiteral("1/4"));
    // Panel 2 on page 1 holds question 3.
    EXPECT_EQ(text("Label9(2)"), QStringLiteral("3"));
}

TEST_F(PracticeWindow, ASearchResultShowsItsChapterAtItsPage) {
    auto* box = control<QLineEdit>("SearchBox");
    auto* chapters = control<QListWidget>("List4");
    // The search box sits above the chapter list.
    EXPECT_EQ(box->geometry().bottom() < chapters->geometry().top(), true);
    box->setFocus();
    box->insert(QStringLiteral("第5题"));  // as an input method commits it
    ASSERT_TRUE(SearchSettled(form.get()));
    // "第5题" matches question 5's stem in chapters 1 and 2. Chapter 3 has no questions.
    EXPECT_EQ(text("SearchTotal"), QStringLiteral("共 2 题"));
    ASSERT_EQ(LinesOf(form.get(), QStringLiteral("SearchResults")),
              (QStringList{QStringLiteral("第一章 第5题 第5题题干"),
                           QStringLiteral("第二章 第5题 第5题题干")}));
    // Choosing the first result selects chapter row 0 at page 2 (questions 4 to 6), with question
    // 5 in panel 1, and hides the result panel.
    ClickLine(control<QListWidget>("SearchResults"), 0);
    EXPECT_EQ(chapters->currentRow(), 0);
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 2/3 页"));
    EXPECT_EQ(text("Label9(1)"), QStringLiteral("5"));
    EXPECT_TRUE(control("SearchPanel")->isHidden());

    // Too many for the list: the total says so.
    box->setText(QStringLiteral("题"));
    ASSERT_TRUE(SearchSettled(form.get()));
    // The stem text is common to every question, so the total counts all 27 (7 + 20).
    EXPECT_EQ(text("SearchTotal"), QStringLiteral("共 27 题"));
}

// Texts another program changes while the client runs are found at once,
// and again once the index has taken them in.
TEST_F(PracticeWindow, ASearchFindsTextsAnotherProgramChanged) {
    // The index is built and confirmed complete first, so the change made next is not yet in it.
    ASSERT_TRUE(bank::UpdateSearchIndex(bank.db()));
    ASSERT_TRUE(*bank::SearchIndexComplete(bank.db()));
    // The new stem is scrambled and quoted the way the store keeps it. ExecOn returns an empty
    // string when the statement succeeds.
    ASSERT_EQ(ExecOn(bank.file(),
                     QStringLiteral("update TMinfo set TMStra = '%1' where zjid = 2 "
                                    "and TMNum = 4")
                         .arg(store::Quote(store::Scramble(QStringLiteral("改过的中断向量题"))))),
              QString());
    auto* box = control<QLineEdit>("SearchBox");
    const QStringList expected{QStringLiteral("第二章 第4题 改过的中断向量题")};
    // Pass 0 searches with the index stale; pass 1 searches after UpdateSearchIndex has taken the
    // change in.
    for (int look = 0; look < 2; ++look) {
        box->setText(QStringLiteral("中断向量"));
        ASSERT_TRUE(SearchSettled(form.get()));
        EXPECT_EQ(LinesOf(form.get(), QStringLiteral("SearchResults")), expected) << look;
        box->clear();
        ASSERT_TRUE(bank::UpdateSearchIndex(bank.db()));
    }
}

// The search by keyboard: blanks around the text are ignored; Down moves
// into the results, where the arrows move without choosing; Return chooses
// the current result (the first when none is); Esc empties the box. The panel
// holding the chosen question is marked until it is answered or the page changes.
// Statistics count answers, not clicks: a single-choice or true/false click is
// an answer; a multiple-choice answer is logged once the learner leaves the
// question, and only when it differs from the one logged last; an empty one
// never.
TEST_F(PracticeWindow, AnswersAreLoggedOnceTheyStand) {
    // Lists answer_log rows in insertion order as "number:answer:is_right".
    const auto logged = [&] {
        QStringList lines;
        QString status;
        auto rows =
            bank.db().runSql(QStringLiteral("select * from answer_log order by rowid"), status);
        for (; rows && !rows->eof(); rows->moveNext()) {
            lines << rows->text(QStringLiteral("tmnum")) + u':' +
                         rows->text(QStringLiteral("answer")) + u':' +
                         rows->text(QStringLiteral("is_right"));
        }
        return lines;
    };
    chooseChapter(0);
    // Label2(0) is panel 1's option A. For question 2, whose answer is C, this logs "2:0:0" at
    // once.
    click(QStringLiteral("Label2(0)"));  // question 2, single choice: A
    EXPECT_EQ(logged(), QStringList{"2:0:0"});
    // Page 2: question 4 (multiple, A C chosen before) in panel 0: B on, C off, D on.
    click(QStringLiteral("Image58(3)"));
    // Question 4 starts from "08288" (A C). B on gives "01288", C off gives "01888", D on gives
    // "01838".
    for (const char* letter : {"Label1(1)", "Label1(2)", "Label1(3)"})
        click(QString::fromLatin1(letter));
    EXPECT_EQ(storedAnswer(1, 4), QStringLiteral("01838"));
    EXPECT_EQ(logged(), QStringList{"2:0:0"});  // not while the question is shown
    click(QStringLiteral("Image58(2)"));        // leaving the page: the answer stands
    EXPECT_EQ(logged(), (QStringList{"2:0:0", "4:01838:0"}));

    // Back to it: D off and on again stands as logged last: nothing new.
    click(QStringLiteral("Image58(3)"));
    // D off and then on again restores "01838", which equals the last logged answer, so leaving by
    // a chapter change adds nothing.
    click(QStringLiteral("Label1(3)"));
    click(QStringLiteral("Label1(3)"));
    chooseChapter(1);
    EXPECT_EQ(logged().size(), 2);
    // Every option taken away: an empty answer is never logged.
    chooseChapter(0);
    click(QStringLiteral("Image58(3)"));
    // Turning off A, B and D leaves "88888". It is not logged, even when the window closes.
    for (const char* letter : {"Label1(0)", "Label1(1)", "Label1(3)"})
        click(QString::fromLatin1(letter));
    EXPECT_EQ(storedAnswer(1, 4), QStringLiteral("88888"));
    form->close();
    EXPECT_EQ(logged().size(), 2);
}

TEST_F(PracticeWindow, SearchByKeyboardAndTheFoundPanelMarked) {
    auto* box = control<QLineEdit>("SearchBox");
    auto* results = control<QListWidget>("SearchResults");
    // Label7(k) carries the "found" property that marks panel k as holding the chosen result.
    const auto marked = [&](int k) {
        return control(QStringLiteral("Label7(%1)").arg(k))->property("found").toBool();
    };
    const auto type = [&](const QString& text) {
        box->setFocus();
        box->clear();
        box->setText(text);
        ASSERT_TRUE(SearchSettled(form.get()));
    };
    // The blanks around the text are trimmed, giving the same two results.
    type(QStringLiteral("  第5题 "));
    ASSERT_EQ(results->count(), 2);
    EXPECT_EQ(text("SearchTotal"), QStringLiteral("共 2 题"));
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_TRUE(results->hasFocus());
    EXPECT_EQ(results->currentRow(), 0);
    QTest::keyClick(results, Qt::Key_Down);
    EXPECT_EQ(results->currentRow(), 1);
    EXPECT_FALSE(control("SearchPanel")->isHidden());  // moving chose nothing
    // Esc in the results empties the box, hides the panel and returns focus to the box. No chapter
    // has been chosen.
    QTest::keyClick(results, Qt::Key_Escape);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(control("SearchPanel")->isHidden());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 0/0 页"));

    // Return in the box: the first result.
    type(QStringLiteral("第5题"));
    // With no current result, Return in the box takes the first one: chapter 1, page 2, panel 1.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(control<QListWidget>("List4")->currentRow(), 0);
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 2/3 页"));
    EXPECT_EQ(text("Label9(1)"), QStringLiteral("5"));
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(0));
    EXPECT_FALSE(marked(2));
    // A click on an option of panel 1 clears that panel's mark.
    click(QStringLiteral("Label2(0)"));  // answering it takes the mark away
    EXPECT_FALSE(marked(1));

    // Down, Down, Return in the results: the second result; a page turn
    // takes the mark away.
    type(QStringLiteral("第5题"));
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(results, Qt::Key_Down);
    // The second result is question 5 of chapter 2, again in panel 1 of page 2.
    QTest::keyClick(results, Qt::Key_Return);
    EXPECT_EQ(control<QListWidget>("List4")->currentRow(), 1);
    EXPECT_EQ(text("Label9(1)"), QStringLiteral("5"));
    EXPECT_TRUE(marked(1));
    // The next page clears every panel's mark.
    click(QStringLiteral("Image58(3)"));
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(marked(k));

    // Esc in the box empties it too.
    type(QStringLiteral("第5题"));
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(control("SearchPanel")->isHidden());
    EXPECT_TRUE(services.dialogs.boxes.empty());
}

TEST_F(PracticeWindow, SearchResultsTakeADoubleClickAsOneChoiceAndIgnoreReturn) {
    auto* box = control<QLineEdit>("SearchBox");
    box->setFocus();
    // "第17题" matches only chapter 2's question 17.
    box->insert(QStringLiteral("第17题"));
    ASSERT_TRUE(SearchSettled(form.get()));
    auto* results = control<QListWidget>("SearchResults");
    ASSERT_EQ(results->count(), 1);
    results->setFocus();
    // With focus set straight on the list, Return leaves the result panel open.
    QTest::keyClick(results, Qt::Key_Return);
    EXPECT_FALSE(control("SearchPanel")->isHidden());  // Return chose nothing
    DesktopDoubleClick(results->viewport(), results->visualItemRect(results->item(0)).center());
    EXPECT_EQ(control<QListWidget>("List4")->currentRow(), 1);
    // Question 17 lies on page 6 of 7, which holds questions 16 to 18, so it sits in panel 1.
    EXPECT_EQ(text("Label15(0)"), QStringLiteral("当前 6/7 页"));
    EXPECT_EQ(text("Label9(1)"), QStringLiteral("17"));
    EXPECT_TRUE(services.dialogs.boxes.empty());

    // A second search after the first: the panel comes back with new lines.
    box->setText(QStringLiteral("第2题"));
    ASSERT_TRUE(SearchSettled(form.get()));
    EXPECT_FALSE(control("SearchPanel")->isHidden());
    EXPECT_EQ(results->count(), 2);
}
