// The editor's search above the question list: a chosen result selects its
// chapter and question.
#include <QLineEdit>
#include <QListWidget>

#include "bankpad/editor_window.h"
#include "widgets/choice_list.h"
#include "widgets/search_strip.h"

namespace bankpad {

void EditorWindow::search(const QString& text) {
    found_.clear();
    if (text.isEmpty()) return;
    auto results = bank::SearchQuestions(services_.db, text);
    if (!results) {
        services_.dialogs.error(this, results.error().text);
        return;
    }
    // The results cover the question list while they are shown.
    search_->place(search_->box()->geometry(), questionList_->geometry());
    search_->showResults(results->lines(), results->totalText());
    found_ = std::move(results->shown);
}

void EditorWindow::showFound(int row) {
    if (row < 0 || size_t(row) >= found_.size()) return;
    const bank::Found found = found_[size_t(row)];
    for (size_t line = 0; line < chapters_.size(); ++line) {
        if (chapters_[line].id != found.chapterId || int(line) >= chapterList_->count()) continue;
        search_->hideResults();
        chapterList_->setCurrentRow(int(line));
        chooseChapter();
        for (size_t question = 0; question < questions_.size(); ++question) {
            if (questions_[question].number != found.number) continue;
            questionList_->setCurrentRow(int(question));
            chooseQuestion();
            return;
        }
        return;
    }
}

}  // namespace bankpad
