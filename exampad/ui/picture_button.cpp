/*
 * A label that turns a left-button release inside its own rectangle into clicked() and a left
 * double-click into doubleClicked(), then passes each event on to QLabel.
 */
#include "exampad/ui/picture_button.h"

#include <QMouseEvent>

namespace exampad {

PictureButton::PictureButton(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing the button after dragging off the label emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void PictureButton::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

}  // namespace exampad
