// The practice window's controls and where they sit.
#include "exampad/practice/practice_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

#include "bank/course.h"
#include "exampad/exam/draw_dialog.h"
#include "exampad/practice/page_number_model.h"
#include "rules/chapter_list.h"
#include "services/control_names.h"
#include "store/store.h"
#include "widgets/artwork.h"
#include "widgets/choice_list.h"
#include "widgets/copy_guard.h"
#include "widgets/picture_button.h"
#include "widgets/placement.h"
#include "widgets/push_button.h"
#include "widgets/search_strip.h"

namespace exampad {
namespace {

using services::Indexed;
using services::Named;

// Sizes of the fixed parts, in twips.
constexpr int kPageBarHeight = 600;
// Height of the tool bar under the chapter list. Each tile gets this minus 200 twips and sits 100
// twips from the bar's top, so 100 twips remain above and below it.
constexpr int kToolBarHeight = 1200;
constexpr int kHeaderTop = 100;
constexpr int kHeaderHeight = 330;
constexpr int kOptionRowHeight = 400;
// Distance between the left edges of neighbouring options. With options starting at 200 twips,
// option 0 sits at 200, option 1 at 1500, option 2 at 2800.
constexpr int kOptionSpacing = 1300;
// Side of an option mark square. It is centred in the 400-twip option row, so it sits (400 - 330)
// / 2 = 35 twips below the row's top.
constexpr int kMarkSize = 330;
constexpr int kAnswerButtonWidth = 1300;
constexpr int kVerdictWidth = 1800;
// Side of the square analysis picture. The question box is narrowed by this much plus its margins.
constexpr int kAnalysisSize = 600;

using widgets::PixelsToTwipsX;
using widgets::PixelsToTwipsY;
using widgets::TwipsRect;
using widgets::TwipsToPixelsX;
using widgets::TwipsToPixelsY;

}  // namespace

void PracticeWindow::buildControls() {
    // List1 to List3 are hidden at once, and only List4 is ever seen. showCounts still writes
    // List2, List3 and List4 line by line, so their rows must follow the order of chapters_.
    chapterNameColumn_ = Named(new QListWidget(this), QStringLiteral("List1"));
    progressColumn_ = Named(new QListWidget(this), QStringLiteral("List2"));
    totalColumn_ = Named(new QListWidget(this), QStringLiteral("List3"));
    chapterList_ = Named(new widgets::ChoiceList(this), QStringLiteral("List4"));
    search_ = new widgets::SearchStrip(this);
    // One line each: a changed count re-lays out one line, not the whole list.
    for (QListWidget* list : {chapterNameColumn_, progressColumn_, totalColumn_,
                              static_cast<QListWidget*>(chapterList_)})
        list->setUniformItemSizes(true);
    // Hidden lists keep their items. They are only never placed or shown.
    for (QListWidget* hidden : {chapterNameColumn_, progressColumn_, totalColumn_}) hidden->hide();

    chosenMark_ = Named(new QLabel(this), QStringLiteral("Image1(0)"));
    // The chosen mark is drawn once here at the mark size converted to pixels, then hidden.
    chosenMark_->setPixmap(widgets::ChosenMark(TwipsToPixelsX(kMarkSize)));
    chosenMark_->hide();

    // The panels must exist before examLink_, whose parent is the first panel's frame.
    for (int k = 0; k < kPanels; ++k) buildPanel(k);
    examLink_ = Named(new widgets::PictureButton(panels_[0].frame), QStringLiteral("Label10"));
    examLink_->setText(QStringLiteral("模拟考试点此"));
    examLink_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    examLink_->setStyleSheet(QStringLiteral("color: #c03020; text-decoration: underline;"));

    buildPageBar();
    buildToolBar();
}

// k indexes the two name tables and panels_, so it must lie in [0, kPanels).
void PracticeWindow::buildPanel(int k) {
    static const char* const kMarkNames[kPanels] = {"Image2", "Image3", "Image4"};
    static const char* const kLetterNames[kPanels] = {"Label1", "Label2", "Label3"};
    Panel& panel = panels_[size_t(k)];
    panel.frame = Named(new QFrame(this), Indexed("Picture1", k));
    panel.frame->setFrameShape(QFrame::StyledPanel);
    panel.frame->setFocusPolicy(Qt::ClickFocus);  // so the letter keys know the panel
    panel.question = Named(new widgets::GuardedTextBox(panel.frame), Indexed("Text2", k));
    panel.typeCaption =
        Named(new QLabel(QStringLiteral("题目类型"), panel.frame), Indexed("Label6", k));
    panel.type = Named(new QLabel(panel.frame), Indexed("Label8", k));
    panel.numberCaption =
        Named(new QLabel(QStringLiteral("题号"), panel.frame), Indexed("Label7", k));
    panel.number = Named(new QLabel(panel.frame), Indexed("Label9", k));
    for (int option = 0; option < kOptions; ++option) {
        // Each option's mark and letter take the panel's base name, indexed by the option.
        auto* mark = Named(new widgets::PictureButton(panel.frame), Indexed(kMarkNames[k], option));
        mark->setFrameShape(QFrame::Box);
        mark->setFocusPolicy(Qt::ClickFocus);
        panel.optionMarks[size_t(option)] = mark;
        auto* letter =
            Named(new widgets::PictureButton(panel.frame), Indexed(kLetterNames[k], option));
        letter->setText(store::kOptionLetters.at(option));
        letter->setFocusPolicy(Qt::ClickFocus);
        panel.optionLetters[size_t(option)] = letter;
    }
    panel.showAnswer = Named(new widgets::PushButton(QStringLiteral("查看答案"), panel.frame),
                             Indexed("Command2", k));
    panel.verdict = Named(new QLineEdit(panel.frame), Indexed("Text1", k));
    panel.verdict->setReadOnly(true);
    // Named Image001 to Image003 by k + 1. It stays hidden until showPage finds a non-empty
    // analysis for the panel's question.
    panel.analysis =
        Named(new widgets::PictureButton(panel.frame), QStringLiteral("Image00%1").arg(k + 1));
    panel.analysis->setPixmap(
        widgets::CaptionTile(QStringLiteral("解析"), QColor(70, 140, 90),
                             QSize(TwipsToPixelsX(kAnalysisSize), TwipsToPixelsY(kAnalysisSize))));
    panel.analysis->hide();
}

void PracticeWindow::buildPageBar() {
    pageBar_ = Named(new QFrame(this), QStringLiteral("Picture2"));
    pageChoice_ = Named(new QComboBox(pageBar_), QStringLiteral("Combo1"));
    // The combo box is the model's parent, so the model lives as long as the combo box.
    pageNumbers_ = new PageNumberModel(pageChoice_);
    pageChoice_->setModel(pageNumbers_);
    // The popup is only given uniform rows when it is a QListView.
    if (auto* view = qobject_cast<QListView*>(pageChoice_->view())) view->setUniformItemSizes(true);
    const QString tips[4] = {QStringLiteral("第一页"), QStringLiteral("最后一页"),
                             QStringLiteral("上一页"), QStringLiteral("下一页")};
    // The tips follow Move(0) to Move(3) as First, Last, Previous, Next. pageMoves_ is indexed the
    // same way, which layOut relies on.
    for (int i = 0; i < 4; ++i) {
        const auto kind = rules::PracticePages::Move(i);
        const bool pointsLeft = kind == rules::PracticePages::Move::First ||
                                kind == rules::PracticePages::Move::Previous;
        const bool toTheEnd =
            kind == rules::PracticePages::Move::First || kind == rules::PracticePages::Move::Last;
        auto* move = Named(new widgets::PictureButton(pageBar_), Indexed("Image58", i));
        // The arrow is drawn 8 pixels shorter than the page bar's height in pixels.
        move->setPixmap(
            widgets::PageArrowIcon(pointsLeft, toTheEnd, TwipsToPixelsY(kPageBarHeight) - 8));
        move->setToolTip(tips[i]);
        pageMoves_[size_t(i)] = move;
    }
    pageIndicator_ = Named(new QLabel(pageBar_), QStringLiteral("Label15(0)"));
}

void PracticeWindow::buildToolBar() {
    toolBar_ = Named(new QFrame(this), QStringLiteral("Picture3"));
    // The tiles get no picture here. paintTiles draws them from layOut once their size is known.
    examButton_ = Named(new widgets::PictureButton(toolBar_), QStringLiteral("Image55(2)"));
    handInButton_ = Named(new widgets::PictureButton(toolBar_), QStringLiteral("Image55(3)"));
    notebookButton_ = Named(new widgets::PictureButton(toolBar_), QStringLiteral("Image88"));
    statsButton_ = Named(new widgets::PictureButton(toolBar_), QStringLiteral("ImageStats"));
    statsButton_->setToolTip(QStringLiteral("各章正确率、错题与考试成绩"));
}

// The tool bar's tiles, drawn at the size they get.
void PracticeWindow::paintTiles(QSize tile) {
    // Each entry pairs a tool-bar button with its caption and tile colour. paintTiles redraws all
    // four at the given size.
    const struct {
        widgets::PictureButton* button;
        const char16_t* caption;
        QColor color;
    } tiles[] = {{examButton_, u"模拟考试", QColor(40, 110, 190)},
                 {handInButton_, u"练习交卷", QColor(200, 90, 40)},
                 {notebookButton_, u"记事本", QColor(90, 120, 60)},
                 {statsButton_, u"学习统计", QColor(120, 70, 150)}};
    for (const auto& t : tiles) {
        t.button->setPixmap(widgets::CaptionTile(QString::fromUtf16(t.caption), t.color, tile));
    }
}

// Sizes are worked out in twips and turned into pixels by TwipsRect. For example, a window 10000
// twips wide gives a list 1900 wide with its left edge at 7900.
void PracticeWindow::layOut() {
    const int width = PixelsToTwipsX(this->width());
    const int height = PixelsToTwipsY(this->height());
    const int listWidth = int(width * 0.19);
    const int listLeft = width - listWidth - 200;
    // The list runs to 100 pixels, converted to twips, above the window's bottom. The tool bar
    // goes below that.
    const int listHeight = std::max(0, height - PixelsToTwipsY(100));
    // The search strip sits above the chapter list, which keeps its left,
    // width and bottom.
    const int strip = PixelsToTwipsY(widgets::SearchStrip::kHeight);
    const int listTop = 100 + strip + 60;
    // Search results take two thirds of the space between listTop and the list's bottom, covering
    // the list's upper part.
    const int resultsHeight = (listHeight - listTop) * 2 / 3;
    search_->place(TwipsRect(listLeft, 100, listWidth, strip),
                   TwipsRect(listLeft, listTop, listWidth, resultsHeight));
    chapterList_->setGeometry(TwipsRect(listLeft, listTop, listWidth, listHeight - listTop));
    // The tool bar's left edge is 100 twips right of the list's left edge, and it starts 100 twips
    // below the list.
    toolBar_->setGeometry(
        TwipsRect(width - listWidth - 100, listHeight + 100, listWidth, kToolBarHeight));

    // Panels run from 200 twips to the list's left edge. With listLeft 7900 each panel is 7700
    // wide.
    const int panelWidth = listLeft - 200;
    // Three equal panels share the height left after the page bar and 800 twips of margins. A
    // 7000-twip window gives (7000 - 600 - 800) / 3 = 1866 each, and 0 when the window is too
    // short.
    const int panelHeight = std::max(0, (height - kPageBarHeight - 800) / 3);
    int top = 100;
    for (const Panel& panel : panels_) {
        panel.frame->setGeometry(TwipsRect(200, top, panelWidth, panelHeight));
        layOutPanel(panel);
        top += panelHeight + 100;
    }
    // After the loop, top is 100 past the last panel's bottom, so the page bar starts right under
    // the last panel.
    pageBar_->setGeometry(TwipsRect(200, top - 100, panelWidth, kPageBarHeight));

    // Page bar: first, previous, the page list, next, last, then the indicator.
    const int arrow = kPageBarHeight - 120;
    // Each x += runs in argument order, left to right. With arrows 480 wide: first at 100,
    // previous at 680, the page list at 1260, next at 2760, last at 3340, and the indicator at
    // 4120.
    int x = 100;
    const int y = 60;
    pageMoves_[0]->setGeometry(TwipsRect(x, y, arrow, arrow));
    pageMoves_[2]->setGeometry(TwipsRect(x += arrow + 100, y, arrow, arrow));
    pageChoice_->setGeometry(TwipsRect(x += arrow + 100, y, 1400, arrow));
    pageMoves_[3]->setGeometry(TwipsRect(x += 1500, y, arrow, arrow));
    pageMoves_[1]->setGeometry(TwipsRect(x += arrow + 100, y, arrow, arrow));
    pageIndicator_->setGeometry(TwipsRect(x += arrow + 300, y, 2400, arrow));
    // The notice of a busy bank, over the page bar's right end.
    if (busyNotice_) {
        const QRect bar = pageBar_->geometry();
        const int noticeWidth = TwipsToPixelsX(3600);
        busyNotice_->setGeometry(bar.right() - noticeWidth - TwipsToPixelsX(100),
                                 bar.top() + TwipsToPixelsY(y), noticeWidth, TwipsToPixelsY(arrow));
    }

    // Four tiles with 100-twip gaps at both ends and between them take 500 twips. A 1900-twip list
    // gives tiles (1900 - 500) / 4 = 350 wide.
    const int tileWidth = (listWidth - 500) / 4;
    // The tiles are redrawn before they are placed, at the pixel size of the rectangle they will
    // get.
    paintTiles(TwipsRect(0, 0, tileWidth, kToolBarHeight - 200).size());
    int tileLeft = 100;
    for (widgets::PictureButton* tile :
         {examButton_, handInButton_, notebookButton_, statsButton_}) {
        tile->setGeometry(TwipsRect(tileLeft, 100, tileWidth, kToolBarHeight - 200));
        tileLeft += tileWidth + 100;
    }
}

void PracticeWindow::layOutPanel(const Panel& panel) {
    const int width = PixelsToTwipsX(panel.frame->width());
    const int height = PixelsToTwipsY(panel.frame->height());
    panel.typeCaption->setGeometry(TwipsRect(200, kHeaderTop, 1000, kHeaderHeight));
    panel.type->setGeometry(TwipsRect(1200, kHeaderTop, 900, kHeaderHeight));
    panel.numberCaption->setGeometry(TwipsRect(2200, kHeaderTop, 600, kHeaderHeight));
    panel.number->setGeometry(TwipsRect(2800, kHeaderTop, 900, kHeaderHeight));
    // Only the first panel carries the exam link, to the right of its number.
    if (panel.frame == panels_[0].frame) {
        examLink_->setGeometry(TwipsRect(3900, kHeaderTop, 1800, kHeaderHeight));
    }
    // The verdict is right-aligned, 200 twips in from the panel's right edge.
    panel.verdict->setGeometry(
        TwipsRect(width - kVerdictWidth - 200, kHeaderTop, kVerdictWidth, kHeaderHeight));

    // The option row sits 100 twips above the bottom; the question box ends 200
    // twips above the row, leaving room on the right for the analysis picture.
    const int rowTop = height - 100 - kOptionRowHeight;
    for (int option = 0; option < kOptions; ++option) {
        const int left = 200 + option * kOptionSpacing;
        // Marks are centred vertically in the row, and letters sit 60 twips right of their mark.
        const int markTop = rowTop + (kOptionRowHeight - kMarkSize) / 2;
        panel.optionMarks[size_t(option)]->setGeometry(
            TwipsRect(left, markTop, kMarkSize, kMarkSize));
        panel.optionLetters[size_t(option)]->setGeometry(
            TwipsRect(left + kMarkSize + 60, rowTop, 400, kOptionRowHeight));
    }
    panel.showAnswer->setGeometry(
        TwipsRect(width - kAnswerButtonWidth - 200, rowTop, kAnswerButtonWidth, kOptionRowHeight));
    // The question box and the analysis picture start 100 twips under the header: 100 + 330 + 100
    // = 530.
    const int boxTop = kHeaderTop + kHeaderHeight + 100;
    panel.analysis->setGeometry(
        TwipsRect(width - kAnalysisSize - 88, boxTop, kAnalysisSize, kAnalysisSize));
    // The box stops 150 twips before the analysis picture. In a 1866-twip panel the row starts at
    // 1366, so the box is 1366 - 200 - 530 = 636 high.
    panel.question->setGeometry(TwipsRect(200, boxTop, width - 200 - kAnalysisSize - 88 - 150,
                                          std::max(0, rowTop - 200 - boxTop)));
}

}  // namespace exampad
