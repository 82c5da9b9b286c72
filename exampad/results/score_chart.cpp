/*
 * Plots the collected hundred-point scores as one line against the order they were handed in. The
 * constructor builds the chart, both value axes and the view once. Each addScores call appends to
 * scores_, rebuilds every point from the whole list and then calls fitAxis. After construction,
 * fitAxis is the only code that changes the x range or its tick step.
 */
#include "exampad/results/score_chart.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

namespace exampad {

namespace {

// The chart stands in a strip about 140 pixels high: small type and no
// margins of its own, so every label and title reads in full.
QFont smallFont(qreal points, bool bold = false) {
    QFont font;
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace

ScoreChart::ScoreChart(QWidget* parent) : QWidget(parent) {
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("历次成绩（百分制）"));
    chart->setTitleFont(smallFont(8, true));
    chart->setMargins(QMargins(4, 0, 8, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    chart->legend()->hide();
    series_ = new QLineSeries(chart);
    series_->setPointsVisible(true);
    chart->addSeries(series_);
    xAxis_ = new QValueAxis(chart);
    xAxis_->setLabelFormat(QStringLiteral("%d"));
    xAxis_->setTitleText(QStringLiteral("交卷次序"));
    // Two is the smallest range, so a chart with no scores or one score still shows positions 1
    // and 2 instead of a zero-width axis.
    xAxis_->setRange(1, 2);
    // Whole numbers, at most about six of them.
    xAxis_->setTickType(QValueAxis::TicksDynamic);
    xAxis_->setTickAnchor(1);
    xAxis_->setTickInterval(1);
    xAxis_->setMinorTickCount(0);
    auto* yAxis = new QValueAxis(chart);
    yAxis->setRange(0, 100);
    yAxis->setTickCount(3);
    yAxis->setLabelFormat(QStringLiteral("%d"));
    for (QValueAxis* axis : {xAxis_, yAxis}) {
        axis->setLabelsFont(smallFont(7));
        axis->setTitleFont(smallFont(7));
    }
    chart->addAxis(xAxis_, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    series_->attachAxis(xAxis_);
    series_->attachAxis(yAxis);
    auto* view = new QChartView(chart, this);
    view->setObjectName(QStringLiteral("ScoreChartView"));
    view->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
}

void ScoreChart::addScores(const std::vector<double>& scores) {
    scores_.insert(scores_.end(), scores.begin(), scores.end());
    QList<QPointF> points;
    points.reserve(qsizetype(scores_.size()));
    // The points are numbered from 1: score i sits at x = i + 1, which matches the tick anchor of
    // 1.
    for (size_t i = 0; i < scores_.size(); ++i) points.append(QPointF(double(i + 1), scores_[i]));
    // replace swaps in the whole point set at once, so the line always reflects every stored
    // score.
    series_->replace(points);
    fitAxis();
}

void ScoreChart::fitAxis() {
    // For example, 13 scores give last = 13 and a step of ceil(12 / 5.0) = 3, so the ticks fall at
    // 1, 4, 7, 10 and 13; four scores give a step of 1.
    const int last = std::max(2, int(scores_.size()));
    xAxis_->setRange(1, last);
    xAxis_->setTickInterval(std::max(1, int(std::ceil((last - 1) / 5.0))));
}

}  // namespace exampad
