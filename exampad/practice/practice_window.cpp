/*
 * Runs the chapter practice start window, which chooses chapters, pages through three question
 * panels, takes answers and opens the mock exam. The constructor fixes the order: build the
 * controls, create the BankWaiter and take its busy label, wire the signals, then load the chapter
 * list and course name. connectControls sends chapter choice, the page combo, the four arrow
 * buttons and the Page Up/Down keys to the page methods, and sends every panel's option, answer,
 * analysis and double-click to the per-panel handlers. Whenever the learner leaves the shown
 * questions (opening the exam drawing or closing), the standing answers are logged first. Closing
 * also lets the waiter store kept answers and then quits the whole application.
 */
#include "exampad/practice/practice_window.h"

#include "exampad/aids/stats_window.h"
#include "exampad/common/bank_waiter.h"
#include "widgets/search_strip.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

#include "bank/course.h"
#include "exampad/exam/draw_dialog.h"
#include "rules/chapter_list.h"
#include "services/control_names.h"
#include "store/store.h"
#include "views/question_search.h"
#include "widgets/artwork.h"
#include "widgets/choice_list.h"
#include "widgets/copy_guard.h"
#include "widgets/picture_button.h"
#include "widgets/placement.h"
#include "widgets/push_button.h"

namespace exampad {
namespace {

// The prefix for the title; load appends the course name to it only when the bank returns a
// non-empty name.
const QString kCourseCaption = QStringLiteral("通用考试软件之当前课程：");

}  // namespace

QString PracticeWindow::designedCaption() {
    return QStringLiteral("晴川通用考试软件 — 章节练习与模拟考试");
}

PracticeWindow::PracticeWindow(services::Services& services, QWidget* parent)
    : QWidget(parent), services_(services) {
    setObjectName(QStringLiteral("Form1"));
    // The designed caption stays as the title unless load later finds a course name.
    setWindowTitle(designedCaption());
    buildControls();
    waiter_ = new BankWaiter(services_, this);
    // busyNotice_ is the waiter's own label, so it can be taken only once the waiter exists.
    busyNotice_ = waiter_->notice();
    connectControls();
    load();
}

void PracticeWindow::connectControls() {
    connect(chapterList_, &widgets::ChoiceList::chosen, this, &PracticeWindow::chooseChapter);
    connect(pageChoice_, &QComboBox::activated, this, [this] { goToPage(); });
    // Button i is connected to Move(i), so the order of pageMoves_ must follow the order of the
    // first four Move values.
    for (int index = 0; index < 4; ++index) {
        connect(pageMoves_[size_t(index)], &widgets::PictureButton::clicked, this,
                [this, index] { movePage(rules::PracticePages::Move(index)); });
    }
    // Page Up and Page Down move between pages like the arrows (not while a
    // question box has the keyboard: it takes no keys).
    auto pageKey = [this](Qt::Key key, rules::PracticePages::Move move) {
        // The shortcut belongs to the window, so it works wherever the window has focus, and Qt
        // deletes it with the window.
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, [this, move] {
            // The keys follow the arrows: while pageBar_ is disabled, as load leaves it, they do
            // nothing.
            if (pageBar_->isEnabled()) movePage(move);
        });
    };
    pageKey(Qt::Key_PageUp, rules::PracticePages::Move::Previous);
    pageKey(Qt::Key_PageDown, rules::PracticePages::Move::Next);

    for (int k = 0; k < kPanels; ++k) {
        Panel& panel = panels_[size_t(k)];
        for (int option = 0; option < kOptions; ++option) {
            // The option's mark and its letter share one handler, so a click on either one chooses
            // option `option` of panel k.
            auto answer = [this, k, option] { answerClick(k, option); };
            connect(panel.optionMarks[size_t(option)], &widgets::PictureButton::clicked, this,
                    answer);
            connect(panel.optionLetters[size_t(option)], &widgets::PictureButton::clicked, this,
                    answer);
        }
        connect(panel.showAnswer, &QPushButton::clicked, this, [this, k] { showAnswer(k); });
        connect(panel.analysis, &widgets::PictureButton::clicked, this,
                [this, k] { openAnalysis(k); });
        connect(panel.question, &widgets::GuardedTextBox::doubleClicked, this,
                [this, k] { openEnlarged(k); });
    }
    connect(handInButton_, &widgets::PictureButton::clicked, this, &PracticeWindow::handIn);
    connect(notebookButton_, &widgets::PictureButton::clicked, this, &PracticeWindow::openNotebook);
    connect(statsButton_, &widgets::PictureButton::clicked, this,
            [this] { OpenStats(services_, this); });
    // The search view is owned by the window and works on the search_ strip; a chosen hit goes to
    // showFound.
    auto* questionSearch = new views::QuestionSearch(services_, search_, this);
    connect(questionSearch, &views::QuestionSearch::chosen, this, &PracticeWindow::showFound);
    // The exam link and the exam button both open the same drawing dialog.
    connect(examLink_, &widgets::PictureButton::clicked, this, &PracticeWindow::openDrawing);
    connect(examButton_, &widgets::PictureButton::clicked, this, &PracticeWindow::openDrawing);
}

void PracticeWindow::load() {
    // Until a chapter is shown, the page bar and every panel stay disabled, and no panel counts as
    // answered before.
    pageBar_->setEnabled(false);
    for (Panel& panel : panels_) panel.frame->setEnabled(false);
    answeredBefore_.fill(false);
    for (Panel& panel : panels_) widgets::ApplyCopyGuard(panel.question);
    widgets::KeepFullScreen(this);
    // The indicator reads 0 of 0 pages until setPageIndicator is called.
    pageIndicator_->setText(QStringLiteral("当前 0/0 页"));

    // Chapter names fill the name column even when counting failed. Progress, totals and chooser
    // lines are added only when `counted` is set.
    rules::ChapterListLoad chapters = rules::LoadChapterList(services_.db);
    chapters_ = std::move(chapters.chapters);
    // The count time is kept so that RecountChapters can use it after an exam hand-in.
    countedAt_ = chapters.countedAt;
    for (const rules::ChapterLine& chapter : chapters_) chapterNameColumn_->addItem(chapter.name);
    if (chapters.counted) {
        for (const rules::ChapterLine& chapter : chapters_) {
            progressColumn_->addItem(rules::ProgressEntry(chapter.answered, chapter.total));
            totalColumn_->addItem(QString::number(chapter.total));
            chapterList_->addItem(
                rules::ChapterEntry(chapter.name, chapter.answered, chapter.total));
        }
    }
    // A chapter failure is shown plainly after the lists are filled. The return skips the course
    // lookup, so the designed caption stays as the title.
    if (chapters.failure) {
        services_.dialogs.plain(this, chapters.failure->text);
        return;
    }

    // A failed course lookup is shown as an error. An empty name keeps the designed caption.
    auto course = bank::CourseName(services_.db);
    if (!course) {
        services_.dialogs.error(this, course.error().text);
        return;
    }
    if (!course->isEmpty()) setWindowTitle(kCourseCaption + *course);
}

void PracticeWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // layOut runs after the base handler, so it places the controls against the new size.
    layOut();
}

void PracticeWindow::closeEvent(QCloseEvent* event) {
    // Answers are logged, then stored, and only then does the window close. Quitting last means no
    // kept answer is dropped.
    logStandingAnswers();
    // Answers kept for a busy bank are stored before the program ends.
    waiter_->storeBeforeClosing();
    QWidget::closeEvent(event);
    // Closing the practice window ends the client, also from inside the exam's
    // windows (the results window's exit).
    QCoreApplication::quit();
}

void PracticeWindow::openDrawing() {
    // The exam may answer the questions shown: what stands here is logged first.
    logStandingAnswers();
    // Each drawing entry holds a chapter's id, name, progress text and total, in the order of
    // chapters_.
    std::vector<rules::DrawChapter> chapters;
    chapters.reserve(chapters_.size());
    for (const rules::ChapterLine& chapter : chapters_) {
        chapters.push_back({chapter.id, chapter.name,
                            rules::ProgressEntry(chapter.answered, chapter.total), chapter.total});
    }
    DrawDialog drawing(services_, std::move(chapters), this, this);
    // Once the exam is handed in the chapters are counted again: its answers
    // are stored in the same field as the practice's.
    drawing.setOnHandedIn([this] {
        // A failed recount is shown plainly and the counts on screen are left as they were.
        // Otherwise showCounts redraws them.
        if (auto counted = rules::RecountChapters(services_.db, chapters_, countedAt_); !counted) {
            services_.dialogs.plain(this, counted.error().text);
            return;
        }
        showCounts();
    });
    // The dialog runs modally, so the hand-in callback can only fire while exec is running.
    drawing.exec();
}

void PracticeWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The window goes back to the top-left corner whenever it becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && pos() != QPoint(0, 0)) {
        move(0, 0);
    }
}

}  // namespace exampad
