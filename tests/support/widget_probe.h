#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>

#include "widgets/search_strip.h"

namespace testing_support {

// The text a named control shows: a one-line box, a text box or a label.
inline QString TextOf(const QWidget* root, const QString& name) {
    if (auto* line = root->findChild<QLineEdit*>(name)) return line->text();
    if (auto* box = root->findChild<QPlainTextEdit*>(name)) return box->toPlainText();
    if (auto* label = root->findChild<QLabel*>(name)) return label->text();
    ADD_FAILURE() << "no text control " << name.toStdString();
    return {};
}

// Waits until the window's search box has handed on what was typed (after
// the typing pause) and the window has searched.
inline bool SearchSettled(const QWidget* window) {
    const auto* strip = window->findChild<widgets::SearchStrip*>();
    return strip && QTest::qWaitFor([strip] { return !strip->settling(); }, 3000);
}

// The lines of a named list box.
inline QStringList LinesOf(const QWidget* root, const QString& name) {
    QStringList texts;
    const auto* list = root->findChild<QAbstractItemView*>(name);
    const QAbstractItemModel* model = list ? list->model() : nullptr;
    for (int i = 0; model && i < model->rowCount(); ++i) {
        texts << model->data(model->index(i, 0)).toString();
    }
    return texts;
}

// A double click as a desktop delivers it to a widget: press, release, the
// double click in place of the second press, release. (QTest::mouseDClick
// sends a press and the double click only, which no real mouse does.)
inline void DesktopDoubleClick(QWidget* widget, QPoint at = QPoint()) {
    if (at.isNull()) at = widget->rect().center();
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
    QMouseEvent second(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &second);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
}

// Presses Return and Enter in every visible, enabled list and text box of a
// window, each focused in turn, as a user pressing Return anywhere would.
inline void PressReturnEverywhere(QWidget* window) {
    QList<QWidget*> targets;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisible() || !child->isEnabled()) continue;
        if (qobject_cast<QListWidget*>(child) || qobject_cast<QLineEdit*>(child) ||
            qobject_cast<QPlainTextEdit*>(child)) {
            targets << child;
        }
    }
    for (QWidget* target : targets) {
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Enter);
    }
}

// Clicks line `row` of a list box with the mouse, as a user chooses a line.
inline void ClickLine(QListWidget* list, int row) {
    ASSERT_NE(list, nullptr);
    ASSERT_LT(row, list->count());
    list->scrollToItem(list->item(row));
    const QPoint centre = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

// The same with the named list box of a window.
inline void ClickLine(const QWidget* root, const QString& name, int row) {
    ClickLine(root->findChild<QListWidget*>(name), row);
}

}  // namespace testing_support
