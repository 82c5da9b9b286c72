/*
 * Builds the wrong-question book window and fills it from the errinfo table. load puts each
 * errinfo row into five hidden lists (chapter name, type, number, times wrong, chapter id) and one
 * visible ChoiceList, so row i of every list describes the same entry. Choosing a row re-reads
 * that errinfo row by chapter id and question number, then reads the matching tminfo question to
 * fill the question, answer and analysis boxes. Deleting one entry removes it from the store and
 * then the same index from all six lists. The enlarged view is a Form5 made once and reused.
 */
#include "exampad/aids/form3.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "exampad/aids/delete_all.h"
#include "exampad/aids/form21.h"
#include "exampad/aids/wrong_book_text.h"
#include "exampad/practice/answer_marking.h"
#include "exampad/practice/question_display.h"
#include "exampad/results/form5.h"
#include "exampad/ui/controls.h"
#include "exampad/ui/copy_guard.h"
#include "widgets/choice_list.h"
#include "bank/questions.h"
#include "bank/wrong_book.h"
#include "store/store.h"

namespace exampad {
namespace {

// Builds a read-only line edit whose text is drawn in `colour`; the window uses red for the user's
// answer and blue for the correct one.
QLineEdit* answerBox(QWidget* parent, const char* name, const QColor& colour) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, colour);
    box->setPalette(palette);
    return box;
}

}  // namespace

Form3::Form3(services::Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("错题记录本，包含考试与练习中的全部错题集！"));
    // The hidden lists are filled by load in this order of fields: zjname, tmtype, tmnum, errnum,
    // ZJID. Every handler reads them at the visible row's index, so they must stay the same length
    // as list6_.
    list1_ = HiddenList(this, "List1");
    list2_ = HiddenList(this, "List2");
    list3_ = HiddenList(this, "List3");
    list4_ = HiddenList(this, "List4");
    list5_ = HiddenList(this, "List5");

    // The group title names the four fields that BookEntryLine shows on each visible line.
    auto* entries = new QGroupBox(QStringLiteral("章节名/错次数/题型/题号"), this);
    list6_ = new widgets::ChoiceList(entries);
    list6_->setObjectName(QStringLiteral("List6"));
    (new QVBoxLayout(entries))->addWidget(list6_);

    auto* content = new QGroupBox(QStringLiteral("内容查看【双击可放大页面阅读】"), this);
    question_ = new GuardedTextBox(content);
    question_->setObjectName(QStringLiteral("Text4"));
    question_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    question_->setToolTip(QStringLiteral("双击变大显示"));
    (new QVBoxLayout(content))->addWidget(question_);

    auto* explained = new QGroupBox(QStringLiteral("正解解析"), this);
    analysis_ = new GuardedTextBox(explained);
    analysis_->setObjectName(QStringLiteral("Text2"));
    analysis_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(explained))->addWidget(analysis_);

    auto* yourLabel = new QLabel(QStringLiteral("您的答案"), this);
    yourLabel->setObjectName(QStringLiteral("Label3"));
    yourAnswer_ = answerBox(this, "Text3", Qt::red);
    auto* rightLabel = new QLabel(QStringLiteral("正确答案"), this);
    rightLabel->setObjectName(QStringLiteral("Label1"));
    rightAnswer_ = answerBox(this, "Text1", Qt::blue);
    auto* note = new QLineEdit(QStringLiteral("此处包含考试与练习的全部错题"), this);
    note->setObjectName(QStringLiteral("Text5"));
    note->setReadOnly(true);

    auto* removeOne = Button(this, "Command2", "我记记住点此清除");
    auto* removeAll = Button(this, "Command1", "清除全部错题");
    auto* myNotebook = Button(this, "Command5", "我的记事本");
    auto* notebook = Button(this, "Command6", "记事本");
    auto* back = Button(this, "Command3", "返回首页");

    auto* answers = new QHBoxLayout;
    answers->addWidget(yourLabel);
    answers->addWidget(yourAnswer_);
    answers->addWidget(rightLabel);
    answers->addWidget(rightAnswer_);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {removeOne, removeAll, myNotebook, notebook, back}) buttons->addWidget(b);
    auto* right = new QVBoxLayout;
    // Stretch factors 3 and 2 give the question box three fifths of the height left over by the
    // answer and button rows.
    right->addWidget(content, 3);
    right->addLayout(answers);
    right->addWidget(explained, 2);
    right->addLayout(buttons);
    auto* left = new QVBoxLayout;
    left->addWidget(entries, 1);
    left->addWidget(note);
    auto* layout = new QHBoxLayout(this);
    // The entry column takes one third of the width and the content column two thirds.
    layout->addLayout(left, 1);
    layout->addLayout(right, 2);
    resize(1000, 640);

    ApplyCopyGuard(question_);
    ApplyCopyGuard(analysis_);
    connect(list6_, &widgets::ChoiceList::chosen, this, &Form3::selectEntry);
    connect(removeOne, &QPushButton::clicked, this, &Form3::deleteSelected);
    connect(removeAll, &QPushButton::clicked, this, &Form3::deleteAll);
    connect(myNotebook, &QPushButton::clicked, this, &Form3::openNotebook);
    // Both notebook buttons open the same Form21 dialog.
    connect(notebook, &QPushButton::clicked, this, &Form3::openNotebook);
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    connect(question_, &GuardedTextBox::doubleClicked, this, &Form3::enlarge);
    // Loading comes last, once every list and box it fills exists.
    load();
}

// The shown question is cleared first so no text remains beside lists that are about to be
// emptied. All six lists are then emptied before reading, or load would append after old rows and
// the indexes would drift apart.
void Form3::reload() {
    clearShownQuestion();
    for (QListWidget* list : {list1_, list2_, list3_, list4_, list5_}) list->clear();
    list6_->clear();
    load();
}

void Form3::load() {
    QString status;
    // store::RunSql reports problems through `status` rather than a return code, so the check
    // below must follow every call.
    auto entries = store::RunSql(QStringLiteral("select * from errinfo"), status);
    if (store::IsFailure(status)) {
        services_.dialogs.show(this, status, QStringLiteral("错误"), services::Icon::Critical,
                               services::Buttons::Ok);
        // On a failed query the lists keep what they had, which is nothing on the first load.
        return;
    }
    // Positions start at 1 because of the pre-increment: the first entry's line is numbered 1, the
    // second 2.
    int position = 0;
    for (; !entries->eof(); entries->moveNext()) {
        const QString name = entries->text(QStringLiteral("zjname"));
        const QString type = entries->text(QStringLiteral("tmtype"));
        const QString number = entries->text(QStringLiteral("tmnum"));
        const QString count = entries->text(QStringLiteral("errnum"));
        list1_->addItem(name);
        list2_->addItem(type);
        list3_->addItem(number);
        list4_->addItem(count);
        list5_->addItem(entries->text(QStringLiteral("ZJID")));
        // BookEntryLine takes the count before the type, unlike the column order above.
        list6_->addItem(BookEntryLine(++position, name, count, type, number));
    }
}

// Builds the errinfo query from the hidden chapter-id and number columns at `row`. Each value goes
// through toLongLong and QString::number, so only digits reach the SQL, and text that is not a
// number becomes 0. `row` must be a valid index of list5_ and list3_. Callers must check `failed`
// before using the recordset, because the error has already been shown.
std::unique_ptr<store::Recordset> Form3::entryQuery(int row, bool* failed) {
    QString status;
    auto entry = store::RunSql(QStringLiteral("select * from errinfo where zjid=") +
                                   QString::number(list5_->item(row)->text().toLongLong()) +
                                   QStringLiteral(" and tmnum=") +
                                   QString::number(list3_->item(row)->text().toLongLong()),
                               status);
    *failed = store::IsFailure(status);
    if (*failed) services_.dialogs.error(this, status);
    return entry;
}

// Looks up the bank question with the same chapter id and number, using the same digit-only
// conversion and failure reporting as entryQuery.
std::unique_ptr<store::Recordset> Form3::questionQuery(const QString& chapterId,
                                                       const QString& number, bool* failed) {
    QString status;
    auto question =
        store::RunSql(QStringLiteral("select * from tminfo where zjid=") +
                          QString::number(chapterId.toLongLong()) + QStringLiteral("  and tmnum=") +
                          QString::number(number.toLongLong()),
                      status);
    *failed = store::IsFailure(status);
    if (*failed) services_.dialogs.error(this, status);
    return question;
}

// Works in two lookups: the errinfo entry gives the user's recorded answer and the keys, then
// tminfo gives the question itself. If either lookup fails or finds nothing, it returns without
// touching what is already shown.
void Form3::selectEntry(int row) {
    bool failed = false;
    auto entry = entryQuery(row, &failed);
    if (failed || entry->eof()) return;
    // Letters of an earlier entry must not stay beside this one.
    yourAnswer_->clear();
    rightAnswer_->clear();
    const QString chapterId = entry->text(QStringLiteral("ZJID"));
    const QString number = entry->text(QStringLiteral("tmnum"));
    // TMZD holds the user's stored answer; AnswerAsLetters turns it into letters according to the
    // entry's type.
    yourAnswer_->setText(AnswerAsLetters(entry->text(QStringLiteral("tmtype")),
                                         entry->text(QStringLiteral("TMZD"))));

    auto found = questionQuery(chapterId, number, &failed);
    if (failed || found->eof()) return;
    const store::Question question = store::ReadQuestion(*found);
    analysis_->setPlainText(question.analysis);
    // Only single choice, multiple choice and true-false questions get their stem with options and
    // their correct answer filled in. The analysis is filled for every type.
    if (question.type == store::kSingleChoice || question.type == store::kMultipleChoice ||
        question.type == store::kTrueFalse) {
        question_->setPlainText(
            QuestionText(question.stem, PageOptionsLine(question.type, question.options).line));
        rightAnswer_->setText(AnswerAsLetters(question.type, question.answer));
    }
}

// Empties all four display boxes. It is used before reloading and after deleting, so no entry's
// text stays beside a different row.
void Form3::clearShownQuestion() {
    question_->clear();
    yourAnswer_->clear();
    rightAnswer_->clear();
    analysis_->clear();
}

void Form3::deleteSelected() {
    const int row = list6_->currentRow();
    // A negative row means nothing is selected.
    if (row < 0) return;
    // Exactly the selected entry: its chapter identifier and question number.
    QString status;
    store::RunSql(QStringLiteral("delete * from errinfo where zjid=") +
                      QString::number(list5_->item(row)->text().toLongLong()) +
                      QStringLiteral(" and tmnum=") +
                      QString::number(list3_->item(row)->text().toLongLong()),
                  status);
    // The lists are only touched after the store delete succeeds, so on failure they still match
    // the table.
    if (store::IsFailure(status)) {
        services_.dialogs.error(this, status);
        return;
    }
    clearShownQuestion();
    // takeItem hands the item back to the caller, so it is deleted here. The same index is taken
    // from every hidden list to keep the rows aligned.
    for (QListWidget* list : {list1_, list2_, list3_, list4_, list5_}) delete list->takeItem(row);
    // The blocker silences every signal list6_ emits while its row is removed and the selection
    // reset. It ends with the function.
    const QSignalBlocker quiet(list6_);
    delete list6_->takeItem(row);
    // Leaves no row selected, so enlarge and deleteSelected see a negative row until the user
    // picks again.
    list6_->setCurrentRow(-1);
}

void Form3::deleteAll() {
    // With an empty book no question is asked.
    if (list6_->count() == 0) return;
    if (!ConfirmAndDeleteAll(services_.dialogs, this,
                             QStringLiteral("您真的会做了这些题目吗？该题将会从错题本直接消失！"),
                             bank::DeleteAllBookEntries)) {
        return;
    }
    // On success the window closes instead of clearing its lists.
    clearShownQuestion();
    close();
}

void Form3::enlarge() {
    const int row = list6_->currentRow();
    // Needs both a shown question and a selected row. The question is still re-read from the store
    // rather than taken from the text box.
    if (question_->toPlainText().isEmpty() || row < 0) return;
    bool failed = false;
    auto entry = entryQuery(row, &failed);
    if (failed) return;
    if (entry->eof()) {
        services_.dialogs.error(this, QStringLiteral("获取到当前记录为空，请重试！"));
        return;
    }
    auto found = questionQuery(entry->text(QStringLiteral("ZJID")),
                               entry->text(QStringLiteral("tmnum")), &failed);
    if (failed) return;
    // The enlarged view is one window that keeps its boxes: a question gone
    // from the bank leaves them as they were.
    if (!enlarged_) enlarged_ = new Form5(this);
    if (!found->eof()) {
        const store::Question question = store::ReadQuestion(*found);
        enlarged_->showQuestion(question.stem, question.options);
    }
    // exec runs the enlarged view modally, so this window waits until it is closed.
    enlarged_->exec();
}

void Form3::openNotebook() {
    // The notebook dialog lives on the stack and is destroyed as soon as its modal exec returns.
    Form21 notebook(services_, this);
    notebook.exec();
}

}  // namespace exampad
