#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <vector>

#include "bank/questions.h"
#include "bank/wrong_book.h"
#include "rules/question_display.h"
#include "rules/redo_queue.h"
#include "services/services.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace widgets {
class GuardedTextBox;
}

namespace exampad {

// Redoing the book's questions one at a time until each is learnt: options
// clicked or pressed (A to E), multiple choice submitted with "提交" or
// Return; the verdict, the correct options and the analysis show at once.
// Questions without options (short answer, essay) are gone through by hand:
// "看答案" shows the analysis, "已掌握" moves the entry to the archive.
class RedoWindow : public QDialog {
    Q_OBJECT
public:
    RedoWindow(services::Services& services, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadQueue();
    void showCurrent();
    void choose(int option);
    void submit();
    void next();
    void showProgress();
    // A question without options: its analysis, then the learner may call it learnt.
    void reveal();
    void markLearnt();
    // The current entry's question, when it is answered by options.
    bool byOptions() const;
    void paintOptions(const std::optional<rules::OptionMarks>& correct);

    services::Services& services_;
    QComboBox* chapterFilter_;                   // RedoChapter
    QLabel* progress_;                           // RedoProgress
    QLabel* leftOut_;                            // RedoLeftOut
    QLabel* info_;                               // RedoInfo
    widgets::GuardedTextBox* question_;          // RedoQuestion
    std::array<QPushButton*, 5> options_{};      // RedoOption(0..4)
    QPushButton* submit_;                        // RedoSubmit
    QPushButton* next_;                          // RedoNext
    QPushButton* reveal_;                        // RedoReveal
    QPushButton* mastered_;                      // RedoMastered
    QLabel* verdict_;                            // RedoVerdict
    widgets::GuardedTextBox* analysis_;          // RedoAnalysis
    std::vector<qint64> chapterIds_;             // of RedoChapter's entries after the first
    rules::RedoQueue queue_;                     // entries still to learn, filtered
    std::optional<bank::StoredQuestion> shown_;  // the current entry's question
    rules::OptionMarks chosen_{};
    bool answered_ = false;
    int learnt_ = 0;  // in the archive, of the chosen chapters
};

}  // namespace exampad
