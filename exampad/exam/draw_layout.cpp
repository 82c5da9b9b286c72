// The drawing window's controls and where they sit.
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
namespace {

using services::Indexed;

// The rows are split into columns of 18, so the 54 rows of kRows fill three columns.
constexpr int kRowsPerColumn = 18;

using widgets::TwipsToPixelsX;
using widgets::TwipsToPixelsY;

// Places a caption button on the top strip, 120 twips down and 1100 by 490 twips, at the given
// left edge. No signal is connected, and the callers ignore the returned button.
QPushButton* captionButton(QWidget* parent, const QString& name, const QString& caption, int left) {
    auto* button = new widgets::PushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(120), TwipsToPixelsX(1100),
                        TwipsToPixelsY(490));
    return button;
}

}  // namespace

// Reads chapters_ to label and show the rows, so the constructor must have set chapters_ before
// calling this; its initializer list does. Also creates total_, name_ and minutes_, which draw and
// updateTotal use without null checks.
void DrawDialog::buildControls() {
    auto* drawButton =
        new widgets::PushButton(QStringLiteral("点此抽题【在下面方框填写抽题数量后点此】"), this);
    drawButton->setObjectName(QStringLiteral("Command5"));
    drawButton->setStyleSheet(
        QStringLiteral("background: #2e8b57; color: white; font-weight: bold;"));
    drawButton->setGeometry(TwipsToPixelsX(120), TwipsToPixelsY(120), TwipsToPixelsX(6855),
                            TwipsToPixelsY(560));
    // draw reads counts_, minutes_ and total_, all of which are created further down. A click can
    // only arrive after construction.
    connect(drawButton, &QPushButton::clicked, this, &DrawDialog::draw);

    captionButton(this, QStringLiteral("Command4(0)"), QStringLiteral("本次抽数"), 7100);
    total_ = new QLabel(QStringLiteral("0"), this);
    total_->setObjectName(QStringLiteral("Label3"));
    total_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    total_->setGeometry(TwipsToPixelsX(8250), TwipsToPixelsY(120), TwipsToPixelsX(800),
                        TwipsToPixelsY(490));
    captionButton(this, QStringLiteral("Command4(2)"), QStringLiteral("姓名"), 9100);
    // The box starts with a default name followed by a line break. openExam passes toPlainText()
    // on unchanged as the candidate name.
    name_ = new QPlainTextEdit(QStringLiteral("王小明\r\n"), this);
    name_->setObjectName(QStringLiteral("Text2"));
    name_->setStyleSheet(QStringLiteral("color: blue;"));
    name_->setGeometry(TwipsToPixelsX(10250), TwipsToPixelsY(120), TwipsToPixelsX(1800),
                       TwipsToPixelsY(560));
    captionButton(this, QStringLiteral("Command4(3)"), QStringLiteral("考试分钟"), 12150);
    // The default of 60 minutes passes draw's checks, which refuse more than kMaxMinutes and
    // values that round to 0.
    minutes_ = new QLineEdit(QStringLiteral("60"), this);
    minutes_->setObjectName(QStringLiteral("Text3"));
    minutes_->setAlignment(Qt::AlignCenter);
    minutes_->setStyleSheet(QStringLiteral("color: blue;"));
    minutes_->setGeometry(TwipsToPixelsX(13300), TwipsToPixelsY(120), TwipsToPixelsX(900),
                          TwipsToPixelsY(490));
    // Key presses in the minutes box go through DrawDialog::eventFilter. It beeps and swallows any
    // key with text that is not a single digit, and lets Backspace and text-less keys through.
    minutes_->installEventFilter(this);

    // The paper's helper routines keep their buttons, never shown.
    auto* emptyButton = new widgets::PushButton(QStringLiteral("2.重新写数抽题"), this);
    emptyButton->setObjectName(QStringLiteral("Command2"));
    emptyButton->hide();
    connect(emptyButton, &QPushButton::clicked, this, &DrawDialog::emptyPaper);
    auto* startButton = new widgets::PushButton(QStringLiteral("3.抽题后点此开考"), this);
    startButton->setObjectName(QStringLiteral("Command3"));
    startButton->hide();
    connect(startButton, &QPushButton::clicked, this, &DrawDialog::openExam);

    for (int i = 0; i < kRows; ++i) {
        // Each column is 3000 (label) + 888 (count box) + 300 (gap) = 4188 twips wide. For row 20:
        // column 20/18 = 1, so left = 120 + 4188 = 4308, and top = 840 + (20 % 18) * 480 = 1800.
        const int left = 120 + (i / kRowsPerColumn) * (3000 + 888 + 300);
        const int top = 840 + (i % kRowsPerColumn) * 480;
        auto* label = new QLabel(this);
        label->setObjectName(Indexed("Label1", i));
        label->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(3000),
                           TwipsToPixelsY(490));
        auto* count = new QLineEdit(this);
        count->setObjectName(Indexed("Text1", i));
        count->setGeometry(TwipsToPixelsX(left + 3000), TwipsToPixelsY(top), TwipsToPixelsX(888),
                           TwipsToPixelsY(490));
        // Each edit of any count re-sums all 54 boxes through store::NumericValue into total_.
        connect(count, &QLineEdit::textChanged, this, &DrawDialog::updateTotal);
        auto* hiddenName = new QLabel(this);
        hiddenName->setObjectName(Indexed("Label2", i));
        hiddenName->hide();
        // Row i belongs to chapters_[i]. Rows past the chapter list keep empty labels, and draw
        // sends no chapter for them.
        const bool used = size_t(i) < chapters_.size();
        if (used) {
            const rules::DrawChapter& chapter = chapters_[size_t(i)];
            // The visible label shows the chapter name followed by its progress text in corner
            // brackets. The hidden Label2 keeps the bare name.
            label->setText(chapter.name + QStringLiteral("【") + chapter.progress +
                           QStringLiteral("】"));
            hiddenName->setText(chapter.name);
        }
        // The first row always shows, the others only for a chapter.
        label->setVisible(used || i == 0);
        count->setVisible(used || i == 0);
        chapterLabels_[size_t(i)] = label;
        counts_[size_t(i)] = count;
        chapterNames_[size_t(i)] = hiddenName;
    }
}

}  // namespace exampad
