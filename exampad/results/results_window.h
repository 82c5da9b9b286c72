#pragma once

#include <array>

#include "rules/exam_rules.h"
#include "services/services.h"
#include "widgets/closed_by_program.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace exampad {

class ScoreChart;

// What the results window copies from the drawing and exam windows.
struct ResultsSetup {
    QString candidateName;
    QString minutesText;
    QString paperTotal;
    QString questionCount;
};

// The results of a mock exam and the history of all score records, with the
// export, the review, the notebook and the way out of the client.
class ResultsWindow : public widgets::ClosedByProgramDialog {
    Q_OBJECT
public:
    ResultsWindow(services::Services& services, const ResultsSetup& setup, QWidget* mainWindow,
                  QWidget* parent = nullptr);

    // The points obtained and the hundred-point score, with the verdict.
    void showResult(const QString& obtained, const QString& score);

private:
    void buildControls();
    void loadHistory();
    void exitClient();
    void exportPaper();
    void openReview();

    services::Services& services_;
    QWidget* mainWindow_;
    rules::ScoreRecord current_;             // this exam's record as the boxes show it
    QLineEdit* nameBox_ = nullptr;           // Text1(0)
    QLineEdit* lengthBox_ = nullptr;         // Text1(2)
    QLineEdit* totalBox_ = nullptr;          // Text1(3)
    QLineEdit* questionsBox_ = nullptr;      // Text1(4)
    QLineEdit* obtainedBox_ = nullptr;       // Text1(5)
    QLineEdit* scoreBox_ = nullptr;          // Text1(6)
    QLabel* scoreLine_;                      // Label2
    QPushButton* verdict_;                   // Command2
    std::array<QListWidget*, 9> history_{};  // List1..List9 (index 0 = List1)
    ScoreChart* chart_;
};

}  // namespace exampad
