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
#include <QScreen>
#include <QVBoxLayout>

#include "bank/chapters.h"
#include "bank/course.h"
#include "bank/questions.h"
#include "bankpad/import/bank_import.h"
#include "bankpad/info_window.h"
#include "services/control_names.h"
#include "store/store.h"
#include "widgets/choice_list.h"
#include "widgets/push_button.h"
#include "widgets/user_input_block.h"

namespace bankpad {
namespace {

using services::Indexed;
using services::Named;

QPlainTextEdit* optionText(QWidget* parent, const QString& name) {
    auto* text = Named(new QPlainTextEdit(parent), name);
    text->setFixedHeight(46);
    return text;
}

// Shows the import's progress in Label1 and the progress bar and lets the
// window repaint now and then, so a long import stays responsive.
class WindowProgress : public ImportProgress {
public:
    WindowProgress(QLabel* text, QProgressBar* bar) : text_(text), bar_(bar) {
        sinceRepaint_.start();
    }

    void report(const QString& text, int done, int total) override {
        text_->setText(text);
        bar_->setRange(0, std::max(total, 1));
        bar_->setValue(std::min(done, std::max(total, 1)));
        if (sinceRepaint_.elapsed() >= 40 || done == 0 || done >= total) {
            // Only repaints: input is blocked and nothing may write into the
            // import's transaction meanwhile.
            const store::WritesPaused paused;
            QCoreApplication::processEvents();
            sinceRepaint_.restart();
        }
    }

private:
    QLabel* text_;
    QProgressBar* bar_;
    QElapsedTimer sinceRepaint_;
};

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
    buildControls();

    stem_->clear();
    add_zj();
    if (chapterList_->count() > 0) {
        chapterList_->setCurrentRow(0);
        chooseChapter();
        if (questionList_->count() > 0) {
            questionList_->setCurrentRow(0);
            chooseQuestion();
        }
    }
}

void EditorWindow::buildControls() {
    chapterIdColumn_ = Named(new QListWidget(this), QStringLiteral("List1"));
    chapterNameColumn_ = Named(new QListWidget(this), QStringLiteral("List2"));
    descriptionColumn_ = Named(new QListWidget(this), QStringLiteral("List3"));
    chapterList_ = Named(new widgets::ChoiceList(this), QStringLiteral("List4"));
    courseName_ = Named(new QLineEdit(this), QStringLiteral("Text1"));
    saveCourse_ = Named(new widgets::PushButton(QStringLiteral("第一步点此给题库命名"), this),
                        QStringLiteral("Image3"));

    frame2_ = Named(new QGroupBox(QStringLiteral("题目编辑"), this), QStringLiteral("Frame2"));
    numberColumn_ = Named(new QListWidget(frame2_), QStringLiteral("List5"));
    typeColumn_ = Named(new QListWidget(frame2_), QStringLiteral("List6"));
    questionList_ = Named(new widgets::ChoiceList(frame2_), QStringLiteral("List7"));
    stem_ = Named(new QPlainTextEdit(frame2_), QStringLiteral("Text9"));
    stem_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (QListWidget* hidden :
         {chapterIdColumn_, chapterNameColumn_, descriptionColumn_, numberColumn_, typeColumn_})
        hidden->hide();

    singleFrame_ = Named(new QGroupBox(QStringLiteral("单选"), frame2_), QStringLiteral("Frame3"));
    trueFalseFrame_ =
        Named(new QGroupBox(QStringLiteral("判断"), frame2_), QStringLiteral("Frame4"));
    multipleFrame_ =
        Named(new QGroupBox(QStringLiteral("多选"), frame2_), QStringLiteral("Frame5"));
    singleGroup_ = new QButtonGroup(this);
    trueFalseGroup_ = new QButtonGroup(this);
    auto* singleLayout = new QGridLayout(singleFrame_);
    auto* trueFalseLayout = new QGridLayout(trueFalseFrame_);
    auto* multipleLayout = new QGridLayout(multipleFrame_);
    for (int k = 0; k < 5; ++k) {
        const QString letter(store::kOptionLetters[k]);
        singleOptions_[size_t(k)] =
            Named(new QRadioButton(letter, singleFrame_), Indexed("Option2", k));
        singleTexts_[size_t(k)] = optionText(singleFrame_, Indexed("Text4", k));
        singleGroup_->addButton(singleOptions_[size_t(k)], k);
        singleLayout->addWidget(singleOptions_[size_t(k)], k, 0);
        singleLayout->addWidget(singleTexts_[size_t(k)], k, 1);
        multipleOptions_[size_t(k)] =
            Named(new QCheckBox(letter, multipleFrame_), Indexed("Check1", k));
        multipleTexts_[size_t(k)] = optionText(multipleFrame_, Indexed("Text6", k));
        multipleTexts_[size_t(k)]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        multipleLayout->addWidget(multipleOptions_[size_t(k)], k, 0);
        multipleLayout->addWidget(multipleTexts_[size_t(k)], k, 1);
    }
    for (int k = 0; k < 2; ++k) {
        trueFalseOptions_[size_t(k)] =
            Named(new QRadioButton(QString(store::kOptionLetters[k]), trueFalseFrame_),
                  Indexed("Option3", k));
        trueFalseTexts_[size_t(k)] = optionText(trueFalseFrame_, Indexed("Text5", k));
        trueFalseGroup_->addButton(trueFalseOptions_[size_t(k)], k);
        trueFalseLayout->addWidget(trueFalseOptions_[size_t(k)], k, 0);
        trueFalseLayout->addWidget(trueFalseTexts_[size_t(k)], k, 1);
    }
    trueFalseLayout->setRowStretch(2, 1);
    // One answer panel at a time, and none while no question is shown.
    showPanels(false, false, false);

    importButton_ =
        Named(new widgets::PushButton(
                  QStringLiteral("第二步单击此处即可批量全自动导入EXCELL格式试题库"), frame2_),
              QStringLiteral("Image2"));
    progressText_ = Named(new QLabel(frame2_), QStringLiteral("Label1"));
    progressBar_ = Named(new QProgressBar(frame2_), QStringLiteral("ImportProgress"));
    progressBar_->hide();
    auto* scratch = Named(new QLineEdit(frame2_), QStringLiteral("Text8"));
    scratch->hide();

    auto* frameLayout = new QGridLayout(frame2_);
    frameLayout->addWidget(questionList_, 0, 0, 3, 1);
    frameLayout->addWidget(stem_, 0, 1);
    frameLayout->addWidget(singleFrame_, 1, 1);
    frameLayout->addWidget(trueFalseFrame_, 1, 1);
    frameLayout->addWidget(multipleFrame_, 1, 1);
    frameLayout->addWidget(importButton_, 3, 0, 1, 2);
    frameLayout->addWidget(progressText_, 4, 0, 1, 2);
    frameLayout->addWidget(progressBar_, 5, 0, 1, 2);
    frameLayout->setColumnStretch(1, 1);
    frameLayout->setRowStretch(0, 1);
    frameLayout->setRowStretch(1, 2);

    auto* left = new QVBoxLayout;
    auto* course = new QHBoxLayout;
    course->addWidget(
        Named(new QLabel(QStringLiteral("课程名称："), this), QStringLiteral("Label7")));
    course->addWidget(courseName_);
    left->addLayout(course);
    left->addWidget(saveCourse_);
    left->addWidget(chapterList_, 1);
    const struct {
        const char* name;
        const char* caption;
        InfoPage page;
        bool topLeft;
        bool centred;
    } infoButtons[] = {
        {"Command5", "使用中常见问题与技巧点此查看", InfoPage::Tips, false, false},
        {"Command4", "导入方法与常见问题", InfoPage::ImportHowTo, false, false},
        {"Image4", "详细操作步骤查看", InfoPage::ImportHowTo, true, false},
        {"Command6", "详细教程", InfoPage::Tutorial, false, false},
        {"Image7", "WORD转换EXCELL 网友推荐方法", InfoPage::WordToSpreadsheet, false, false},
        {"Command2", "删除当前题库内容", InfoPage::EmptyBank, false, true},
    };
    for (const auto& info : infoButtons) {
        auto* button = Named(new widgets::PushButton(QString::fromUtf8(info.caption), this),
                             QString::fromLatin1(info.name));
        connect(button, &QPushButton::clicked, this,
                [this, info] { openInfo(info.page, info.topLeft, info.centred); });
        left->addWidget(button);
    }
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(frame2_, 3);
    resize(1100, 720);

    connect(saveCourse_, &QPushButton::clicked, this, &EditorWindow::saveCourseName);
    connect(importButton_, &QPushButton::clicked, this, &EditorWindow::importBank);
    connect(chapterList_, &widgets::ChoiceList::chosen, this, &EditorWindow::chooseChapter);
    connect(questionList_, &widgets::ChoiceList::chosen, this, &EditorWindow::chooseQuestion);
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
    chapters_.clear();
    questions_.clear();
    auto chapters = bank::AllChapters();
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
        lines << id + QStringLiteral("  ") + chapter.name + QStringLiteral("  ") +
                     chapter.description + QStringLiteral("  ");
    }
    chapterList_->addItems(lines);
    auto course = bank::CourseName();
    if (!course) {
        services_.dialogs.error(this, course.error().text);
        return;
    }
    if (!course->isEmpty()) courseName_->setText(*course);
}

void EditorWindow::chooseChapter() {
    frame2_->setEnabled(chapterList_->count() > 0);
    const int row = chapterList_->currentRow();
    if (row < 0 || size_t(row) >= chapters_.size()) return;
    auto questions = bank::ChapterQuestions(chapters_[size_t(row)].id);
    if (!questions) {
        services_.dialogs.plain(this, questions.error().text);
        return;
    }
    for (QListWidget* list :
         std::initializer_list<QListWidget*>{numberColumn_, typeColumn_, questionList_})
        list->clear();
    questions_.clear();
    QStringList lines;
    for (const bank::StoredQuestion& stored : *questions) {
        const QString number = QString::number(stored.question.number);
        const QString& type = stored.question.type;
        questions_.push_back({stored.question.number, type});
        numberColumn_->addItem(number);
        typeColumn_->addItem(type);
        lines << number + QStringLiteral("   ") + type + QStringLiteral("   ");
    }
    questionList_->addItems(lines);
}

void EditorWindow::chooseQuestion() {
    ShowTM();
    const int row = questionList_->currentRow();
    if (row < 0 || size_t(row) >= questions_.size()) return;
    const QString type = questions_[size_t(row)].type;
    if (type == store::kShortAnswer) showPanels(false, false, false);
    if (type == store::kMultipleChoice) showPanels(false, false, true);
    if (type == store::kSingleChoice) showPanels(true, false, false);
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
    auto found =
        bank::FindQuestion(chapters_[size_t(chapter)].id, questions_[size_t(question)].number);
    if (!found) {
        services_.dialogs.error(this, found.error().text);
        return;
    }
    stem_->clear();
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
        if (answer.size() == 1 && answer[0] >= u'0' && answer[0] <= u'4') {
            singleOptions_[size_t(answer[0].unicode() - u'0')]->setChecked(true);
        }
    } else if (shown.type == store::kMultipleChoice) {
        showPanels(false, false, true);
        for (size_t k = 0; k < 5; ++k) multipleTexts_[k]->setPlainText(shown.options[k]);
        for (size_t k = 0; k < 5 && k < size_t(shown.answer.size()); ++k) {
            const QChar c = shown.answer[qsizetype(k)];
            multipleOptions_[k]->setChecked(c >= u'0' && c <= u'4');
        }
    } else if (shown.type == store::kTrueFalse) {
        showPanels(false, true, false);
        trueFalseOptions_[shown.answer == u"1" ? 1 : 0]->setChecked(true);
        trueFalseTexts_[0]->setPlainText(shown.options[0]);
        trueFalseTexts_[1]->setPlainText(shown.options[1]);
    }
}

void EditorWindow::saveCourseName() {
    const QString name = courseName_->text();
    if (name.isEmpty()) {
        services_.dialogs.error(this, QStringLiteral("文本框为空，请输入课程名称！"));
        return;
    }
    const auto saved = bank::SaveCourseName(name);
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
        case bank::CourseSave::SeveralRows:
            break;
    }
}

void EditorWindow::importBank() {
    if (importing_) return;
    services_.dialogs.show(this, QStringLiteral("确定将电子表格模板中的题库导入到软件数据库中吗！"),
                           QStringLiteral("消息提示"), services::Icon::Information,
                           services::Buttons::Ok);
    const auto imported = runImport([this](ImportProgress& progress) {
        return ImportTemplate(store::FolderPrefix() + TemplateFileName(), progress);
    });
    if (!imported) {
        if (imported.error().ofEngine) {
            services_.dialogs.plain(this, imported.error().text);
        } else {
            services_.dialogs.error(
                this, imported.error().text + QStringLiteral("\n\n题库没有任何改动。"));
        }
        return;
    }
    const ImportReport& outcome = *imported;
    stem_->clear();
    add_zj();
    QString message = QStringLiteral("题目导入完毕！点击【exampad】文件即可使用！");
    if (!outcome.untypedRows.isEmpty()) message += untypedRowsNote(outcome.untypedRows);
    if (outcome.rowsLeftBelow > 0) {
        message += QStringLiteral(
                       "\n\n注意：第%1行第1列为空，导入在此停止，其后还有%2行内容没有导入。"
                       "公式单元格会被读作空白，请把公式改为文字后重新导入。")
                       .arg(outcome.stopRow)
                       .arg(outcome.rowsLeftBelow);
    }
    if (services_.dialogs.show(this, message, QStringLiteral("消息询问"), services::Icon::Question,
                               services::Buttons::OkCancel) == services::Answer::Ok) {
        closeWithoutAsking_ = true;
        close();
    }
}

store::Result<ImportReport> EditorWindow::runImport(
    const std::function<store::Result<ImportReport>(ImportProgress&)>& import) {
    // While it runs, nothing that writes can be used, and the user's input
    // reaches no window; the window still repaints and shows the progress.
    importing_ = true;
    const widgets::UserInputBlocked blocked;
    for (QWidget* writer : writingControls()) writer->setEnabled(false);
    progressBar_->show();
    WindowProgress progress(progressText_, progressBar_);
    auto outcome = import(progress);
    importing_ = false;
    for (QWidget* writer : writingControls()) writer->setEnabled(true);
    progressBar_->hide();
    return outcome;
}

QList<QWidget*> EditorWindow::writingControls() const {
    return {courseName_, saveCourse_, importButton_};
}

void EditorWindow::openInfo(InfoPage page, bool topLeft, bool centred) {
    const auto window = MakeInfoWindow(page, this);
    if (topLeft) window->move(0, 0);
    if (centred && window->screen()) {
        const QRect screen = window->screen()->geometry();
        window->move((screen.width() - window->width()) / 2,
                     (screen.height() - window->height()) / 2);
    }
    window->exec();
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    // An import in progress cannot be left halfway.
    if (importing_) {
        event->ignore();
        return;
    }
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
