// The client's large windows on a 1366 x 768 screen whose windows get frames
// (the offscreen platform, configured by tests/data/screen_1366x768.json).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "exampad/exam/exam_window.h"
#include "exampad/practice/practice_window.h"
#include "exampad/results/results_window.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/temp_bank.h"

using namespace testing_support;

namespace {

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

class ScreenFit : public ::testing::Test {
protected:
    void SetUp() override {
        const qint64 chapter = bank.addChapter(QStringLiteral("第一章"));
        bank.addQuestion(MakeQuestion(chapter, 1, store::kSingleChoice, "1"));
        bank.exec(QStringLiteral("insert into CTMB (zjid, zjname, SJS) values (%1, '第一章', 1)")
                      .arg(chapter));
    }
    TempBank bank;
    TestServices services;
};

TEST_F(ScreenFit, LargeWindowsStayOnTheScreen) {
    exampad::PracticeWindow practice(services.services);
    expectInsideTheWorkArea(&practice);
    // Practice fills the work area's width.
    EXPECT_EQ(practice.frameGeometry().width(), practice.screen()->geometry().width());
    EXPECT_NE(practice.frameGeometry(), practice.geometry());  // the windows have frames

    exampad::ExamContext context;
    context.candidateName = QStringLiteral("李小红");
    context.minutesText = QStringLiteral("60");
    exampad::ExamWindow exam(services.services, context);
    expectInsideTheWorkArea(&exam);

    exampad::ResultsSetup setup;
    exampad::ResultsWindow results(services.services, setup, nullptr);
    results.move(0, 0);
    expectInsideTheWorkArea(&results);
    // With a 40-pixel task bar the results window still fits.
    EXPECT_LE(results.frameGeometry().height(), 768 - 40);
}

}  // namespace
