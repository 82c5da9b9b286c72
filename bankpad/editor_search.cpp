// The editor's search result: the chosen question selected in its chapter.
#include <QLineEdit>
#include <QListWidget>

#include "bankpad/editor_window.h"
#include "widgets/choice_list.h"
#include "widgets/search_strip.h"

namespace bankpad {

// Selects the chapter row whose id matches and loads it through chooseChapter, then selects the
// question with the found number; a chapter missing from chapters_ or beyond the list's rows
// leaves the results showing.
void EditorWindow::showFound(const bank::Found& found) {
    for (size_t line = 0; line < chapters_.size(); ++line) {
        if (chapters_[line].id != found.chapterId || int(line) >= chapterList_->count()) continue;
        search_->hideResults();
        chapterList_->setCurrentRow(int(line));
        chooseChapter();
        // If no question carries the number, only the chapter is shown.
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
