#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace widgets {

// The client's pictures, drawn rather than shipped.

// The "chosen" mark copied into an option picture.
QPixmap ChosenMark(int size);

// A page arrow pointing left or right, with a bar at its tip when it goes to
// the first or last page.
QPixmap PageArrowIcon(bool pointsLeft, bool toTheEnd, int size);

// A rounded tile with a short caption (tool bar and analysis pictures).
QPixmap CaptionTile(const QString& caption, const QColor& color, QSize size);

}  // namespace widgets
