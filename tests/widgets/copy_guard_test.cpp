/*
 * Checks that ApplyCopyGuard stops keys from changing or copying a GuardedTextBox's text. It also
 * checks that an unguarded read-only box does copy, which shows the check can see a leak, and that
 * a guarded box opens no context menu while double clicks, selection and scrolling still work.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

#include "widgets/copy_guard.h"

using widgets::ApplyCopyGuard;
using widgets::GuardedTextBox;

namespace {

const QString kQuestion =
    QStringLiteral("下列设备中，属于输入设备的有（　）。\r\n\r\nA 键盘    B 鼠标");

struct Keys {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* what;
};
// The letter and Backspace test editing, the Ctrl and Shift combinations test copy, cut, paste and
// undo, and Ctrl+A tests selection.
const Keys kKeys[] = {{Qt::Key_X, Qt::NoModifier, "a letter"},
                      {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
                      {Qt::Key_Insert, Qt::ControlModifier, "Ctrl+Insert"},
                      {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
                      {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
                      {Qt::Key_Delete, Qt::ShiftModifier, "Shift+Delete"},
                      {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
                      {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
                      {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"}};

}  // namespace

TEST(CopyGuard, KeysNeitherChangeNorCopyTheText) {
    widgets::GuardedTextBox box;
    box.setPlainText(kQuestion);
    widgets::ApplyCopyGuard(&box);
    box.show();
    box.setFocus();
    // The comparison uses the text the box shows rather than kQuestion, so only the effect of the
    // keys counts.
    const QString shown = box.toPlainText();
    for (const Keys& keys : kKeys) {
        // The clipboard is reset to a known text before each key, so a copy by any key shows up as
        // a change.
        QGuiApplication::clipboard()->setText(QStringLiteral("剪贴板原有内容"));
        // The whole text is selected before each key, so copy, cut and delete always have
        // something to act on.
        QTextCursor cursor = box.textCursor();
        cursor.select(QTextCursor::Document);
        box.setTextCursor(cursor);
        QTest::keyClick(&box, Qt::Key(keys.key), keys.modifiers);
        EXPECT_EQ(box.toPlainText(), shown) << keys.what;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("剪贴板原有内容"))
            << keys.what;
    }
}

TEST(CopyGuard, AnUnguardedBoxWouldLeak) {
    // The same keys on a plain read-only box do reach the clipboard: the guard,
    // not the read-only state, is what keeps the text in.
    widgets::GuardedTextBox box;
    box.setPlainText(QStringLiteral("题干"));
    box.setReadOnly(true);
    box.show();
    box.setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("原有"));
    // With everything selected, Ctrl+C copies "题干" into the clipboard.
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("题干"));
}

TEST(CopyGuard, NoContextMenuButMouseStillWorks) {
    widgets::GuardedTextBox box;
    QString longText;
    // Two hundred lines make the box scroll, which the scroll bar check at the end needs.
    for (int line = 0; line < 200; ++line)
        longText += QStringLiteral("第%1行 题目内容\n").arg(line);
    box.setPlainText(longText);
    box.resize(300, 120);
    widgets::ApplyCopyGuard(&box);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));

    // The context menu event is sent straight to the viewport, and afterwards no popup may be
    // open.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10),
                           box.viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(box.viewport(), &menu);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    int doubleClicks = 0;
    QObject::connect(&box, &widgets::GuardedTextBox::doubleClicked, [&] { ++doubleClicks; });
    // Here mouseDClick (a press plus a double click) is enough: doubleClicked must fire once and
    // leave a selection.
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 8));
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_TRUE(box.textCursor().hasSelection());

    box.verticalScrollBar()->setValue(50);
    EXPECT_EQ(box.verticalScrollBar()->value(), 50);
}
