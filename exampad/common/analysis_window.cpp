/*
 * Shows one question's analysis in a read-only, copy-guarded 14-point box whose size is given in
 * twips.
 */
#include "exampad/common/analysis_window.h"

#include "widgets/copy_guard.h"
#include "widgets/placement.h"

namespace exampad {

AnalysisWindow::AnalysisWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form13"));
    setWindowTitle(QStringLiteral("试题答案与解析题【内容为空则表示没有解析】"));
    text_ = new widgets::GuardedTextBox(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font = text_->font();
    font.setPointSize(14);
    text_->setFont(font);
    // The box sits 120 twips in from the top-left corner.
    text_->setGeometry(widgets::TwipsRect(120, 120, 14775, 6975));
    widgets::ApplyCopyGuard(text_);
    // The dialog is the box plus 240 twips each way, which leaves a 120-twip margin on every side.
    setFixedSize(widgets::TwipsToPixelsX(14775 + 240), widgets::TwipsToPixelsY(6975 + 240));
}

void AnalysisWindow::showAnalysis(const QString& analysis) { text_->setPlainText(analysis); }

}  // namespace exampad
