// The practice window's search: results as the user types, and a chosen
// result shown in its chapter at the page that holds it.
#include "bank/questions.h"
#include "exampad/practice/practice_window.h"
#include "rules/practice_pages.h"
#include "widgets/choice_list.h"
#include "widgets/search_strip.h"

namespace exampad {

void PracticeWindow::search(const QString& text) {
    found_.clear();
    if (text.isEmpty()) return;
    auto results = bank::SearchQuestions(text);
    if (!results) {
        services_.dialogs.error(this, results.error().text);
        return;
    }
    search_->showResults(results->lines(), results->totalText());
    found_ = std::move(results->shown);
}

void PracticeWindow::showFound(int row) {
    if (row < 0 || size_t(row) >= found_.size()) return;
    const bank::Found found = found_[size_t(row)];
    int line = -1;
    for (size_t i = 0; i < chapters_.size(); ++i) {
        if (chapters_[i].id == found.chapterId) line = int(i);
    }
    if (line < 0 || line >= chapterList_->count()) return;
    search_->hideResults();
    selectChapter(line);
    auto position = bank::QuestionPosition(found.chapterId, found.number);
    if (!position) {
        services_.dialogs.error(this, position.error().text);
        return;
    }
    pages_.goTo(int(*position / PracticePages::kQuestionsPerPage) + 1);
    answeredBefore_.fill(false);
    clearVerdicts();
    const auto questions = pageQuestions();
    if (!questions) return;
    setPageIndicator(pages_.current(), pages_.count());
    setPageChoice(pages_.current());
    showPage(*questions);
}

}  // namespace exampad
