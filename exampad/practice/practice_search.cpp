// The practice window's search result: the chosen question shown in its
// chapter at the page that holds it.
#include <QLabel>

#include "bank/questions.h"
#include "exampad/practice/practice_window.h"
#include "rules/practice_pages.h"
#include "widgets/choice_list.h"
#include "widgets/search_strip.h"

namespace exampad {

void PracticeWindow::showFound(const bank::Found& found) {
    int line = -1;
    // The loop does not stop early, so if ids repeat, the last matching line wins.
    for (size_t i = 0; i < chapters_.size(); ++i) {
        if (chapters_[i].id == found.chapterId) line = int(i);
    }
    // A chapter that is not listed leaves the window unchanged.
    if (line < 0 || line >= chapterList_->count()) return;
    search_->hideResults();
    selectChapter(line);
    auto position = bank::QuestionPosition(services_.db, found.chapterId, found.number);
    if (!position) {
        services_.dialogs.error(this, position.error().text);
        return;
    }
    // Positions 0 to kQuestionsPerPage - 1 give page 1, the next kQuestionsPerPage give page 2,
    // and so on.
    pages_.goTo(int(*position / rules::PracticePages::kQuestionsPerPage) + 1);
    answeredBefore_.fill(false);
    clearVerdicts();
    const auto questions = pageQuestions([this] { showCurrentPage(); });
    if (!questions) return;
    setPageIndicator(pages_.current(), pages_.count());
    setPageChoice(pages_.current());
    showPage(*questions);
    // Marking must follow showPage, which clears any highlight.
    for (int k = 0; k < kPanels; ++k) {
        if (shown_[size_t(k)] && shown_[size_t(k)]->question.number == found.number)
            markFoundPanel(k);
    }
}

void PracticeWindow::markFoundPanel(int k) {
    if (foundPanel_ >= 0 && foundPanel_ < kPanels) {
        QLabel* caption = panels_[size_t(foundPanel_)].numberCaption;
        caption->setStyleSheet(QString());
        caption->setProperty("found", false);
    }
    // Any k outside [0, kPanels) only clears the old highlight.
    foundPanel_ = k >= 0 && k < kPanels ? k : -1;
    if (foundPanel_ < 0) return;
    QLabel* caption = panels_[size_t(foundPanel_)].numberCaption;
    caption->setStyleSheet(QStringLiteral("background-color: #ffd54f; color: #000000;"));
    caption->setProperty("found", true);
}

}  // namespace exampad
