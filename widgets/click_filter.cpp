#include "widgets/click_filter.h"

#include <QMouseEvent>
#include <QWidget>

namespace widgets {

ClickFilter::ClickFilter(QWidget* area) : QObject(area), area_(area) {
    area->installEventFilter(this);
}

bool ClickFilter::eventFilter(QObject* watched, QEvent* event) {
    // A disabled control takes no click, as on the desktop (Qt hands the
    // events to filters whatever the widget's state).
    if (watched != area_ || !area_->isEnabled()) return false;
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            releaseEndsDoubleClick_ = true;
            emit doubleClicked();
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() == Qt::LeftButton) {
            if (releaseEndsDoubleClick_) {
                releaseEndsDoubleClick_ = false;
            } else if (area_->rect().contains(release->position().toPoint())) {
                emit clicked();
            }
        }
    }
    return false;
}

}  // namespace widgets
