#include "exampad/exam/draw_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "bank/paper.h"
#include "exampad/exam/exam_window.h"
#include "rules/draw_paper.h"
#include "services/control_names.h"
#include "store/values.h"
#include "widgets/placement.h"
#include "widgets/push_button.h"

namespace exampad {

DrawDialog::DrawDialog(services::Services& services, std::vector<rules::DrawChapter> chapters,
                       QWidget* mainWindow, QWidget* parent)
    : QDialog(parent),
      services_(services),
      chapters_(std::move(chapters)),
      mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("Form17"));
    setWindowTitle(QStringLiteral(
        "考试软件抽题界面【每个章节后面大括号内两个数字解析为：前一个数字表示已练习题量，"
        "后一个数字表示总题量】"));
    buildControls();
    widgets::KeepFullScreen(this);
}

void DrawDialog::updateTotal() {
    double sum = 0;
    for (QLineEdit* count : counts_) sum += store::NumericValue(count->text());
    total_->setText(store::TextOfNumber(sum));
}

// The minutes box takes digits and Backspace; anything else is refused with a beep.
bool DrawDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == minutes_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool digit = text.size() == 1 && text[0] >= u'0' && text[0] <= u'9';
        if (!text.isEmpty() && !digit && key->key() != Qt::Key_Backspace) {
            services_.dialogs.beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DrawDialog::emptyPaper() {
    if (auto emptied = bank::EmptyPaper(services_.db); !emptied)
        services_.dialogs.error(this, emptied.error().text);
}

void DrawDialog::draw() {
    // A longer exam could not be counted down in seconds; an exam of no minutes
    // would end at once and hand in an empty paper.
    const double minutes = store::NumericValue(minutes_->text());
    if (minutes > kMaxMinutes) {
        services_.dialogs.error(
            this, QStringLiteral("考试分钟不能超过%1分钟，请重新填写考试分钟！").arg(kMaxMinutes));
        return;
    }
    if (store::RoundHalfEven(minutes, 0) == 0) {
        services_.dialogs.error(this,
                                QStringLiteral("考试分钟不能为空或为0，请重新填写考试分钟！"));
        return;
    }
    // The counts the learner typed, read once; the draw itself is one piece
    // of work below the window, and any failure leaves the paper, the scores
    // and the boxes as they were.
    std::vector<rules::DrawRequest> requests(kRows);
    for (int i = 0; i < kRows; ++i) {
        if (size_t(i) < chapters_.size()) requests[size_t(i)].chapter = chapters_[size_t(i)];
        requests[size_t(i)].asked = store::NumericValue(counts_[size_t(i)]->text());
    }
    const auto drawn = rules::DrawPaper(services_.db, requests, services_.random);
    if (!drawn) {
        using Step = rules::DrawFailure::Step;
        const rules::DrawFailure& failure = drawn.error();
        if (failure.step == Step::Start || failure.step == Step::ResetScores)
            services_.dialogs.plain(this, failure.failure.text);
        else if (failure.step == Step::Draw)
            services_.dialogs.error(
                this, failure.failure.text +
                          QStringLiteral("\n\n抽题没有完成，原来的试卷和得分都保持原样。"));
        else
            services_.dialogs.error(this, failure.failure.text);
        return;
    }
    for (int i = 0; i < kRows; ++i) {
        // A request is capped at the chapter's questions; the box shows the cap.
        if (drawn->counts[size_t(i)] < requests[size_t(i)].asked)
            counts_[size_t(i)]->setText(store::TextOfNumber(drawn->counts[size_t(i)]));
    }
    total_->setText(QString::number(drawn->total));
    if (drawn->rows.empty()) return;
    if (services_.dialogs.show(
            this,
            QStringLiteral(
                "恭喜您抽题成功，您可以进入考试界面考试了！,准备好了吗，点确定开始记时考试,"
                "考试过程中如有软件使用方面的问题，可微信或电话咨询！"),
            QStringLiteral("抽题成功"), services::Icon::Question,
            services::Buttons::OkCancel) == services::Answer::Ok) {
        openExam();
    }
}

void DrawDialog::openExam() {
    ExamContext context;
    context.mainWindow = mainWindow_;
    context.candidateName = name_->toPlainText();
    context.minutesText = minutes_->text();
    context.handedIn = handedIn_;
    ExamWindow exam(services_, context, this);
    exam.move(0, 0);
    exam.exec();
    // The exam is over (handed in, or given up after a failed hand-in): back
    // to the practice window.
    accept();
}

}  // namespace exampad
