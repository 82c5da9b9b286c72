#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace widgets {

// Screen twips (1/1440 inch) per pixel, horizontally and vertically.
int TwipsPerPixelX();
int TwipsPerPixelY();

// Twips (1/1440 inch, the unit the windows are designed in) to pixels of the
// screen and back: the one conversion every window uses.
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);
QRect TwipsRect(double left, double top, double width, double height);
inline QRect TwipsRect(const QRect& twips) {
    return TwipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

// Where the inside of a large window goes so that its outer frame spans the
// screen's width and the work area's height, starting at the screen's left
// edge and the work area's top: the frame's own sizes are taken off.
QRect FullScreenClientRect(const QRect& screen, const QRect& workArea, const QMargins& frame);

// Places one of the client's large windows that way on its screen. Before the
// window is shown its frame is unknown and counted as none; call it again once
// the window is on the screen (`KeepFullScreen` does).
void PlaceFullScreen(QWidget* window);

// Places `window` full screen now, and again when it is shown and first
// activated, once the window manager has given it a frame.
void KeepFullScreen(QWidget* window);

// A window of a fixed design size, centred on its screen's work area, made
// smaller where the work area cannot hold it with its frame: its content then
// scrolls (the window puts it in a scroll area). Screens whose task bar the
// platform does not report are allowed one of `kTaskBarAllowance` pixels.
inline constexpr int kTaskBarAllowance = 40;
QRect FittedWindowRect(const QSize& design, const QRect& screen, const QRect& workArea,
                       const QMargins& frame, int scrollBarWidth);

// Sizes and centres `window` (whose content, of size `design`, scrolls) that
// way now, and again once it is shown and framed.
void KeepWithinWorkArea(QWidget* window, const QSize& design);

// Moves `window` to the middle of its screen (nothing without a screen).
void CentreOnScreen(QWidget* window);

}  // namespace widgets
