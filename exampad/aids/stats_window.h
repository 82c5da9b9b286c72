#pragma once

#include <QDialog>

#include "services/services.h"

class QHBoxLayout;
class QLabel;
class QTableWidget;

namespace exampad {

class ScoreChart;

// Where the learner stands: per chapter the questions, answered now, answers
// logged and right, accuracy, wrong-book entries and learnt ones; accuracy
// per chapter as bars, weakest first; the exam scores as a line; the same
// counts over the last 7 and 30 days.
class StatsWindow : public QDialog {
    Q_OBJECT
public:
    StatsWindow(services::Services& services, QWidget* parent = nullptr);

private:
    void load();

    services::Services& services_;
    QTableWidget* table_;      // StatsTable
    QLabel* recent_;           // StatsRecent
    QWidget* bars_ = nullptr;  // StatsAccuracyChart
    ScoreChart* scores_;       // StatsScoreChart
    QHBoxLayout* charts_;
};

// Opens the statistics, or says why they are off (a bank that cannot be
// written lacks the answer log).
void OpenStats(services::Services& services, QWidget* parent);

}  // namespace exampad
