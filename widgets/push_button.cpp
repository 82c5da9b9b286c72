/*
 * Keeps command buttons from becoming default buttons and from clicking twice on a double click.
 */
#include "widgets/push_button.h"

#include <QMouseEvent>

namespace widgets {

PushButton::PushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(false);
    setDefault(false);
}

// Accepted and not passed on, so the second press never clicks.
void PushButton::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

}  // namespace widgets
