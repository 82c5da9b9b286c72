#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <vector>

#include "exampad/exam/exam_context.h"
#include "services/services.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace exampad {

// The drawing window: how many questions from each chapter, the candidate's
// name and the exam length; the draw fills the paper (CTMB) and opens the exam.
class DrawDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 54;
    static constexpr int kMaxMinutes = 9999;

    DrawDialog(services::Services& services, std::vector<rules::DrawChapter> chapters,
               QWidget* mainWindow, QWidget* parent = nullptr);

    // The draw (Command5); opens the exam after the confirmation.
    void draw();

    // What to do once the exam is handed in (the practice window recounts).
    void setOnHandedIn(std::function<void()> handedIn) { handedIn_ = std::move(handedIn); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void updateTotal();
    void emptyPaper();
    void openExam();

    services::Services& services_;
    std::vector<rules::DrawChapter> chapters_;
    QWidget* mainWindow_;
    std::array<QLabel*, kRows> chapterLabels_{};  // Label1(i)
    std::array<QLineEdit*, kRows> counts_{};      // Text1(i)
    std::array<QLabel*, kRows> chapterNames_{};   // Label2(i), never shown
    QLabel* total_;                               // Label3
    QPlainTextEdit* name_;                        // Text2
    QLineEdit* minutes_;                          // Text3
    std::function<void()> handedIn_;
};

}  // namespace exampad
