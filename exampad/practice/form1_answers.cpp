// The practice window's answering, "查看答案", and the analysis and enlarged views.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "exampad/practice/answer_marking.h"
#include "exampad/practice/chapter_list.h"
#include "exampad/practice/form1.h"
#include "widgets/choice_list.h"
#include "exampad/results/form13.h"
#include "exampad/results/form5.h"
#include "widgets/picture_button.h"
#include "store/store.h"

namespace exampad {

Form1::OptionMarksOfPanel Form1::marksOf(const Panel& panel) const {
    // Starts all false; an option counts as chosen only while its mark label holds a picture.
    OptionMarksOfPanel marks{};
    for (size_t option = 0; option < marks.size(); ++option) {
        marks[option] = !panel.optionMarks[option]->pixmap().isNull();
    }
    return marks;
}

void Form1::setMarks(Panel& panel, const OptionMarksOfPanel& marks) {
    for (size_t option = 0; option < marks.size(); ++option) {
        // A chosen option gets the chosenMark_ picture, and every other option gets a null pixmap,
        // which marksOf reads back as unchosen.
        panel.optionMarks[option]->setPixmap(marks[option] ? chosenMark_->pixmap() : QPixmap());
    }
}

std::unique_ptr<store::Recordset> Form1::questionQuery(int k, bool* failed) {
    *failed = false;
    const QString number = panels_[size_t(k)].number->text();
    // An empty panel gives null without setting `failed`, so callers treat an empty panel and a
    // failed query the same way.
    if (number.isEmpty()) return nullptr;
    QString status;
    auto question = store::RunSql(QStringLiteral("select * from TMinfo where zjid=") +
                                      currentChapterId_ + QStringLiteral(" and TMNum=") + number,
                                  status);
    if (store::IsFailure(status)) {
        services_.dialogs.error(this, status);
        *failed = true;
        return nullptr;
    }
    return question;
}

void Form1::answerClick(int k, int option) {
    Panel& panel = panels_[size_t(k)];
    bool failed = false;
    auto question = questionQuery(k, &failed);
    if (!question || question->eof()) return;
    // Whether the question already had an answer is read from the bank, not from the panel, and
    // decides below whether the count rises.
    answeredBefore_[size_t(k)] = !question->text(QStringLiteral("TMZD")).isEmpty();

    const ClickOutcome outcome = ClickOption(panel.type->text(), option, marksOf(panel));
    // The new marks are shown before anything is stored, so they stay on screen even when the
    // update fails.
    setMarks(panel, outcome.marks);
    if (!outcome.stored) return;
    question->setValue(QStringLiteral("TMZD"), *outcome.stored);
    if (!question->update()) {
        services_.dialogs.error(this, QStringLiteral("查询错误: ") + question->lastError());
        return;
    }
    if (outcome.showsVerdict) {
        // The verdict compares TMZD as read back from the updated record with TMDA.
        panel.verdict->setText(ClickVerdict(question->text(QStringLiteral("TMZD")),
                                            question->text(QStringLiteral("TMDA"))));
    }
    // The count rises only on the first counting answer to a question. Setting answeredBefore_
    // stops a second rise when the same panel is clicked again.
    if (outcome.countsAsAnswer && !answeredBefore_[size_t(k)]) {
        raiseAnsweredCount();
        answeredBefore_[size_t(k)] = true;
    }
}

// Recounts the current chapter's answered questions into its List2 and List4 lines.
void Form1::raiseAnsweredCount() {
    QString status;
    // The chapter's answered questions are counted again from the bank rather than raised by one.
    auto counted = store::RunSql(QStringLiteral("select count(*) as answered from TMinfo where "
                                                "TMZD is not null and TMZD <>'' and zjid=") +
                                     currentChapterId_,
                                 status);
    if (store::IsFailure(status)) {
        services_.dialogs.error(this, status);
        return;
    }
    const int line = list4_->currentRow();
    // The rows of List1 to List4 must line up: the List3 row at the chosen chapter's line holds
    // that chapter's total.
    if (line < 0 || line >= list3_->count()) return;
    const int answered = counted->text(QStringLiteral("answered")).toInt();
    const int total = list3_->item(line)->text().toInt();
    list2_->item(line)->setText(ProgressEntry(answered, total));
    list4_->item(line)->setText(ChapterEntry(list1_->item(line)->text(), answered, total));
}

void Form1::showAnswer(int k) {
    Panel& panel = panels_[size_t(k)];
    // showPage keeps the question's TMDA in the verdict label's "tag" property; AnswerLetters
    // turns it into the text shown.
    const auto letters =
        AnswerLetters(panel.type->text(), panel.verdict->property("tag").toString());
    if (letters) panel.verdict->setText(*letters);
}

void Form1::openAnalysis(int k) {
    Form13 window(this);
    // The window is cleared before the lookup. When the panel is empty or the query fails, the
    // function returns without ever showing the window.
    window.showAnalysis(QString());
    bool failed = false;
    auto question = questionQuery(k, &failed);
    if (!question || question->eof()) return;
    // The stored analysis passes through store::Scramble before it is shown.
    window.showAnalysis(store::Scramble(question->text(QStringLiteral("STJX"))));
    window.exec();
}

void Form1::openEnlarged(int k) {
    Form5 window(this);
    bool failed = false;
    auto question = questionQuery(k, &failed);
    if (!question || question->eof()) return;
    const store::Question shown = store::ReadQuestion(*question);
    window.showQuestion(shown.stem, shown.options);
    window.exec();
}

int Form1::focusedPanel() const {
    const QWidget* focus = focusWidget();
    for (int k = 0; k < kPanels; ++k) {
        const QFrame* frame = panels_[size_t(k)].frame;
        // The focus may sit on the frame or on any widget inside it, and the first panel that
        // matches wins.
        if (focus && (focus == frame || frame->isAncestorOf(focus))) return k;
    }
    return -1;
}

// The keys A to E answer the question of the panel that has the focus, like a
// click on that option.
void Form1::keyPressEvent(QKeyEvent* event) {
    // Qt's letter key codes are consecutive, so Key_C minus Key_A is 2, the third option; other
    // keys fall outside the range 0 to kOptions.
    const int option = event->key() - Qt::Key_A;
    const int k = focusedPanel();
    // Only a key pressed without modifiers answers, so shortcuts such as Ctrl+C pass on to the
    // base class.
    if (event->modifiers() == Qt::NoModifier && option >= 0 && option < kOptions && k >= 0) {
        const Panel& panel = panels_[size_t(k)];
        // A disabled panel, or an option hidden for the question's type, ignores the key, but the
        // key is still accepted so it goes no further.
        if (panel.frame->isEnabled() && !panel.optionMarks[size_t(option)]->isHidden()) {
            answerClick(k, option);
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace exampad
