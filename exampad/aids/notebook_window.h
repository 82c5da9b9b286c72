#pragma once

#include <QDialog>

#include "services/services.h"

class QListWidget;
class QPushButton;

#include <vector>

#include "bank/notebook.h"

namespace widgets {
class GuardedTextBox;
class ChoiceList;
}  // namespace widgets

namespace exampad {

class BankWaiter;

// The notebook: free-text notes kept in mybook, each stamped with the time it
// was added and a random tag that tells apart notes of the same second.
class NotebookWindow : public QDialog {
    Q_OBJECT
public:
    explicit NotebookWindow(services::Services& services, QWidget* parent = nullptr);

    // Notes kept for a busy bank are stored before the window goes.
    void done(int result) override;

private:
    void load();
    void selectNote(int row);
    void addNote();
    void deleteSelected();
    void deleteAll();
    void appendLine(const bank::Note& note);

    services::Services& services_;
    QListWidget* stampColumn_;       // RQ
    QListWidget* textColumn_;        // text
    widgets::ChoiceList* noteList_;  // visible lines
    QListWidget* tagColumn_;         // SJS
    widgets::GuardedTextBox* text_;  // Text1 (editable)
    std::vector<bank::Note> notes_;  // the listed notes, line i for List3 line i
    BankWaiter* waiter_;             // keeps a note while another program holds the bank
};

}  // namespace exampad
