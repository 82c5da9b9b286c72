/*
 * Builds a search box and a hidden results panel on the window, both owned by that window. Each
 * edit restarts a single-shot timer; when it fires, the trimmed text goes out as textSettled and
 * the window answers with showResults. Key presses on the box and on the list are filtered to
 * route Escape, Down and Return, and choosing a result emits chosen with its row.
 */
#include "widgets/search_strip.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "widgets/choice_list.h"

#include <algorithm>

namespace widgets {

SearchStrip::SearchStrip(QWidget* window) : QObject(window) {
    box_ = new QLineEdit(window);
    box_->setObjectName(QStringLiteral("SearchBox"));
    box_->setPlaceholderText(QStringLiteral("搜索题目（题干、选项、解析）"));
    box_->setClearButtonEnabled(true);
    panel_ = new QFrame(window);
    panel_->setObjectName(QStringLiteral("SearchPanel"));
    panel_->setFrameShape(QFrame::StyledPanel);
    panel_->setAutoFillBackground(true);
    total_ = new QLabel(panel_);
    total_->setObjectName(QStringLiteral("SearchTotal"));
    results_ = new ChoiceList(panel_);
    results_->setObjectName(QStringLiteral("SearchResults"));
    results_->setUniformItemSizes(true);
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(total_);
    layout->addWidget(results_, 1);
    panel_->hide();
    // Results follow the typing once it pauses, not at every key.
    settle_ = new QTimer(this);
    settle_->setSingleShot(true);
    // Each textChanged restarts the 200 ms wait, so a burst of keys yields one textSettled.
    settle_->setInterval(200);
    connect(box_, &QLineEdit::textChanged, settle_, qOverload<>(&QTimer::start));
    connect(settle_, &QTimer::timeout, this, [this] {
        const QString text = box_->text().trimmed();
        // Empty text hides the panel but is still emitted.
        if (text.isEmpty()) hideResults();
        emit textSettled(text);
    });
    results_->setChoosesOnReturn(true);
    connect(results_, &ChoiceList::chosen, this, &SearchStrip::chosen);
    box_->installEventFilter(this);
    results_->installEventFilter(this);
}

bool SearchStrip::resultsShown() const { return !panel_->isHidden() && results_->count() > 0; }

void SearchStrip::clearSearch() {
    box_->clear();
    settle_->stop();
    hideResults();
    // Emitted even though the timer was stopped, so listeners always see the box emptied.
    emit textSettled(QString());
}

bool SearchStrip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Handled for both the box and the list; focus returns to the box.
    if (key == Qt::Key_Escape) {
        clearSearch();
        box_->setFocus();
        return true;
    }
    // Other keys in the list reach the list itself, which chooses on Return.
    if (watched != box_) return false;
    if (key == Qt::Key_Down && resultsShown()) {
        results_->setFocus();
        if (results_->currentRow() < 0) results_->setCurrentRow(0);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Also when nothing is listed: Return in the box never reaches the window.
        if (resultsShown()) emit chosen(std::max(0, results_->currentRow()));
        return true;
    }
    return false;
}

void SearchStrip::place(const QRect& box, const QRect& results) {
    box_->setGeometry(box);
    panel_->setGeometry(results);
}

void SearchStrip::showResults(const QStringList& lines, const QString& total) {
    results_->clear();
    results_->addItems(lines);
    total_->setText(total);
    panel_->show();
    panel_->raise();
}

void SearchStrip::hideResults() {
    panel_->hide();
    results_->clear();
}

bool SearchStrip::settling() const { return settle_->isActive(); }

}  // namespace widgets
