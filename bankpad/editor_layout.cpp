// The editor window's controls and where they sit.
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
#include "views/question_search.h"
#include "widgets/choice_list.h"
#include "widgets/push_button.h"
#include "widgets/search_strip.h"
#include "widgets/user_input_block.h"

namespace bankpad {
namespace {

using services::Indexed;
using services::Named;

// A fixed-height (46 px) option text box with the given name set through Named.
QPlainTextEdit* optionText(QWidget* parent, const QString& name) {
    auto* text = Named(new QPlainTextEdit(parent), name);
    text->setFixedHeight(46);
    return text;
}

}  // namespace

// Creates every control of the editor window, lays them out and connects their signals; the member
// pointers it stores are the ones the other EditorWindow methods use.
void EditorWindow::buildControls() {
    // List1 to List3 here and List5 and List6 below are created and then hidden in the loop
    // further down; only the ChoiceLists List4 and List7 are visible.
    chapterIdColumn_ = Named(new QListWidget(this), QStringLiteral("List1"));
    chapterNameColumn_ = Named(new QListWidget(this), QStringLiteral("List2"));
    descriptionColumn_ = Named(new QListWidget(this), QStringLiteral("List3"));
    chapterList_ = Named(new widgets::ChoiceList(this), QStringLiteral("List4"));
    courseName_ = Named(new QLineEdit(this), QStringLiteral("Text1"));
    saveCourse_ = Named(new widgets::PushButton(QStringLiteral("第一步点此给题库命名"), this),
                        QStringLiteral("Image3"));

    questionEditor_ =
        Named(new QGroupBox(QStringLiteral("题目编辑"), this), QStringLiteral("Frame2"));
    numberColumn_ = Named(new QListWidget(questionEditor_), QStringLiteral("List5"));
    typeColumn_ = Named(new QListWidget(questionEditor_), QStringLiteral("List6"));
    questionList_ = Named(new widgets::ChoiceList(questionEditor_), QStringLiteral("List7"));
    // Uniform item sizes let Qt size every row from one item instead of measuring each row, which
    // keeps long chapter and question lists quick.
    chapterList_->setUniformItemSizes(true);
    questionList_->setUniformItemSizes(true);
    stem_ = Named(new QPlainTextEdit(questionEditor_), QStringLiteral("Text9"));
    stem_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (QListWidget* hidden :
         {chapterIdColumn_, chapterNameColumn_, descriptionColumn_, numberColumn_, typeColumn_})
        hidden->hide();

    singleFrame_ =
        Named(new QGroupBox(QStringLiteral("单选"), questionEditor_), QStringLiteral("Frame3"));
    trueFalseFrame_ =
        Named(new QGroupBox(QStringLiteral("判断"), questionEditor_), QStringLiteral("Frame4"));
    multipleFrame_ =
        Named(new QGroupBox(QStringLiteral("多选"), questionEditor_), QStringLiteral("Frame5"));
    // Each QButtonGroup makes its radio buttons exclusive, and the ids given are the option
    // positions (0 to 4 for single choice, 0 and 1 for true/false).
    singleGroup_ = new QButtonGroup(this);
    trueFalseGroup_ = new QButtonGroup(this);
    auto* singleLayout = new QGridLayout(singleFrame_);
    auto* trueFalseLayout = new QGridLayout(trueFalseFrame_);
    auto* multipleLayout = new QGridLayout(multipleFrame_);
    // Five rows for single and multiple choice, each labelled by store::kOptionLetters[k], with
    // the button in grid column 0 and its text in column 1; Indexed names each control by its
    // group name and k.
    for (int k = 0; k < 5; ++k) {
        const QString letter(store::kOptionLetters[k]);
        singleOptions_[size_t(k)] =
            Named(new QRadioButton(letter, singleFrame_), Indexed("Option2", k));
        singleTexts_[size_t(k)] = optionText(singleFrame_, Indexed("Text4", k));
        singleGroup_->addButton(singleOptions_[size_t(k)], k);
        singleLayout->addWidget(singleOptions_[size_t(k)], k, 0);
        singleLayout->addWidget(singleTexts_[size_t(k)], k, 1);
        // The check boxes are not in a button group, so any number of multiple-choice options can
        // be ticked.
        multipleOptions_[size_t(k)] =
            Named(new QCheckBox(letter, multipleFrame_), Indexed("Check1", k));
        multipleTexts_[size_t(k)] = optionText(multipleFrame_, Indexed("Text6", k));
        multipleTexts_[size_t(k)]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        multipleLayout->addWidget(multipleOptions_[size_t(k)], k, 0);
        multipleLayout->addWidget(multipleTexts_[size_t(k)], k, 1);
    }
    // True/false has just two rows, labelled with the first two option letters.
    for (int k = 0; k < 2; ++k) {
        trueFalseOptions_[size_t(k)] =
            Named(new QRadioButton(QString(store::kOptionLetters[k]), trueFalseFrame_),
                  Indexed("Option3", k));
        trueFalseTexts_[size_t(k)] = optionText(trueFalseFrame_, Indexed("Text5", k));
        trueFalseGroup_->addButton(trueFalseOptions_[size_t(k)], k);
        trueFalseLayout->addWidget(trueFalseOptions_[size_t(k)], k, 0);
        trueFalseLayout->addWidget(trueFalseTexts_[size_t(k)], k, 1);
    }
    // The stretch on the empty row 2 keeps the two true/false rows at the top of their frame.
    trueFalseLayout->setRowStretch(2, 1);
    // One answer panel at a time, and none while no question is shown.
    showPanels(false, false, false);

    importButton_ = Named(
        new widgets::PushButton(QStringLiteral("第二步单击此处即可批量全自动导入EXCELL格式试题库"),
                                questionEditor_),
        QStringLiteral("Image2"));
    importFileButton_ =
        Named(new widgets::PushButton(QStringLiteral("选择文件导入…"), questionEditor_),
              QStringLiteral("CommandImportFile"));
    // The progress label is always placed, while the bar stays hidden until something shows it.
    progressText_ = Named(new QLabel(questionEditor_), QStringLiteral("Label1"));
    progressBar_ = Named(new QProgressBar(questionEditor_), QStringLiteral("ImportProgress"));
    progressBar_->hide();
    auto* scratch = Named(new QLineEdit(questionEditor_), QStringLiteral("Text8"));
    scratch->hide();

    // Column 0 holds the search box over the question list across rows 0 to 2; column 1 holds the
    // stem in row 0 and all three answer panels in the same cell (1,1); rows 3 to 5 span both
    // columns.
    auto* frameLayout = new QGridLayout(questionEditor_);
    // The search strip above the question list.
    search_ = new widgets::SearchStrip(questionEditor_);
    auto* questionColumn = new QVBoxLayout;
    questionColumn->addWidget(search_->box());
    questionColumn->addWidget(questionList_, 1);
    // The question column spans three grid rows, so the list grows with the stem and panel rows.
    frameLayout->addLayout(questionColumn, 0, 0, 3, 1);
    frameLayout->addWidget(stem_, 0, 1);
    frameLayout->addWidget(singleFrame_, 1, 1);
    // The three panels overlap in one cell, which works only because at most one is visible.
    frameLayout->addWidget(trueFalseFrame_, 1, 1);
    frameLayout->addWidget(multipleFrame_, 1, 1);
    auto* importRow = new QHBoxLayout;
    importRow->addWidget(importButton_, 1);
    importRow->addWidget(importFileButton_);
    frameLayout->addLayout(importRow, 3, 0, 1, 2);
    frameLayout->addWidget(progressText_, 4, 0, 1, 2);
    frameLayout->addWidget(progressBar_, 5, 0, 1, 2);
    // Column 1 takes all spare width, and spare height goes to the stem row and the panel row as 1
    // to 2.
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
    // Each entry makes one left-column button that opens its info page; topLeft and centred are
    // passed on to openInfo, and Command4 and Image4 open the same page, one of them with topLeft
    // set.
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
        // The entry is captured by value, so each button keeps its own page and flags after the
        // loop ends.
        connect(button, &QPushButton::clicked, this,
                [this, info] { openInfo(info.page, info.topLeft, info.centred); });
        left->addWidget(button);
    }
    emptyBank_ = Named(new widgets::PushButton(QStringLiteral("清空题库…"), this),
                       QStringLiteral("CommandEmptyBank"));
    left->addWidget(emptyBank_);
    undoImport_ = Named(new widgets::PushButton(QStringLiteral("撤销导入…"), this),
                        QStringLiteral("CommandUndoImport"));
    left->addWidget(undoImport_);
    // The left column gets one share of the width and the editor frame three.
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(questionEditor_, 3);
    resize(1100, 720);

    // The buttons only trigger the EditorWindow slots; the work is done in those methods, such as
    // importChosenFile, emptyBank and undoImport.
    connect(saveCourse_, &QPushButton::clicked, this, &EditorWindow::saveCourseName);
    connect(importButton_, &QPushButton::clicked, this, &EditorWindow::importBank);
    connect(importFileButton_, &QPushButton::clicked, this, &EditorWindow::importChosenFile);
    connect(emptyBank_, &QPushButton::clicked, this, &EditorWindow::emptyBank);
    connect(undoImport_, &QPushButton::clicked, this, &EditorWindow::undoImport);
    connect(chapterList_, &widgets::ChoiceList::chosen, this, &EditorWindow::chooseChapter);
    // The search view is parented to this window, so it is deleted with it; it works through the
    // strip search_.
    auto* questionSearch = new views::QuestionSearch(services_, search_, this);
    // The results cover the question list while they are shown.
    questionSearch->beforeResults = [this] {
        search_->place(search_->box()->geometry(), questionList_->geometry());
    };
    // A chosen result goes to showFound, which selects it in its chapter.
    connect(questionSearch, &views::QuestionSearch::chosen, this, &EditorWindow::showFound);
    connect(questionList_, &widgets::ChoiceList::chosen, this, &EditorWindow::chooseQuestion);
}

}  // namespace bankpad
