#include "exampad/results/score_chart.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QVBoxLayout>
#include <QValueAxis>

namespace exampad {

ScoreChart::ScoreChart(QWidget* parent) : QWidget(parent) {
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("历次成绩（百分制）"));
    chart->legend()->hide();
    series_ = new QLineSeries(chart);
    series_->setPointsVisible(true);
    chart->addSeries(series_);
    xAxis_ = new QValueAxis(chart);
    xAxis_->setLabelFormat(QStringLiteral("%d"));
    xAxis_->setTitleText(QStringLiteral("交卷次序"));
    xAxis_->setRange(1, 2);
    auto* yAxis = new QValueAxis(chart);
    yAxis->setRange(0, 100);
    yAxis->setLabelFormat(QStringLiteral("%d"));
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

void ScoreChart::addScore(double score) {
    scores_.push_back(score);
    series_->append(double(scores_.size()), score);
    fitAxis();
}

void ScoreChart::addScores(const std::vector<double>& scores) {
    scores_.insert(scores_.end(), scores.begin(), scores.end());
    QList<QPointF> points;
    points.reserve(qsizetype(scores_.size()));
    for (size_t i = 0; i < scores_.size(); ++i) points.append(QPointF(double(i + 1), scores_[i]));
    series_->replace(points);
    fitAxis();
}

void ScoreChart::fitAxis() {
    xAxis_->setRange(1, std::max<double>(2, double(scores_.size())));
    xAxis_->setTickCount(std::min<int>(int(scores_.size()), 10) + (scores_.size() < 2 ? 1 : 0));
}

}  // namespace exampad
