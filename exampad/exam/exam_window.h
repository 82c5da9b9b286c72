#pragma once

#include <array>
#include <memory>
#include <vector>

#include "exampad/exam/exam_context.h"
#include "rules/question_display.h"
#include "services/services.h"
#include "widgets/closed_by_program.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace store {
class Recordset;
}

#include <optional>

#include "bank/questions.h"
#include "rules/exam_paper.h"

namespace widgets {
class GuardedTextBox;
class ChoiceList;
class PictureButton;
}  // namespace widgets

namespace exampad {

class BankWaiter;

// The timed exam: the drawn paper listed, one question shown at a time, a
// one-second countdown, answers stored as they are chosen, and the hand-in.
class ExamWindow : public widgets::ClosedByProgramDialog {
    Q_OBJECT
public:
    ExamWindow(services::Services& services, const ExamContext& context, QWidget* parent = nullptr);

    // One second of the countdown (Timer1).
    void tick();
    // The hand-in (Command2, or the time-out).
    void handIn();

    int secondsLeft() const { return secondsLeft_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void load();
    void layOut();
    bool clearAndCheckPaper();
    void showEntry(int position);
    // Selects entry `position` in the list and shows it, as a click would.
    void selectEntry(int position);
    void turn(int step);
    void chooseOption(int option);
    // The question of an entry as the bank holds it now; a failure is shown.
    store::Result<std::optional<bank::StoredQuestion>> currentQuestion(int position);
    void setMarks(const rules::OptionMarks& marks);

    services::Services& services_;
    ExamContext context_;
    rules::ExamPaper paper_;      // the drawn paper and the entry shown
    QString shownType_;           // its question's type
    rules::OptionMarks marks_{};  // the options chosen for it
    int secondsLeft_ = 0;

    QListWidget* chapterNameColumn_;                     // chapter names
    QListWidget* numberColumn_;                          // question numbers
    QListWidget* chapterIdColumn_;                       // chapter identifiers
    widgets::ChoiceList* questionList_;                  // the question list
    widgets::GuardedTextBox* stem_;                      // Text12
    std::array<widgets::GuardedTextBox*, 5> options_{};  // Text13(0..4)
    std::array<QLineEdit*, 5> optionMarks_{};            // Text2..Text6, never shown
    QLabel* typeCaption_;                                // Label6(0)
    QLabel* type_;                                       // Label2
    QLabel* multipleHint_;                               // Label7
    widgets::GuardedTextBox* answer_;                    // Text7
    QPushButton* handInButton_;                          // Command2
    QLineEdit* clock_;                                   // Text1
    widgets::PictureButton* previous_;                   // Image2
    widgets::PictureButton* next_;                       // Image1
    QTimer* timer_;                                      // Timer1
    QLineEdit* paperTotalBox_;                           // Text8
    QLineEdit* paperTotalCopy_;                          // Text11
    QLabel* questionCount_;                              // Label4
    QLabel* busyNotice_;                                 // BusyNotice
    BankWaiter* waiter_;  // keeps the answers while another program holds the bank
};

}  // namespace exampad
