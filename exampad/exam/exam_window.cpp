/*
 * Runs the timed exam. The constructor builds the controls, creates a BankWaiter and loads the
 * drawn paper into rules::ExamPaper and the list widgets, then starts a one-second countdown.
 * Showing or turning to an entry re-reads its question from the bank. Clicking an option toggles
 * the marks, then stores the answer and its points through the waiter, which keeps writes in order
 * while the bank is busy. handIn lets waiting writes finish first, then hands the paper in,
 * letting the learner retry or give up on failure. On success it calls the context's handedIn
 * callback, finishes this dialog and runs the results window.
 */
#include "exampad/exam/exam_window.h"

#include "exampad/common/bank_waiter.h"
#include "rules/exam_paper.h"

#include "store/question.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "bank/learning.h"
#include "bank/paper.h"
#include "bank/questions.h"
#include "bank/score_records.h"
#include "exampad/results/results_window.h"
#include "rules/answer_marking.h"
#include "rules/exam_rules.h"
#include "rules/hand_in_exam.h"
#include "services/control_names.h"
#include "store/values.h"
#include "widgets/artwork.h"
#include "widgets/choice_list.h"
#include "widgets/click_filter.h"
#include "widgets/copy_guard.h"
#include "widgets/picture_button.h"
#include "widgets/placement.h"
#include "widgets/push_button.h"

namespace exampad {

ExamWindow::ExamWindow(services::Services& services, const ExamContext& context, QWidget* parent)
    : widgets::ClosedByProgramDialog(parent), services_(services), context_(context) {
    setObjectName(QStringLiteral("Form18"));
    buildControls();
    // The waiter must exist before load, because layOut places its notice and chooseOption writes
    // through it.
    waiter_ = new BankWaiter(services_, this);
    busyNotice_ = waiter_->notice();
    load();
}

void ExamWindow::load() {
    widgets::ApplyCopyGuard(answer_);
    widgets::ApplyCopyGuard(stem_);
    for (widgets::GuardedTextBox* option : options_) widgets::ApplyCopyGuard(option);
    widgets::KeepFullScreen(this);
    layOut();

    const rules::PaperRead paper = rules::ReadPaper(services_.db);
    // When nothing was read, the window stays empty with no countdown. A partial read still fills
    // the lists below but returns before the timer starts.
    if (paper.failure && paper.rows.empty()) {
        services_.dialogs.plain(this, paper.failure->text);
        return;
    }
    for (const bank::PaperRow& row : paper.rows) chapterNameColumn_->addItem(row.chapterName);
    // The lists take their lines at once, also those read before a failure.
    QStringList numbers, chapterIds, lines;
    // Question i is paired with paper.rows[i], so the rows must be at least as many as the
    // questions.
    for (size_t i = 0; i < paper.questions.size(); ++i) {
        const bank::PaperRow& row = paper.rows[i];
        rules::ExamPaper::Entry entry{row.chapterId, row.chapterName, row.number, QString(),
                                      QString()};
        // A question missing from the bank leaves the entry's points and type empty.
        if (const auto& found = paper.questions[i]) {
            entry.points = found->question.points;
            entry.type = found->question.type;
        }
        paper_.add(entry);
        numbers << QString::number(entry.number);
        chapterIds << QString::number(entry.chapterId);
        // The line is built from the entry just added, which is the last one.
        lines << paper_.line(paper_.size() - 1);
    }
    numberColumn_->addItems(numbers);
    chapterIdColumn_->addItems(chapterIds);
    questionList_->addItems(lines);
    paperTotalBox_->setText(paper_.total());
    paperTotalCopy_->setText(paper_.total());
    if (paper.failure) {
        services_.dialogs.plain(this, paper.failure->text);
        return;
    }

    // Minutes are rounded half-to-even before conversion. For example, "90" gives 5400 seconds.
    const int minutes = int(store::RoundHalfEven(store::NumericValue(context_.minutesText), 0));
    secondsLeft_ = minutes * 60;
    timer_->start();
    questionCount_->setText(QString::number(paper_.size()));
    setWindowTitle(QStringLiteral("正在考试，考生姓名为：  ") + context_.candidateName +
                   QStringLiteral("  考试总时间为") + context_.minutesText +
                   QStringLiteral("分钟") + QStringLiteral("   抽题总卷面分数为：") +
                   paper_.total() + QStringLiteral("分    抽题总数:") +
                   QString::number(paper_.size()) + QStringLiteral("题"));
    if (questionList_->count() > 0) selectEntry(0);
}

// Looks the question up afresh on each call, so a question deleted since the draw comes back as an
// empty optional rather than stale data.
store::Result<std::optional<bank::StoredQuestion>> ExamWindow::currentQuestion(int position) {
    const rules::ExamPaper::Entry& entry = paper_.at(position);
    auto found = bank::FindQuestion(services_.db, entry.chapterId, entry.number);
    if (!found) services_.dialogs.error(this, found.error().text);
    return found;
}

// Keeps the marks and mirrors each chosen option's letter into its hidden box, clearing the
// others.
void ExamWindow::setMarks(const rules::OptionMarks& chosen) {
    marks_ = chosen;
    for (size_t k = 0; k < chosen.size(); ++k) {
        optionMarks_[k]->setText(chosen[k] ? QString(store::kOptionLetters[qsizetype(k)])
                                           : QString());
    }
}

// Empties the marks and the answer box, then checks the paper can be read and
// is not empty (a failure is shown).
bool ExamWindow::clearAndCheckPaper() {
    // Clearing comes before the check, so even when the check fails no marks or answer from the
    // previous entry remain.
    setMarks({});
    answer_->clear();
    auto size = bank::PaperSize(services_.db);
    if (!size) {
        services_.dialogs.error(this, size.error().text);
        return false;
    }
    if (*size == 0) {
        services_.dialogs.error(this, QStringLiteral("获取到当前记录为空，请重试！"));
        return false;
    }
    return true;
}

void ExamWindow::showEntry(int position) {
    // The order matters: clear, bounds-check, fetch, and only then paper_.show. This way the shown
    // position moves only when the fetch succeeded.
    if (!clearAndCheckPaper()) return;
    if (position < 0 || position >= paper_.size()) return;
    auto found = currentQuestion(position);
    if (!found) return;
    paper_.show(position);
    // With its options hidden and shownType_ cleared, chooseOption ignores clicks for this entry.
    if (!*found) {
        // The question was removed from the bank after the draw.
        shownType_.clear();
        type_->clear();
        stem_->setPlainText(QStringLiteral("这道题已不在题库中，无法作答。"));
        for (widgets::GuardedTextBox* option : options_) option->hide();
        multipleHint_->hide();
        return;
    }
    const store::Question& shown = (*found)->question;
    if (paper_.at(position).answered) {
        // The answer box shows the stored choice as letters. marks_ stay empty after
        // clearAndCheckPaper.
        answer_->setPlainText(rules::AnswerAsLetters(shown.type, shown.chosen));
    }
    shownType_ = shown.type;
    type_->setText(shown.type);
    stem_->setPlainText(shown.stem);
    for (size_t k = 0; k < options_.size(); ++k) {
        // Empty options are hidden, and chooseOption ignores clicks on hidden boxes.
        const bool present = !shown.options[k].isEmpty();
        options_[k]->setPlainText(present ? store::kOptionLetters[qsizetype(k)] + shown.options[k]
                                          : QString());
        options_[k]->setVisible(present);
    }
    multipleHint_->setVisible(shown.type == store::kMultipleChoice);
}

void ExamWindow::turn(int step) {
    if (!clearAndCheckPaper()) return;
    const int target = paper_.stepFromShown(step);
    // A negative target means the step would pass either end of the paper. The step's sign picks
    // the last-question or first-question message.
    if (target < 0) {
        services_.dialogs.plain(this, step > 0 ? QStringLiteral("已是最后一题，无法再翻页！")
                                               : QStringLiteral("已是第一题，不能再翻页！"));
        return;
    }
    selectEntry(target);
}

void ExamWindow::selectEntry(int position) {
    questionList_->setCurrentRow(position);
    showEntry(position);
}

void ExamWindow::chooseOption(int option) {
    const int position = paper_.shown();
    // Ignores clicks when no entry is shown or the option box is hidden.
    if (position < 0 || options_[size_t(option)]->isHidden()) return;
    // The toggle depends on the question type, so the new marks come from rules::ToggleExamOption
    // rather than a plain flip.
    setMarks(rules::ToggleExamOption(shownType_, marks_, option));
    answer_->setPlainText(rules::MarkLetters(marks_));

    auto found = currentQuestion(position);
    if (!found || !*found) return;
    const std::optional<QString> stored =
        rules::ExamAnswerToStore(shownType_, rules::MarkLetters(marks_));
    // When no stored form exists, nothing is written, though the answer box already shows the
    // marks.
    if (!stored) return;
    const bank::StoredQuestion& question = **found;
    // Only a non-empty answer that matches the bank's answer exactly counts as right.
    const bool right = !stored->isEmpty() && *stored == question.question.answer;
    // Stored at every click (kept in order while the bank is busy); logged
    // once, as handed in.
    if (auto saved = waiter_->write([&db = services_.db, row = question.row, answer = *stored] {
            return bank::StoreAnswer(db, row, answer);
        });
        !saved) {
        services_.dialogs.error(this, saved.error().text);
        return;
    }
    // The answered flag and the list line change only after the answer was stored.
    paper_.setAnswered(position, !stored->isEmpty());
    questionList_->item(position)->setText(paper_.line(position));

    // The points follow the answer that stands: a right answer earns the
    // question's points, a later wrong or empty answer takes them away.
    if (auto saved = waiter_->write([&db = services_.db, question, right] {
            return bank::SetPointsObtained(db, question, right);
        });
        !saved)
        services_.dialogs.error(this, saved.error().text);
}

void ExamWindow::tick() {
    // At zero, the clock stops and the paper is handed in. Otherwise the count drops and is shown.
    // With 60 seconds, the first tick shows 59, and the tick after 0 is shown hands in.
    if (secondsLeft_ == 0) {
        timer_->stop();
        services_.dialogs.show(this, QStringLiteral("考试时间已到!"), QStringLiteral("系统提示"),
                               services::Icon::Exclamation, services::Buttons::Ok);
        handIn();
        return;
    }
    --secondsLeft_;
    clock_->setText(rules::CountdownText(secondsLeft_));
}

void ExamWindow::handIn() {
    // Guards against a second hand-in, for example the time-out firing after the button was used.
    if (finished()) return;
    // The answers kept for a busy bank go first; the time is up or the
    // learner handed in, so the clock stops meanwhile.
    if (waiter_->writesWaiting()) {
        timer_->stop();
        waiter_->afterWrites([this] { handIn(); });
        return;
    }
    const rules::ExamSetup setup{context_.candidateName, context_.minutesText, paper_.total(),
                                 paper_.size()};
    // Each attempt reads the clock and draws a fresh random number between 1 and 8888, while the
    // setup stays the same.
    const auto handInNow = [&] {
        return rules::HandInExam(services_.db, setup, services_.clock.now(),
                                 services_.random.between(1, 8888));
    };
    store::Result<rules::ExamHandIn> handedIn = handInNow();
    // When the waiter takes the failure to retry once the bank is free, handIn is called again
    // then, and the clock stays stopped.
    if (!handedIn && waiter_->retryWhenFree(handedIn.error(), [this] { handIn(); })) {
        timer_->stop();
        return;
    }
    // Repeats the hand-in until it succeeds or the learner cancels in the dialog.
    for (; !handedIn; handedIn = handInNow()) {
        // The full-screen window cannot be closed otherwise: the learner may
        // try again or give the exam up (the answers stay, no score is kept).
        timer_->stop();
        services_.dialogs.plain(this, handedIn.error().text);
        if (services_.dialogs.show(
                this,
                QStringLiteral("交卷没有完成。点“重试”再次交卷，点“取消”结束本次考试"
                               "（已作答的答案保留，不记录成绩）。"),
                QStringLiteral("错误提示"), services::Icon::Question,
                services::Buttons::RetryCancel) != services::Answer::Retry) {
            // Giving up ends the exam without calling handedIn and without showing results.
            finish();
            return;
        }
    }
    // The answers as handed in went to the learner's statistics, once each.
    if (context_.handedIn) context_.handedIn();
    const rules::ScoreRecord& record = handedIn->record;
    const ResultsSetup shown{record.name, context_.minutesText, record.total, record.questions};
    // The results window's parent is this dialog's parent, and it deletes itself on close, so it
    // does not depend on this window once it is finished.
    auto* results = new ResultsWindow(services_, shown, context_.mainWindow, parentWidget());
    results->setAttribute(Qt::WA_DeleteOnClose);

    timer_->stop();
    // The clock stops and this dialog is finished before the results window runs.
    finish();

    // The history the results window read includes the record when it was saved.
    results->showResult(record.obtained, record.score);
    // A record that failed to save still shows its results, with the error shown over the results
    // window.
    if (!handedIn->saved) {
        services_.dialogs.error(
            results, QStringLiteral("成绩记录没有保存：") + handedIn->saved.error().text);
    }
    results->move(0, 0);
    // exec is modal, so handIn returns only after the results window closes.
    results->exec();
}

void ExamWindow::resizeEvent(QResizeEvent* event) {
    widgets::ClosedByProgramDialog::resizeEvent(event);
    // Positions are fractions of the window size, so every resize lays the controls out again.
    layOut();
}

}  // namespace exampad
