/*
 * Converts between twips and pixels and sets window geometry, either full screen or fitted to the
 * work area. Pure functions compute the client rectangle from the screen, the work area and the
 * frame margins, and the placing functions feed them the window's current screen and frame. A
 * frame exists only once the window manager has framed the window. So keeper objects, parented to
 * their window and filtering its events, place it again on Show and on the first activation after
 * each show.
 */
#include "widgets/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace widgets {
namespace {

int twipsPerPixel(qreal dotsPerInch) {
    // Rounds 1440 / dpi, at least 1: 96 dpi gives 15 and 120 dpi gives 12; a non-positive dpi
    // falls back to 15.
    return dotsPerInch > 0 ? std::max(1, int(std::lround(1440.0 / dotsPerInch))) : 15;
}

QMargins frameOf(const QWidget* window) {
    // The outer rectangle includes the decoration, so the differences are the frame on each side;
    // all are zero before the window is framed.
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

// Re-places its window when it is shown and when it is first activated after
// that, by which time a window manager has framed it.
class FullScreenKeeper : public QObject {
public:
    explicit FullScreenKeeper(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        if (event->type() == QEvent::Show) {
            PlaceFullScreen(window_);
            // Clearing the flag lets the next activation place the window once more.
            placedSinceActivation_ = false;
        } else if (event->type() == QEvent::WindowActivate && !placedSinceActivation_) {
            PlaceFullScreen(window_);
            placedSinceActivation_ = true;
        }
        return false;
    }

private:
    QWidget* window_;
    bool placedSinceActivation_ = false;
};

// Fits its window to the work area when it is shown and when it is first
// activated after that (the frame is known by then).
class WorkAreaKeeper : public QObject {
public:
    WorkAreaKeeper(QWidget* window, QSize design)
        : QObject(window), window_(window), design_(design) {
        window->installEventFilter(this);
    }
    void fit() {
        const QScreen* screen =
            window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        const int scrollBar = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const QRect target = FittedWindowRect(
            design_, screen->geometry(), screen->availableGeometry(), frameOf(window_), scrollBar);
        // Skipped when the window is already in place, so repeated calls do nothing.
        if (window_->geometry() != target) window_->setGeometry(target);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        if (event->type() == QEvent::Show) {
            fit();
            fittedSinceActivation_ = false;
        } else if (event->type() == QEvent::WindowActivate && !fittedSinceActivation_) {
            fit();
            fittedSinceActivation_ = true;
        }
        return false;
    }

private:
    QWidget* window_;
    QSize design_;
    bool fittedSinceActivation_ = false;
};

}  // namespace

QRect FittedWindowRect(const QSize& design, const QRect& screen, const QRect& workArea,
                       const QMargins& frame, int scrollBarWidth) {
    const int frameHeight = frame.top() + frame.bottom();
    const int frameWidth = frame.left() + frame.right();
    // For example, with a 1080 screen, a 1080 work area and a 30+8 frame: min(1080, 1040) - 38 =
    // 1002.
    const int roomHeight =
        std::min(workArea.height(), screen.height() - kTaskBarAllowance) - frameHeight;
    // The design height unless the room is smaller, never below 1; a design of 1200 gives 1002.
    const int height = std::max(1, std::min(design.height(), roomHeight));
    // A scrolling content gets the width of its scroll bar besides.
    const int width = std::min(design.width() + (height < design.height() ? scrollBarWidth : 0),
                               workArea.width() - frameWidth);
    // Centres the outer frame, not the client: with a work area of 1920, a width of 1216 and 8+8
    // frames, (1920-1216-16)/2 + 8 = 352.
    const int left = workArea.left() + (workArea.width() - width - frameWidth) / 2 + frame.left();
    // Centred in the room and never above the work area's top.
    const int top = workArea.top() + std::max(0, (roomHeight - height) / 2) + frame.top();
    return QRect(left, top, width, height);
}

void KeepWithinWorkArea(QWidget* window, const QSize& design) {
    auto* keeper = new WorkAreaKeeper(window, design);
    // The keeper is owned by the window; this first fit uses the current frame, which is possibly
    // none.
    keeper->fit();
}

int TwipsPerPixelX() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? twipsPerPixel(screen->logicalDotsPerInchX()) : 15;
}

int TwipsPerPixelY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? twipsPerPixel(screen->logicalDotsPerInchY()) : 15;
}

// Truncates twips to an integer, then divides as integers: 1000 twips at 15 per pixel give 66
// pixels.
int TwipsToPixelsX(double twips) { return int(twips) / TwipsPerPixelX(); }
int TwipsToPixelsY(double twips) { return int(twips) / TwipsPerPixelY(); }
int PixelsToTwipsX(int pixels) { return pixels * TwipsPerPixelX(); }
int PixelsToTwipsY(int pixels) { return pixels * TwipsPerPixelY(); }

QRect TwipsRect(double left, double top, double width, double height) {
    return QRect(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width),
                 TwipsToPixelsY(height));
}

QRect FullScreenClientRect(const QRect& screen, const QRect& workArea, const QMargins& frame) {
    // Each side is at least 1 pixel, even when the frame exceeds the screen.
    const int width = std::max(1, screen.width() - frame.left() - frame.right());
    const int height = std::max(1, workArea.height() - frame.top() - frame.bottom());
    return QRect(screen.left() + frame.left(), workArea.top() + frame.top(), width, height);
}

void PlaceFullScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect target =
        FullScreenClientRect(screen->geometry(), screen->availableGeometry(), frameOf(window));
    if (window->geometry() != target) window->setGeometry(target);
}

void KeepFullScreen(QWidget* window) {
    PlaceFullScreen(window);
    new FullScreenKeeper(window);
}

void CentreOnScreen(QWidget* window) {
    // Centres on the whole screen, not the work area, using the client size; the window is moved,
    // not resized.
    if (!window->screen()) return;
    const QRect screen = window->screen()->geometry();
    window->move(screen.x() + (screen.width() - window->width()) / 2,
                 screen.y() + (screen.height() - window->height()) / 2);
}

}  // namespace widgets
