/*
 * Lets the user redo wrong-book questions one at a time, for all chapters or just one. loadQueue
 * fills queue_ from bank::BookEntries and counts the learnt entries for the chosen chapter.
 * showCurrent then finds the first queued entry whose question still exists. Choice-type questions
 * are answered with five option buttons or the keys A to E and judged by rules::JudgeRedo. Each
 * answer is recorded by bank::RecordRedoAnswer, which may report the entry learnt and drop it from
 * the queue. Other questions are gone through by hand: reveal shows the analysis and markLearnt
 * moves the entry out. shown_ and answered_ guard every handler against acting without a question
 * or answering twice.
 */
#include "exampad/aids/redo_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "bank/learning.h"
#include "rules/answer_marking.h"
#include "rules/exam_rules.h"
#include "rules/redo_rules.h"
#include "store/question.h"
#include "widgets/copy_guard.h"
#include "widgets/push_button.h"

namespace exampad {
namespace {

// Label of combo index 0, meaning no chapter filter. Combo item i (i ≥ 1) belongs to chapterIds_[i
// - 1].
constexpr char kAllChapters[] = "全部章节";

}  // namespace

RedoWindow::RedoWindow(services::Services& services, QWidget* parent)
    : QDialog(parent), services_(services) {
    setObjectName(QStringLiteral("RedoWindow"));
    setWindowTitle(QStringLiteral("错题重做"));
    chapterFilter_ = new QComboBox(this);
    chapterFilter_->setObjectName(QStringLiteral("RedoChapter"));
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("RedoProgress"));
    leftOut_ = new QLabel(this);
    leftOut_->setObjectName(QStringLiteral("RedoLeftOut"));
    info_ = new QLabel(this);
    info_->setObjectName(QStringLiteral("RedoInfo"));
    question_ = new widgets::GuardedTextBox(this);
    question_->setObjectName(QStringLiteral("RedoQuestion"));
    auto* optionRow = new QHBoxLayout;
    // One button per letter of store::kOptionLetters. Its index k reaches choose, so button 0 is
    // option A.
    for (int k = 0; k < 5; ++k) {
        auto* option = new widgets::PushButton(QString(store::kOptionLetters[k]), this);
        option->setObjectName(QStringLiteral("RedoOption(%1)").arg(k));
        option->setMinimumHeight(36);
        connect(option, &QPushButton::clicked, this, [this, k] { choose(k); });
        options_[size_t(k)] = option;
        optionRow->addWidget(option);
    }
    submit_ = new widgets::PushButton(QStringLiteral("提交"), this);
    submit_->setObjectName(QStringLiteral("RedoSubmit"));
    next_ = new widgets::PushButton(QStringLiteral("下一题"), this);
    next_->setObjectName(QStringLiteral("RedoNext"));
    reveal_ = new widgets::PushButton(QStringLiteral("看答案"), this);
    reveal_->setObjectName(QStringLiteral("RedoReveal"));
    mastered_ = new widgets::PushButton(QStringLiteral("已掌握"), this);
    mastered_->setObjectName(QStringLiteral("RedoMastered"));
    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("RedoVerdict"));
    verdict_->setWordWrap(true);
    analysis_ = new widgets::GuardedTextBox(this);
    analysis_->setObjectName(QStringLiteral("RedoAnalysis"));
    widgets::ApplyCopyGuard(question_);
    widgets::ApplyCopyGuard(analysis_);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("章节："), this));
    top->addWidget(chapterFilter_, 1);
    top->addWidget(progress_);
    auto* actions = new QHBoxLayout;
    actions->addWidget(verdict_, 1);
    actions->addWidget(submit_);
    actions->addWidget(reveal_);
    actions->addWidget(mastered_);
    actions->addWidget(next_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(leftOut_);
    layout->addWidget(info_);
    layout->addWidget(question_, 3);
    layout->addLayout(optionRow);
    layout->addLayout(actions);
    layout->addWidget(new QLabel(QStringLiteral("解析"), this));
    layout->addWidget(analysis_, 2);
    resize(760, 560);

    connect(submit_, &QPushButton::clicked, this, &RedoWindow::submit);
    connect(next_, &QPushButton::clicked, this, &RedoWindow::next);
    connect(reveal_, &QPushButton::clicked, this, &RedoWindow::reveal);
    connect(mastered_, &QPushButton::clicked, this, &RedoWindow::markLearnt);
    // activated is emitted only for the user's choice, so each choice rebuilds the queue for that
    // chapter.
    connect(chapterFilter_, &QComboBox::activated, this, [this] { loadQueue(); });

    // The first item goes in before loading, so a combo count of 1 marks the first reading in
    // loadQueue.
    chapterFilter_->addItem(QString::fromUtf8(kAllChapters));
    loadQueue();
}

void RedoWindow::loadQueue() {
    // The chapter chosen, by its id (every chapter for the first entry).
    std::optional<qint64> chapter;
    // For example, combo index 2 selects chapterIds_[1], the second chapter found in the book.
    if (chapterFilter_->currentIndex() > 0)
        chapter = chapterIds_[chapterFilter_->currentIndex() - 1];
    auto entries = bank::BookEntries(services_.db);
    if (!entries) {
        // A failed read leaves an empty queue, so showCurrent shows nothing to redo.
        queue_.reset({}, chapter);
        services_.dialogs.error(this, entries.error().text);
        return;
    }
    // The first reading also lists the book's chapters, in the book's order.
    if (chapterFilter_->count() == 1) {
        // Each chapter is added once, under the name of its first entry; later entries of a known
        // chapter id are skipped.
        for (const bank::BookEntry& entry : *entries) {
            if (std::find(chapterIds_.begin(), chapterIds_.end(), entry.chapterId) !=
                chapterIds_.end())
                continue;
            chapterIds_.push_back(entry.chapterId);
            chapterFilter_->addItem(entry.chapterName);
        }
    }
    queue_.reset(*entries, chapter);
    // Recounted from the store on every load. A failed read leaves the count at 0 without a
    // message.
    learnt_ = 0;
    if (auto learnt = bank::LearntEntries(services_.db)) {
        for (const bank::LearntEntry& entry : *learnt) {
            if (!chapter || entry.entry.chapterId == *chapter) ++learnt_;
        }
    }
    showCurrent();
}

void RedoWindow::showProgress() {
    progress_->setText(rules::RedoProgressText(queue_.byOptions(), learnt_));
    leftOut_->setText(rules::RedoLeftOutText(queue_.byHand()));
    // The label for questions left to do by hand is shown only when there is at least one.
    leftOut_->setVisible(queue_.byHand() > 0);
}

bool RedoWindow::byOptions() const {
    // False when no question is shown, so handlers that check it also treat "no question" as not
    // by options.
    return shown_ && store::AnsweredByOptions(shown_->question.type);
}

void RedoWindow::showCurrent() {
    // Progress is shown before and after the lookup, because dropping entries whose question is
    // gone changes the counts.
    showProgress();
    // Choices, the answered flag and the shown question are reset first. A read error below then
    // leaves a blank, unanswerable page.
    chosen_ = {};
    answered_ = false;
    shown_.reset();
    verdict_->clear();
    analysis_->clear();
    question_->clear();
    paintOptions(std::nullopt);
    info_->clear();
    // Entries whose question is gone are passed over.
    for (const bank::BookEntry* entry = queue_.current(); entry; entry = queue_.current()) {
        // A read error stops the search with the error shown and nothing on display.
        auto found = bank::FindQuestion(services_.db, entry->chapterId, entry->number);
        if (!found) {
            services_.dialogs.error(this, found.error().text);
            return;
        }
        if (*found) {
            shown_ = **found;
            break;
        }
        // The queue's current entry moves on, so the loop tries the next one.
        queue_.dropCurrent();
    }
    showProgress();
    reveal_->hide();
    mastered_->hide();
    if (!shown_) {
        // The finished message appears only when the queue is empty; otherwise the verdict stays
        // blank.
        verdict_->setText(queue_.empty() ? QStringLiteral("错题已全部做完。") : QString());
        for (QPushButton* option : options_) option->hide();
        submit_->hide();
        next_->setEnabled(false);
        return;
    }
    const store::Question& question = shown_->question;
    info_->setText(
        rules::RedoInfoText(queue_.current()->chapterName, question.number, question.type));
    if (!byOptions()) {
        // Gone through by hand: no options to click.
        question_->setPlainText(question.stem);
        for (QPushButton* option : options_) option->hide();
        submit_->hide();
        reveal_->show();
        reveal_->setEnabled(true);
        mastered_->show();
        // Marking as learnt stays disabled until reveal has shown the analysis.
        mastered_->setEnabled(false);
        // Going on is only offered when another entry is queued.
        next_->setEnabled(queue_.size() > 1);
        return;
    }
    const rules::PageOptions options = rules::PageOptionsLine(question.type, question.options);
    question_->setPlainText(rules::QuestionText(question.stem, options.line));
    for (int k = 0; k < 5; ++k) {
        // Buttons beyond PageOptionsLine's shownOptions are hidden. choose also ignores hidden
        // buttons, so their keys do nothing.
        options_[size_t(k)]->setVisible(k < options.shownOptions);
        options_[size_t(k)]->setEnabled(true);
    }
    // Only multiple choice needs an explicit submit; the other types are submitted by choose on
    // the first click.
    submit_->setVisible(question.type == store::kMultipleChoice);
    submit_->setEnabled(true);
    next_->setEnabled(false);
}

void RedoWindow::reveal() {
    // Only questions gone through by hand have a reveal step.
    if (!shown_ || byOptions()) return;
    const QString analysis = shown_->question.analysis;
    // An empty analysis gets a placeholder, so the box never looks as if it failed to load.
    analysis_->setPlainText(analysis.isEmpty() ? QStringLiteral("（这道题没有解析）") : analysis);
    reveal_->setEnabled(false);
    mastered_->setEnabled(true);
    next_->setEnabled(true);
}

void RedoWindow::markLearnt() {
    // Requires a question done by hand whose analysis has been revealed.
    if (!shown_ || byOptions() || !mastered_->isEnabled()) return;
    if (auto moved = bank::MarkLearnt(services_.db, *queue_.current(), services_.clock.now());
        !moved) {
        services_.dialogs.error(this, moved.error().text);
        return;
    }
    // The entry leaves the queue only after the store accepted the move.
    queue_.dropCurrent();
    ++learnt_;
    showCurrent();
}

// Chosen options green when right, red when wrong; correct ones not chosen
// framed green.
void RedoWindow::paintOptions(const std::optional<rules::OptionMarks>& correct) {
    // Without a correct set, only chosen options are shaded. For example, with correct {A, C} and
    // chosen {A, B}: A turns green, B red, and C gets a green frame.
    for (int k = 0; k < 5; ++k) {
        QString style;
        const bool chosen = chosen_[size_t(k)];
        if (correct) {
            const bool isCorrect = (*correct)[size_t(k)];
            if (chosen) {
                style = isCorrect ? QStringLiteral("background:#3a3;color:white;")
                                  : QStringLiteral("background:#c33;color:white;");
            } else if (isCorrect) {
                style = QStringLiteral("border:3px solid #3a3;");
            }
        } else if (chosen) {
            style = QStringLiteral("background:#ccd;");
        }
        options_[size_t(k)]->setStyleSheet(style);
    }
}

void RedoWindow::choose(int option) {
    // Ignores clicks after answering, on hidden options and when no question is shown.
    if (!shown_ || answered_ || options_[size_t(option)]->isHidden()) return;
    if (shown_->question.type == store::kMultipleChoice) {
        // Multiple choice toggles the option and waits for submit.
        chosen_[size_t(option)] = !chosen_[size_t(option)];
        paintOptions(std::nullopt);
        return;
    }
    // The other types keep one choice and submit it at once.
    chosen_ = {};
    chosen_[size_t(option)] = true;
    submit();
}

void RedoWindow::submit() {
    if (!shown_ || answered_) return;
    const store::Question& question = shown_->question;
    // JudgeRedo compares the chosen marks with the stored answer and gives the answer text,
    // whether it is right, and the correct marks.
    const auto judged = rules::JudgeRedo(question.type, chosen_, question.answer);
    if (!judged) return;  // nothing chosen yet
    // The answer is recorded before any widget changes, so a store failure leaves the question
    // still answerable.
    auto outcome = bank::RecordRedoAnswer(services_.db, *queue_.current(), judged->answer,
                                          judged->right, services_.clock.now());
    if (!outcome) {
        services_.dialogs.error(this, outcome.error().text);
        return;
    }
    answered_ = true;
    paintOptions(judged->correct);
    for (QPushButton* option : options_) option->setEnabled(false);
    submit_->setEnabled(false);
    verdict_->setText(rules::RedoVerdictText(judged->right, outcome->rightRun, outcome->learnt,
                                             rules::MarkLetters(judged->correct)));
    analysis_->setPlainText(question.analysis);
    // A learnt entry leaves the queue and is counted at once. The verdict and analysis stay on
    // screen until next.
    if (outcome->learnt) {
        queue_.dropCurrentShown();
        ++learnt_;
        showProgress();
    }
    next_->setEnabled(true);
    next_->setFocus();
}

void RedoWindow::next() {
    queue_.next();
    showCurrent();
}

// A to E answer, Return submits a multiple choice or, once answered, goes on.
void RedoWindow::keyPressEvent(QKeyEvent* event) {
    // Qt's key codes A to E are consecutive, so subtracting Key_A gives the option index: E gives
    // 4.
    const int option = event->key() - Qt::Key_A;
    if (event->modifiers() == Qt::NoModifier && option >= 0 && option < 5) {
        choose(option);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return goes on once answered; otherwise it tries to submit, which does nothing until an
        // option is chosen.
        if (answered_)
            next();
        else
            submit();
        event->accept();
        return;
    }
    // Other keys keep QDialog's own handling.
    QDialog::keyPressEvent(event);
}

}  // namespace exampad
