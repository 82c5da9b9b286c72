#pragma once

#include <QLabel>

namespace widgets {

// A picture (or short caption) that acts on a click, like the picture controls
// of both programs' windows: one click per click, and a double click is a click
// followed by `doubleClicked`.
class PictureButton : public QLabel {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);

signals:
    void clicked();
    void doubleClicked();
};

}  // namespace widgets
