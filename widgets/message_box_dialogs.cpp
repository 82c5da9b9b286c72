/*
 * Implements the dialog service with QMessageBox. Each call builds a modal box on the stack, runs
 * it with exec and maps the pressed button back to the service's Answer. An empty title falls back
 * to the application title given at construction.
 */
#include "widgets/message_box_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>

namespace widgets {

using services::Answer;
using services::Buttons;
using services::Icon;
namespace {

QMessageBox::Icon toQt(Icon icon) {
    switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::None:
            break;
    }
    // Icon::None, and any value the switch does not list, gets no icon.
    return QMessageBox::NoIcon;
}

}  // namespace

Answer MessageBoxDialogs::show(QWidget* parent, const QString& text, const QString& title,
                               Icon icon, Buttons buttons) {
    // Buttons other than OkCancel and RetryCancel show Ok alone, with Ok as the default.
    QMessageBox::StandardButtons shown = QMessageBox::Ok;
    QMessageBox::StandardButton first = QMessageBox::Ok;
    if (buttons == Buttons::OkCancel) shown = QMessageBox::Ok | QMessageBox::Cancel;
    if (buttons == Buttons::RetryCancel) {
        shown = QMessageBox::Retry | QMessageBox::Cancel;
        first = QMessageBox::Retry;
    }
    QMessageBox box(toQt(icon), title.isEmpty() ? title_ : title, text, shown, parent);
    box.setDefaultButton(first);
    switch (box.exec()) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Retry:
            return Answer::Retry;
        // Cancel and any other result read as Cancel.
        default:
            return Answer::Cancel;
    }
}

Answer MessageBoxDialogs::askWithTick(QWidget* parent, const QString& text, const QString& title,
                                      const QString& tickText, const QString& tickName,
                                      bool& ticked) {
    QMessageBox box(QMessageBox::Question, title.isEmpty() ? title_ : title, text,
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Ok);
    // Parented to the box, so it still exists after exec returns and can be read.
    auto* tick = new QCheckBox(tickText, &box);
    tick->setObjectName(tickName);
    tick->setChecked(ticked);
    box.setCheckBox(tick);
    const bool ok = box.exec() == QMessageBox::Ok;
    // The tick's state is written back whether the user chose Ok or Cancel.
    ticked = tick->isChecked();
    return ok ? Answer::Ok : Answer::Cancel;
}

void MessageBoxDialogs::beep() { QApplication::beep(); }

}  // namespace widgets
