// Runs under a real X server (xvfb-run): the primary selection, which a mouse
// selection fills on X11, exists only there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "widgets/copy_guard.h"

using widgets::ApplyCopyGuard;
using widgets::GuardedTextBox;

namespace {

// Selects the first line of the box by dragging the mouse across it and returns
// what the primary selection then holds.
QString selectWithMouse(widgets::GuardedTextBox& box) {
    QGuiApplication::clipboard()->setText(QStringLiteral("原有内容"), QClipboard::Selection);
    QWidget* area = box.viewport();
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, QPoint(4, 8));
    QTest::mouseMove(area, QPoint(200, 8));
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(200, 8));
    QApplication::processEvents();
    EXPECT_TRUE(box.textCursor().hasSelection());
    return QGuiApplication::clipboard()->text(QClipboard::Selection);
}

}  // namespace

TEST(CopyGuardSelection, MouseSelectionStaysOutOfThePrimarySelection) {
    if (!QGuiApplication::clipboard()->supportsSelection()) {
        GTEST_SKIP() << "this platform has no primary selection";
    }
    const QString question = QStringLiteral("计算机中数据存储的基本单位是字节");
    widgets::GuardedTextBox plain;
    plain.setPlainText(question);
    plain.setReadOnly(true);
    plain.resize(400, 100);
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    // Without the guard the text leaks: the check below can see a leak.
    const QString leaked = selectWithMouse(plain);
    EXPECT_FALSE(leaked.isEmpty());
    EXPECT_TRUE(question.startsWith(leaked));
    plain.hide();

    widgets::GuardedTextBox guarded;
    guarded.setPlainText(question);
    guarded.resize(400, 100);
    widgets::ApplyCopyGuard(&guarded);
    guarded.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&guarded));
    // The second drag starts inside the first selection: it selects again
    // rather than dragging the text out.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QString selection = selectWithMouse(guarded);
        EXPECT_FALSE(selection.contains(QStringLiteral("计算机"))) << selection.toStdString();
    }
}
