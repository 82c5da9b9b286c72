/*
 * Drives the question bank editor window against a temporary bank with scripted dialogs. It covers
 * the chapter and question lists, the answer panel for each question type, saving the course name,
 * template and file imports with their previews, search, emptying the bank, undoing an import, and
 * single-instance start-up. The fixture builds the window on TestServices, whose fake dialogs
 * record each message box and take their answers from a queued list, so a test sets the answers
 * before clicking and reads the boxes afterwards. Widgets are found by object name. Modal previews
 * are handled from QTimer::singleShot callbacks queued before the click that opens them, because
 * that click blocks until the modal closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "bank/import_history.h"
#include "bank/search.h"
#include "bankpad/editor_window.h"
#include "bankpad/single_instance.h"
#include "services/bank_file_lock.h"
#include "store/store.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/raw_file.h"
#include "tests/support/temp_bank.h"

#include "tests/support/widget_probe.h"

using namespace Qt::StringLiterals;
using namespace testing_support;
using services::Answer;
using services::Icon;

namespace {

class EditorWindow : public ::testing::Test {
protected:
    // Builds a fresh window each time, so a test can reset the pointer, change the bank and call
    // open again to see the start-up state.
    void open() {
        window = std::make_unique<bankpad::EditorWindow>(services.services);
        window->show();
    }
    QStringList lines(const char* list) {
        QStringList texts;
        auto* widget = window->findChild<QListWidget*>(QString::fromLatin1(list));
        // Returns the item texts in row order.
        for (int i = 0; i < widget->count(); ++i) texts << widget->item(i)->text();
        return texts;
    }
    template <typename T>
    T* control(const QString& name) {
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // The shown answer panel and what it marks, e.g. "Frame5:ACD".
    QString answerPanel() {
        QString shown;
        // Frame3 holds the five single-choice radio buttons, Frame4 the two true/false buttons and
        // Frame5 the five multiple-choice check boxes. A hidden frame adds neither its name nor
        // its letters, so ":" means no panel is shown.
        for (const char* frame : {"Frame3", "Frame4", "Frame5"}) {
            if (!control<QGroupBox>(QString::fromLatin1(frame))->isHidden())
                shown += QLatin1String(frame);
        }
        QString marks;
        for (int k = 0; k < 5; ++k) {
            if (!control<QGroupBox>("Frame3")->isHidden() &&
                control<QRadioButton>(QStringLiteral("Option2(%1)").arg(k))->isChecked())
                marks += QChar(u'A' + k);
            if (!control<QGroupBox>("Frame5")->isHidden() &&
                control<QCheckBox>(QStringLiteral("Check1(%1)").arg(k))->isChecked())
                marks += QChar(u'A' + k);
            // Frame4 has only two buttons, hence the k < 2 guard.
            if (k < 2 && !control<QGroupBox>("Frame4")->isHidden() &&
                control<QRadioButton>(QStringLiteral("Option3(%1)").arg(k))->isChecked())
                marks += QChar(u'A' + k);
        }
        return shown + u':' + marks;
    }
    // Copies a fixture into the bank's folder under the editor's template file name, which is
    // where the template import behind Image2 looks for it.
    void useTemplate(const char* fixture) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_DATA_DIR "/") + QLatin1String(fixture),
                                bank.folder() + u'/' + bankpad::EditorWindow::TemplateFileName()));
    }

    // Members are destroyed in reverse order, so the window goes first, before the services and
    // the bank whose database it uses.
    TempBank bank;
    TestServices services{bank.db()};
    std::unique_ptr<bankpad::EditorWindow> window;
};

}  // namespace

TEST_F(EditorWindow, ListsChaptersAndPreselectsTheFirstQuestion) {
    const qint64 first = bank.addChapter(QStringLiteral("第一章"));
    bank.exec(QStringLiteral("insert into zjinfo (zjname, zjms) values ('第二章', '说明')"));
    bank.addQuestion(MakeQuestion(first, 2, store::kTrueFalse, "1"));
    bank.addQuestion(MakeQuestion(first, 1, store::kSingleChoice, "2"));
    bank.addCourse(QStringLiteral("计算机应用基础"));
    open();
    EXPECT_EQ(window->objectName(), QStringLiteral("Main"));
    // Each chapter line is the id, two spaces, the name, two spaces, the description and two
    // spaces, so an empty description leaves four spaces after the name.
    EXPECT_EQ(lines("List4"), (QStringList{"1  第一章    ", "2  第二章  说明  "}));
    EXPECT_EQ(lines("List1"), (QStringList{"1", "2"}));
    // Question 2 was added before question 1, yet List7 lists them by number.
    EXPECT_EQ(lines("List7"), (QStringList{"1   单选   ", "2   判断   "}));
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), QStringLiteral("计算机应用基础"));
    EXPECT_EQ(control<QPlainTextEdit>("Text9")->toPlainText(), QStringLiteral("第1题题干"));
    // The selected first question is the single choice stored as 2, shown as C.
    EXPECT_EQ(answerPanel(), QStringLiteral("Frame3:C"));
    // add_zj on a bank whose chapters are already listed neither adds a line nor shows a box.
    window->add_zj();
    EXPECT_EQ(lines("List4").size(), 2);
    EXPECT_TRUE(services.dialogs.boxes.empty());
}

TEST_F(EditorWindow, EmptyBankAndEmptyFirstChapter) {
    open();
    EXPECT_TRUE(lines("List4").isEmpty());
    // With no chapters nothing is selected (row -1). A chapter without questions is still
    // selected, but it leaves the question list and the stem empty.
    EXPECT_EQ(control<QListWidget>("List4")->currentRow(), -1);
    window.reset();
    bank.addChapter(QStringLiteral("空章节"));
    open();
    EXPECT_EQ(control<QListWidget>("List4")->currentRow(), 0);
    EXPECT_TRUE(lines("List7").isEmpty());
    EXPECT_TRUE(control<QPlainTextEdit>("Text9")->toPlainText().isEmpty());
}

TEST_F(EditorWindow, NoAnswerPanelWithoutAQuestion) {
    open();  // a blank bank
    EXPECT_EQ(answerPanel(), QStringLiteral(":"));
    window.reset();
    const qint64 empty = bank.addChapter(QStringLiteral("空章节"));
    const qint64 full = bank.addChapter(QStringLiteral("第二章"));
    bank.addQuestion(MakeQuestion(full, 1, store::kTrueFalse, "1"));
    open();  // the first chapter has no questions
    EXPECT_EQ(answerPanel(), QStringLiteral(":"));
    ClickLine(control<QListWidget>("List4"), 1);
    ClickLine(control<QListWidget>("List7"), 0);
    // Only after choosing the second chapter and its question does a panel appear: the true/false
    // answer 1 marks B.
    EXPECT_EQ(answerPanel(), QStringLiteral("Frame4:B"));
    (void)empty;
}

TEST_F(EditorWindow, ActivationAndReturnChooseNothing) {
    const qint64 first = bank.addChapter(QStringLiteral("第一章"));
    bank.addQuestion(MakeQuestion(first, 1, store::kSingleChoice, "2"));
    bank.addQuestion(MakeQuestion(first, 2, store::kTrueFalse, "0"));
    open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Return pressed in each widget must trigger no default button, so nothing is imported or
    // saved and the selection stays where it was.
    PressReturnEverywhere(window.get());
    EXPECT_TRUE(services.dialogs.boxes.empty());  // no import, no course name asked
    EXPECT_EQ(control<QListWidget>("List7")->currentRow(), 0);
    EXPECT_EQ(answerPanel(), QStringLiteral("Frame3:C"));
}

TEST_F(EditorWindow, ShowTMForEachType) {
    const qint64 chapter = bank.addChapter(QStringLiteral("第一章"));
    // Each case is an answer code and the panel it lights. Single choice takes one digit, so 3
    // marks D and 9 marks nothing. Multiple choice puts k where option k is marked and 8
    // elsewhere, so 08238 marks A, C and D. For true/false, 0 or blank shows A and 1 shows B. A
    // short answer shows no panel.
    const struct {
        QString type;
        const char* answer;
        const char* panel;
    } cases[] = {
        {store::kSingleChoice, "3", "Frame3:D"},
        {store::kSingleChoice, "9", "Frame3:"},
        {store::kMultipleChoice, "08238", "Frame5:ACD"},
        {store::kMultipleChoice, "88888", "Frame5:"},
        {store::kTrueFalse, "0", "Frame4:A"},
        {store::kTrueFalse, "", "Frame4:A"},
        {store::kTrueFalse, "1", "Frame4:B"},
        {store::kShortAnswer, "", ":"},
    };
    int number = 0;
    for (const auto& c : cases) bank.addQuestion(MakeQuestion(chapter, ++number, c.type, c.answer));
    open();
    auto* questions = control<QListWidget>("List7");
    for (int row = 0; row < number; ++row) {
        ClickLine(questions, row);
        EXPECT_EQ(answerPanel(), QString::fromLatin1(cases[row].panel)) << row;
        EXPECT_EQ(control<QPlainTextEdit>("Text9")->toPlainText(),
                  QStringLiteral("第%1题题干").arg(row + 1));
    }
    // Row 2 is the multiple-choice question; Text6(1) shows its second option.
    ClickLine(questions, 2);
    EXPECT_EQ(control<QPlainTextEdit>("Text6(1)")->toPlainText(), QStringLiteral("乙"));
}

TEST_F(EditorWindow, CourseNameIsWrittenThenUpdated) {
    open();
    auto* name = control<QLineEdit>("Text1");
    auto* save = control<QPushButton>("Image3");
    // An empty box is refused. The first non-empty save inserts the row, even if it is only
    // blanks, and later saves update it. So four clicks give one refusal, one write and two
    // updates, and leave a single kcname row holding the last text.
    name->clear();
    QTest::mouseClick(save, Qt::LeftButton);
    name->setText(QStringLiteral("  "));  // blanks only are saved as typed
    QTest::mouseClick(save, Qt::LeftButton);
    name->setText(QStringLiteral("高等数学"));
    QTest::mouseClick(save, Qt::LeftButton);
    QTest::mouseClick(save, Qt::LeftButton);
    const auto& boxes = services.dialogs.boxes;
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("文本框为空，请输入课程名称！"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("错误提示"));
    EXPECT_EQ(boxes[0].icon, Icon::Critical);
    EXPECT_EQ(boxes[1].text, QStringLiteral("课程写入成功！"));
    EXPECT_EQ(boxes[1].title, QStringLiteral("消息提示"));
    EXPECT_EQ(boxes[1].icon, Icon::Information);
    EXPECT_EQ(boxes[2].text, QStringLiteral("课程修改成功！"));
    EXPECT_EQ(boxes[3].text, QStringLiteral("课程修改成功！"));
    QString status;
    auto course = bank.db().runSql(QStringLiteral("select * from kcname"), status);
    ASSERT_EQ(course->recordCount(), 1);
    EXPECT_EQ(course->text(QStringLiteral("KCName")), QStringLiteral("高等数学"));
}

TEST_F(EditorWindow, CourseNameWithTwoRowsDoesNothing) {
    // With two kcname rows the save neither writes nor reports anything.
    bank.addCourse(QStringLiteral("甲"));
    bank.addCourse(QStringLiteral("乙"));
    open();
    control<QLineEdit>("Text1")->setText(QStringLiteral("丙"));
    QTest::mouseClick(control<QPushButton>("Image3"), Qt::LeftButton);
    EXPECT_TRUE(services.dialogs.boxes.empty());
    QString status;
    auto course =
        bank.db().runSql(QStringLiteral("select * from kcname where KCName='丙'"), status);
    EXPECT_EQ(course->recordCount(), 0);
}

TEST_F(EditorWindow, ImportThenKeepTheEditorOpen) {
    useTemplate("import_rules.xls");
    open();
    // Ok confirms the import, and Cancel answers the closing question so the editor stays open.
    services.dialogs.answers = {Answer::Ok, Answer::Cancel};
    QTest::mouseClick(control<QPushButton>("Image2"), Qt::LeftButton);
    const auto& boxes = services.dialogs.boxes;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("确定将电子表格模板中的题库导入到软件数据库中吗！"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("消息提示"));
    EXPECT_EQ(boxes[0].icon, Icon::Information);
    EXPECT_TRUE(
        boxes[1].text.startsWith(QStringLiteral("题目导入完毕！点击【exampad】文件即可使用！")));
    EXPECT_TRUE(boxes[1].text.contains(QStringLiteral("有2行的答案无法识别")))
        << boxes[1].text.toStdString();
    // The two rows with unreadable answers are named together in one line.
    EXPECT_TRUE(boxes[1].text.contains(QStringLiteral("第7、12行"))) << boxes[1].text.toStdString();
    EXPECT_EQ(boxes[1].title, QStringLiteral("消息询问"));
    EXPECT_EQ(boxes[1].icon, Icon::Question);
    EXPECT_EQ(boxes[1].buttons, services::Buttons::OkCancel);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(lines("List4"), (QStringList{"1  第一章    ", "2  第二章    ", "3  第三章    "}));
    // Label1 keeps the last renumbering message after the import.
    EXPECT_EQ(control<QLabel>("Label1")->text(),
              QStringLiteral("正在重新分配题目号码 ID：3 题目号码：4"));
}

// The import clears the earlier chapter choice, so that chapter's questions must not linger in the
// lists, the stem or the answer panel.
TEST_F(EditorWindow, AnImportEmptiesTheQuestionListsOfTheEarlierChoice) {
    const qint64 old = bank.addChapter(QStringLiteral("旧章"));
    bank.addQuestion(MakeQuestion(old, 1, store::kSingleChoice, "2"));
    bank.addQuestion(MakeQuestion(old, 2, store::kSingleChoice, "1"));
    useTemplate("import_rules.xls");
    open();
    ASSERT_EQ(lines("List7").size(), 2);
    services.dialogs.answers = {Answer::Ok, Answer::Cancel};
    QTest::mouseClick(control<QPushButton>("Image2"), Qt::LeftButton);
    ASSERT_EQ(services.dialogs.boxes.size(), 2u);
    EXPECT_EQ(control<QListWidget>("List4")->currentRow(), -1);
    for (const char* list : {"List5", "List6", "List7"}) EXPECT_TRUE(lines(list).isEmpty()) << list;
    EXPECT_TRUE(control<QPlainTextEdit>("Text9")->toPlainText().isEmpty());
    EXPECT_EQ(answerPanel(), QStringLiteral(":"));
}

TEST_F(EditorWindow, ImportFinishedWithOkEndsTheEditorWithoutAsking) {
    useTemplate("import_empty_row2.xls");
    open();
    // No answers are queued, and with the fake's default the closing question ends the editor.
    QTest::mouseClick(control<QPushButton>("Image2"), Qt::LeftButton);
    ASSERT_EQ(services.dialogs.boxes.size(), 2u);
    // Row 2 has a blank column 1, so row 3 was left out: the box says so.
    EXPECT_EQ(services.dialogs.boxes[1].text,
              QStringLiteral("题目导入完毕！点击【exampad】文件即可使用！\n\n"
                             "注意：第2行第1列为空，导入在此停止，其后还有1行内容没有导入。"
                             "公式单元格会被读作空白，请把公式改为文字后重新导入。"));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(EditorWindow, MissingTemplateIsReportedAndChangesNothing) {
    bank.addChapter(QStringLiteral("旧章节"));
    open();
    QTest::mouseClick(control<QPushButton>("Image2"), Qt::LeftButton);
    // The first box is the confirmation and the second is the error naming the template file; the
    // chapter list keeps its old line.
    ASSERT_EQ(services.dialogs.boxes.size(), 2u);
    EXPECT_EQ(services.dialogs.boxes[1].title, QStringLiteral("错误提示"));
    EXPECT_EQ(services.dialogs.boxes[1].icon, Icon::Critical);
    EXPECT_TRUE(services.dialogs.boxes[1].text.contains(bankpad::EditorWindow::TemplateFileName()));
    EXPECT_EQ(lines("List4"), QStringList{"1  旧章节    "});
}

TEST_F(EditorWindow, CloseAsksFirst) {
    open();
    // The first close is cancelled and the window stays; Ok on the second close hides it.
    services.dialogs.answers = {Answer::Cancel, Answer::Ok};
    window->close();
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(services.dialogs.boxes.size(), 1u);
    EXPECT_EQ(services.dialogs.boxes[0].text, QStringLiteral("真的要退出系统？"));
    EXPECT_EQ(services.dialogs.boxes[0].title, QStringLiteral("询问提示"));
    EXPECT_EQ(services.dialogs.boxes[0].icon, Icon::Question);
    window->close();
    EXPECT_FALSE(window->isVisible());
}

TEST(SingleInstance, SecondEditorOnTheSameBankEndsAtOnceWithoutAWindow) {
    TempBank bank;
    // Holds the single-instance lock in this process, then starts the real editor binary on the
    // same bank without a screen. It must exit normally with code 0 within ten seconds rather than
    // show a window.
    bankpad::SingleInstance running(bank.file());
    ASSERT_TRUE(running.acquire());
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), bank.folder());  // never the user's own
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(BANKPAD_PATH), {bank.file()});
    ASSERT_TRUE(second.waitForFinished(10000)) << "the second editor kept running";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
}

TEST_F(EditorWindow, NothingWritesWhileAnImportRuns) {
    useTemplate("import_rules.xls");
    bank.addCourse(QStringLiteral("旧课程"));
    open();
    services.dialogs.answers = {Answer::Ok, Answer::Cancel};
    bool checked = false;
    // The zero timer can fire only when the import spins the event loop, so it runs part way
    // through the import, and checked proves that it ran. Re-enabling the controls and then
    // typing, clicking and closing shows that the blocking does not rest on the disabled state
    // alone.
    QTimer::singleShot(0, [&] {
        // The import is under way: the window repaints, but nothing that writes
        // can be used and the user's clicks and keys go nowhere.
        checked = true;
        EXPECT_FALSE(control<QLineEdit>("Text1")->isEnabled());
        EXPECT_FALSE(control<QPushButton>("Image3")->isEnabled());
        EXPECT_FALSE(control<QPushButton>("Image2")->isEnabled());
        control<QLineEdit>("Text1")->setEnabled(true);  // even if it were enabled
        control<QPushButton>("Image3")->setEnabled(true);
        QTest::keyClicks(control<QLineEdit>("Text1"), QStringLiteral("x"));
        QTest::mouseClick(control<QPushButton>("Image3"), Qt::LeftButton);
        window->close();
        EXPECT_EQ(services.dialogs.boxes.size(), 1u);  // only the import's confirmation
    });
    QTest::mouseClick(control<QPushButton>("Image2"), Qt::LeftButton);
    EXPECT_TRUE(checked);
    ASSERT_EQ(services.dialogs.boxes.size(), 2u);
    EXPECT_TRUE(services.dialogs.boxes[1].text.startsWith(QStringLiteral("题目导入完毕！")));
    EXPECT_TRUE(control<QLineEdit>("Text1")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("Image3")->isEnabled());
    QString status;
    // The course name written before the import is unchanged, so neither the keystroke nor the
    // save click during the import took effect.
    EXPECT_EQ(bank.db()
                  .runSql(QStringLiteral("select * from kcname"), status)
                  ->text(QStringLiteral("KCName")),
              QStringLiteral("旧课程"));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(EditorWindow, AChosenFileIsPreviewedThenImportedWithItsReport) {
    QTemporaryDir folder;
    QString file = folder.filePath(QStringLiteral("题库.xlsx"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_DATA_DIR "/import_formats.xlsx"), file));
    open();
    QStringList startFolders;
    // The chooser records the start folder it was given and always returns the copied spreadsheet.
    window->setFileChooser([&](QWidget*, const QString& start) {
        startFolders << start;
        return file;
    });
    // The bank file's bytes are kept, to show that a cancelled preview writes nothing at all.
    const QByteArray before = [&] {
        QFile bankFile(bank.file());
        bankFile.open(QIODevice::ReadOnly);
        return bankFile.readAll();
    }();

    // The preview, cancelled: nothing written.
    QString summary;
    // Queues a check of the preview that runs once the modal is open. It reads the summary,
    // presses Return to show there is no default button, then clicks the named button. summary is
    // captured by reference so the test can read it after the click returns.
    auto answerPreview = [&](const char* button) {
        QTimer::singleShot(0, [&summary, button] {
            QWidget* preview = QApplication::activeModalWidget();
            ASSERT_NE(preview, nullptr);
            EXPECT_EQ(preview->objectName(), QStringLiteral("ImportPreview"));
            summary = preview->findChild<QLabel*>(QStringLiteral("PreviewSummary"))->text();
            // The file and the sheet the rows come from.
            EXPECT_TRUE(preview->findChild<QLabel*>(QStringLiteral("PreviewSource"))
                            ->text()
                            .startsWith(QStringLiteral("文件：题库.xlsx　工作表：")));
            // Return imports nothing: the preview has no default button.
            QTest::keyClick(preview, Qt::Key_Return);
            EXPECT_TRUE(preview->isVisible());
            preview->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        });
    };
    answerPreview("PreviewCancel");
    QTest::mouseClick(control<QPushButton>("CommandImportFile"), Qt::LeftButton);
    // Two rows have problems, yet eleven questions are added from twelve rows: only one of the
    // problem rows is left out, and the report below names it as row 7.
    EXPECT_EQ(summary, QStringLiteral("共 12 行：新增 11 题，新建 3 个章节，2 行有问题"));
    EXPECT_TRUE(services.dialogs.boxes.empty());
    {
        QFile bankFile(bank.file());
        ASSERT_TRUE(bankFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(bankFile.readAll(), before);
    }

    // Imported, the report saved beside the file; the next choice starts in
    // that file's folder.
    services.dialogs.answers = {Answer::Ok, Answer::Ok};
    answerPreview("PreviewImport");
    QTest::mouseClick(control<QPushButton>("CommandImportFile"), Qt::LeftButton);
    ASSERT_EQ(services.dialogs.boxes.size(), 2u);
    // The row with a problem is left out and named (row 7, answer "Z").
    EXPECT_TRUE(services.dialogs.boxes[0].text.startsWith(
        QStringLiteral("题目导入完毕！共导入 11 题。\n第一章 基础：")))
        << services.dialogs.boxes[0].text.toStdString();
    EXPECT_TRUE(services.dialogs.boxes[0].text.contains(
        QStringLiteral("有问题、没有导入的行（1 行）：\n第7行：答案“Z”不是选项字母")))
        << services.dialogs.boxes[0].text.toStdString();
    EXPECT_EQ(lines("List4").size(), 3);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("题库-导入报告.csv"))));
    // startFolders[1] is the folder passed on the second choice. It was set by the first choice,
    // even though that preview was cancelled.
    ASSERT_EQ(startFolders.size(), 2);
    EXPECT_EQ(startFolders[1], QFileInfo(file).absolutePath());
}

// A question list kept in Word: the preview names the layout it found in
// place of the columns, and the import adds the questions.
TEST_F(EditorWindow, AWordDocumentIsPreviewedByItsLayoutThenImported) {
    QTemporaryDir folder;
    QString file = folder.filePath(QStringLiteral("会计基础.docx"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_DATA_DIR "/list_typed.docx"), file));
    open();
    window->setFileChooser([&](QWidget*, const QString&) { return file; });
    QString layout;
    bool columnsShown = true;
    // One queued callback is enough, because the preview opens once and is answered with Import.
    QTimer::singleShot(0, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        ASSERT_NE(preview, nullptr);
        layout = preview->findChild<QLabel*>(QStringLiteral("LayoutFound"))->text();
        columnsShown = preview->findChild<QWidget*>(QStringLiteral("ColumnMappings"))->isVisible();
        preview->findChild<QPushButton*>(QStringLiteral("PreviewImport"))->click();
    });
    QTest::mouseClick(control<QPushButton>("CommandImportFile"), Qt::LeftButton);
    // The layout line replaces the column mappings, which stay hidden for a document.
    EXPECT_EQ(layout, QStringLiteral("识别到：2 个章节，4 道题，答案在题后"));
    EXPECT_FALSE(columnsShown);
    ASSERT_FALSE(services.dialogs.boxes.empty());
    EXPECT_TRUE(services.dialogs.boxes[0].text.startsWith(
        QStringLiteral("题目导入完毕！共导入 4 题。\n第一章 总论：3 题\n第二章 会计要素：1 题")))
        << services.dialogs.boxes[0].text.toStdString();
    EXPECT_EQ(lines("List4").size(), 2);
}

// Another sheet or another decoding, chosen by the keyboard in the preview,
// reads the file again that way and previews it anew.
TEST_F(EditorWindow, AnotherSheetOrDecodingIsPreviewedAnew) {
    open();
    const struct {
        const char* fixture;
        const char* box;
        QStringList entries;
        int key;
        const char16_t* before;  // the first row's question line, before and after
        const char16_t* after;   // (before: none for a decoding that garbles it)
    } cases[] = {
        {"hidden_list_first.xlsx",
         "SheetChoice",
         {u"列表（隐藏）"_s, u"题库"_s},
         Qt::Key_Up,
         u"光速约为每秒多少公里？",
         u"甲"},
        {"encoding_unsettled.csv",
         "EncodingChoice",
         {},
         Qt::Key_Down,
         nullptr,
         u"長城在哪個國家？"},
    };
    for (const auto& c : cases) {
        // Each case makes the chooser return its own fixture, so a single window runs both cases
        // in turn.
        window->setFileChooser([&](QWidget*, const QString&) {
            return QStringLiteral(TEST_DATA_DIR "/") + QLatin1String(c.fixture);
        });
        QStringList firstRows, sources;
        // Held in a std::function so the lambda can queue itself again through the reference it
        // captures. Its first call changes the combo box by key and requeues itself; the second
        // call records the reread preview and cancels.
        std::function<void()> answer = [&] {
            QWidget* preview = QApplication::activeModalWidget();
            ASSERT_NE(preview, nullptr);
            auto* rows = preview->findChild<QTableView*>(QStringLiteral("PreviewRows"));
            // Column 6 of the preview rows is read as the first row's question line.
            firstRows << rows->model()->index(0, 6).data().toString();
            sources << preview->findChild<QLabel*>(QStringLiteral("PreviewSource"))->text();
            auto* box = preview->findChild<QComboBox*>(QString::fromLatin1(c.box));
            ASSERT_NE(box, nullptr) << c.box;
            ASSERT_EQ(box->count(), 2);
            if (!c.entries.isEmpty()) {
                EXPECT_EQ(box->itemText(0), c.entries[0]);
                EXPECT_EQ(box->itemText(1), c.entries[1]);
            }
            if (firstRows.size() == 1) {
                box->setFocus();
                QTest::keyClick(box, Qt::Key(c.key));
                QTimer::singleShot(0, answer);
            } else {
                preview->findChild<QPushButton*>(QStringLiteral("PreviewCancel"))->click();
            }
        };
        QTimer::singleShot(0, answer);
        QTest::mouseClick(control<QPushButton>("CommandImportFile"), Qt::LeftButton);
        ASSERT_EQ(firstRows.size(), 2) << c.fixture;
        if (c.before) {
            EXPECT_TRUE(firstRows[0].startsWith(QString::fromUtf16(c.before)))
                << firstRows[0].toStdString();
        }
        EXPECT_TRUE(firstRows[1].startsWith(QString::fromUtf16(c.after)))
            << firstRows[1].toStdString();
        // Cancelling both previews must leave no message box.
        EXPECT_TRUE(services.dialogs.boxes.empty());
    }
}

TEST_F(EditorWindow, ASearchResultSelectsItsChapterAndQuestion) {
    const qint64 first = bank.addChapter(QStringLiteral("第一章"));
    const qint64 second = bank.addChapter(QStringLiteral("第二章"));
    bank.addQuestion(MakeQuestion(first, 1, store::kSingleChoice, "2"));
    // The wanted question is added after another one in the second chapter, so it sits at row 1 of
    // List7 while its chapter sits at row 1 of List4.
    store::Question wanted = MakeQuestion(second, 2, store::kTrueFalse, "1");
    wanted.analysis = QStringLiteral("关键在于 RAM 断电即失");
    bank.addQuestion(MakeQuestion(second, 1, store::kSingleChoice, "1"));
    bank.addQuestion(wanted);
    open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* box = control<QLineEdit>("SearchBox");
    box->setFocus();
    QTest::keyClicks(box, "RAM");
    // The result list is read only once SearchSettled reports true.
    ASSERT_TRUE(SearchSettled(window.get()));
    ASSERT_EQ(LinesOf(window.get(), QStringLiteral("SearchResults")),
              QStringList{QStringLiteral("第二章 第2题 关键在于 RAM 断电即失")});
    // Clicking the result must move both list selections and the stem to the question it names.
    ClickLine(control<QListWidget>("SearchResults"), 0);
    EXPECT_EQ(control<QListWidget>("List4")->currentRow(), 1);
    EXPECT_EQ(control<QListWidget>("List7")->currentRow(), 1);
    EXPECT_EQ(control<QPlainTextEdit>("Text9")->toPlainText(), QStringLiteral("第2题题干"));
    EXPECT_TRUE(services.dialogs.boxes.empty());
}

namespace {

int rowsOf(store::Database& db, const char* table) {
    QString status;
    // A failing status records a test failure, and no result set gives -1.
    auto rows = db.runSql(QStringLiteral("select * from ") + QLatin1String(table), status);
    EXPECT_FALSE(store::IsFailure(status)) << status.toStdString();
    return rows ? rows->recordCount() : -1;
}

}  // namespace

// "清空题库…" empties the bank in place: refused while a client has it open,
// nothing on Cancel, and otherwise every table in one go, with the course name
// kept or not as the tick box says and chapter ids starting at 1 again.
TEST_F(EditorWindow, EmptyingTheBankInPlace) {
    // Runs once with each tick answer. Each round first deletes the chapters and the course, so
    // both rounds start from the same bank.
    for (const bool keepCourse : {true, false}) {
        bank.exec(QStringLiteral("delete from zjinfo"));
        bank.exec(QStringLiteral("delete from kcname"));
        bank.addCourse(QStringLiteral("会计基础"));
        const qint64 first = bank.addChapter(QStringLiteral("第一章"));
        bank.addChapter(QStringLiteral("第二章"));
        bank.addQuestion(MakeQuestion(first, 1, store::kSingleChoice, "1", "2"));
        bank.addQuestion(MakeQuestion(first, 2, store::kSingleChoice, "0"));
        bank.exec(QStringLiteral("insert into errinfo (zjid, zjname, tmnum, tmtype, TMZD, errnum)"
                                 " values (%1, '第一章', 1, '单选', '2', 1)")
                      .arg(first));
        bank.exec(QStringLiteral("insert into KSCJ (XM) values ('张三')"));
        bank.exec(QStringLiteral("insert into mybook (RQ, NR, SJS) values ('a', 'b', '1')"));
        bank.exec(QStringLiteral("insert into answer_log (zjid, tmnum) values (%1, 1)").arg(first));
        bank.exec(
            QStringLiteral("insert into learnt_book (zjid, tmnum) values (%1, 2)").arg(first));
        open();
        services.dialogs.boxes.clear();
        services.dialogs.ticks.clear();
        auto* command = control<QPushButton>("CommandEmptyBank");
        EXPECT_EQ(command->text(), QStringLiteral("清空题库…"));

        {
            // While another BankFileLock holds the bank file, the command refuses with a single
            // box and asks nothing. The lock is released at the end of the block.
            services::BankFileLock client(bank.file());
            ASSERT_TRUE(client.acquire());
            QTest::mouseClick(command, Qt::LeftButton);
        }
        ASSERT_EQ(services.dialogs.boxes.size(), 1u);
        EXPECT_EQ(services.dialogs.boxes[0].text,
                  QStringLiteral("考试软件正在使用这个题库，请先关闭考试软件再清空。"));
        // Cancel on the question leaves both questions in place.
        services.dialogs.answers = {Answer::Cancel};
        QTest::mouseClick(command, Qt::LeftButton);
        EXPECT_EQ(rowsOf(bank.db(), "TMinfo"), 2);

        services.dialogs.boxes.clear();
        services.dialogs.ticks.clear();
        // tickAnswer is what the fake returns for the keep-course tick box, which is offered
        // ticked.
        services.dialogs.tickAnswer = keepCourse;
        QTest::mouseClick(command, Qt::LeftButton);
        ASSERT_EQ(services.dialogs.boxes.size(), 2u);
        const auto& question = services.dialogs.boxes[0];
        EXPECT_EQ(question.title, QStringLiteral("消息询问"));
        EXPECT_EQ(question.icon, Icon::Question);
        EXPECT_EQ(question.buttons, services::Buttons::OkCancel);
        EXPECT_TRUE(question.text.contains(QStringLiteral("2 个章节、2 道题目")))
            << question.text.toStdString();
        EXPECT_TRUE(question.text.contains(QStringLiteral("错题本（2 条）")));
        ASSERT_EQ(services.dialogs.ticks.size(), 1u);
        EXPECT_EQ(services.dialogs.ticks[0].text, QStringLiteral("保留课程名称"));
        EXPECT_EQ(services.dialogs.ticks[0].name, QStringLiteral("EmptyKeepCourse"));
        EXPECT_TRUE(services.dialogs.ticks[0].offeredTicked);
        EXPECT_EQ(services.dialogs.boxes[1].text, QStringLiteral("题库已清空。"));

        for (const char* table : {"zjinfo", "TMinfo", "errinfo", "CTMB", "KSCJ", "mybook",
                                  "answer_log", "redo_run", "learnt_book"})
            EXPECT_EQ(rowsOf(bank.db(), table), 0) << table;
        EXPECT_EQ(rowsOf(bank.db(), "kcname"), keepCourse ? 1 : 0);
        EXPECT_TRUE(lines("List4").isEmpty());
        // A first new chapter getting id 1 shows that the id sequence was reset as well as the
        // rows.
        EXPECT_EQ(bank.addChapter(QStringLiteral("新章")), 1);
        window.reset();
        // The window and the connection are closed first, so the integrity check reads the file
        // alone.
        bank.db().close();
        EXPECT_EQ(IntegrityCheck(bank.file()), QStringLiteral("ok"));
    }
}

// A search right after an import finds the new questions (they are queued
// for the index), and finds the same once the index has taken them in.
TEST_F(EditorWindow, ASearchFindsWhatWasJustImported) {
    useTemplate("import_rules.xls");
    open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The index is complete before the import, so the first search after it must find the new
    // questions while they are still only queued.
    ASSERT_TRUE(*bank::SearchIndexComplete(bank.db()));
    services.dialogs.answers = {Answer::Ok, Answer::Cancel};
    QTest::mouseClick(control<QPushButton>("Image2"), Qt::LeftButton);
    auto* box = control<QLineEdit>("SearchBox");
    // Clears the box before setting the text, so each search starts from an empty box.
    const auto searchFor = [&](const char* needle) {
        box->clear();
        box->setText(QString::fromUtf8(needle));
        EXPECT_TRUE(SearchSettled(window.get()));
        return LinesOf(window.get(), QStringLiteral("SearchResults"));
    };
    const QStringList atOnce = searchFor("多选AC");
    ASSERT_FALSE(atOnce.isEmpty());
    EXPECT_TRUE(atOnce[0].startsWith(QStringLiteral("第一章 第"))) << atOnce[0].toStdString();
    // Once the index has taken in the queue, the same search must return the same lines.
    ASSERT_TRUE(bank::UpdateSearchIndex(bank.db()));
    ASSERT_TRUE(*bank::SearchIndexComplete(bank.db()));
    EXPECT_EQ(searchFor("多选AC"), atOnce);
}

// "撤销导入…" lists the imports and undoes the newest after a question naming
// what goes; with nothing left it says so.
TEST_F(EditorWindow, TheNewestImportIsUndoneAfterAQuestion) {
    useTemplate("import_rules.xls");
    open();
    // The import is confirmed and the closing question cancelled, so the window stays open; the
    // boxes are then cleared so the undo's boxes start at index 0.
    services.dialogs.answers = {Answer::Ok, Answer::Cancel};
    QTest::mouseClick(control<QPushButton>("Image2"), Qt::LeftButton);
    ASSERT_EQ(lines("List4").size(), 3);
    services.dialogs.boxes.clear();
    auto* undo = control<QPushButton>("CommandUndoImport");
    EXPECT_EQ(undo->text(), QStringLiteral("撤销导入…"));

    services.dialogs.answers = {Answer::Cancel};
    QTest::mouseClick(undo, Qt::LeftButton);
    ASSERT_EQ(services.dialogs.boxes.size(), 1u);
    const auto& question = services.dialogs.boxes[0];
    EXPECT_EQ(question.title, QStringLiteral("消息询问"));
    EXPECT_EQ(question.buttons, services::Buttons::OkCancel);
    EXPECT_TRUE(question.text.contains(QStringLiteral("试题批量导入模板.xls  新增 11 题")))
        << question.text.toStdString();
    EXPECT_TRUE(question.text.contains(QStringLiteral("删除它导入的 11 道题目")))
        << question.text.toStdString();
    EXPECT_EQ(lines("List4").size(), 3);  // cancelled: nothing undone

    services.dialogs.boxes.clear();
    services.dialogs.answers = {Answer::Ok};
    QTest::mouseClick(undo, Qt::LeftButton);
    ASSERT_EQ(services.dialogs.boxes.size(), 2u);
    EXPECT_EQ(services.dialogs.boxes[1].text, QStringLiteral("已撤销这次导入。"));
    EXPECT_TRUE(lines("List4").isEmpty());
    // The row count is read from the file itself, not through the window's connection.
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("TMinfo")), 0);

    services.dialogs.boxes.clear();
    // With the only import undone, a third click says there is nothing left and asks no question.
    QTest::mouseClick(undo, Qt::LeftButton);
    ASSERT_EQ(services.dialogs.boxes.size(), 1u);
    EXPECT_EQ(services.dialogs.boxes[0].text, QStringLiteral("没有可以撤销的导入。"));
}

// Emptying and undoing are all or nothing: a statement that fails half way
// (here another program's trigger refuses it) leaves every row as it was and
// says why. A double click on either button asks once.
TEST_F(EditorWindow, EmptyingAndUndoingFailHalfWayAndChangeNothing) {
    useTemplate("import_rules.xls");
    open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    services.dialogs.answers = {Answer::Ok, Answer::Cancel};
    QTest::mouseClick(control<QPushButton>("Image2"), Qt::LeftButton);
    bank.exec(QStringLiteral("insert into mybook (RQ, NR, SJS) values ('a', 'b', '1')"));
    bank.exec(
        QStringLiteral("insert into errinfo (zjid, zjname, tmnum, tmtype, TMZD, errnum) "
                       "values (1, '第一章', 1, '单选', '2', 1)"));
    // The emptying fails at the notes, after the questions, chapters and book
    // went; the undo at the questions, after the book entry on them went.
    const struct {
        const char* command;
        const char* trigger;
    } cases[] = {
        {"CommandEmptyBank",
         "create trigger refuse before delete on mybook begin "
         "select raise(abort, 'kept'); end"},
        {"CommandUndoImport",
         "create trigger refuse before delete on TMinfo begin "
         "select raise(abort, 'kept'); end"},
    };
    // Each case closes the bank's connection and, on the file, swaps in a trigger that aborts
    // deletes from one table. It dumps every table before the command and again after it.
    for (const auto& c : cases) {
        bank.db().close();
        // The trigger is dropped first, so the second case replaces the first case's trigger
        // instead of failing on a duplicate name.
        ASSERT_EQ(ExecOn(bank.file(), QStringLiteral("drop trigger if exists refuse")), QString());
        ASSERT_EQ(ExecOn(bank.file(), QString::fromLatin1(c.trigger)), QString());
        const QStringList before = DumpBankTables(bank.file());
        services.dialogs.boxes.clear();
        services.dialogs.answers = {Answer::Ok};
        auto* button = control<QPushButton>(QString::fromLatin1(c.command));
        // A double click must still yield exactly two boxes, the question and the failure, so the
        // second click starts nothing of its own.
        DesktopDoubleClick(button, button->rect().center());
        ASSERT_EQ(services.dialogs.boxes.size(), 2u) << c.command;  // the question, the failure
        EXPECT_EQ(services.dialogs.boxes[0].title, QStringLiteral("消息询问")) << c.command;
        EXPECT_TRUE(services.dialogs.boxes[1].text.startsWith(QStringLiteral("查询错误: ")))
            << c.command << services.dialogs.boxes[1].text.toStdString();
        EXPECT_EQ(services.dialogs.boxes[1].title, QStringLiteral("错误提示"));
        bank.db().close();
        // An unchanged dump shows the statements that had already run before the abort were rolled
        // back with it.
        EXPECT_EQ(DumpBankTables(bank.file()), before) << c.command;
        EXPECT_EQ(lines("List4").size(), 3) << c.command;
    }
    // The import history still holds its single entry, since the undo was rolled back.
    EXPECT_EQ(bank::ImportHistory(bank.db())->size(), 1u);
}
