/*
 * Shows the wrong-question book in a window. load reads every entry into entries_, which backs
 * both the visible line list and five hidden list views; each hidden view is a BookColumn showing
 * one field of the same vector. Choosing a line reads that entry and its question again to fill
 * the question, answer and analysis boxes. Deleting one entry or all of them changes the bank
 * first and entries_ after, inside the columns' begin and end calls, so line i stays entry i. The
 * redo and archive windows open modally after the learning-aid check and leave the book reloaded.
 */
#include "exampad/aids/wrong_book_window.h"

#include "exampad/aids/book_columns.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "bank/learning.h"
#include "bank/questions.h"
#include "bank/wrong_book.h"
#include "exampad/aids/delete_all.h"
#include "exampad/aids/learnt_window.h"
#include "exampad/aids/notebook_window.h"
#include "exampad/aids/redo_window.h"
#include "exampad/common/enlarged_question_window.h"
#include "rules/answer_marking.h"
#include "rules/question_display.h"
#include "rules/wrong_book_text.h"
#include "store/store.h"
#include "views/learning_aids_notice.h"
#include "widgets/choice_list.h"
#include "widgets/controls.h"
#include "widgets/copy_guard.h"

namespace exampad {
namespace {

// A read-only box whose text is drawn in the given colour: red for the learner's answer, blue for
// the correct one.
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

WrongBookWindow::WrongBookWindow(services::Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("错题记录本，包含考试与练习中的全部错题集！"));
    using Field = BookColumn::Field;
    const std::pair<const char*, Field> hiddenColumns[] = {{"List1", Field::ChapterName},
                                                           {"List2", Field::Type},
                                                           {"List3", Field::Number},
                                                           {"List4", Field::TimesWrong},
                                                           {"List5", Field::ChapterId}};
    // Each hidden view gets a BookColumn over entries_ that shows one field. The columns read the
    // vector directly, so every change to entries_ must notify all of them.
    for (const auto& [name, field] : hiddenColumns) {
        auto* view = new QListView(this);
        view->setObjectName(QString::fromLatin1(name));
        view->hide();
        view->setUniformItemSizes(true);
        auto* column = new BookColumn(entries_, field, view);
        view->setModel(column);
        columns_.push_back(column);
    }

    auto* entries = new QGroupBox(QStringLiteral("章节名/错次数/题型/题号"), this);
    entryList_ = new widgets::ChoiceList(entries);
    entryList_->setUniformItemSizes(true);
    entryList_->setObjectName(QStringLiteral("List6"));
    (new QVBoxLayout(entries))->addWidget(entryList_);

    auto* content = new QGroupBox(QStringLiteral("内容查看【双击可放大页面阅读】"), this);
    question_ = new widgets::GuardedTextBox(content);
    question_->setObjectName(QStringLiteral("Text4"));
    question_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    question_->setToolTip(QStringLiteral("双击变大显示"));
    (new QVBoxLayout(content))->addWidget(question_);

    auto* explained = new QGroupBox(QStringLiteral("正解解析"), this);
    analysis_ = new widgets::GuardedTextBox(explained);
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

    auto* removeOne = widgets::Button(this, "Command2", "我记记住点此清除");
    auto* removeAll = widgets::Button(this, "Command1", "清除全部错题");
    auto* myNotebook = widgets::Button(this, "Command5", "我的记事本");
    auto* notebook = widgets::Button(this, "Command6", "记事本");
    auto* back = widgets::Button(this, "Command3", "返回首页");
    auto* redo = widgets::Button(this, "CommandRedo", "错题重做");
    auto* learnt = widgets::Button(this, "CommandLearnt", "已掌握");

    auto* answers = new QHBoxLayout;
    answers->addWidget(yourLabel);
    answers->addWidget(yourAnswer_);
    answers->addWidget(rightLabel);
    answers->addWidget(rightAnswer_);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {redo, learnt, removeOne, removeAll, myNotebook, notebook, back})
        buttons->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addWidget(content, 3);
    right->addLayout(answers);
    right->addWidget(explained, 2);
    right->addLayout(buttons);
    auto* left = new QVBoxLayout;
    left->addWidget(entries, 1);
    left->addWidget(note);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 2);
    resize(1000, 640);

    // Copy guarding covers only the question and analysis boxes; the answer boxes are plain line
    // edits.
    widgets::ApplyCopyGuard(question_);
    widgets::ApplyCopyGuard(analysis_);
    connect(entryList_, &widgets::ChoiceList::chosen, this, &WrongBookWindow::selectEntry);
    connect(removeOne, &QPushButton::clicked, this, &WrongBookWindow::deleteSelected);
    connect(removeAll, &QPushButton::clicked, this, &WrongBookWindow::deleteAll);
    connect(myNotebook, &QPushButton::clicked, this, &WrongBookWindow::openNotebook);
    // Both notebook buttons open the same notebook window.
    connect(notebook, &QPushButton::clicked, this, &WrongBookWindow::openNotebook);
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    // Redo and archive both go through openLearningAid, which reloads the book after they close.
    connect(redo, &QPushButton::clicked, this, [this] { openLearningAid<RedoWindow>(); });
    connect(learnt, &QPushButton::clicked, this, [this] { openLearningAid<LearntWindow>(); });
    connect(question_, &widgets::GuardedTextBox::doubleClicked, this, &WrongBookWindow::enlarge);
    load();
}

// The shown boxes and visible lines are cleared, and entries_ is emptied inside a reload bracket,
// before load fills everything again, so no column reads an erased entry.
void WrongBookWindow::reload() {
    clearShownQuestion();
    entryList_->clear();
    for (BookColumn* column : columns_) column->beginReload();
    entries_.clear();
    for (BookColumn* column : columns_) column->endReload();
    load();
}

void WrongBookWindow::load() {
    auto entries = bank::BookEntries(services_.db);
    // On a failed read the box shows the error and entries_ keeps what it had; after reload that
    // is nothing.
    if (!entries) {
        services_.dialogs.show(this, entries.error().text, QStringLiteral("错误"),
                               services::Icon::Critical, services::Buttons::Ok);
        return;
    }
    for (BookColumn* column : columns_) column->beginReload();
    entries_ = std::move(*entries);
    for (BookColumn* column : columns_) column->endReload();
    // The entry list takes all its lines at once.
    QStringList lines;
    lines.reserve(qsizetype(entries_.size()));
    // Lines are numbered from 1: the first entry gives "1." followed by its chapter name, wrong
    // count, type and number, each two spaces apart.
    int position = 0;
    for (const bank::BookEntry& entry : entries_) {
        lines << rules::BookEntryLine(++position, entry.chapterName, entry.timesWrong, entry.type,
                                      QString::number(entry.number));
    }
    entryList_->addItems(lines);
}

// The entry of a line as the book holds it now, looked up by its chapter
// identifier and number; a failure is shown.
store::Result<std::optional<bank::BookEntry>> WrongBookWindow::currentEntry(int row) {
    // row must already be in range; both callers check it against entries_ first.
    const bank::BookEntry& listed = entries_[size_t(row)];
    auto entry = bank::FindBookEntry(services_.db, listed.chapterId, listed.number);
    if (!entry) services_.dialogs.error(this, entry.error().text);
    return entry;
}

void WrongBookWindow::selectEntry(int row) {
    // Out-of-range rows are ignored. An entry that cannot be read, or is no longer in the book,
    // leaves the boxes as they were.
    if (row < 0 || size_t(row) >= entries_.size()) return;
    auto entry = currentEntry(row);
    if (!entry || !*entry) return;
    // Letters of an earlier entry must not stay beside this one.
    yourAnswer_->clear();
    rightAnswer_->clear();
    // The learner's letters come from the book entry and the correct letters from the question;
    // AnswerAsLetters gives nothing for types without options.
    yourAnswer_->setText(rules::AnswerAsLetters((*entry)->type, (*entry)->chosen));

    auto found = bank::FindQuestion(services_.db, (*entry)->chapterId, (*entry)->number);
    if (!found) {
        services_.dialogs.error(this, found.error().text);
        return;
    }
    // A question gone from the bank leaves the question and analysis boxes unchanged.
    if (!*found) return;
    const store::Question& question = (*found)->question;
    analysis_->setPlainText(question.analysis);
    // Only questions answered by options get their stem with its options line and the correct
    // letters.
    if (store::AnsweredByOptions(question.type)) {
        question_->setPlainText(rules::QuestionText(
            question.stem, rules::PageOptionsLine(question.type, question.options).line));
        rightAnswer_->setText(rules::AnswerAsLetters(question.type, question.answer));
    }
}

void WrongBookWindow::clearShownQuestion() {
    question_->clear();
    yourAnswer_->clear();
    rightAnswer_->clear();
    analysis_->clear();
}

void WrongBookWindow::deleteSelected() {
    const int row = entryList_->currentRow();
    // With no selection, or a row past the listed entries, nothing is deleted.
    if (row < 0 || size_t(row) >= entries_.size()) return;
    // Exactly the selected entry: its chapter identifier and question number.
    const bank::BookEntry& entry = entries_[size_t(row)];
    if (auto deleted = bank::DeleteBookEntry(services_.db, entry.chapterId, entry.number);
        !deleted) {
        services_.dialogs.error(this, deleted.error().text);
        return;
    }
    // A failure to drop redo runs is only shown. The entry is already gone from the bank, so the
    // lists still drop it.
    if (auto forgotten = bank::ForgetRedoRunsOutsideTheBook(services_.db); !forgotten) {
        services_.dialogs.error(this, forgotten.error().text);
    }
    // entries_ loses the row between beginRemove and endRemove, so the hidden columns stay aligned
    // with the visible lines.
    for (BookColumn* column : columns_) column->beginRemove(row);
    entries_.erase(entries_.begin() + row);
    for (BookColumn* column : columns_) column->endRemove();
    clearShownQuestion();
    // Signals from the entry list are blocked until the method returns, while its item is taken
    // and the selection cleared, so no chosen signal reaches selectEntry for a neighbouring row.
    const QSignalBlocker quiet(entryList_);
    // takeItem hands the item over, so it is deleted here.
    delete entryList_->takeItem(row);
    entryList_->setCurrentRow(-1);
}

void WrongBookWindow::deleteAll() {
    // An empty book asks nothing. When ConfirmAndDeleteAll reports false, nothing local changes.
    if (entries_.empty()) return;
    if (!ConfirmAndDeleteAll(services_.dialogs, this,
                             QStringLiteral("您真的会做了这些题目吗？该题将会从错题本直接消失！"),
                             [this] { return bank::DeleteAllBookEntries(services_.db); })) {
        return;
    }
    // The book is empty: no redo run is kept.
    if (auto forgotten = bank::ForgetRedoRunsOutsideTheBook(services_.db); !forgotten) {
        services_.dialogs.error(this, forgotten.error().text);
    }
    // After the bank is emptied, the columns are emptied too and the window closes with its lines
    // still listed.
    for (BookColumn* column : columns_) column->beginReload();
    entries_.clear();
    for (BookColumn* column : columns_) column->endReload();
    clearShownQuestion();
    close();
}

void WrongBookWindow::enlarge() {
    const int row = entryList_->currentRow();
    // The question box is empty when nothing is shown or the shown question has no options; then a
    // double-click does nothing.
    if (question_->toPlainText().isEmpty() || row < 0 || size_t(row) >= entries_.size()) return;
    auto entry = currentEntry(row);
    if (!entry) return;
    if (!*entry) {
        services_.dialogs.error(this, QStringLiteral("获取到当前记录为空，请重试！"));
        return;
    }
    auto found = bank::FindQuestion(services_.db, (*entry)->chapterId, (*entry)->number);
    if (!found) {
        services_.dialogs.error(this, found.error().text);
        return;
    }
    // The enlarged view is one window that keeps its boxes: a question gone
    // from the bank leaves them as they were.
    if (!enlarged_) enlarged_ = new EnlargedQuestionWindow(this);
    if (*found) enlarged_->showQuestion((*found)->question.stem, (*found)->question.options);
    enlarged_->exec();
}

// The redo and archive windows change the book: its lists are read again
// when they close. Without the learning tables they say so and stay off.
template <typename Window>
void WrongBookWindow::openLearningAid() {
    if (!views::LearningAidsOrNotice(services_, this)) return;
    {
        // The inner scope destroys the dialog before reload runs.
        Window window(services_, this);
        window.exec();
    }
    reload();
}

void WrongBookWindow::openNotebook() {
    // The notebook runs modally; the book is not reloaded after it.
    NotebookWindow notebook(services_, this);
    notebook.exec();
}

}  // namespace exampad
