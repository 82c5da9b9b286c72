#pragma once

#include <QDialog>
#include <QRect>
#include <vector>

#include "rules/paper_text.h"
#include "services/services.h"

namespace widgets {
class GuardedTextBox;
}

namespace exampad {

// Where the review's cells 1..count stand, in twips: 20 in the first row from
// the left edge, 21 in every further row, rows 615 twips apart from top 3960.
std::vector<QRect> ReviewCellPlaces(int count);

// The review of the handed-in paper: one cell per question, coloured unless
// answered right; a click shows the question with its answers and analysis.
class ReviewWindow : public QDialog {
    Q_OBJECT
public:
    // Builds the cells; `ready()` is false when the paper could not be read
    // (the failure has been shown) or is empty.
    ReviewWindow(services::Services& services, QWidget* parent = nullptr);

    bool ready() const { return ready_; }
    void showQuestion(int position);

private:
    services::Services& services_;
    widgets::GuardedTextBox* text_;  // Text1
    bool ready_ = false;
};

}  // namespace exampad
