#pragma once

#include <QWidget>
#include <vector>

class QLineSeries;
class QValueAxis;

namespace exampad {

// A small line chart of the hundred-point scores, oldest to newest.
class ScoreChart : public QWidget {
    Q_OBJECT
public:
    explicit ScoreChart(QWidget* parent = nullptr);

    // Adds scores: the line and the axis are set once.
    void addScores(const std::vector<double>& scores);

private:
    std::vector<double> scores_;
    QLineSeries* series_;
    QValueAxis* xAxis_;
    void fitAxis();
};

}  // namespace exampad
