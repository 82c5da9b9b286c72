#pragma once

#include <QDialog>
#include <array>

namespace widgets {
class GuardedTextBox;
}

namespace exampad {

// The enlarged question: stem and options A..E in large type, display-only. A
// double click on any box closes it.
class EnlargedQuestionWindow : public QDialog {
    Q_OBJECT
public:
    explicit EnlargedQuestionWindow(QWidget* parent = nullptr);

    // Stem and options as plain text; options C..E that are empty leave their
    // boxes empty, A and B always carry their letter.
    void showQuestion(const QString& stem, const std::array<QString, 5>& options);

private:
    std::array<widgets::GuardedTextBox*, 6> boxes_{};  // Text1 stem, Text2..Text6 options A..E
};

}  // namespace exampad
