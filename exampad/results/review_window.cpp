/*
 * Lays out one numbered cell per question of the stored paper below a copy-guarded text box, and
 * shows a question's text when its cell is clicked. The content keeps a fixed design size inside a
 * scroll area, and the window is fitted to the screen's work area. ReviewCellPlaces computes each
 * cell's rectangle, in twips, from a hidden template cell. The paper is loaded once to build the
 * cells and again on every click.
 */
#include "exampad/results/review_window.h"
#include "views/show_failure.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/copy_guard.h"
#include "widgets/info_dialog.h"
#include "widgets/picture_button.h"
#include "widgets/placement.h"

namespace exampad {
namespace {

// All sizes are in twips: cells start at the template's top, each row is one cell height lower,
// and a row holds up to 21 cells.
constexpr int kTemplateTop = 3960;
constexpr int kCellHeight = 615;
constexpr int kDesignWidth = 735;
constexpr int kCellWidth = 730;
constexpr int kPerRow = 21;

// A one-line box that reports double clicks.
class NoticeBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void()> onDoubleClick;

protected:
    // The base handler runs first, then the callback if one is set.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QLineEdit::mouseDoubleClickEvent(event);
        if (onDoubleClick) onDoubleClick();
    }
};

}  // namespace

// For example, cell 1 sits at x 0 with width 735 and cell 2 at 735. n = 21 is row 1 and reads
// cells[0], the template, so it lands at x 0 and top 4575. Cell 22 reads cells[1] and lands at
// 735, so the later rows repeat the first row's columns, and row 0 holds only 20 cells.
std::vector<QRect> ReviewCellPlaces(int count) {
    // The template stands left of the window; each cell follows the cell one
    // before it in its row (or the template), a cell taking the template's
    // width when it is made: the design width for the first, 730 after.
    const QRect templatePlace(-kCellWidth, kTemplateTop, kCellWidth, kCellHeight);
    // Slot 0 holds the template so that n indexes the vector directly. It is erased before the
    // return, so a count of 0 gives an empty vector and the rectangle for position p is at index p
    // - 1.
    std::vector<QRect> cells(size_t(count) + 1);
    cells[0] = templatePlace;
    for (int n = 1; n <= count; ++n) {
        const int row = n / kPerRow;
        const QRect& before = cells[size_t(n - kPerRow * row - (row == 0 ? 1 : 0))];
        const int width = n == 1 ? kDesignWidth : kCellWidth;
        cells[size_t(n)] = QRect(before.x() + before.width(), kTemplateTop + row * kCellHeight,
                                 width, kCellHeight);
    }
    cells.erase(cells.begin());
    return cells;
}

ReviewWindow::ReviewWindow(services::Services& services, QWidget* parent)
    : QDialog(parent), services_(services) {
    setObjectName(QStringLiteral("Form25"));
    setWindowTitle(QStringLiteral(
        "试题回看【下次抽题考试将覆盖本次试题，所以不要关闭软件，试题只能看一次哦】"));
    // The designed window is the content; where the screen's work area is too
    // small for it, the window is smaller and the content scrolls.
    const QSize design = widgets::TwipsRect(QRect(0, 0, 15240, 11115)).size();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ReviewScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The content gets no parent here; setWidget hands it to the scroll area.
    auto* content = new QWidget;
    content->setFixedSize(design);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    auto* notice = new NoticeBox(
        QStringLiteral("下次考试将覆盖本次试题，所以请不要关闭软件，关闭后将自动清除本次内容"),
        content);
    notice->setObjectName(QStringLiteral("Text2"));
    notice->setReadOnly(true);
    notice->setGeometry(widgets::TwipsRect(QRect(0, 0, 15255, 270)));
    // A double click on the notice opens a modal help dialog.
    notice->onDoubleClick = [this] {
        widgets::InfoDialog(
            QStringLiteral("Form26"), QStringLiteral("试卷回看说明"),
            QStringLiteral(
                "<h3>试卷回看</h3><p>每个方格是试卷中的一道题，方格中的数字是题目序号。"
                "<span style='background:#f4a460'>橙色</span>方格是答错或没有作答的题目，"
                "其余是答对的题目。点方格即可在上方查看题目、正确答案、您的答案和解析。</p>"
                "<p>试卷保存到下次抽题为止；也可以在成绩窗口导出六种模式的试卷文档。</p>"),
            this)
            .exec();
    };
    text_ = new widgets::GuardedTextBox(content);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringList{QStringLiteral("SimSun"), QStringLiteral("宋体"),
                           QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSizeF(15.75);
    text_->setFont(font);
    text_->setGeometry(widgets::TwipsRect(QRect(0, 360, 15255, 3495)));
    widgets::ApplyCopyGuard(text_);
    // A hidden label stands at the template's place, left of the visible content.
    auto* templateCell = new QLabel(QStringLiteral("Label1"), content);
    templateCell->setObjectName(QStringLiteral("Label1(0)"));
    templateCell->setGeometry(
        widgets::TwipsRect(QRect(-kCellWidth, kTemplateTop, kCellWidth, kCellHeight)));
    templateCell->hide();

    const auto paper = rules::LoadPaper(services_.db);
    if (!paper) {
        // On a load failure the message is shown on the parent and ready_ stays false, so
        // openReview never runs the dialog. The early return also skips the work-area fit.
        views::ShowFailure(services_.dialogs, parent, paper.error());
        return;
    }
    // An empty paper also leaves ready_ false, so no dialog is shown.
    if (paper->empty()) return;
    const std::vector<QRect> places = ReviewCellPlaces(int(paper->size()));
    QFont cellFont = this->font();
    cellFont.setBold(true);
    cellFont.setPointSize(9);
    for (const rules::PaperQuestion& question : *paper) {
        auto* cell = new widgets::PictureButton(content);
        cell->setObjectName(QStringLiteral("Label1(%1)").arg(question.position));
        cell->setText(QString::number(question.position));
        cell->setFont(cellFont);
        cell->setFrameShape(QFrame::Box);
        cell->setAutoFillBackground(true);
        // Questions not answered right get an orange background; every other cell keeps the
        // default palette.
        if (question.notAnsweredRight()) {
            QPalette palette = cell->palette();
            palette.setColor(QPalette::Window, QColor(244, 164, 96));
            cell->setPalette(palette);
        }
        // The cell for position p takes places[p - 1].
        cell->setGeometry(widgets::TwipsRect(places[size_t(question.position - 1)]));
        connect(cell, &widgets::PictureButton::clicked, this,
                [this, n = question.position] { showQuestion(n); });
    }
    // The window is fitted to the work area only after every cell is made; the content scrolls
    // where the window is smaller than the design.
    widgets::KeepWithinWorkArea(this, design);
    ready_ = true;
}

void ReviewWindow::showQuestion(int position) {
    // The paper is read again on every click, so the text follows what is stored now.
    const auto paper = rules::LoadPaper(services_.db);
    if (!paper) {
        views::ShowFailure(services_.dialogs, this, paper.error());
        return;
    }
    // Positions outside 1 to the paper's size are ignored and leave the text unchanged.
    if (position < 1 || size_t(position) > paper->size()) return;
    // The first two characters of the question's full block are dropped before it is shown.
    text_->setPlainText(rules::FullBlock((*paper)[size_t(position - 1)]).mid(2));
}

}  // namespace exampad
