#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace widgets {

// The client's pictures, drawn rather than shipped.

// The "chosen" mark copied into an option picture.
QPixmap ChosenMark(int size);

enum class PageArrow { First, Last, Previous, Next };
QPixmap PageArrowIcon(PageArrow arrow, int size);

// A rounded tile with a short caption (tool bar and analysis pictures).
QPixmap CaptionTile(const QString& caption, const QColor& color, QSize size);

}  // namespace widgets
