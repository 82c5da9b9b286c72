#pragma once

#include <array>
#include <memory>
#include <vector>

#include "exampad/exam/exam_context.h"
#include "exampad/practice/question_display.h"
#include "exampad/ui/closed_by_program.h"
#include "services/services.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace store {
class Recordset;
}

namespace widgets {
class ChoiceList;
class PictureButton;
}

namespace exampad {

class GuardedTextBox;

// The timed exam: the drawn paper listed, one question shown at a time, a
// one-second countdown, answers stored as they are chosen, and the hand-in.
class Form18 : public ClosedByProgramDialog {
    Q_OBJECT
public:
    Form18(services::Services& services, const ExamContext& context, QWidget* parent = nullptr);

    // One second of the countdown (Timer1).
    void tick();
    // The hand-in (Command2, or the time-out).
    void handIn();

    int secondsLeft() const { return secondsLeft_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Entry {
        QString chapterId;
        QString chapterName;
        QString number;
        QString points;
        QString type;
    };

    void buildControls();
    void load();
    void layOut();
    bool clearAndCheckPaper();
    void showEntry(int position);
    // Selects entry `position` in the list and shows it, as a click would.
    void selectEntry(int position);
    void turn(int step);
    void chooseOption(int option);
    std::unique_ptr<store::Recordset> currentQuestion(int position);
    OptionMarks marks() const;
    void setMarks(const OptionMarks& marks);

    services::Services& services_;
    ExamContext context_;
    std::vector<Entry> entries_;
    int secondsLeft_ = 0;

    QListWidget* list1_;                        // chapter names
    QListWidget* list3_;                        // question numbers
    QListWidget* list4_;                        // chapter identifiers
    widgets::ChoiceList* list8_;                      // the question list
    GuardedTextBox* stem_;                      // Text12
    std::array<GuardedTextBox*, 5> options_{};  // Text13(0..4)
    std::array<QLineEdit*, 5> optionMarks_{};   // Text2..Text6, never shown
    QLabel* typeCaption_;                       // Label6(0)
    QLabel* type_;                              // Label2
    QLabel* multipleHint_;                      // Label7
    GuardedTextBox* answer_;                    // Text7
    QPushButton* handInButton_;                 // Command2
    QLineEdit* clock_;                          // Text1
    widgets::PictureButton* previous_;                   // Image2
    widgets::PictureButton* next_;                       // Image1
    QTimer* timer_;                             // Timer1
    QLineEdit* paperTotal_;                     // Text8
    QLineEdit* paperTotalCopy_;                 // Text11
    QLabel* questionCount_;                     // Label4
};

}  // namespace exampad
