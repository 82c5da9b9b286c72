/*
 * Drives the bank editor's single window: it loads chapters into parallel list columns, loads the
 * questions of the chosen chapter, and shows one question's stem, options and answer marks in the
 * panel that matches its type. chapters_ and questions_ mirror the chapter and question lists row
 * for row, so each refill clears a list and its vector together and each row lookup is
 * bounds-checked against the vector. The template import runs through runImport, which disables
 * the writing controls while WindowProgress repaints the window. importing_ and
 * closeWithoutAsking_ are shared with closeEvent to decide whether the window may close.
 */
#include "bankpad/editor_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "bank/chapters.h"
#include "bank/course.h"
#include "bank/questions.h"
#include "bankpad/import/bank_import.h"
#include "bankpad/info_window.h"
#include "services/control_names.h"
#include "store/store.h"
#include "views/show_failure.h"
#include "widgets/choice_list.h"
#include "widgets/placement.h"
#include "widgets/push_button.h"
#include "widgets/user_input_block.h"

namespace bankpad {
namespace {

// Shows the import's progress in Label1 and the progress bar and lets the
// window repaint now and then, so a long import stays responsive.
class WindowProgress : public ImportProgress {
public:
    WindowProgress(store::Database& db, QLabel* text, QProgressBar* bar)
        : db_(db), text_(text), bar_(bar) {
        sinceRepaint_.start();
    }

    void report(const QString& text, int done, int total) override {
        // Nothing is done between repaints: the label and the bar are set
        // only when the window is about to repaint.
        if (sinceRepaint_.elapsed() < 40 && done != 0 && done < total) return;
        text_->setText(text);
        // A total of 0 would give a 0..0 range, which QProgressBar draws as a busy indicator;
        // max(total, 1) keeps a 0..1 range and the value is clamped into it, so (0, 0) shows an
        // empty bar.
        bar_->setRange(0, std::max(total, 1));
        bar_->setValue(std::min(done, std::max(total, 1)));
        {
            // Only repaints: input is blocked and nothing may write into the
            // import's transaction meanwhile.
            const store::WritesPaused paused(db_);
            // Runs pending events so the new text and value are painted; a close request delivered
            // here reaches closeEvent while importing_ is still true and is ignored.
            QCoreApplication::processEvents();
            sinceRepaint_.restart();
        }
    }

private:
    store::Database& db_;
    QLabel* text_;
    QProgressBar* bar_;
    QElapsedTimer sinceRepaint_;
};

// Builds the note appended to the import message: the count of untyped rows and at most the first
// 30 row numbers joined with the ideographic comma, plus an ellipsis when there are more; e.g. 35
// rows give the count 35, the first 30 numbers, then the ellipsis.
QString untypedRowsNote(const QList<int>& rows) {
    constexpr int kListed = 30;
    QStringList numbers;
    for (int i = 0; i < rows.size() && i < kListed; ++i) numbers << QString::number(rows[i]);
    QString list = numbers.join(QStringLiteral("、"));
    if (rows.size() > kListed) list += QStringLiteral("……");
    return QStringLiteral(
               "\n\n注意：有%1行的答案无法识别，这些题目没有题型（第%"
               "2行）。请在模板中改正答案后重新导入。")
        .arg(rows.size())
        .arg(list);
}

}  // namespace

EditorWindow::EditorWindow(services::Services& services, QWidget* parent)
    : QWidget(parent), services_(services) {
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("砚秋题库编辑器【不支持图片】"));
    // buildControls must run first, because every method below dereferences the widget pointers it
    // creates.
    buildControls();

    stem_->clear();
    add_zj();
    // Selects the first chapter and question and calls chooseChapter and chooseQuestion directly,
    // so the window opens showing a question when the bank has one; with no chapters only empty
    // lists remain.
    if (chapterList_->count() > 0) {
        chapterList_->setCurrentRow(0);
        chooseChapter();
        if (questionList_->count() > 0) {
            questionList_->setCurrentRow(0);
            chooseQuestion();
        }
    }
}

void EditorWindow::add_zj() {
    // The question lists belong to the chapter chosen before: no chapter is
    // chosen after a refill, so they and the question shown are emptied.
    for (QListWidget* list : std::initializer_list<QListWidget*>{
             chapterIdColumn_, chapterNameColumn_, descriptionColumn_, chapterList_, numberColumn_,
             typeColumn_, questionList_})
        list->clear();
    stem_->clear();
    clearQuestionPanel();
    // The vectors are cleared with the lists so a row never points at a stale entry; if
    // AllChapters fails below, both stay empty.
    chapters_.clear();
    questions_.clear();
    auto chapters = bank::AllChapters(services_.db);
    if (!chapters) {
        services_.dialogs.error(this, chapters.error().text);
        return;
    }
    chapters_ = std::move(*chapters);
    QStringList lines;
    for (const bank::Chapter& chapter : chapters_) {
        const QString id = QString::number(chapter.id);
        chapterIdColumn_->addItem(id);
        chapterNameColumn_->addItem(chapter.name);
        descriptionColumn_->addItem(chapter.description);
        // Each chapter line joins id, name and description with two spaces, e.g. id 3, name "A"
        // and description "B" give "3  A  B  ".
        lines << id + QStringLiteral("  ") + chapter.name + QStringLiteral("  ") +
                     chapter.description + QStringLiteral("  ");
    }
    chapterList_->addItems(lines);
    auto course = bank::CourseName(services_.db);
    if (!course) {
        services_.dialogs.error(this, course.error().text);
        return;
    }
    // An empty stored course name leaves the text box as it was instead of blanking it.
    if (!course->isEmpty()) courseName_->setText(*course);
}

void EditorWindow::chooseChapter() {
    // The editor group is enabled whenever there is at least one chapter, even when no row is
    // selected.
    questionEditor_->setEnabled(chapterList_->count() > 0);
    const int row = chapterList_->currentRow();
    // Out-of-range rows, including -1 for no selection, return before anything is cleared, so the
    // previous question list stays.
    if (row < 0 || size_t(row) >= chapters_.size()) return;
    auto questions = bank::QuestionLines(services_.db, chapters_[size_t(row)].id);
    // On a failed read the old question lists and questions_ are left as they were.
    if (!questions) {
        services_.dialogs.plain(this, questions.error().text);
        return;
    }
    for (QListWidget* list :
         std::initializer_list<QListWidget*>{numberColumn_, typeColumn_, questionList_})
        list->clear();
    QStringList lines;
    questions_ = std::move(*questions);
    for (const bank::QuestionLine& question : questions_) {
        const QString number = QString::number(question.number);
        const QString& type = question.type;
        numberColumn_->addItem(number);
        typeColumn_->addItem(type);
        lines << number + QStringLiteral("   ") + type + QStringLiteral("   ");
    }
    questionList_->addItems(lines);
}

void EditorWindow::chooseQuestion() {
    // ShowTM fills the texts and marks first; the panel choice below then follows the list's type,
    // and for single choice it is the only place that frame is made visible.
    ShowTM();
    const int row = questionList_->currentRow();
    if (row < 0 || size_t(row) >= questions_.size()) return;
    const QString type = questions_[size_t(row)].type;
    if (type == store::kShortAnswer) showPanels(false, false, false);
    if (type == store::kMultipleChoice) showPanels(false, false, true);
    if (type == store::kSingleChoice) showPanels(true, false, false);
    // A type matching none of the four constants leaves the panels as ShowTM left them.
    if (type == store::kTrueFalse) showPanels(false, true, false);
}

void EditorWindow::showPanels(bool single, bool trueFalse, bool multiple) {
    singleFrame_->setVisible(single);
    trueFalseFrame_->setVisible(trueFalse);
    multipleFrame_->setVisible(multiple);
}

void EditorWindow::clearQuestionPanel() {
    for (QPlainTextEdit* text : singleTexts_) text->clear();
    for (QPlainTextEdit* text : trueFalseTexts_) text->clear();
    for (QPlainTextEdit* text : multipleTexts_) text->clear();
    clearAnswerMarks();
    showPanels(false, false, false);
}

void EditorWindow::clearAnswerMarks() {
    // An exclusive QButtonGroup will not let its checked button be unchecked, so exclusivity is
    // lifted while the marks are cleared and then restored.
    for (QButtonGroup* group : {singleGroup_, trueFalseGroup_}) {
        group->setExclusive(false);
        for (QAbstractButton* button : group->buttons()) button->setChecked(false);
        group->setExclusive(true);
    }
    for (QCheckBox* box : multipleOptions_) box->setChecked(false);
}

void EditorWindow::ShowTM() {
    const int chapter = chapterList_->currentRow();
    const int question = questionList_->currentRow();
    if (chapter < 0 || question < 0 || size_t(chapter) >= chapters_.size() ||
        size_t(question) >= questions_.size()) {
        return;
    }
    auto found = bank::FindQuestion(services_.db, chapters_[size_t(chapter)].id,
                                    questions_[size_t(question)].number);
    if (!found) {
        services_.dialogs.error(this, found.error().text);
        return;
    }
    stem_->clear();
    // No stored question empties and hides the answer panels rather than leaving the previous
    // question's options on screen.
    if (!*found) {
        clearQuestionPanel();
        return;
    }
    const store::Question& shown = (*found)->question;
    stem_->setPlainText(shown.stem);
    // A mark left from the previous question would show a wrong answer.
    clearAnswerMarks();
    if (shown.type == store::kSingleChoice) {
        for (size_t k = 0; k < 5; ++k) singleTexts_[k]->setPlainText(shown.options[k]);
        const QString& answer = shown.answer;
        // The answer is a single digit 0 to 4 naming the option, e.g. "2" checks the third radio
        // button; any other answer leaves all five unchecked.
        if (answer.size() == 1 && answer[0] >= u'0' && answer[0] <= u'4') {
            singleOptions_[size_t(answer[0].unicode() - u'0')]->setChecked(true);
        }
    } else if (shown.type == store::kMultipleChoice) {
        showPanels(false, false, true);
        for (size_t k = 0; k < 5; ++k) multipleTexts_[k]->setPlainText(shown.options[k]);
        // Position decides, not value: character k checks box k when it is any digit 0 to 4, e.g.
        // "1x3" checks boxes 0 and 2; characters after the fifth are not read.
        for (size_t k = 0; k < 5 && k < size_t(shown.answer.size()); ++k) {
            const QChar c = shown.answer[qsizetype(k)];
            multipleOptions_[k]->setChecked(c >= u'0' && c <= u'4');
        }
    } else if (shown.type == store::kTrueFalse) {
        showPanels(false, true, false);
        // Only an answer of exactly "1" checks the second button; every other answer, empty
        // included, checks the first.
        trueFalseOptions_[shown.answer == u"1" ? 1 : 0]->setChecked(true);
        trueFalseTexts_[0]->setPlainText(shown.options[0]);
        trueFalseTexts_[1]->setPlainText(shown.options[1]);
    }
}

void EditorWindow::saveCourseName() {
    const QString name = courseName_->text();
    // An empty name is refused before the bank is touched.
    if (name.isEmpty()) {
        services_.dialogs.error(this, QStringLiteral("文本框为空，请输入课程名称！"));
        return;
    }
    const auto saved = bank::SaveCourseName(services_.db, name);
    if (!saved) {
        services_.dialogs.error(this, saved.error().text);
        return;
    }
    switch (*saved) {
        case bank::CourseSave::Updated:
            services_.dialogs.show(this, QStringLiteral("课程修改成功！"),
                                   QStringLiteral("消息提示"), services::Icon::Information,
                                   services::Buttons::Ok);
            break;
        case bank::CourseSave::Added:
            services_.dialogs.show(this, QStringLiteral("课程写入成功！"),
                                   QStringLiteral("消息提示"), services::Icon::Information,
                                   services::Buttons::Ok);
            break;
        // Several stored course rows give no message at all.
        case bank::CourseSave::SeveralRows:
            break;
    }
}

void EditorWindow::importBank() {
    // Returns at once while an import is running, since the import runs the event loop through
    // WindowProgress::report.
    if (importing_) return;
    services_.dialogs.show(this, QStringLiteral("确定将电子表格模板中的题库导入到软件数据库中吗！"),
                           QStringLiteral("消息提示"), services::Icon::Information,
                           services::Buttons::Ok);
    const auto imported = runImport([this](ImportProgress& progress) {
        return ImportTemplate(services_.db, services_.db.folder() + u'/' + TemplateFileName(),
                              progress);
    });
    if (!imported) {
        showImportFailure(imported.error());
        return;
    }
    const ImportReport& outcome = *imported;
    // The reload drops the current selection and the question shown.
    stem_->clear();
    add_zj();
    QString message = QStringLiteral("题目导入完毕！点击【exampad】文件即可使用！");
    if (!outcome.untypedRows.isEmpty()) message += untypedRowsNote(outcome.untypedRows);
    // A stop at a blank column 1 with filled rows below, e.g. at row 40 with 12 such rows, is
    // reported with both numbers.
    if (outcome.rowsLeftBelow > 0) {
        message += QStringLiteral(
                       "\n\n注意：第%1行第1列为空，导入在此停止，其后还有%2行内容没有导入。"
                       "公式单元格会被读作空白，请把公式改为文字后重新导入。")
                       .arg(outcome.stopRow)
                       .arg(outcome.rowsLeftBelow);
    }
    if (services_.dialogs.show(this, message, QStringLiteral("消息询问"), services::Icon::Question,
                               services::Buttons::OkCancel) == services::Answer::Ok) {
        // Set before close() so closeEvent skips its quit question; the user has just confirmed in
        // this dialog.
        closeWithoutAsking_ = true;
        close();
    }
}

void EditorWindow::showImportFailure(const store::Failure& failure) {
    views::ShowFailure(services_.dialogs, this, failure, QStringLiteral("\n\n题库没有任何改动。"));
}

store::Result<ImportReport> EditorWindow::runImport(
    const std::function<store::Result<ImportReport>(ImportProgress&)>& import) {
    // While it runs, nothing that writes can be used, and the user's input
    // reaches no window; the window still repaints and shows the progress.
    importing_ = true;
    // The input block lasts until this scope ends, after the controls are re-enabled; with
    // importing_ already set, a close request arriving through the repaints is refused.
    const widgets::UserInputBlocked blocked;
    for (QWidget* writer : writingControls()) writer->setEnabled(false);
    progressBar_->show();
    WindowProgress progress(services_.db, progressText_, progressBar_);
    auto outcome = import(progress);
    // The flag, the controls and the bar are restored whatever the import returned, before the
    // caller shows any message.
    importing_ = false;
    for (QWidget* writer : writingControls()) writer->setEnabled(true);
    progressBar_->hide();
    return outcome;
}

QList<QWidget*> EditorWindow::writingControls() const {
    // runImport disables and re-enables this same list, so a new control that writes to the bank
    // must be listed here to be locked during an import.
    return {courseName_, saveCourse_, importButton_, importFileButton_, emptyBank_, undoImport_};
}

void EditorWindow::openInfo(InfoPage page, bool topLeft, bool centred) {
    const auto window = MakeInfoWindow(page, this);
    if (topLeft) window->move(0, 0);
    // Centring runs after the move, so with both flags set the window ends up centred.
    if (centred) widgets::CentreOnScreen(window.get());
    window->exec();
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    // An import in progress cannot be left halfway.
    if (importing_) {
        event->ignore();
        return;
    }
    // After an import whose closing message was confirmed, closeWithoutAsking_ skips the quit
    // question.
    if (closeWithoutAsking_ ||
        services_.dialogs.show(this, QStringLiteral("真的要退出系统？"), QStringLiteral("询问提示"),
                               services::Icon::Question,
                               services::Buttons::OkCancel) == services::Answer::Ok) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace bankpad
