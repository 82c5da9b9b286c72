// The practice hand-in: wrong answers into the book, every answer emptied.
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>

#include "bank/questions.h"
#include "bank/wrong_book.h"
#include "exampad/aids/notebook_window.h"
#include "exampad/aids/wrong_book_window.h"
#include "exampad/common/bank_waiter.h"
#include "exampad/practice/practice_window.h"
#include "rules/answer_marking.h"
#include "rules/chapter_list.h"
#include "store/store.h"
#include "widgets/choice_list.h"
#include "widgets/user_input_block.h"

namespace exampad {

void PracticeWindow::handIn() {
    const auto answer = services_.dialogs.show(
        this,
        QStringLiteral(
            "您确定查看错题吗？交卷后当前所做的答题记录将清空,！点确定按钮，则将逐个章节搜集错题，"
            "点取消按钮，则只能看到上次错题集。"),
        QStringLiteral("消息询问"), services::Icon::Question, services::Buttons::OkCancel);
    if (answer == services::Answer::Ok) {
        logStandingAnswers();
        // After the answers that wait for a busy bank, in their order.
        waiter_->afterWrites([this] { handInNow(); });
        return;
    }
    showBook();
}

void PracticeWindow::handInNow() {
    {
        // The collection is all or nothing (a failure leaves every answer and
        // the book as they were). The walk repaints, but the user's input
        // reaches no window.
        const widgets::UserInputBlocked blocked;
        const store::Done collected = collectWrongAnswers();
        if (!collected) {
            // A busy bank: the hand-in waits for it, with the notice.
            if (waiter_->retryWhenFree(collected.error(), [this] { handInNow(); })) return;
            const QString text = collected.error().text +
                                 QStringLiteral("\n\n交卷没有完成，答题记录和错题本都保持原样。");
            services_.dialogs.error(this, text);
            return;
        }
    }
    showEmptiedCounts();
    showBook();
}

void PracticeWindow::showBook() {
    if (chapterList_->count() > 0) selectChapter(0);
    // One book window: a later hand-in brings the open one forward, reloaded.
    if (book_) {
        book_->reload();
    } else {
        book_ = new WrongBookWindow(services_, this);
        book_->setAttribute(Qt::WA_DeleteOnClose);
    }
    book_->show();
    book_->raise();
    book_->activateWindow();
}

// Collects the whole bank's wrong answers into the book and empties every
// answer, set-wise, then walks the chapter list so the learner sees the hand-in
// pass through the chapters: the selection moves line by line and the window
// repaints at most every 40 ms, with no delay added. The pages it shows come
// after the answers were emptied.
store::Done PracticeWindow::collectWrongAnswers() {
    repaintOnly();
    if (auto collected = bank::CollectWrongAnswers(services_.db); !collected) return collected;
    QElapsedTimer sinceRepaint;
    for (int line = 0; line < int(chapters_.size()); ++line) {
        chapterList_->setCurrentRow(line);
        if (line == 0 || sinceRepaint.elapsed() >= 40 || line + 1 == int(chapters_.size())) {
            chooseChapter(line);
            repaintOnly();
            sinceRepaint.start();
        }
    }
    return {};
}

// Lets the window repaint during the hand-in; nothing may write meanwhile.
void PracticeWindow::repaintOnly() {
    const store::WritesPaused paused(services_.db);
    QApplication::processEvents();
}

// After a hand-in no chapter has an answer left: List2 and List4 show 0
// answered without reading the bank again.
void PracticeWindow::showEmptiedCounts() {
    for (rules::ChapterLine& chapter : chapters_) chapter.answered = 0;
    showCounts();
}

// Rewrites the counts of List2 and List4 from the chapters as last counted.
void PracticeWindow::showCounts() {
    for (int line = 0; line < chapterList_->count() && size_t(line) < chapters_.size(); ++line) {
        const rules::ChapterLine& chapter = chapters_[size_t(line)];
        progressColumn_->item(line)->setText(rules::ProgressEntry(chapter.answered, chapter.total));
        if (QListWidgetItem* total = totalColumn_->item(line)) {
            total->setText(QString::number(chapter.total));
        }
        chapterList_->item(line)->setText(
            rules::ChapterEntry(chapter.name, chapter.answered, chapter.total));
    }
}

void PracticeWindow::openNotebook() {
    NotebookWindow notebook(services_, this);
    notebook.exec();
}

}  // namespace exampad
