/*
 * Builds a fixed-size dialog of six stacked, copy-guarded text boxes, and showQuestion fills them
 * with a question's stem and options. The first box uses a bold font for the stem. The other five
 * use a different face for options A to E. Every box's double click is connected to accept(), so a
 * double click on any box closes the dialog. The constructor fills boxes_, which showQuestion then
 * indexes without checks.
 */
#include "exampad/common/enlarged_question_window.h"

#include "store/question.h"

#include "widgets/copy_guard.h"
#include "widgets/placement.h"

namespace exampad {
namespace {

// Vertical slot of one box, in twips; kPlaces gives the six slots from top to bottom.
struct BoxPlace {
    int top;
    int height;
};
// Twips; every box is 13576 twips wide at the left edge.
constexpr BoxPlace kPlaces[6] = {{0, 3975},    {4080, 1215}, {5280, 1215},
                                 {6480, 1095}, {7560, 1215}, {8760, 1095}};
constexpr int kBoxWidth = 13576;

}  // namespace

EnlargedQuestionWindow::EnlargedQuestionWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("本程序将试题内容放大【双击任意部分自动关闭本窗体】"));
    QFont stemFont(QStringList{QStringLiteral("SimSun"), QStringLiteral("宋体"),
                               QStringLiteral("WenQuanYi Micro Hei")});
    stemFont.setPointSizeF(14.25);
    stemFont.setBold(true);
    QFont optionFont(QStringList{QStringLiteral("SimHei"), QStringLiteral("黑体"),
                                 QStringLiteral("WenQuanYi Micro Hei")});
    optionFont.setPointSizeF(14.25);
    for (int i = 0; i < 6; ++i) {
        auto* box = new widgets::GuardedTextBox(this);
        box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        box->setFont(i == 0 ? stemFont : optionFont);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setToolTip(QStringLiteral("双击窗体任意部分关闭本页面"));
        box->setGeometry(widgets::TwipsRect(0, kPlaces[i].top, kBoxWidth, kPlaces[i].height));
        widgets::ApplyCopyGuard(box);
        connect(box, &widgets::GuardedTextBox::doubleClicked, this, &QDialog::accept);
        boxes_[size_t(i)] = box;
    }
    // The window is exactly one box wide, and as tall as the last box's bottom plus a 300-twip
    // margin: 8760 + 1095 + 300 = 10155 twips.
    setFixedSize(widgets::TwipsToPixelsX(kBoxWidth),
                 widgets::TwipsToPixelsY(kPlaces[5].top + kPlaces[5].height + 300));
}

void EnlargedQuestionWindow::showQuestion(const QString& stem,
                                          const std::array<QString, 5>& options) {
    boxes_[0]->setPlainText(stem);
    for (size_t i = 0; i < options.size(); ++i) {
        // Options A and B always get their letter prefix, even when empty; C to E stay blank when
        // empty.
        const bool alwaysShown = i < 2;
        boxes_[i + 1]->setPlainText(alwaysShown || !options[i].isEmpty()
                                        ? store::kOptionLetters[qsizetype(i)] + options[i]
                                        : QString());
    }
}

}  // namespace exampad
