// The practice window's chapter choice, page moves and page display.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "widgets/choice_list.h"

#include "exampad/common/bank_waiter.h"
#include "exampad/practice/page_number_model.h"
#include "exampad/practice/practice_window.h"
#include "rules/practice_pages.h"
#include "rules/question_display.h"
#include "store/store.h"
#include "widgets/copy_guard.h"
#include "widgets/picture_button.h"

#include <algorithm>

namespace exampad {
// Returns null when no chapter is chosen (currentChapter_ below 0) or the index is past chapters_.
// The pointer is valid only until chapters_ changes size.
rules::ChapterLine* PracticeWindow::currentChapterLine() {
    if (currentChapter_ < 0 || size_t(currentChapter_) >= chapters_.size()) return nullptr;
    return &chapters_[size_t(currentChapter_)];
}

// Reads the chosen chapter's current page, starting at pages_.firstQuestion(). Returns nullopt on
// any failure. A busy bank hands retry to the waiter, and any other error is shown. Either way the
// caller must stop.
std::optional<std::vector<bank::StoredQuestion>> PracticeWindow::pageQuestions(
    const std::function<void()>& retry) {
    const rules::ChapterLine* chapter = currentChapterLine();
    if (!chapter) return std::nullopt;
    auto page = bank::ChapterPage(services_.db, chapter->id, pages_.firstQuestion(),
                                  rules::PracticePages::kQuestionsPerPage);
    if (!page) {
        if (!waiter_->retryWhenFree(page.error(), retry))
            services_.dialogs.plain(this, page.error().text);
        return std::nullopt;
    }
    return std::move(*page);
}

void PracticeWindow::showCurrentPage() {
    // It retries itself, because the page position is already set.
    const auto questions = pageQuestions([this] { showCurrentPage(); });
    if (!questions) return;
    setPageIndicator(pages_.current(), pages_.count());
    setPageChoice(pages_.current());
    showPage(*questions);
}

void PracticeWindow::setPageIndicator(int page, int pages) {
    pageIndicator_->setText(QStringLiteral("当前 %1/%2 页").arg(page).arg(pages));
}

void PracticeWindow::setPageChoice(int page) {
    pageChoice_->setCurrentIndex(pageNumbers_->rowOfPage(page));
}

void PracticeWindow::clearVerdicts() {
    for (Panel& panel : panels_) panel.verdict->clear();
}

void PracticeWindow::clearAllMarks() {
    for (int k = 0; k < kPanels; ++k) setMarks(k, {});
}

void PracticeWindow::chooseChapter(int row) {
    // Rows outside chapters_ are ignored without a message.
    if (row < 0 || size_t(row) >= chapters_.size()) return;
    pageBar_->setEnabled(true);
    clearVerdicts();
    // This is set before the recount, so a failed read leaves the new row current.
    currentChapter_ = row;
    // The chapter's count is the one listed, unless another program changed
    // the bank since; its pages are read one at a time.
    const auto recounted = rules::RecountIfChanged(services_.db, chapters_, countedAt_);
    if (!recounted) {
        if (!waiter_->retryWhenFree(recounted.error(), [this, row] { chooseChapter(row); }))
            services_.dialogs.plain(this, recounted.error().text);
        return;
    }
    if (*recounted) showCounts();
    // The size is read after a possible recount, so it reflects the bank as counted now.
    const int size = chapters_[size_t(row)].total;
    // An empty chapter gets no pages and 0/0. showPage({}) then hides every panel.
    if (size == 0) {
        pageNumbers_->setPages(0);
        pageChoice_->setCurrentIndex(0);
        setPageIndicator(0, 0);
        showPage({});
        return;
    }
    for (Panel& panel : panels_) panel.frame->setEnabled(true);
    // This must come before pageQuestions, which reads from pages_.firstQuestion().
    pages_.startChapter(size_t(size));
    const auto questions = pageQuestions([this, row] { chooseChapter(row); });
    if (!questions) return;
    // The page list and indicator change only after the first page was read.
    pageNumbers_->setPages(pages_.count());
    setPageChoice(1);
    setPageIndicator(1, pages_.count());
    showPage(*questions);
}

void PracticeWindow::selectChapter(int row) {
    chapterList_->setCurrentRow(row);
    chooseChapter(row);
}

void PracticeWindow::movePage(rules::PracticePages::Move move) {
    // This is cleared before any check, so it is cleared even when no chapter is chosen.
    answeredBefore_.fill(false);
    if (!currentChapterLine()) return;
    const rules::PracticePages::Outcome outcome = pages_.move(move);
    if (outcome != rules::PracticePages::Outcome::Moved) {
        services_.dialogs.show(this,
                               outcome == rules::PracticePages::Outcome::AlreadyFirst
                                   ? QStringLiteral("已经是第一页！")
                                   : QStringLiteral("已经是最后一页！"),
                               QStringLiteral("警告提示"), services::Icon::Critical,
                               services::Buttons::Ok);
        // A refused move puts the page list back on the unchanged current page.
        setPageChoice(pages_.current());
        return;
    }
    setPageChoice(pages_.current());
    clearAllMarks();
    clearVerdicts();
    // The retry re-shows the current page rather than moving again, since pages_ has already
    // moved.
    const auto questions = pageQuestions([this] { showCurrentPage(); });
    if (!questions) return;
    if (!questions->empty()) {
        setPageIndicator(pages_.current(), pages_.count());
        setPageChoice(pages_.current());
    }
    showPage(*questions);
}

void PracticeWindow::goToPage() {
    if (!currentChapterLine()) return;
    // The page number is taken from the page list's text, not its row.
    pages_.goTo(int(store::NumericValue(pageChoice_->currentText())));
    answeredBefore_.fill(false);
    clearVerdicts();
    const auto questions = pageQuestions([this] { showCurrentPage(); });
    if (!questions) return;
    // An empty page clears the panels and shown_ by hand instead of calling showPage.
    if (questions->empty()) {
        services_.dialogs.error(this, QStringLiteral("当前题库为空，请先添加题库！"));
        for (Panel& panel : panels_) {
            panel.number->clear();
            panel.type->clear();
            panel.question->clear();
        }
        shown_.fill(std::nullopt);
        clearAllMarks();
        return;
    }
    setPageIndicator(pages_.current(), pages_.count());
    showPage(*questions);
}

void PracticeWindow::showPage(const std::vector<bank::StoredQuestion>& questions) {
    // This runs while the outgoing page's marks and shown_ are still in place, before they are
    // cleared below.
    logStandingAnswers();
    // Any search highlight is dropped; showFound sets it again after this returns.
    markFoundPanel(-1);
    for (int k = 0; k < kPanels; ++k) {
        Panel& panel = panels_[size_t(k)];
        for (int option = 0; option < kOptions; ++option) {
            panel.optionMarks[size_t(option)]->show();
            panel.optionLetters[size_t(option)]->show();
        }
        setMarks(k, {});
        panel.number->clear();
        panel.type->clear();
        panel.question->clear();
        panel.frame->show();
        shown_[size_t(k)].reset();
    }

    // Only the first min(kPanels, questions.size()) panels get a question.
    for (int k = 0; k < kPanels && size_t(k) < questions.size(); ++k) {
        Panel& panel = panels_[size_t(k)];
        const store::Question& question = questions[size_t(k)].question;
        shown_[size_t(k)] = questions[size_t(k)];
        panel.number->setText(QString::number(question.number));
        panel.type->setText(question.type);
        const rules::PageOptions options = rules::PageOptionsLine(question.type, question.options);
        // Options from shownOptions on are hidden for this question.
        for (int option = options.shownOptions; option < kOptions; ++option) {
            panel.optionMarks[size_t(option)]->hide();
            panel.optionLetters[size_t(option)]->hide();
        }
        setMarks(k, rules::MarksOfAnswer(question.type, question.chosen));
        panel.question->setPlainText(rules::QuestionText(question.stem, options.line));
    }
    // Panels left without a question are hidden.
    for (int k = 0; k < kPanels; ++k)
        panels_[size_t(k)].frame->setVisible(shown_[size_t(k)].has_value());

    // Each shown question is looked up again for its analysis and its verdict.
    const rules::ChapterLine* chapter = currentChapterLine();
    for (int k = 0; k < kPanels && chapter; ++k) {
        if (!shown_[size_t(k)]) continue;
        Panel& panel = panels_[size_t(k)];
        const QString type = shown_[size_t(k)]->question.type;
        auto found =
            bank::FindQuestion(services_.db, chapter->id, shown_[size_t(k)]->question.number);
        if (!found) {
            if (!waiter_->retryWhenFree(found.error(), [this] { showCurrentPage(); }))
                services_.dialogs.error(this, found.error().text);
            return;
        }
        // A question that is no longer found gets no analysis picture and an empty verdict.
        const QString analysis = *found ? (*found)->question.analysis : QString();
        panel.analysis->setVisible(!analysis.isEmpty());
        panel.verdict->setText(
            *found ? rules::PageVerdict((*found)->question.chosen, (*found)->question.answer)
                   : QString());
    }
}

}  // namespace exampad
