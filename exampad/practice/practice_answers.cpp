// The practice window's answering, "查看答案", and the analysis and enlarged views.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "bank/learning.h"
#include "bank/questions.h"
#include "exampad/common/analysis_window.h"
#include "exampad/common/bank_waiter.h"
#include "exampad/common/enlarged_question_window.h"
#include "exampad/practice/practice_window.h"
#include "rules/answer_marking.h"
#include "rules/chapter_list.h"
#include "store/store.h"
#include "widgets/choice_list.h"
#include "widgets/picture_button.h"

namespace exampad {

void PracticeWindow::setMarks(int k, const OptionMarksOfPanel& marks) {
    // marks_ keeps each panel's chosen options for the next click, so ClickOption does not read
    // them back from the pixmaps.
    marks_[size_t(k)] = marks;
    const Panel& panel = panels_[size_t(k)];
    for (size_t option = 0; option < marks.size(); ++option) {
        panel.optionMarks[option]->setPixmap(marks[option] ? chosenMark_->pixmap() : QPixmap());
    }
}

std::optional<bank::StoredQuestion> PracticeWindow::panelQuestion(int k) {
    const rules::ChapterLine* chapter = currentChapterLine();
    // A panel without a shown question, or a window with no current chapter, gives nothing and
    // shows no error.
    if (!shown_[size_t(k)] || !chapter) return std::nullopt;
    // The question is read again from the bank, so the click sees any answer stored since the page
    // was drawn.
    auto found = bank::FindQuestion(services_.db, chapter->id, shown_[size_t(k)]->question.number);
    if (!found) {
        // While another program holds the bank, the question as read for the
        // page stands in.
        if (found.error().busy()) return shown_[size_t(k)];
        services_.dialogs.error(this, found.error().text);
        return std::nullopt;
    }
    return *found;
}

void PracticeWindow::answerClick(int k, int option) {
    Panel& panel = panels_[size_t(k)];
    // A click on the panel held in foundPanel_ first calls markFoundPanel with -1.
    if (k == foundPanel_) markFoundPanel(-1);
    const auto question = panelQuestion(k);
    if (!question) return;
    // This uses the answer from the fresh read, or from the page's copy while the bank is busy.
    answeredBefore_[size_t(k)] = !question->question.chosen.isEmpty();

    const rules::ClickOutcome outcome =
        rules::ClickOption(shown_[size_t(k)]->question.type, option, marks_[size_t(k)]);
    setMarks(k, outcome.marks);
    if (!outcome.stored) return;
    // An answer is right only when the stored text equals the answer text exactly.
    const bool right = *outcome.stored == question->question.answer;
    // A single-choice or true/false click is an answer and is logged; a
    // multiple-choice answer is logged once it stands, when the learner
    // leaves the question.
    const bool multiple = shown_[size_t(k)]->question.type == store::kMultipleChoice;
    const QDateTime now = services_.clock.now();
    const auto saved =
        waiter_->write([&db = services_.db, question = *question, answer = *outcome.stored, right,
                        multiple, now]() -> store::Done {
            // Multiple-choice answers are only stored here; their log waits in pendingLogs_.
            if (multiple) return bank::StoreAnswer(db, question.row, answer);
            return bank::StoreLoggedAnswer(db, question, answer, bank::AnswerSource::Practice,
                                           right, now);
        });
    if (!saved) {
        services_.dialogs.error(this, saved.error().text);
        return;
    }
    // A later click on the same panel replaces its pending log, so only the last answer standing
    // is logged.
    if (multiple) pendingLogs_[size_t(k)] = PendingLog{*question, *outcome.stored, right};
    if (outcome.showsVerdict) {
        // The verdict compares the clicked answer text with the answer from the bank, without
        // reading the record again.
        panel.verdict->setText(rules::ClickVerdict(*outcome.stored, question->question.answer));
    }
    // The count rises once per question: answeredBefore_ stays true for later clicks on this
    // panel.
    if (outcome.countsAsAnswer && !answeredBefore_[size_t(k)]) {
        raiseAnsweredCount();
        answeredBefore_[size_t(k)] = true;
    }
}

void PracticeWindow::logStandingAnswers() {
    for (auto& pending : pendingLogs_) {
        if (!pending) continue;
        const PendingLog log = *pending;
        // Each pending log is cleared before it is written, so a failed write is reported once and
        // not tried again.
        pending.reset();
        const QDateTime now = services_.clock.now();
        if (auto logged = waiter_->write([&db = services_.db, log, now] {
                return bank::LogStandingAnswer(db, log.question, log.answer,
                                               bank::AnswerSource::Practice, log.right, now);
            });
            !logged) {
            services_.dialogs.error(this, logged.error().text);
        }
    }
}

// A first answer of a question: the chapter's answered count in its List2 and
// List4 lines rises by one. The click knows the question had no answer, so
// the chapter is not read again.
void PracticeWindow::raiseAnsweredCount() {
    rules::ChapterLine* current = currentChapterLine();
    if (!current) return;
    rules::ChapterLine& chapter = *current;
    // Only the count held in memory changes; the bank is not counted again.
    ++chapter.answered;
    const int line = currentChapter_;
    // A line missing from either list leaves both entries as they were, though the count held in
    // memory has already risen.
    if (line >= progressColumn_->count() || line >= chapterList_->count()) return;
    progressColumn_->item(line)->setText(rules::ProgressEntry(chapter.answered, chapter.total));
    chapterList_->item(line)->setText(
        rules::ChapterEntry(chapter.name, chapter.answered, chapter.total));
}

void PracticeWindow::showAnswer(int k) {
    if (!shown_[size_t(k)]) return;
    // The answer comes from the question as read for the page, not from a new read of the bank.
    const store::Question& question = shown_[size_t(k)]->question;
    const auto letters = rules::AnswerLetters(question.type, question.answer);
    if (letters) panels_[size_t(k)].verdict->setText(*letters);
}

void PracticeWindow::openAnalysis(int k) {
    AnalysisWindow window(this);
    // The window is cleared first; when panelQuestion gives nothing, the function returns without
    // ever showing the window.
    window.showAnalysis(QString());
    const auto question = panelQuestion(k);
    if (!question) return;
    window.showAnalysis(question->question.analysis);
    window.exec();
}

void PracticeWindow::openEnlarged(int k) {
    EnlargedQuestionWindow window(this);
    const auto question = panelQuestion(k);
    if (!question) return;
    // The stem and options come from the fresh read, or from the page's copy while the bank is
    // busy.
    window.showQuestion(question->question.stem, question->question.options);
    window.exec();
}

int PracticeWindow::focusedPanel() const {
    const QWidget* focus = focusWidget();
    for (int k = 0; k < kPanels; ++k) {
        const QFrame* frame = panels_[size_t(k)].frame;
        // The focus may sit on the frame or on any widget inside it, and the first panel that
        // matches wins.
        if (focus && (focus == frame || frame->isAncestorOf(focus))) return k;
    }
    return -1;
}

// The keys A to E answer the question of the panel that has the focus, like a
// click on that option.
void PracticeWindow::keyPressEvent(QKeyEvent* event) {
    // Qt's letter key codes are consecutive, so Key_B minus Key_A is 1, the second option.
    const int option = event->key() - Qt::Key_A;
    const int k = focusedPanel();
    if (event->modifiers() == Qt::NoModifier && option >= 0 && option < kOptions && k >= 0) {
        const Panel& panel = panels_[size_t(k)];
        // A disabled panel, or an option hidden for its type, ignores the key, but the key is
        // still accepted and goes no further.
        if (panel.frame->isEnabled() && !panel.optionMarks[size_t(option)]->isHidden()) {
            answerClick(k, option);
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace exampad
