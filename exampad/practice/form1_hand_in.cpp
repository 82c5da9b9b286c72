// The practice hand-in: wrong answers into the book, every answer emptied.
#include <QApplication>
#include <QHash>
#include <QListWidget>

#include "exampad/aids/form21.h"
#include "exampad/aids/form3.h"
#include "exampad/practice/answer_marking.h"
#include "exampad/practice/chapter_list.h"
#include "exampad/practice/form1.h"
#include "widgets/choice_list.h"
#include "widgets/user_input_block.h"
#include "store/store.h"

namespace exampad {

void Form1::handIn() {
    const auto answer = services_.dialogs.show(
        this,
        QStringLiteral(
            "您确定查看错题吗？交卷后当前所做的答题记录将清空,！点确定按钮，则将逐个章节搜集错题，"
            "点取消按钮，则只能看到上次错题集。"),
        QStringLiteral("消息询问"), services::Icon::Question, services::Buttons::OkCancel);
    if (answer == services::Answer::Ok) {
        // All or nothing: a failure leaves every answer and the book as they
        // were. The walk repaints, but the user's input reaches no window.
        const widgets::UserInputBlocked blocked;
        store::Transaction transaction;
        QString failure;
        bool plainFailure = false;
        bool collected = transaction.ok() && collectWrongAnswers(&failure, &plainFailure);
        if (!transaction.ok()) failure = QStringLiteral("查询错误: ") + transaction.error();
        if (collected && !transaction.commit()) {
            collected = false;
            failure = QStringLiteral("查询错误: ") + transaction.error();
        }
        if (!collected) {
            const QString text =
                failure + QStringLiteral("\n\n交卷没有完成，答题记录和错题本都保持原样。");
            if (plainFailure) {
                services_.dialogs.plain(this, text);
            } else {
                services_.dialogs.error(this, text);
            }
            return;
        }
        refreshCounts();
    }
    if (list4_->count() > 0) selectChapter(0);
    // One book window: a later hand-in brings the open one forward, reloaded.
    if (book_) {
        book_->reload();
    } else {
        book_ = new Form3(services_, this);
        book_->setAttribute(Qt::WA_DeleteOnClose);
    }
    book_->show();
    book_->raise();
    book_->activateWindow();
}

// Walks every chapter (each shown as it is reached), adds or updates a book
// entry for every wrong answer and empties every stored answer.
bool Form1::collectWrongAnswers(QString* failure, bool* plainFailure) {
    for (int line = 0; line < list4_->count(); ++line) {
        selectChapter(line);
        repaintOnly();

        // Only answered questions can be wrong.
        QString status;
        auto questions = store::RunSql(
            QStringLiteral("select TMNum, TMType, TMZD, TMDA from TMinfo where zjid=") +
                currentChapterId_ + QStringLiteral(" and TMZD<>''"),
            status);
        if (store::IsFailure(status)) {
            *failure = status;
            *plainFailure = true;
            return false;
        }
        // The chapter's book entries, read once: entry row by question number
        // (the first row of a number, as a lookup by number would find it).
        auto book = store::RunSql(
            QStringLiteral("select * from errinfo where zjid=") + currentChapterId_, status);
        if (store::IsFailure(status)) {
            *failure = status;
            return false;
        }
        QHash<qint64, int> entryOf;
        for (int row = book->recordCount(); row >= 1; --row) {
            book->setAbsolutePosition(row);
            entryOf.insert(book->text(QStringLiteral("tmnum")).toLongLong(), row);
        }
        for (; !questions->eof(); questions->moveNext()) {
            const QString type = questions->text(QStringLiteral("TMType"));
            const QString chosen = questions->text(QStringLiteral("TMZD"));
            if (!IsWrongAnswer(type, chosen, questions->text(QStringLiteral("TMDA")))) continue;
            const qint64 number = questions->text(QStringLiteral("TMNum")).toLongLong();
            const int row = entryOf.value(number, 0);
            double timesWrong = 0;
            if (row > 0) {
                book->setAbsolutePosition(row);
                timesWrong = store::NumericValue(book->text(QStringLiteral("errnum")));
            } else {
                book->addNew();
            }
            book->setValue(QStringLiteral("zjid"), currentChapterId_.toLongLong());
            book->setValue(QStringLiteral("TMZD"), chosen);
            book->setValue(QStringLiteral("zjname"), currentChapterName_);
            book->setValue(QStringLiteral("tmtype"), type);
            book->setValue(QStringLiteral("tmnum"), number);
            book->setValue(QStringLiteral("errnum"), timesWrong + 1);
            if (!book->update()) {
                *failure = QStringLiteral("查询错误: ") + book->lastError();
                return false;
            }
            if (row == 0) entryOf.insert(number, book->absolutePosition());
        }
        // Every answer of the chapter is emptied, right, wrong or unanswered.
        store::RunSql(QStringLiteral("update TMinfo set TMZD='' where zjid=") + currentChapterId_ +
                          QStringLiteral(" and TMZD<>''"),
                      status);
        if (store::IsFailure(status)) {
            *failure = status;
            return false;
        }
        repaintOnly();
    }
    return true;
}

// Lets the window repaint inside the hand-in's transaction; nothing may write
// into it meanwhile.
void Form1::repaintOnly() {
    const store::WritesPaused paused;
    QApplication::processEvents();
}

// Rewrites the answered counts of List2 and List4 from the bank.
void Form1::refreshCounts() {
    QString failure;
    const QHash<QString, ChapterCount> counts = CountChapters(&failure);
    if (!failure.isEmpty()) {
        services_.dialogs.error(this, failure);
        return;
    }
    for (int line = 0; line < list4_->count() && size_t(line) < chapterIds_.size(); ++line) {
        const ChapterCount count = counts.value(chapterIds_[size_t(line)]);
        list2_->item(line)->setText(ProgressEntry(count.answered, count.total));
        list4_->item(line)->setText(
            ChapterEntry(chapterNames_[size_t(line)], count.answered, count.total));
    }
}

void Form1::openNotebook() {
    Form21 notebook(services_, this);
    notebook.exec();
}

}  // namespace exampad
