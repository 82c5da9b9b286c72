// The exam window's controls and where they sit.
#include "exampad/exam/exam_window.h"

#include "store/question.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "bank/paper.h"
#include "bank/questions.h"
#include "bank/score_records.h"
#include "exampad/results/results_window.h"
#include "rules/answer_marking.h"
#include "rules/exam_rules.h"
#include "services/control_names.h"
#include "store/values.h"
#include "widgets/artwork.h"
#include "widgets/choice_list.h"
#include "widgets/click_filter.h"
#include "widgets/copy_guard.h"
#include "widgets/picture_button.h"
#include "widgets/placement.h"
#include "widgets/push_button.h"

namespace exampad {
namespace {

using services::Indexed;
using services::Named;

// Takes the font by value and returns the copy with its size and weight set. The default bold =
// false clears boldness even when the input font was bold.
QFont sized(QFont font, int points, bool bold = false) {
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// Creates a hidden line edit that serves only as a named value holder, never as something the
// learner sees.
QLineEdit* hiddenBox(QWidget* parent, const QString& name) {
    auto* box = Named(new QLineEdit(parent), name);
    box->hide();
    return box;
}

}  // namespace

void ExamWindow::buildControls() {
    // These three lists are never shown. load fills them in step with the visible question list,
    // one line per paper entry.
    chapterNameColumn_ = Named(new QListWidget(this), QStringLiteral("List1"));
    numberColumn_ = Named(new QListWidget(this), QStringLiteral("List3"));
    chapterIdColumn_ = Named(new QListWidget(this), QStringLiteral("List4"));
    for (QListWidget* hidden : {chapterNameColumn_, numberColumn_, chapterIdColumn_})
        hidden->hide();
    questionList_ = Named(new widgets::ChoiceList(this), QStringLiteral("List8"));
    questionList_->setFont(sized(font(), 15));
    // Every line of the list has the same height, so uniform sizes let the list skip measuring
    // each item.
    questionList_->setUniformItemSizes(true);

    stem_ = Named(new widgets::GuardedTextBox(this), QStringLiteral("Text12"));
    stem_->setFont(sized(font(), 15));
    stem_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    stem_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int k = 0; k < 5; ++k) {
        auto* option = Named(new widgets::GuardedTextBox(this), Indexed("Text13", k));
        option->setFont(sized(font(), 15));
        option->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        option->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        option->setCursor(Qt::PointingHandCursor);
        // The filter watches the viewport, where a text box receives its mouse clicks. k is
        // captured by value, so each box reports its own index to chooseOption.
        auto* clicks = new widgets::ClickFilter(option->viewport());
        connect(clicks, &widgets::ClickFilter::clicked, this, [this, k] { chooseOption(k); });
        options_[size_t(k)] = option;
        // Hidden boxes Text2..Text6 mirror marks_. setMarks writes the chosen option's letter, or
        // clears the box, for each of the five options.
        optionMarks_[size_t(k)] = hiddenBox(this, QStringLiteral("Text%1").arg(k + 2));
    }
    typeCaption_ = Named(new QLabel(QStringLiteral("题目类型"), this), QStringLiteral("Label6(0)"));
    type_ = Named(new QLabel(this), QStringLiteral("Label2"));
    type_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    multipleHint_ = Named(new QLabel(QStringLiteral("多选题"), this), QStringLiteral("Label7"));
    multipleHint_->setStyleSheet(
        QStringLiteral("color: yellow; background: red; font-weight: bold;"));
    // Hidden here; showEntry shows it only when the displayed question's type is
    // store::kMultipleChoice.
    multipleHint_->hide();
    answer_ = Named(new widgets::GuardedTextBox(this), QStringLiteral("Text7"));
    answer_->setFont(sized(font(), 18, true));
    answer_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    answer_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    handInButton_ =
        Named(new widgets::PushButton(QStringLiteral("交卷"), this), QStringLiteral("Command2"));
    clock_ = Named(new QLineEdit(this), QStringLiteral("Text1"));
    clock_->setReadOnly(true);
    clock_->setAlignment(Qt::AlignCenter);
    clock_->setFont(sized(font(), 18));
    clock_->setStyleSheet(QStringLiteral("color: red;"));
    previous_ = Named(new widgets::PictureButton(this), QStringLiteral("Image2"));
    previous_->setPixmap(widgets::PageArrowIcon(true, false, 32));
    next_ = Named(new widgets::PictureButton(this), QStringLiteral("Image1"));
    next_->setPixmap(widgets::PageArrowIcon(false, false, 32));
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    // A 1000 ms interval makes each timeout one second of the countdown in tick. load starts the
    // timer only when the paper was read without failure.
    timer_->setInterval(1000);
    paperTotalBox_ = hiddenBox(this, QStringLiteral("Text8"));
    paperTotalCopy_ = hiddenBox(this, QStringLiteral("Text11"));
    questionCount_ = Named(new QLabel(this), QStringLiteral("Label4"));
    questionCount_->hide();

    // A pick in the list shows that entry directly, while the arrow buttons go through turn, which
    // moves relative to the entry shown.
    connect(questionList_, &widgets::ChoiceList::chosen, this, &ExamWindow::showEntry);
    connect(next_, &widgets::PictureButton::clicked, this, [this] { turn(+1); });
    connect(previous_, &widgets::PictureButton::clicked, this, [this] { turn(-1); });
    connect(handInButton_, &QPushButton::clicked, this, &ExamWindow::handIn);
    connect(timer_, &QTimer::timeout, this, &ExamWindow::tick);
}

// Converts the current pixel size to twips and places widgets at fractions of it. For a window
// 15000 twips wide, the list is 3600 wide at left 15000 - 3600 - 100 = 11300, and the stem and
// options are 11400 wide.
void ExamWindow::layOut() {
    const int width = widgets::PixelsToTwipsX(this->width());
    const int height = widgets::PixelsToTwipsY(this->height());
    const auto place = [](QWidget* widget, double left, double top, double w, double h) {
        widget->setGeometry(widgets::TwipsRect(left, top, w, h));
    };
    const double listWidth = 0.24 * width;
    place(questionList_, width - listWidth - 100, 0, listWidth, 0.96 * height);
    place(stem_, 0, 0, 0.76 * width, 0.36 * height);
    // Each option is 10% of the height tall, so the five boxes at 45% to 85% stack without gaps
    // down to 95%. The stem takes the top 36%, and the control row sits at 38%.
    const double tops[5] = {0.45, 0.55, 0.65, 0.75, 0.85};
    for (int k = 0; k < 5; ++k)
        place(options_[size_t(k)], 0, tops[k] * height, 0.76 * width, 0.1 * height);
    const double row = 0.38 * height;
    place(typeCaption_, 240, row, 700, 400);
    place(type_, 960, row, 1600, 400);
    place(answer_, 2640, row, 1000, 560);
    place(handInButton_, 3720, row, 900, 480);
    place(clock_, 4680, row, 3800, 560);
    place(previous_, 8640, row, 900, 560);
    place(next_, 9600, row, 900, 560);
    // busyNotice_ comes from the BankWaiter that the constructor creates after buildControls. The
    // first layOut call is in load, after busyNotice_ is set.
    place(busyNotice_, 10600, row, 3600, 480);
    // The hint sits 420 twips above the control row at the far left, so it appears just over the
    // type caption.
    place(multipleHint_, 1, row - 420, 1000, 400);
}

}  // namespace exampad
