#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>

namespace testing_support {

// The text a named control shows: a one-line box, a text box or a label.
inline QString TextOf(const QWidget* root, const QString& name) {
    if (auto* line = root->findChild<QLineEdit*>(name)) return line->text();
    if (auto* box = root->findChild<QPlainTextEdit*>(name)) return box->toPlainText();
    if (auto* label = root->findChild<QLabel*>(name)) return label->text();
    ADD_FAILURE() << "no text control " << name.toStdString();
    return {};
}

// The lines of a named list box.
inline QStringList LinesOf(const QWidget* root, const QString& name) {
    QStringList texts;
    const auto* list = root->findChild<QListWidget*>(name);
    for (int i = 0; list && i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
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
