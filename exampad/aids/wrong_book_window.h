#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "bank/wrong_book.h"

#include "services/services.h"

class QLineEdit;
class QListWidget;

namespace widgets {
class GuardedTextBox;
class ChoiceList;
}  // namespace widgets

namespace exampad {

class BookColumn;
class EnlargedQuestionWindow;

// The wrong-question book: every question the practice hand-in collected, with
// the learner's answer, the correct answer and the analysis.
class WrongBookWindow : public QWidget {
    Q_OBJECT
public:
    explicit WrongBookWindow(services::Services& services, QWidget* parent = nullptr);

    // Reads the book again, with no entry selected (a later hand-in collected
    // new entries while the window was open).
    void reload();

private:
    void load();
    void selectEntry(int row);
    void deleteSelected();
    void deleteAll();
    void enlarge();
    void openNotebook();
    template <typename Window>
    void openLearningAid();
    void clearShownQuestion();
    store::Result<std::optional<bank::BookEntry>> currentEntry(int row);

    services::Services& services_;
    std::vector<BookColumn*> columns_;   // List1-List5: zjname, tmtype, tmnum, errnum, ZJID
    widgets::ChoiceList* entryList_;     // entry lines
    widgets::GuardedTextBox* question_;  // Text4
    QLineEdit* yourAnswer_;              // Text3, red
    QLineEdit* rightAnswer_;             // Text1, blue
    widgets::GuardedTextBox* analysis_;  // Text2
    EnlargedQuestionWindow* enlarged_ = nullptr;  // created on the first enlargement
    std::vector<bank::BookEntry> entries_;        // the listed entries, line i for List6 line i
};

}  // namespace exampad
