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

    void addScore(double score);
    // Adds many scores at once: the line and the axis are set once.
    void addScores(const std::vector<double>& scores);
    const std::vector<double>& scores() const { return scores_; }

private:
    std::vector<double> scores_;
    QLineSeries* series_;
    QValueAxis* xAxis_;
    void fitAxis();
};

}  // namespace exampad
