/*
 * Lists the questions archived as learnt and lets one go back into the wrong-question book. load
 * copies bank::LearntEntries into entries_ and adds one line per entry in the same order, so list
 * row i describes entries_[i]. putBack sends that entry's id to bank::PutBack and then reloads
 * everything.
 */
#include "exampad/aids/learnt_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "widgets/choice_list.h"
#include "widgets/push_button.h"

namespace exampad {

QString LearntLine(const bank::LearntEntry& learnt) {
    // The chapter name and number fill %1 and %2; the three-argument arg then fills %3 to %5 in
    // one call.
    return QStringLiteral("%1 第%2题 %3 错%4次 掌握于 %5")
        .arg(learnt.entry.chapterName)
        .arg(learnt.entry.number)
        .arg(learnt.entry.type, learnt.entry.timesWrong, learnt.learntOn);
}

LearntWindow::LearntWindow(services::Services& services, QWidget* parent)
    : QDialog(parent), services_(services) {
    setObjectName(QStringLiteral("LearntWindow"));
    setWindowTitle(QStringLiteral("已掌握的题目"));
    list_ = new widgets::ChoiceList(this);
    list_->setObjectName(QStringLiteral("LearntList"));
    list_->setUniformItemSizes(true);
    auto* putBack = new widgets::PushButton(QStringLiteral("放回错题本"), this);
    putBack->setObjectName(QStringLiteral("CommandPutBack"));
    auto* close = new widgets::PushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("CommandClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(putBack);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("重做时连续答对 3 次的题目："), this));
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(560, 420);
    connect(putBack, &QPushButton::clicked, this, &LearntWindow::putBack);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    load();
}

void LearntWindow::load() {
    list_->clear();
    auto entries = bank::LearntEntries(services_.db);
    // On a failed read the list stays empty while entries_ keeps its earlier contents. Rows are
    // still checked against entries_ in putBack.
    if (!entries) {
        services_.dialogs.error(this, entries.error().text);
        return;
    }
    entries_ = std::move(*entries);
    QStringList lines;
    for (const bank::LearntEntry& entry : entries_) lines << LearntLine(entry);
    list_->addItems(lines);
}

void LearntWindow::putBack() {
    const int row = list_->currentRow();
    // A missing selection or a row beyond entries_ does nothing.
    if (row < 0 || size_t(row) >= entries_.size()) return;
    if (auto done = bank::PutBack(services_.db, entries_[size_t(row)].id); !done) {
        services_.dialogs.error(this, done.error().text);
        return;
    }
    // Reloading drops the put-back entry and re-aligns the rows with entries_.
    load();
}

}  // namespace exampad
