#pragma once

class QWidget;

namespace exampad {

// Screen twips (1/1440 inch) per pixel, horizontally and vertically.
int TwipsPerPixelX();
int TwipsPerPixelY();

// Height in twips of the screen strip below the desktop work area (normally the
// task bar), in the 16-bit range. Converted with the horizontal twips per pixel.
int WorkAreaBottomGap();

// The client's large windows: left 0, top 0, width = screen width + 9 pixels,
// height = screen height - WorkAreaBottomGap().
void PlaceFullScreen(QWidget* window);

}  // namespace exampad
