#include "exampad/exam/draw_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "bank/paper.h"
#include "bank/questions.h"
#include "exampad/exam/exam_window.h"
#include "rules/exam_rules.h"
#include "services/control_names.h"
#include "store/store.h"
#include "widgets/placement.h"
#include "widgets/push_button.h"

namespace exampad {

DrawDialog::DrawDialog(services::Services& services, std::vector<DrawChapter> chapters,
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
    if (auto emptied = bank::EmptyPaper(); !emptied)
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
    // The whole draw is one piece of work: the scores reset, the old paper gone,
    // the new paper written. Any failure leaves all of it as it was.
    store::Transaction transaction;
    if (!transaction.ok()) {
        services_.dialogs.plain(this, store::Failure::OfEngine(transaction.error()).text);
        return;
    }
    if (auto reset = bank::ClearPointsObtained(); !reset) {
        services_.dialogs.plain(this, reset.error().text);
        return;
    }
    const auto failed = [this](const store::Failure& failure) {
        services_.dialogs.error(
            this, failure.text + QStringLiteral("\n\n抽题没有完成，原来的试卷和得分都保持原样。"));
    };
    if (auto emptied = bank::EmptyPaper(); !emptied) return failed(emptied.error());

    qint16 total = 0;
    std::vector<bank::PaperRow> drawn;
    for (int i = 0; i < kRows; ++i) {
        const bool used = size_t(i) < chapters_.size();
        const double available = used ? store::NumericValue(chapters_[size_t(i)].total) : 0;
        if (available < store::NumericValue(counts_[size_t(i)]->text())) {
            counts_[size_t(i)]->setText(store::TextOfNumber(available));
        }
        const double asked = store::NumericValue(counts_[size_t(i)]->text());
        total = qint16(store::RoundHalfEven(total + asked, 0));
        const int draws = DrawsAskedFor(asked);
        if (!used || draws == 0) continue;

        // Distinct questions among the numbers the chapter really has.
        const DrawChapter& chapter = chapters_[size_t(i)];
        const qint64 chapterId = chapter.id.toLongLong();
        const auto size = bank::ChapterSize(chapterId);
        if (!size) return failed(size.error());
        auto numbers =
            bank::QuestionNumbersAt(chapterId, DrawDistinct(*size, draws, services_.random));
        if (!numbers) return failed(numbers.error());
        for (qint64 number : *numbers) {
            drawn.push_back({chapterId, chapter.name, number});
        }
    }
    if (auto added = bank::AddToPaper(drawn); !added) return failed(added.error());
    total_->setText(QString::number(total));
    if (!transaction.commit()) {
        services_.dialogs.error(this, store::Failure::OfEngine(transaction.error()).text);
        return;
    }
    if (drawn.empty()) return;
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
