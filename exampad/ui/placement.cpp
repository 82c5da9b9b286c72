/*
 * Converts pixels to twips from the primary screen's logical DPI and sizes large windows with that
 * ratio. With no primary screen, the twip functions return 15, the gap is 0 and placement does
 * nothing.
 */
#include "exampad/ui/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace exampad {
namespace {

int twipsPerPixel(qreal dotsPerInch) {
    // At 96 dpi this gives round(1440 / 96) = 15 twips per pixel and at 144 dpi it gives 10; a DPI
    // of zero or less falls back to 15.
    return dotsPerInch > 0 ? std::max(1, int(std::lround(1440.0 / dotsPerInch))) : 15;
}

}  // namespace

int TwipsPerPixelX() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? twipsPerPixel(screen->logicalDotsPerInchX()) : 15;
}

int TwipsPerPixelY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? twipsPerPixel(screen->logicalDotsPerInchY()) : 15;
}

int WorkAreaBottomGap() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 0;
    const QRect whole = screen->geometry();
    const QRect work = screen->availableGeometry();
    const int gapPixels = (whole.y() + whole.height()) - (work.y() + work.height());
    return std::clamp(gapPixels * TwipsPerPixelX(), -32768, 32767);
}

void PlaceFullScreen(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QSize size = screen->geometry().size();
    // At 15 twips per pixel, a 1080-pixel screen with a 40-pixel strip gives (16200 - 600) / 15 =
    // 1040 pixels.
    const int heightTwips = size.height() * TwipsPerPixelY() - WorkAreaBottomGap();
    window->move(0, 0);
    window->resize(size.width() + 9, heightTwips / TwipsPerPixelY());
}

}  // namespace exampad
