/*
 * Shows a question's answer and analysis in a large copy-guarded text box. Geometry is given in
 * twips and divided by twips-per-pixel. showAnalysis replaces the whole text.
 */
#include "exampad/results/form13.h"

#include "widgets/copy_guard.h"
#include "widgets/placement.h"

namespace exampad {

Form13::Form13(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form13"));
    setWindowTitle(QStringLiteral("试题答案与解析题【内容为空则表示没有解析】"));
    const int tx = widgets::TwipsPerPixelX();
    const int ty = widgets::TwipsPerPixelY();
    text_ = new widgets::GuardedTextBox(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font = text_->font();
    font.setPointSize(14);
    text_->setFont(font);
    text_->setGeometry(120 / tx, 120 / ty, 14775 / tx, 6975 / ty);
    widgets::ApplyCopyGuard(text_);
    // The fixed size is the box plus a 120-twip margin on each side, for example a width of (14775
    // + 240) / tx.
    setFixedSize((14775 + 240) / tx, (6975 + 240) / ty);
}

void Form13::showAnalysis(const QString& analysis) { text_->setPlainText(analysis); }

}  // namespace exampad
