#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

#include "bank/questions.h"
#include "bank/search.h"
#include "rules/chapter_list.h"
#include "rules/practice_pages.h"
#include "services/services.h"

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace widgets {
class GuardedTextBox;
class SearchStrip;
class ChoiceList;
class PictureButton;
}  // namespace widgets

namespace exampad {

class WrongBookWindow;
class BankWaiter;

class PageNumberModel;

// The practice window, the client's start window: the chapter chooser with the
// answered counts, three question panels, the page bar and the tool bar.
class PracticeWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPanels = 3;
    static constexpr int kOptions = 5;
    using OptionMarksOfPanel = std::array<bool, kOptions>;

    explicit PracticeWindow(services::Services& services, QWidget* parent = nullptr);

    // The designed caption, kept when the bank names no course.
    static QString designedCaption();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // One question slot of a page.
    struct Panel {
        QFrame* frame = nullptr;                                        // Picture1(k)
        widgets::GuardedTextBox* question = nullptr;                    // Text2(k)
        QLabel* typeCaption = nullptr;                                  // Label6(k)
        QLabel* type = nullptr;                                         // Label8(k)
        QLabel* numberCaption = nullptr;                                // Label7(k)
        QLabel* number = nullptr;                                       // Label9(k)
        std::array<widgets::PictureButton*, kOptions> optionMarks{};    // Image2/3/4(0..4)
        std::array<widgets::PictureButton*, kOptions> optionLetters{};  // Label1/2/3(0..4)
        QPushButton* showAnswer = nullptr;                              // Command2(k)
        QLineEdit* verdict = nullptr;                                   // Text1(k)
        widgets::PictureButton* analysis = nullptr;                     // Image001..Image003
    };

    void buildControls();
    void buildPanel(int index);
    void buildPageBar();
    void buildToolBar();
    void paintTiles(QSize tile);
    void load();
    void layOut();
    void layOutPanel(const Panel& panel);
    void connectControls();

    // Chapters and pages.
    void chooseChapter(int row);
    // Selects chapter line `row` and chooses it, as a click on the line would.
    void selectChapter(int row);
    void movePage(rules::PracticePages::Move move);
    void goToPage();
    // The chosen chapter's line, or null before a chapter is chosen.
    rules::ChapterLine* currentChapterLine();
    // The current page's questions; a failure is shown, or, when the bank is
    // busy, `retry` runs once it is free.
    std::optional<std::vector<bank::StoredQuestion>> pageQuestions(
        const std::function<void()>& retry);
    // Reads and shows the current page again (after the bank was busy).
    void showCurrentPage();
    void setPageIndicator(int page, int pages);
    void setPageChoice(int page);
    // Shows the questions of the current page (up to three).
    void showPage(const std::vector<bank::StoredQuestion>& questions);
    void clearVerdicts();
    void clearAllMarks();

    // Answers and the side windows.
    void answerClick(int panel, int option);
    void showAnswer(int panel);
    void openAnalysis(int panel);
    void openEnlarged(int panel);
    // The question of a panel, fetched afresh; none after a failure (shown) or
    // when the panel shows no question or it is gone from the bank.
    std::optional<bank::StoredQuestion> panelQuestion(int panel);
    void raiseAnsweredCount();
    // Logs the multiple-choice answers that stand now that the learner leaves
    // their questions (another page or chapter, the hand-in, closing).
    void logStandingAnswers();
    void setMarks(int panel, const OptionMarksOfPanel& marks);
    int focusedPanel() const;

    // The practice hand-in, the book and the notebook.
    void handIn();
    // The hand-in itself, once the learner said so (again when the bank was busy).
    void handInNow();
    void showBook();
    store::Done collectWrongAnswers();
    void showEmptiedCounts();
    void showCounts();
    void repaintOnly();
    void openNotebook();
    void showFound(const bank::Found& found);
    // Marks panel k as the one holding the question a search led to (its
    // 题号 caption highlighted), or no panel for -1.
    void markFoundPanel(int k);
    // The mock exam starts in the drawing window.
    void openDrawing();

    services::Services& services_;

    QListWidget* chapterNameColumn_ = nullptr;    // chapter names
    QListWidget* progressColumn_ = nullptr;       // answered/total
    QListWidget* totalColumn_ = nullptr;          // totals
    widgets::ChoiceList* chapterList_ = nullptr;  // the visible chooser
    std::array<Panel, kPanels> panels_;
    QLabel* chosenMark_ = nullptr;                // Image1(0)
    widgets::PictureButton* examLink_ = nullptr;  // Label10

    QFrame* pageBar_ = nullptr;                           // Picture2
    QComboBox* pageChoice_ = nullptr;                     // Combo1
    PageNumberModel* pageNumbers_ = nullptr;              // its entries
    std::array<widgets::PictureButton*, 4> pageMoves_{};  // Image58(0..3)
    QLabel* pageIndicator_ = nullptr;                     // Label15(0)

    QLabel* busyNotice_ = nullptr;                      // BusyNotice
    BankWaiter* waiter_ = nullptr;                      // keeps work while the bank is busy
    QFrame* toolBar_ = nullptr;                         // Picture3
    widgets::PictureButton* notebookButton_ = nullptr;  // Image88
    widgets::PictureButton* statsButton_ = nullptr;     // ImageStats
    widgets::SearchStrip* search_ = nullptr;            // SearchBox, SearchResults
    widgets::PictureButton* examButton_ = nullptr;      // Image55(2)
    widgets::PictureButton* handInButton_ = nullptr;    // Image55(3)

    // The chapters, entry i for list line i, and the chosen one.
    std::vector<rules::ChapterLine> chapters_;
    int currentChapter_ = -1;
    // What each panel shows: its question as read for the page, its marks.
    std::array<std::optional<bank::StoredQuestion>, kPanels> shown_;
    std::array<OptionMarksOfPanel, kPanels> marks_{};
    rules::PracticePages pages_;
    QPointer<WrongBookWindow> book_;  // the wrong-question book, while it is open
    // Whether panel k's question had a stored answer before the current click.
    std::array<bool, kPanels> answeredBefore_{};
    rules::CountedAt countedAt_;  // when chapters_ was last counted
    // A multiple-choice answer stored but not yet logged, per panel.
    struct PendingLog {
        bank::StoredQuestion question;
        QString answer;
        bool right = false;
    };
    std::array<std::optional<PendingLog>, kPanels> pendingLogs_;
    int foundPanel_ = -1;  // the panel a search result led to, until answered or paged away
};

}  // namespace exampad
