// The client's large windows on a 1366 x 768 screen whose windows get frames
// (the offscreen platform, configured by tests/data/screen_1366x768.json).
#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "exampad/exam/exam_window.h"
#include "exampad/practice/practice_window.h"
#include "exampad/results/results_window.h"
#include "exampad/results/review_window.h"
#include "store/store.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/temp_bank.h"

using namespace testing_support;

namespace {

// Shows the window and waits until it is exposed so its frame geometry is final, then checks that
// the frame lies inside the screen's available area. The size assert confirms the configured 1366
// x 768 screen is the one in use.
void expectInsideTheWorkArea(QWidget* window) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QRect work = window->screen()->availableGeometry();
    ASSERT_EQ(window->screen()->geometry().size(), QSize(1366, 768));
    const QRect outer = window->frameGeometry();
    EXPECT_TRUE(work.contains(outer))
        << window->objectName().toStdString() << ": " << outer.x() << "," << outer.y() << " "
        << outer.width() << "x" << outer.height();
    EXPECT_GT(outer.height(), 0);
}

// One chapter, one single-choice question and a one-question paper, enough for every window to
// open.
class ScreenFit : public ::testing::Test {
protected:
    void SetUp() override {
        const qint64 chapter = bank.addChapter(QStringLiteral("第一章"));
        bank.addQuestion(MakeQuestion(chapter, 1, store::kSingleChoice, "1"));
        bank.exec(QStringLiteral("insert into CTMB (zjid, zjname, SJS) values (%1, '第一章', 1)")
                      .arg(chapter));
    }
    TempBank bank;
    TestServices services{bank.db()};
};

TEST_F(ScreenFit, LargeWindowsStayOnTheScreen) {
    exampad::PracticeWindow practice(services.services);
    expectInsideTheWorkArea(&practice);
    // Practice fills the work area's width.
    EXPECT_EQ(practice.frameGeometry().width(), practice.screen()->geometry().width());
    // Frame and client geometry differ only when frames are added, so the containment checks also
    // cover the window's frame.
    EXPECT_NE(practice.frameGeometry(), practice.geometry());  // the windows have frames

    exampad::ExamContext context;
    context.candidateName = QStringLiteral("李小红");
    context.minutesText = QStringLiteral("60");
    exampad::ExamWindow exam(services.services, context);
    expectInsideTheWorkArea(&exam);

    exampad::ResultsSetup setup;
    exampad::ResultsWindow results(services.services, setup, nullptr);
    // Placed at the origin before the check, so only its size decides whether it fits.
    results.move(0, 0);
    expectInsideTheWorkArea(&results);
    // With a 40-pixel task bar the results window still fits.
    EXPECT_LE(results.frameGeometry().height(), 768 - 40);

    // The review is designed taller than that: it fits and its cells scroll.
    exampad::ReviewWindow review(services.services);
    ASSERT_TRUE(review.ready());
    expectInsideTheWorkArea(&review);
    EXPECT_LE(review.frameGeometry().height(), 768 - 40);
    auto* scroll = review.findChild<QScrollArea*>(QStringLiteral("ReviewScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    // The cell area is 741 pixels high, more than the 728 left after a 40-pixel task bar. The
    // vertical bar must appear, while the width fits without a horizontal one.
    EXPECT_EQ(scroll->widget()->height(), 741);
    EXPECT_NE(review.findChild<QWidget*>(QStringLiteral("Label1(1)")), nullptr);
}

}  // namespace

namespace {

// The texts a chart draws (axis labels and titles), as shown now.
QStringList chartTexts(QWidget* window) {
    // Collects the text of every visible rich or simple text item in every graphics view under the
    // window. Hidden items are skipped, so labels the chart does not show are not checked.
    QStringList texts;
    for (auto* view : window->findChildren<QGraphicsView*>()) {
        for (QGraphicsItem* item : view->scene()->items()) {
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
                texts << text->toPlainText();
            if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item);
                text && text->isVisible())
                texts << text->text();
        }
    }
    return texts;
}

}  // namespace

// The results window's score chart at 1366 x 768: every axis label and title
// reads in full, and the scores' order is numbered in whole numbers.
TEST_F(ScreenFit, TheScoreChartIsReadable) {
    // Checks empty, single, few and many score histories. KSCJ is cleared first for each case, and
    // a new window lays out the chart for that count.
    for (int scores : {0, 1, 3, 12}) {
        bank.exec(QStringLiteral("delete from KSCJ"));
        for (int n = 0; n < scores; ++n) {
            // The score and percentage columns hold the scrambled text of 50 + n, one row per
            // hand-in.
            bank.exec(QStringLiteral("insert into KSCJ (XM, DF, BFB, JJSJ, SJS) values "
                                     "('甲', '%1', '%1', '24年3月5日 9时7分', '1')")
                          .arg(store::Scramble(QString::number(50 + n))));
        }
        exampad::ResultsSetup setup;
        exampad::ResultsWindow results(services.services, setup, nullptr);
        results.move(0, 0);
        results.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&results));
        QApplication::processEvents();
        const QStringList texts = chartTexts(&results);
        EXPECT_FALSE(texts.isEmpty());
        for (const QString& text : texts) {
            // An ellipsis in either form means a label was cut to fit.
            EXPECT_FALSE(text.contains(QStringLiteral("…")) || text.contains(QStringLiteral("...")))
                << scores << " scores: " << text.toStdString();
        }
        EXPECT_TRUE(texts.contains(QStringLiteral("交卷次序"))) << scores;
        // Whole numbers only, each once.
        QStringList numbers;
        for (const QString& text : texts) {
            bool whole = false;
            text.toInt(&whole);
            // 0, 50 and 100 are left out, so only the other whole-number labels are held to
            // appearing once.
            if (whole && text != QStringLiteral("0") && text != QStringLiteral("50") &&
                text != QStringLiteral("100"))
                numbers << text;
        }
        // removeDuplicates returns how many entries it dropped, so 0 means every remaining number
        // was distinct; labels 1, 1, 2 would give 1.
        EXPECT_EQ(numbers.removeDuplicates(), 0)
            << scores << ": " << numbers.join(u',').toStdString();
    }
}
