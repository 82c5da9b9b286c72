// The redo window and the learnt archive, driven as a learner would: mouse,
// keys A to E and Return, with the window active.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "bank/learning.h"
#include "bank/search.h"
#include "bank/wrong_book.h"
#include "exampad/aids/learnt_window.h"
#include "exampad/aids/redo_window.h"
#include "exampad/aids/wrong_book_window.h"
#include "exampad/practice/practice_window.h"
#include "rules/standing_rules.h"
#include "store/store.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/raw_file.h"
#include "tests/support/temp_bank.h"
#include "tests/support/widget_probe.h"
#include "widgets/picture_button.h"

using namespace testing_support;

namespace {

// Chapter 1: a single choice (answer C) and a multiple choice (A C D), both
// in the book; chapter 2: a true/false (answer B) in the book.
class LearningAids : public ::testing::Test {
protected:
    void SetUp() override {
        bank.fill([this] { addRows(); });
    }
    // The fixture's rows, written in one transaction.
    void addRows() {
        const qint64 first = bank.addChapter(QStringLiteral("第一章"));
        const qint64 second = bank.addChapter(QStringLiteral("第二章"));
        store::Question single = MakeQuestion(first, 1, store::kSingleChoice, "2", "1");
        single.analysis = QStringLiteral("选 C 的理由");
        bank.addQuestion(single);
        bank.addQuestion(MakeQuestion(first, 2, store::kMultipleChoice, "08238", "08288"));
        store::Question tf = MakeQuestion(second, 1, store::kTrueFalse, "1", "0");
        tf.options = {"正确", "错误", "", "", ""};
        bank.addQuestion(tf);
        bank.exec(QStringLiteral(
            "insert into errinfo (zjid, zjname, tmnum, tmtype, TMZD, errnum) values "
            "(1, '第一章', 1, '单选', '1', 1), (1, '第一章', 2, '多选', '08288', 1), "
            "(2, '第二章', 1, '判断', '0', 1)"));
    }
    std::unique_ptr<exampad::RedoWindow> openRedo() {
        auto window = std::make_unique<exampad::RedoWindow>(services.services);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }
    // Redoes the book's question of the second chapter right three times in a
    // row: it leaves the book for the archive.
    void learnByRedo() {
        for (int run = 0; run < bank::kRightRunToLearn; ++run) {
            ASSERT_TRUE(bank::RecordRedoAnswer(bank.db(), **bank::FindBookEntry(bank.db(), 2, 1),
                                               "1", true, {}));
        }
    }
    static QString text(QWidget* window, const char* name) {
        return TextOf(window, QString::fromLatin1(name));
    }
    static void click(QWidget* window, const QString& name) {
        QTest::mouseClick(window->findChild<QPushButton*>(name), Qt::LeftButton);
    }

    TempBank bank;
    TestServices services{bank.db()};
};

}  // namespace

TEST_F(LearningAids, ThreeRightRedosLearnAQuestionAWrongOneResetsTheRun) {
    auto window = openRedo();
    EXPECT_EQ(text(window.get(), "RedoProgress"), QStringLiteral("剩余 3 题，已掌握 0 题"));
    EXPECT_TRUE(text(window.get(), "RedoQuestion").startsWith(QStringLiteral("第1题题干")));

    // Round 1: C right (mouse), the multiple choice wrong (keys), B right (key).
    click(window.get(), QStringLiteral("RedoOption(2)"));
    EXPECT_TRUE(
        text(window.get(), "RedoVerdict").startsWith(QStringLiteral("回答正确！已连续答对 1 次")));
    EXPECT_EQ(text(window.get(), "RedoAnalysis"), QStringLiteral("选 C 的理由"));
    QTest::keyClick(window.get(), Qt::Key_Return);  // on to the next question
    QTest::keyClick(window.get(), Qt::Key_A);
    QTest::keyClick(window.get(), Qt::Key_B);
    QTest::keyClick(window.get(), Qt::Key_Return);  // submits the multiple choice
    EXPECT_EQ(text(window.get(), "RedoVerdict"),
              QStringLiteral("回答错误，正确答案是 ACD。连续答对次数归零。"));
    QTest::keyClick(window.get(), Qt::Key_Return);
    QTest::keyClick(window.get(), Qt::Key_B);
    QTest::keyClick(window.get(), Qt::Key_Return);

    // Rounds 2 and 3: the single choice right twice more is learnt; the
    // multiple choice, reset by its wrong answer, is right twice only.
    for (int round = 0; round < 2; ++round) {
        QTest::keyClick(window.get(), Qt::Key_C);
        QTest::keyClick(window.get(), Qt::Key_Return);
        QTest::keyClick(window.get(), Qt::Key_A);
        QTest::keyClick(window.get(), Qt::Key_C);
        QTest::keyClick(window.get(), Qt::Key_D);
        QTest::keyClick(window.get(), Qt::Key_Return);
        QTest::keyClick(window.get(), Qt::Key_Return);
        if (round == 0) {
            QTest::keyClick(window.get(), Qt::Key_B);
            QTest::keyClick(window.get(), Qt::Key_Return);
        }
    }
    EXPECT_EQ(text(window.get(), "RedoProgress"), QStringLiteral("剩余 2 题，已掌握 1 题"));
    window.reset();

    const auto book = *bank::BookEntries(bank.db());
    QStringList left;
    for (const auto& entry : book) left << entry.chapterName + QString::number(entry.number);
    EXPECT_EQ(left, (QStringList{QStringLiteral("第一章2"), QStringLiteral("第二章1")}));
    EXPECT_EQ(book[0].timesWrong, QStringLiteral("2"));  // one wrong redo added
    const auto learnt = *bank::LearntEntries(bank.db());
    ASSERT_EQ(learnt.size(), 1u);
    EXPECT_EQ(learnt[0].entry.number, 1);
    EXPECT_EQ(*bank::RightRun(bank.db(), book[0]), 2);
    // Practice answers untouched.
    EXPECT_EQ((*bank::FindQuestion(bank.db(), 1, 1))->question.chosen, QStringLiteral("1"));
}

TEST_F(LearningAids, TheBookOpensRedoAndArchiveAndReloadsAfterThem) {
    learnByRedo();
    exampad::WrongBookWindow book(services.services);
    book.show();
    book.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&book));
    EXPECT_EQ(LinesOf(&book, QStringLiteral("List6")).size(), 2);

    // The archive: the true/false put back; the book shows it again on close.
    QTimer::singleShot(0, [] {
        QWidget* archive = QApplication::activeModalWidget();
        ASSERT_NE(archive, nullptr);
        EXPECT_EQ(archive->objectName(), QStringLiteral("LearntWindow"));
        EXPECT_EQ(LinesOf(archive, QStringLiteral("LearntList")).size(), 1);
        ClickLine(archive->findChild<QListWidget*>(QStringLiteral("LearntList")), 0);
        archive->findChild<QPushButton*>(QStringLiteral("CommandPutBack"))->click();
        EXPECT_TRUE(LinesOf(archive, QStringLiteral("LearntList")).isEmpty());
        archive->findChild<QPushButton*>(QStringLiteral("CommandClose"))->click();
    });
    QTest::mouseClick(book.findChild<QPushButton*>(QStringLiteral("CommandLearnt")),
                      Qt::LeftButton);
    EXPECT_EQ(LinesOf(&book, QStringLiteral("List6")).size(), 3);

    // The redo window filtered to one chapter.
    QTimer::singleShot(0, [] {
        QWidget* redo = QApplication::activeModalWidget();
        ASSERT_NE(redo, nullptr);
        EXPECT_EQ(redo->objectName(), QStringLiteral("RedoWindow"));
        auto* filter = redo->findChild<QComboBox*>(QStringLiteral("RedoChapter"));
        EXPECT_EQ(filter->count(), 3);  // all, 第一章, 第二章
        filter->setCurrentIndex(2);
        emit filter->activated(2);
        EXPECT_EQ(TextOf(redo, QStringLiteral("RedoProgress")),
                  QStringLiteral("剩余 1 题，已掌握 0 题"));
        redo->close();
    });
    QTest::mouseClick(book.findChild<QPushButton*>(QStringLiteral("CommandRedo")), Qt::LeftButton);
    EXPECT_TRUE(services.dialogs.boxes.empty());
}

TEST_F(LearningAids, StatisticsFromThePracticeWindow) {
    // Chapter 1: one answer right, one wrong; chapter 2: one right.
    const QDateTime now = services.clock.now();
    const auto q11 = **bank::FindQuestion(bank.db(), 1, 1);
    const auto q12 = **bank::FindQuestion(bank.db(), 1, 2);
    const auto q21 = **bank::FindQuestion(bank.db(), 2, 1);
    ASSERT_TRUE(
        bank::StoreLoggedAnswer(bank.db(), q11, "2", bank::AnswerSource::Practice, true, now));
    ASSERT_TRUE(
        bank::StoreLoggedAnswer(bank.db(), q12, "08888", bank::AnswerSource::Practice, false, now));
    ASSERT_TRUE(bank::StoreLoggedAnswer(bank.db(), q21, "1", bank::AnswerSource::Exam, true,
                                        now.addDays(-20)));
    const auto standings = *bank::Standings(bank.db(), now);
    const auto weakest = rules::WeakestFirst(standings);
    ASSERT_EQ(weakest.size(), 2u);
    EXPECT_EQ(weakest[0]->name, QStringLiteral("第一章"));
    EXPECT_EQ(rules::RecentText(standings),
              QStringLiteral("最近 7 天：作答 2 次，答对 1 次，正确率 50.0%；"
                             "最近 30 天：作答 3 次，答对 2 次，正确率 66.7%"));

    exampad::PracticeWindow practice(services.services);
    practice.show();
    practice.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&practice));
    QStringList firstRow;
    QTimer::singleShot(0, [&firstRow] {
        QWidget* stats = QApplication::activeModalWidget();
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(stats->objectName(), QStringLiteral("StatsWindow"));
        auto* table = stats->findChild<QTableWidget*>(QStringLiteral("StatsTable"));
        for (int column = 0; column < table->columnCount(); ++column)
            firstRow << table->item(0, column)->text();
        EXPECT_NE(stats->findChild<QWidget*>(QStringLiteral("StatsAccuracyChart")), nullptr);
        stats->close();
    });
    emit practice.findChild<widgets::PictureButton*>(QStringLiteral("ImageStats"))->clicked();
    EXPECT_EQ(firstRow, (QStringList{"第一章", "2", "2", "2", "1", "50.0%", "2", "0"}));
}

// The redo and archive windows used with the mouse and keyboard as a person
// would: a double click is one click, Return in a list or box does nothing of
// its own, and a second opening starts from the book as it is then.
TEST_F(LearningAids, RedoAndArchiveWithDoubleClicksReturnAndASecondOpening) {
    auto window = openRedo();
    // Return everywhere before an answer: nothing is answered.
    PressReturnEverywhere(window.get());
    EXPECT_EQ(text(window.get(), "RedoVerdict"), QString());
    // A double click on an option is one click: the single choice answered once.
    DesktopDoubleClick(window->findChild<QPushButton*>(QStringLiteral("RedoOption(2)")));
    EXPECT_TRUE(text(window.get(), "RedoVerdict").contains(QStringLiteral("已连续答对 1 次")));
    EXPECT_EQ(*bank::RightRun(bank.db(), **bank::FindBookEntry(bank.db(), 1, 1)), 1);
    QTest::keyClick(window.get(), Qt::Key_Return);  // next: the multiple choice
    // A double click toggles a multiple-choice option once: A stays chosen.
    DesktopDoubleClick(window->findChild<QPushButton*>(QStringLiteral("RedoOption(0)")));
    QTest::keyClick(window.get(), Qt::Key_C);
    QTest::keyClick(window.get(), Qt::Key_D);
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_TRUE(text(window.get(), "RedoVerdict").startsWith(QStringLiteral("回答正确")));
    window.reset();

    // Opened again, it starts at the book's first question with the runs kept.
    window = openRedo();
    EXPECT_EQ(text(window.get(), "RedoProgress"), QStringLiteral("剩余 3 题，已掌握 0 题"));
    EXPECT_TRUE(text(window.get(), "RedoQuestion").startsWith(QStringLiteral("第1题题干")));
    window.reset();

    learnByRedo();
    exampad::LearntWindow archive(services.services);
    archive.show();
    archive.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&archive));
    PressReturnEverywhere(&archive);
    EXPECT_TRUE(archive.isVisible());
    auto* list = archive.findChild<QListWidget*>(QStringLiteral("LearntList"));
    DesktopDoubleClick(list->viewport(), list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(LinesOf(&archive, QStringLiteral("LearntList")).size(), 1);  // nothing put back
    EXPECT_TRUE(services.dialogs.boxes.empty());
}

// A bank whose added tables cannot be made: the aids say so and stay off, and
// the book and the practice window work as before.
TEST_F(LearningAids, WithoutTheirTablesTheAidsSaySoAndStayOff) {
    bank.db().close();
    // An older bank where a table of that name already stands in the way of
    // the migration: it cannot complete, and leaves everything as it was.
    ASSERT_EQ(
        ExecOn(bank.file(), QStringLiteral("DROP TABLE answer_log; DROP TABLE redo_run; "
                                           "DROP TABLE learnt_book; DROP TABLE question_search; "
                                           "DROP TABLE search_state; DROP TABLE suite_version; "
                                           "CREATE TABLE redo_run (x)")),
        QString());
    EXPECT_FALSE(bank::LearningAidsAvailable(bank.db()));

    exampad::WrongBookWindow book(services.services);
    book.show();
    book.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&book));
    EXPECT_EQ(LinesOf(&book, QStringLiteral("List6")).size(), 3);
    for (const char* aid : {"CommandRedo", "CommandLearnt"}) {
        QTest::mouseClick(book.findChild<QPushButton*>(QString::fromLatin1(aid)), Qt::LeftButton);
    }
    exampad::PracticeWindow practice(services.services);
    practice.show();
    emit practice.findChild<widgets::PictureButton*>(QStringLiteral("ImageStats"))->clicked();
    ASSERT_EQ(services.dialogs.boxes.size(), 3u);
    for (const auto& box : services.dialogs.boxes) {
        EXPECT_EQ(box.text, bank::LearningAidsOffText());
        EXPECT_EQ(box.title, QStringLiteral("消息提示"));
    }
    // Answers are stored as before, without a log.
    ASSERT_TRUE(bank::StoreLoggedAnswer(bank.db(), **bank::FindQuestion(bank.db(), 1, 1), "2",
                                        bank::AnswerSource::Practice, true, {}));
    EXPECT_EQ((*bank::FindQuestion(bank.db(), 1, 1))->question.chosen, QStringLiteral("2"));
    // Searching reads the questions.
    EXPECT_EQ(bank::SearchQuestions(bank.db(), QStringLiteral("第1题题干"))->total,
              2);  // in both chapters
}

// The redo window names each question's chapter, number and type; book entries
// without options are counted apart and gone through by hand: "看答案" shows
// the analysis, "已掌握" moves the entry to the archive.
TEST_F(LearningAids, RedoNamesTheQuestionAndTakesQuestionsWithoutOptionsByHand) {
    store::Question essay = MakeQuestion(1, 3, QStringLiteral("问答"), "");
    essay.stem = QStringLiteral("简述会计的职能。");
    essay.analysis = QStringLiteral("核算与监督。");
    bank.addQuestion(essay);
    bank.exec(QStringLiteral("delete from errinfo"));
    bank.exec(
        QStringLiteral("insert into errinfo (zjid, zjname, tmnum, tmtype, TMZD, errnum) values "
                       "(1, '第一章', 3, '问答', '', 1), (1, '第一章', 2, '多选', '08288', 1)"));
    auto window = openRedo();
    EXPECT_EQ(text(window.get(), "RedoInfo"), QStringLiteral("第一章 第3题 问答"));
    EXPECT_EQ(text(window.get(), "RedoLeftOut"),
              QStringLiteral("另有 1 道问答题没有选项，不参与重做"));
    EXPECT_EQ(text(window.get(), "RedoProgress"), QStringLiteral("剩余 1 题，已掌握 0 题"));
    auto* mastered = window->findChild<QPushButton*>(QStringLiteral("RedoMastered"));
    EXPECT_FALSE(mastered->isEnabled());
    click(window.get(), QStringLiteral("RedoReveal"));
    EXPECT_EQ(text(window.get(), "RedoAnalysis"), QStringLiteral("核算与监督。"));
    click(window.get(), QStringLiteral("RedoMastered"));
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("learnt_book")), 1);
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("errinfo")), 1);
    EXPECT_EQ(text(window.get(), "RedoProgress"), QStringLiteral("剩余 1 题，已掌握 1 题"));
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("RedoLeftOut"))->isHidden());
    EXPECT_EQ(text(window.get(), "RedoInfo"), QStringLiteral("第一章 第2题 多选"));
    EXPECT_TRUE(services.dialogs.boxes.empty());
}

// The by-hand entry used as a person would: Return and the letters do nothing
// there, a double click on "看答案" or "已掌握" is one click, and a second
// opening of the window counts the entries as they are then.
TEST_F(LearningAids, AnEntryWithoutOptionsTakesKeysAndDoubleClicksAsAPersonGivesThem) {
    store::Question essay = MakeQuestion(1, 3, QStringLiteral("问答"), "");
    essay.analysis = QStringLiteral("核算与监督。");
    bank.addQuestion(essay);
    bank.exec(QStringLiteral("delete from errinfo"));
    bank.exec(
        QStringLiteral("insert into errinfo (zjid, zjname, tmnum, tmtype, TMZD, errnum) values "
                       "(1, '第一章', 3, '问答', '', 1), (1, '第一章', 1, '单选', '1', 1)"));
    auto window = openRedo();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_A, Qt::Key_C})
        QTest::keyClick(window.get(), key);
    EXPECT_EQ(text(window.get(), "RedoInfo"), QStringLiteral("第一章 第3题 问答"));
    EXPECT_TRUE(text(window.get(), "RedoAnalysis").isEmpty());
    auto* reveal = window->findChild<QPushButton*>(QStringLiteral("RedoReveal"));
    DesktopDoubleClick(reveal, reveal->rect().center());
    EXPECT_EQ(text(window.get(), "RedoAnalysis"), QStringLiteral("核算与监督。"));
    auto* mastered = window->findChild<QPushButton*>(QStringLiteral("RedoMastered"));
    DesktopDoubleClick(mastered, mastered->rect().center());
    // One entry moved, not the single-choice question shown next.
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("learnt_book")), 1);
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("errinfo")), 1);
    EXPECT_EQ(text(window.get(), "RedoInfo"), QStringLiteral("第一章 第1题 单选"));
    window.reset();

    auto again = openRedo();
    EXPECT_EQ(text(again.get(), "RedoProgress"), QStringLiteral("剩余 1 题，已掌握 1 题"));
    EXPECT_TRUE(again->findChild<QLabel*>(QStringLiteral("RedoLeftOut"))->isHidden());
    EXPECT_TRUE(services.dialogs.boxes.empty());
}

// After a mock exam the chapter list counts the exam's answers too, so it and
// the statistics window's "已答" show the same number.
TEST_F(LearningAids, AfterAnExamTheChapterListAndTheStatisticsAgree) {
    bank.exec(QStringLiteral("update TMinfo set TMZD = ''"));
    exampad::PracticeWindow practice(services.services);
    practice.show();
    practice.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&practice));
    QStringList statsRow;
    QString chapterLine;
    std::function<void(QWidget*)> act;
    // Each modal window of the exam's chain, as a learner goes through it.
    QTimer driver;
    driver.setInterval(30);
    bool acting = false;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || acting) return;
        // Each step runs outside this slot: it opens the next modal window.
        acting = true;
        QTimer::singleShot(0, [&, modal] {
            acting = false;
            act(modal);
        });
    });
    act = [&](QWidget* modal) {
        const QString name = modal->objectName();
        if (name == QStringLiteral("Form17")) {
            modal->findChild<QLineEdit*>(QStringLiteral("Text1(0)"))->setText(QStringLiteral("1"));
            modal->findChild<QPlainTextEdit*>(QStringLiteral("Text2"))
                ->setPlainText(QStringLiteral("李小红"));
            modal->findChild<QLineEdit*>(QStringLiteral("Text3"))->setText(QStringLiteral("60"));
            modal->findChild<QPushButton*>(QStringLiteral("Command5"))->click();
        } else if (name == QStringLiteral("Form18")) {
            auto* option = modal->findChild<QPlainTextEdit*>(QStringLiteral("Text13(0)"));
            QTest::mouseClick(option->viewport(), Qt::LeftButton);
            modal->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        } else if (name == QStringLiteral("Form19") && statsRow.isEmpty()) {
            // The statistics from the results window, with the chapter list
            // behind it read at the same moment.
            chapterLine = LinesOf(&practice, QStringLiteral("List4")).value(0);
            modal->findChild<QPushButton*>(QStringLiteral("CommandStats"))->click();
        } else if (name == QStringLiteral("Form19")) {
            modal->findChild<QPushButton*>(QStringLiteral("Command1"))->click();  // exit, OK
        } else if (name == QStringLiteral("StatsWindow")) {
            auto* table = modal->findChild<QTableWidget*>(QStringLiteral("StatsTable"));
            for (int column = 0; column < table->columnCount(); ++column)
                statsRow << table->item(0, column)->text();
            modal->close();
        }
    };
    driver.start();
    emit practice.findChild<widgets::PictureButton*>(QStringLiteral("Image55(2)"))->clicked();
    EXPECT_EQ(chapterLine, QStringLiteral("第一章  1/2"));
    ASSERT_GE(statsRow.size(), 3);
    EXPECT_EQ(statsRow[2], QStringLiteral("1"));  // 已答
}
