// The practice window's chapter choice, page moves and page display.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "widgets/choice_list.h"

#include "exampad/practice/form1.h"
#include "exampad/practice/question_display.h"
#include "exampad/ui/copy_guard.h"
#include "widgets/picture_button.h"
#include "store/store.h"

namespace exampad {
namespace {
// The number of questions per page. showPage fills panels from a page's rows until either the
// panels or the rows run out.
constexpr int kPageSize = 3;
// The name of the dynamic property on each verdict label that holds the question's TMDA, read
// later by "查看答案".
const char* const kTagProperty = "tag";
}  // namespace

std::unique_ptr<store::Recordset> Form1::chapterQuery() {
    QString status;
    // Ordering by tmnum keeps the pages the same between queries, because each page move runs this
    // query again.
    auto rows = store::RunSql(QStringLiteral("select * from TMinfo where zjid=") +
                                  currentChapterId_ + QStringLiteral(" order by tmnum"),
                              status);
    if (store::IsFailure(status)) {
        // A failure is shown as a plain message, and callers stop when they get null.
        services_.dialogs.plain(this, status);
        return nullptr;
    }
    return rows;
}

void Form1::setPageIndicator(int page, int pages) {
    // Page 2 of 5 reads "当前 2/5 页".
    pageIndicator_->setText(QStringLiteral("当前 %1/%2 页").arg(page).arg(pages));
}

void Form1::setPageChoice(int page) {
    // findText gives -1 for a page the chooser lacks, and that clears the chooser's selection.
    pageChoice_->setCurrentIndex(pageChoice_->findText(QString::number(page)));
}

void Form1::clearVerdicts() {
    for (Panel& panel : panels_) panel.verdict->clear();
}

void Form1::clearAllMarks() {
    for (Panel& panel : panels_) setMarks(panel, {});
}

void Form1::chooseChapter(int row) {
    if (row < 0 || size_t(row) >= chapterIds_.size()) return;
    pageBar_->setEnabled(true);
    clearVerdicts();
    // The identifier is passed through toLongLong, so "007" becomes "7" in the SQL; text that is
    // not a number becomes "0".
    currentChapterId_ = QString::number(chapterIds_[size_t(row)].toLongLong());
    currentChapterName_ = chapterNames_[size_t(row)];
    auto rows = chapterQuery();
    if (!rows) return;
    pageChoice_->clear();
    // An empty chapter gets the single page entry "0" and the indicator 0/0, and showPage hides
    // every panel. The panel frames are not enabled on this path.
    if (rows->recordCount() == 0) {
        pageChoice_->addItem(QStringLiteral("0"));
        setPageIndicator(0, 0);
        showPage(*rows);
        return;
    }
    for (Panel& panel : panels_) panel.frame->setEnabled(true);
    currentPage_ = 1;
    // With three rows to a page, a chapter of 7 questions has 3 pages, and setAbsolutePage(1) sets
    // the rows at the first question.
    rows->setPageSize(kPageSize);
    rows->setAbsolutePage(1);
    pageCount_ = rows->pageCount();
    for (int page = 1; page <= pageCount_; ++page) pageChoice_->addItem(QString::number(page));
    setPageChoice(1);
    setPageIndicator(1, pageCount_);
    showPage(*rows);
}

void Form1::selectChapter(int row) {
    list4_->setCurrentRow(row);
    chooseChapter(row);
}

void Form1::movePage(int move) {
    // After a page move the panels show other questions, so nothing is taken as answered before.
    answeredBefore_.fill(false);
    switch (move) {
        case kFirstPage:
            currentPage_ = 1;
            break;
        case kLastPage:
            currentPage_ = pageCount_;
            break;
        case kPreviousPage:
            // "Previous" on page 1 warns, sets the chooser back to page 1 and returns without
            // reloading.
            if (currentPage_ <= 1) {
                services_.dialogs.show(this, QStringLiteral("已经是第一页！"),
                                       QStringLiteral("警告提示"), services::Icon::Critical,
                                       services::Buttons::Ok);
                currentPage_ = 1;
                setPageChoice(1);
                return;
            }
            --currentPage_;
            break;
        case kNextPage:
            // On page 3 of 3, the check 4 > 3 holds, so the window warns and stays on the last
            // page.
            if (currentPage_ + 1 > pageCount_) {
                services_.dialogs.show(this, QStringLiteral("已经是最后一页！"),
                                       QStringLiteral("警告提示"), services::Icon::Critical,
                                       services::Buttons::Ok);
                currentPage_ = pageCount_;
                setPageChoice(pageCount_);
                return;
            }
            ++currentPage_;
            break;
        default:
            // Unknown move codes change nothing, not even the marks.
            return;
    }
    setPageChoice(currentPage_);
    clearAllMarks();
    clearVerdicts();
    auto rows = chapterQuery();
    if (!rows) return;
    // For an empty chapter, the indicator and the chooser are left as they were, and showPage
    // hides every panel.
    if (rows->recordCount() > 0) {
        rows->setPageSize(kPageSize);
        rows->setAbsolutePage(currentPage_);
        setPageIndicator(currentPage_, pageCount_);
        setPageChoice(currentPage_);
    }
    showPage(*rows);
}

void Form1::goToPage() {
    // The chooser's text is read as a number, so the "0" of an empty chapter gives page 0.
    currentPage_ = int(store::NumericValue(pageChoice_->currentText()));
    answeredBefore_.fill(false);
    clearVerdicts();
    auto rows = chapterQuery();
    if (!rows) return;
    // An empty chapter gets an error message and blanked panels here instead of a call to
    // showPage.
    if (rows->recordCount() == 0) {
        services_.dialogs.error(this, QStringLiteral("当前题库为空，请先添加题库！"));
        for (Panel& panel : panels_) {
            panel.number->clear();
            panel.type->clear();
            panel.question->clear();
            panel.verdict->setProperty(kTagProperty, QString());
        }
        clearAllMarks();
        return;
    }
    rows->setPageSize(kPageSize);
    rows->setAbsolutePage(currentPage_);
    setPageIndicator(currentPage_, pageCount_);
    showPage(*rows);
}

void Form1::showPage(store::Recordset& rows) {
    // The first pass resets every panel: all option marks and letters are shown, marks are
    // cleared, the texts and the tag are emptied, and the frame is shown.
    for (Panel& panel : panels_) {
        for (int option = 0; option < kOptions; ++option) {
            panel.optionMarks[size_t(option)]->show();
            panel.optionLetters[size_t(option)]->show();
        }
        setMarks(panel, {});
        panel.number->clear();
        panel.type->clear();
        panel.question->clear();
        panel.verdict->setProperty(kTagProperty, QString());
        panel.frame->show();
    }

    for (Panel& panel : panels_) {
        // Fewer rows than panels leave the rest of the panels empty; for example, page 3 of a
        // 7-question chapter holds 1 question.
        if (rows.eof()) break;
        const store::Question question = store::ReadQuestion(rows);
        panel.number->setText(QString::number(question.number));
        panel.type->setText(question.type);
        panel.verdict->setProperty(kTagProperty, rows.text(QStringLiteral("TMDA")));
        // Options from shownOptions upward are hidden, both the mark and the letter, because the
        // question's type uses fewer options.
        const PageOptions options = PageOptionsLine(question.type, question.options);
        for (int option = options.shownOptions; option < kOptions; ++option) {
            panel.optionMarks[size_t(option)]->hide();
            panel.optionLetters[size_t(option)]->hide();
        }
        // The marks are drawn again from the answer stored in TMZD, so a page that is shown again
        // keeps its chosen options.
        setMarks(panel, MarksOfAnswer(question.type, question.chosen));
        panel.question->setPlainText(QuestionText(question.stem, options.line));
        // Moving to the next row gives the next panel the next question of the page.
        rows.moveNext();
    }
    // Panels left without a question number are hidden.
    for (Panel& panel : panels_) panel.frame->setVisible(!panel.number->text().isEmpty());

    // Each shown question is looked up again for its analysis and its verdict.
    for (int k = 0; k < kPanels; ++k) {
        Panel& panel = panels_[size_t(k)];
        if (panel.number->text().isEmpty()) continue;
        bool failed = false;
        auto question = questionQuery(k, &failed);
        // The first failed lookup ends the loop, after its error has been shown; later panels are
        // not updated.
        if (failed) return;
        const bool found = question && !question->eof();
        const QString analysis =
            found ? store::Scramble(question->text(QStringLiteral("STJX"))) : QString();
        // The analysis button is shown only when the question's analysis text is not empty.
        panel.analysis->setVisible(!analysis.isEmpty());
        panel.verdict->setText(found ? PageVerdict(panel.type->text(),
                                                   question->text(QStringLiteral("TMZD")),
                                                   question->text(QStringLiteral("TMDA")))
                                     : QString());
    }
}

}  // namespace exampad
