#pragma once

#include <QDialog>

namespace widgets {
class GuardedTextBox;
}

namespace exampad {

// The analysis of one question, display-only, in 14-point type.
class AnalysisWindow : public QDialog {
    Q_OBJECT
public:
    explicit AnalysisWindow(QWidget* parent = nullptr);

    void showAnalysis(const QString& analysis);

private:
    widgets::GuardedTextBox* text_;  // Text1
};

}  // namespace exampad
