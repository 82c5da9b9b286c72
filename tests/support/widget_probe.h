#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>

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

}  // namespace testing_support
