/*
 * Backs Dialogs with a real modal QMessageBox and the application beep. Each call builds one box,
 * maps Icon and Buttons onto Qt's values, and reads the answer from the button that closed it.
 */
#include "services/dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace services {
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
        // Icon::None falls through to the NoIcon return below the switch.
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

Answer MessageBoxDialogs::show(QWidget* parent, const QString& text, const QString& title,
                               Icon icon, Buttons buttons) {
    // Only OkCancel adds a Cancel button; every other Buttons value shows OK alone.
    QMessageBox box(
        toQt(icon), title.isEmpty() ? title_ : title, text,
        buttons == Buttons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
        parent);
    box.setDefaultButton(QMessageBox::Ok);
    // Any way of closing the box other than OK, such as Escape on an OK/Cancel box, counts as
    // Cancel.
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

void MessageBoxDialogs::beep() { QApplication::beep(); }

}  // namespace services
