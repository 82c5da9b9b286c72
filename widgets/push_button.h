#pragma once

#include <QPushButton>

namespace widgets {

// A command button as the windows' buttons behave: never a default button, so
// Return in a list or a text box does not press it, and a double click is one
// click (Qt would otherwise turn the second press of a double click into a
// second click).
class PushButton : public QPushButton {
    Q_OBJECT
public:
    explicit PushButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace widgets
