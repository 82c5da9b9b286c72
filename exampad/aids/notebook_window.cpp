/*
 * Runs the notebook dialog of free-text notes kept in the bank. appendLine keeps notes_, three
 * hidden column lists (stamp, text, tag) and the visible noteList_ aligned row by row. A note is
 * found in the store by its stamp and tag together; selectNote and deleteSelected pass both to
 * bank. New notes are written through a BankWaiter, which can hold a note while another program
 * has the bank. done asks the waiter to store any held notes before the dialog goes.
 */
#include "exampad/aids/notebook_window.h"

#include "exampad/common/bank_waiter.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "bank/notebook.h"
#include "exampad/aids/delete_all.h"
#include "store/values.h"
#include "widgets/choice_list.h"
#include "widgets/controls.h"
#include "widgets/copy_guard.h"
#include "widgets/info_dialog.h"

namespace exampad {
namespace {

// Separates a note's stamp from its text on the visible line.
const QString kGap = QStringLiteral("   ");

}  // namespace

NotebookWindow::NotebookWindow(services::Services& services, QWidget* parent)
    : QDialog(parent), services_(services) {
    setObjectName(QStringLiteral("Form21"));
    setWindowTitle(QStringLiteral("我的记事本【可将别处试题或网上试题或朋友试题复制到此收藏】！"));
    // Hidden columns filled by appendLine, each at the same row as the visible line.
    stampColumn_ = widgets::HiddenList(this, "List1");
    textColumn_ = widgets::HiddenList(this, "List2");
    tagColumn_ = widgets::HiddenList(this, "List4");
    noteList_ = new widgets::ChoiceList(this);
    noteList_->setObjectName(QStringLiteral("List3"));
    noteList_->setStyleSheet(QStringLiteral("background: white;"));
    text_ = new widgets::GuardedTextBox(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setToolTip(QStringLiteral("请在此处输入你想输入的内容并添加"));
    auto* hint = new QLabel(QStringLiteral("请在上面文本框内填写内容并点添加"), this);
    hint->setObjectName(QStringLiteral("Label1"));
    auto* add = widgets::Button(this, "Command1", "点此添加任意内容");
    auto* removeOne = widgets::Button(this, "Command2", "删除选中");
    auto* removeAll = widgets::Button(this, "Command3", "删除全部");
    auto* about = widgets::Button(this, "Command4", "记事本说明");

    auto* layout = new QGridLayout(this);
    layout->addWidget(noteList_, 0, 0, 1, 4);
    layout->addWidget(text_, 1, 0, 1, 4);
    layout->addWidget(hint, 2, 0, 1, 4);
    layout->addWidget(add, 3, 0);
    layout->addWidget(removeOne, 3, 1);
    layout->addWidget(removeAll, 3, 2);
    layout->addWidget(about, 3, 3);
    layout->setRowStretch(0, 1);
    layout->setRowStretch(1, 1);
    // The waiter's notice widget takes its own full-width row under the buttons.
    waiter_ = new BankWaiter(services_, this);
    layout->addWidget(waiter_->notice(), 4, 0, 1, 4);
    resize(760, 560);

    connect(noteList_, &widgets::ChoiceList::chosen, this, &NotebookWindow::selectNote);
    connect(add, &QPushButton::clicked, this, &NotebookWindow::addNote);
    // Double-clicking the text box adds its contents, just like the add button.
    connect(text_, &widgets::GuardedTextBox::doubleClicked, this, &NotebookWindow::addNote);
    connect(removeOne, &QPushButton::clicked, this, &NotebookWindow::deleteSelected);
    connect(removeAll, &QPushButton::clicked, this, &NotebookWindow::deleteAll);
    connect(about, &QPushButton::clicked, this, [this] {
        widgets::InfoDialog(
            QStringLiteral("Form22"), QStringLiteral("记事本说明"),
            QStringLiteral(
                "<h3>记事本</h3><p>记事本用来收藏任何文字，例如从别处复制来的试题、"
                "自己的心得或易错点。</p><ul>"
                "<li>在文本框中输入或粘贴内容，点“点此添加任意内容”或双击文本框即可保存为一条记录，"
                "记录前面是添加的时间。</li>"
                "<li>点列表中的记录，文本框会显示它的内容。</li>"
                "<li>“删除选中”删除当前记录；“删除全部”清空记事本。</li></ul>"
                "<p>记事本的内容保存在题库文件 tk.mdb 中。</p>"),
            this)
            .exec();
    });
    load();
}

void NotebookWindow::load() {
    // Each load places the dialog at the screen's top-left and shows the text box in 16-point red.
    move(0, 0);
    text_->clear();
    QFont font = text_->font();
    font.setPointSize(16);
    text_->setFont(font);
    QPalette palette = text_->palette();
    palette.setColor(QPalette::Text, Qt::red);
    text_->setPalette(palette);

    auto notes = bank::Notes(services_.db);
    if (!notes) {
        // A failed read is reported with the plain dialog, and the list stays empty.
        services_.dialogs.plain(this, notes.error().text);
        return;
    }
    for (const bank::Note& note : *notes) appendLine(note);
    if (noteList_->count() > 0) {
        // Selecting the last note shows it.
        const int last = noteList_->count() - 1;
        noteList_->setCurrentRow(last);
        selectNote(last);
    }
}

void NotebookWindow::appendLine(const bank::Note& note) {
    // All four containers must grow together, because every handler uses one row index for notes_
    // and for each list.
    notes_.push_back(note);
    stampColumn_->addItem(note.stamp);
    textColumn_->addItem(note.text);
    tagColumn_->addItem(note.tag);
    noteList_->addItem(note.stamp + kGap + note.text);
}

void NotebookWindow::selectNote(int row) {
    // A row outside notes_ is ignored, as happens when the list is emptied.
    if (row < 0 || size_t(row) >= notes_.size()) return;
    for (QListWidget* list : {stampColumn_, textColumn_, tagColumn_}) list->setCurrentRow(row);
    const bank::Note& note = notes_[size_t(row)];
    // The text shown is read again from the store by stamp and tag, not taken from notes_.
    auto text = bank::NoteText(services_.db, note.stamp, note.tag);
    if (!text) {
        services_.dialogs.error(this, text.error().text);
        return;
    }
    // An empty result leaves the text box as it was.
    if (*text) text_->setPlainText(**text);
}

void NotebookWindow::done(int result) {
    // The waiter stores held notes first, while the dialog and its services still exist.
    // QDialog::done handles accept, reject and close alike.
    waiter_->storeBeforeClosing();
    QDialog::done(result);
}

// A busy bank does not stop the add: that error is let through, so the waiter can hold the note.
// Any other read error is shown and nothing is added.
void NotebookWindow::addNote() {
    // The notebook is read first, as at load: a bank that cannot be read is
    // reported the same way.
    if (auto notes = bank::Notes(services_.db); !notes && !notes.error().busy()) {
        services_.dialogs.plain(this, notes.error().text);
        return;
    }
    const QString text = text_->toPlainText();
    // Only text of zero length is refused; text made only of spaces or line breaks is still added.
    if (text.isEmpty()) {
        services_.dialogs.show(this, QStringLiteral("空白内容不能添加，请检查有无要添加的内容！"),
                               QStringLiteral("消息提示"), services::Icon::Information,
                               services::Buttons::Ok);
        return;
    }
    // Two notes added in the same second share a stamp. The tag, drawn from
    // services_.random.between(1, 9999), is what usually tells them apart in the store.
    const bank::Note note{store::NoteTimeText(services_.clock.now()), text,
                          QString::number(services_.random.between(1, 9999))};
    // The note is listed once it is saved, or kept to be saved as soon as
    // another program leaves the bank free.
    if (auto added = waiter_->write([&db = services_.db, note] { return bank::AddNote(db, note); });
        !added) {
        services_.dialogs.error(this, added.error().text);
        return;
    }
    // Reached when the note was written or held by the waiter. Either way it is listed now, and
    // the text box is cleared for the next note.
    appendLine(note);
    text_->clear();
}

void NotebookWindow::deleteSelected() {
    const int row = noteList_->currentRow();
    if (row < 0 || size_t(row) >= notes_.size()) return;
    // Moves the hidden columns' selection to the same row before deleting.
    for (QListWidget* list : {stampColumn_, textColumn_, tagColumn_}) list->setCurrentRow(row);
    const bank::Note& note = notes_[size_t(row)];
    if (auto deleted = bank::DeleteNote(services_.db, note.stamp, note.tag); !deleted) {
        services_.dialogs.error(this, deleted.error().text);
        return;
    }
    // Runs only after the store delete succeeds. It then removes the same index from notes_ and
    // every list, so the rows stay aligned.
    notes_.erase(notes_.begin() + row);
    text_->clear();
    for (QListWidget* list : {stampColumn_, textColumn_, tagColumn_}) delete list->takeItem(row);
    // Blocks every noteList_ signal while its row is removed and the selection reset.
    const QSignalBlocker quiet(noteList_);
    delete noteList_->takeItem(row);
    noteList_->setCurrentRow(-1);
}

void NotebookWindow::deleteAll() {
    if (noteList_->count() == 0) return;
    // Runs only when there are notes. A successful delete closes the dialog, so done still gives
    // the waiter its chance to store held notes.
    if (!ConfirmAndDeleteAll(
            services_.dialogs, this,
            QStringLiteral("真的要全部删除这些内容吗？删除后将会从记事本直接消失！"),
            [this] { return bank::DeleteAllNotes(services_.db); })) {
        return;
    }
    text_->clear();
    close();
}

}  // namespace exampad
