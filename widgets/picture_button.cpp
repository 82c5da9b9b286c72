/*
 * Makes a label act as a clickable picture by passing on the clicks and double clicks that a
 * ClickFilter detects on it.
 */
#include "widgets/picture_button.h"

#include "widgets/click_filter.h"

namespace widgets {

PictureButton::PictureButton(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
    auto* clicks = new ClickFilter(this);
    connect(clicks, &ClickFilter::clicked, this, &PictureButton::clicked);
    connect(clicks, &ClickFilter::doubleClicked, this, &PictureButton::doubleClicked);
}

}  // namespace widgets
