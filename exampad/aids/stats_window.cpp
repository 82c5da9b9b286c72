/*
 * Builds the learner's statistics dialog from the bank. The constructor lays out a recent-activity
 * label, an eight-column chapter table and a row of charts that holds the score line, then calls
 * load. load reads the chapter standings once and feeds the label, the table and a bar chart of
 * the weakest chapters, which it inserts left of the score chart. It then reads the score records
 * into that chart. A failed read shows an error and stops, so the parts after it stay empty.
 */
#include "exampad/aids/stats_window.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include "bank/learning.h"
#include "bank/score_records.h"
#include "exampad/results/score_chart.h"
#include "rules/standing_rules.h"
#include "store/values.h"
#include "views/learning_aids_notice.h"

namespace exampad {
namespace {

// The weakest chapters shown as bars; the table lists them all.
constexpr int kBarsShown = 12;

// Bars follow the order of weakest, which load passes weakest first, and stop after kBarsShown:
// with 20 chapters only the first 12 get a bar.
QWidget* accuracyBars(const std::vector<const bank::ChapterStanding*>& weakest, QWidget* parent) {
    auto* set = new QBarSet(QStringLiteral("正确率（%）"));
    QStringList names;
    // Each accuracy is multiplied by 100 for the percent axis, so an accuracy of 0.42 gives a bar
    // of 42.
    for (size_t i = 0; i < weakest.size() && i < size_t(kBarsShown); ++i) {
        *set << 100.0 * *weakest[i]->accuracy();
        names << weakest[i]->name;
    }
    auto* series = new QBarSeries;
    series->append(set);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(QStringLiteral("各章正确率（从最弱的章节起）"));
    chart->legend()->hide();
    auto* categories = new QBarCategoryAxis;
    categories->append(names);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* percent = new QValueAxis;
    percent->setRange(0, 100);
    chart->addAxis(percent, Qt::AlignLeft);
    series->attachAxis(percent);
    // The view is parented to the dialog and shows the chart, which holds the series and both
    // axes.
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

}  // namespace

StatsWindow::StatsWindow(services::Services& services, QWidget* parent)
    : QDialog(parent), services_(services) {
    setObjectName(QStringLiteral("StatsWindow"));
    setWindowTitle(QStringLiteral("学习统计"));
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("StatsTable"));
    // These eight headers must stay in step with the eight cells that load writes for each row.
    table_->setColumnCount(8);
    table_->setHorizontalHeaderLabels({QStringLiteral("章节"), QStringLiteral("题数"),
                                       QStringLiteral("已答"), QStringLiteral("作答次数"),
                                       QStringLiteral("答对"), QStringLiteral("正确率"),
                                       QStringLiteral("错题本"), QStringLiteral("已掌握")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    recent_ = new QLabel(this);
    recent_->setObjectName(QStringLiteral("StatsRecent"));
    recent_->setWordWrap(true);
    scores_ = new ScoreChart(this);
    scores_->setObjectName(QStringLiteral("StatsScoreChart"));
    scores_->setMinimumHeight(180);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(recent_);
    layout->addWidget(table_, 2);
    charts_ = new QHBoxLayout;
    layout->addLayout(charts_, 2);
    charts_->addWidget(scores_, 1);
    // load runs last, once the label, table, score chart and charts_ row it fills all exist.
    resize(980, 680);
    load();
}

void StatsWindow::load() {
    auto standings = bank::Standings(services_.db, services_.clock.now());
    if (!standings) {
        services_.dialogs.error(this, standings.error().text);
        return;
    }
    recent_->setText(rules::RecentText(*standings));
    // The row count is set before the items so that each setItem below lands on an existing row.
    table_->setRowCount(int(standings->size()));
    int row = 0;
    for (const bank::ChapterStanding& s : *standings) {
        const QString cells[] = {s.name,
                                 QString::number(s.questions),
                                 QString::number(s.answeredNow),
                                 QString::number(s.logged),
                                 QString::number(s.right),
                                 rules::AccuracyText(s.right, s.logged),
                                 QString::number(s.inBook),
                                 QString::number(s.learnt)};
        for (int column = 0; column < 8; ++column) {
            table_->setItem(row, column, new QTableWidgetItem(cells[column]));
        }
        ++row;
    }
    // The bars go in at index 0, left of the score chart. When the standings read failed, bars_
    // stays null and no bar chart appears.
    bars_ = accuracyBars(rules::WeakestFirst(*standings), this);
    bars_->setObjectName(QStringLiteral("StatsAccuracyChart"));
    charts_->insertWidget(0, bars_, 1);

    auto records = bank::ScoreRecords(services_.db);
    // A failed score read keeps the table and bars and leaves only the score chart empty.
    if (!records) {
        services_.dialogs.error(this, records.error().text);
        return;
    }
    std::vector<double> scores;
    scores.reserve(records->size());
    for (const bank::ScoreRecord& record : *records) {
        scores.push_back(store::NumericValue(record.score));
    }
    scores_->addScores(scores);
}

void OpenStats(services::Services& services, QWidget* parent) {
    // Without the learning tables the notice explains why and no window opens; otherwise the
    // dialog runs modally and is gone on return.
    if (!views::LearningAidsOrNotice(services, parent)) return;
    StatsWindow window(services, parent);
    window.exec();
}

}  // namespace exampad
