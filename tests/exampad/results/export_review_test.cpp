/*
 * Drives the results window's export button and the review window against a six-question paper and
 * checks what they produce. The fixture fills a temporary bank in one transaction, and results()
 * opens a results window with a fixed candidate and score. Each export test clicks the Command3
 * button, then reads the message boxes the fake dialogs recorded and the .doc files in the bank
 * folder. Expected documents are built from per-question text blocks, put after a header, encoded
 * as GB18030 and compared byte for byte. The review tests check cell placement on its own, and
 * which cells the review window colours and what it shows for the same paper.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTest>

#include "exampad/results/results_window.h"
#include "exampad/results/review_window.h"
#include "rules/paper_text.h"
#include "store/store.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/temp_bank.h"
#include "widgets/picture_button.h"

using namespace testing_support;
using store::kMultipleChoice;
using store::kSingleChoice;
using store::kTrueFalse;

namespace {

// Part of every exported file name, between the document prefix and .doc. All six files of one
// export share it, so the repeated export in SixDocumentsByteForByte writes the same six names
// again.
const QString kStamp = QStringLiteral("240305090703");
// The six document prefixes in file-name order. Indices 0 to 2 cover the whole paper as full,
// questions-only and answers-only documents, and 3 to 5 give the same three forms for wrongly
// answered questions. fileBytes and the blocked-file tests index this array.
const char* const kPrefixes[6] = {"【001全】导出全部试题及答案及解析及您的作答",
                                  "【002全】导出全部试题,不含答案",
                                  "【003全】导出全部试题答案",
                                  "【004错】导出全部错题及答案及解析及您的作答",
                                  "【005错】导出全部错题，不含答案",
                                  "【006错】导出全部错题答案"};

// Joins with CRLF but adds none at the end. Each block below therefore starts with an empty line,
// so every question begins on a fresh line after whatever precedes it.
QString crlf(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }

// The paper: a right single choice B with analysis, a wrong single choice (D
// and E empty), an unanswered one (C empty), multiple choice 08288 right and
// 08238 wrong, an unanswered true/false without analysis.
class PaperFixture : public ::testing::Test {
protected:
    void SetUp() override {
        bank.fill([this] { addRows(); });
    }
    // The fixture's rows, written in one transaction.
    void addRows() {
        // Chapter 10 is the only chapter, and both the TMinfo questions and the CTMB paper rows
        // refer to it.
        bank.exec(QStringLiteral("insert into zjinfo (zjid, zjname) values (10, '第一章')"));
        // The fourth argument is the correct answer and the fifth the candidate's, as kFull shows.
        // Single choice stores an option index, so "1", "1" reads as answer B, yours B.
        store::Question q = MakeQuestion(10, 1, kSingleChoice, "1", "1");
        q.analysis = QStringLiteral("解析一");
        bank.addQuestion(q);
        // Reassigning q drops question 1's analysis. Question 2 keeps only three non-empty
        // options, so its exported line ends at C.
        q = MakeQuestion(10, 2, kSingleChoice, "0", "2");
        q.options = {"甲", "乙", "丙", "", ""};
        bank.addQuestion(q);
        // With C empty, the exported line stops at B even though D and E hold text. The empty
        // chosen answer leaves the question unanswered, so it gets no 您的答案 part and stays out of
        // the wrong-answer documents.
        q = MakeQuestion(10, 3, kSingleChoice, "3", "");
        q.options = {"甲", "乙", "", "丁", "戊"};
        bank.addQuestion(q);
        // Multiple choice stores one character per option: the option's digit when chosen and 8
        // otherwise, so 08288 is A and C.
        q = MakeQuestion(10, 4, kMultipleChoice, "08288", "08288");
        q.options = {"甲", "乙", "丙", "丁", "戊"};
        q.analysis = QStringLiteral("解析四");
        bank.addQuestion(q);
        // 08238 adds D, so the candidate's ACD against the answer AC makes this the second wrong
        // question. Its options come from MakeQuestion and appear as four in kFull.
        bank.addQuestion(MakeQuestion(10, 5, kMultipleChoice, "08288", "08238"));
        // The answer "1" reads as B. The question has no analysis and no chosen answer, so its
        // block ends at 【答案】.
        q = MakeQuestion(10, 6, kTrueFalse, "1", "");
        q.options = {"正确", "错误", "", "", ""};
        bank.addQuestion(q);
        // One CTMB row per question number 1 to 6 forms the paper that both windows read.
        for (int n = 1; n <= 6; ++n) {
            bank.exec(
                QStringLiteral("insert into CTMB (zjid, zjname, SJS) values (10, '第一章', %1)")
                    .arg(n));
        }
    }

    // The setup's values reappear in the header: name, minutes, total score 12 and 6 questions.
    // showResult supplies the obtained 4 and the hundred-point 33.33.
    std::unique_ptr<exampad::ResultsWindow> results() {
        exampad::ResultsSetup setup{QStringLiteral("李小红"), QStringLiteral("60"),
                                    QStringLiteral("12"), QStringLiteral("6")};
        auto window = std::make_unique<exampad::ResultsWindow>(services.services, setup, nullptr);
        window->showResult(QStringLiteral("4"), QStringLiteral("33.33"));
        window->show();
        return window;
    }
    // Only .doc files, sorted by name, so the bank file in the same folder is not counted.
    QStringList exportedFiles() {
        return QDir(bank.folder()).entryList({QStringLiteral("*.doc")}, QDir::Files, QDir::Name);
    }
    // Reads one exported document by prefix index. A failed open is recorded as a test failure and
    // readAll then yields nothing, so the byte comparison fails as well.
    QByteArray fileBytes(int index) {
        QFile file(
            QDir(bank.folder())
                .filePath(QString::fromUtf8(kPrefixes[index]) + kStamp + QStringLiteral(".doc")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << index;
        return file.readAll();
    }

    TempBank bank;
    TestServices services{bank.db()};
};

// Full-document block per question: stem, options line, then the answer. It carries 您的答案 only when
// the candidate answered, and 【解析】 only when the question has an analysis.
const QString kFull[6] = {
    crlf({"", "【1单选】第1题题干", "A 甲    B 乙     C 丙     D 丁", "【答案】：B【您的答案:B】",
          "【解析】：解析一"}),
    crlf({"", "【2单选】第2题题干", "A 甲    B 乙     C 丙", "【答案】：A【您的答案:C】"}),
    crlf({"", "【3单选】第3题题干", "A 甲    B 乙", "【答案】：D"}),
    crlf({"", "【4多选】第4题题干", "A 甲    B 乙     C 丙     D 丁      E 戊",
          "【答案】：AC【您的答案:AC】", "【解析】：解析四"}),
    crlf({"", "【5多选】第5题题干", "A 甲    B 乙     C 丙     D 丁",
          "【答案】：AC【您的答案:ACD】"}),
    crlf({"", "【6判断】第6题题干", "A 正确    B 错误", "【答案】：B"}),
};
// Question-only blocks: stem and options, with no answer lines.
const QString kQuestion[6] = {
    crlf({"", "【1单选】第1题题干", "A 甲    B 乙     C 丙     D 丁"}),
    crlf({"", "【2单选】第2题题干", "A 甲    B 乙     C 丙"}),
    crlf({"", "【3单选】第3题题干", "A 甲    B 乙"}),
    crlf({"", "【4多选】第4题题干", "A 甲    B 乙     C 丙     D 丁      E 戊"}),
    crlf({"", "【5多选】第5题题干", "A 甲    B 乙     C 丙     D 丁"}),
    crlf({"", "【6判断】第6题题干", "A 正确    B 错误"}),
};
// Answer-only blocks put the type tag directly before 【答案】, with no stem or options.
const QString kAnswer[6] = {
    crlf({"", "【1单选】【答案】：B【您的答案:B】", "【解析】：解析一"}),
    crlf({"", "【2单选】【答案】：A【您的答案:C】"}),
    crlf({"", "【3单选】【答案】：D"}),
    crlf({"", "【4多选】【答案】：AC【您的答案:AC】", "【解析】：解析四"}),
    crlf({"", "【5多选】【答案】：AC【您的答案:ACD】"}),
    crlf({"", "【6判断】【答案】：B"}),
};

// Documents are compared as GB18030 bytes, so a change of encoding fails even when the text
// matches.
QByteArray gb18030(const QString& text) {
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

// Header rows: the first two documents carry the date before the time, the other four only the
// time, each indented by 14 spaces. The header has no trailing CRLF because every body block
// begins with one.
QString header(bool withDate) {
    return crlf({"考生姓名：李小红考试时间：60分钟    考试总题：6",
                 "试题总分：12    考试得分：4    百分制分数：33.33",
                 QString(14, u' ') +
                     (withDate ? QStringLiteral("2024/3/5") + QString(6, u' ') : QString()) +
                     QStringLiteral("09:07:03")});
}

}  // namespace

TEST_F(PaperFixture, SixDocumentsByteForByte) {
    auto window = results();
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
    // A single box with a question icon reports all six documents.
    ASSERT_EQ(services.dialogs.boxes.size(), 1u);
    EXPECT_EQ(services.dialogs.boxes[0].text,
              QStringLiteral(
                  "恭喜您导出成功!"
                  "本次共导出6种模式WORD版试题在本软件同目录文件夹中，请根据自己需要选择使用"));
    EXPECT_EQ(services.dialogs.boxes[0].title, QStringLiteral("提醒:本次共导出6种模式WORD版试题"));
    EXPECT_EQ(services.dialogs.boxes[0].icon, services::Icon::Question);

    QString all[3];
    QString wrong[3];
    for (int n = 0; n < 6; ++n) {
        all[0] += kFull[n];
        all[1] += kQuestion[n];
        all[2] += kAnswer[n];
        // Indices 1 and 4 are questions 2 and 5, the only ones answered and wrong. The unanswered
        // questions 3 and 6 are left out of the wrong documents.
        if (n == 1 || n == 4) {
            wrong[0] += kFull[n];
            wrong[1] += kQuestion[n];
            wrong[2] += kAnswer[n];
        }
    }
    const QString bodies[6] = {all[0], all[1], all[2], wrong[0], wrong[1], wrong[2]};
    ASSERT_EQ(exportedFiles().size(), 6);
    for (int i = 0; i < 6; ++i) {
        // Each document is header, blocks, then one final CRLF, and i < 2 picks the dated header.
        // For example, document 3 is header(false), the full blocks of questions 2 and 5, then
        // CRLF.
        const QByteArray expected = gb18030(header(i < 2) + bodies[i] + QStringLiteral("\r\n"));
        EXPECT_EQ(fileBytes(i), expected) << kPrefixes[i];
    }
    // Two exports in the same second write the same six files again.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
    // Still six files, and document 0 has the same bytes, so a second export replaces same-named
    // files rather than failing or appending.
    EXPECT_EQ(exportedFiles().size(), 6);
    EXPECT_EQ(fileBytes(0), gb18030(header(true) + all[0] + QStringLiteral("\r\n")));
}

TEST_F(PaperFixture, WithoutWrongAnswersTheWrongDocumentsHoldOnlyTheHeader) {
    // Clearing the chosen answers of questions 2 and 5 leaves no wrong answers. Documents 3 to 5
    // then hold only the time-only header and the final CRLF.
    bank.exec(QStringLiteral("update TMinfo set TMZD='' where TMNum in (2, 5)"));
    auto window = results();
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(fileBytes(i), gb18030(header(false) + QStringLiteral("\r\n"))) << i;
}

TEST_F(PaperFixture, AMissingQuestionOrAnUnwritableFileLeavesNoDocument) {
    {
        // A file that cannot be created: a folder stands where file 3 would go.
        ASSERT_TRUE(QDir(bank.folder())
                        .mkdir(QString::fromUtf8(kPrefixes[2]) + kStamp + QStringLiteral(".doc")));
        auto window = results();
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command3")),
                          Qt::LeftButton);
        // One error box names the third document's prefix, and no .doc remains, not even the first
        // two documents: an export writes all six or none.
        ASSERT_EQ(services.dialogs.boxes.size(), 1u);
        EXPECT_EQ(services.dialogs.boxes[0].title, QStringLiteral("错误提示"));
        EXPECT_TRUE(services.dialogs.boxes[0].text.contains(QString::fromUtf8(kPrefixes[2])));
        EXPECT_TRUE(exportedFiles().isEmpty());
        // Removing the folder lets the second half of the test export into a writable folder.
        QDir(bank.folder())
            .rmdir(QString::fromUtf8(kPrefixes[2]) + kStamp + QStringLiteral(".doc"));
    }
    // CTMB still lists question 4 but TMinfo no longer holds it. The export stops with a box
    // naming 第4题 and again leaves no documents.
    bank.exec(QStringLiteral("delete * from TMinfo where TMNum=4"));
    auto window = results();
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
    ASSERT_EQ(services.dialogs.boxes.size(), 2u);
    EXPECT_EQ(services.dialogs.boxes[1].title, QStringLiteral("错误提示"));
    EXPECT_TRUE(services.dialogs.boxes[1].text.contains(QStringLiteral("第4题")))
        << services.dialogs.boxes[1].text.toStdString();
    EXPECT_TRUE(exportedFiles().isEmpty());
}

// A blocked fifth document must not disturb an existing file that has the first document's name:
// its old bytes stay, and no partial replacement appears.
TEST_F(PaperFixture, AFailedExportLeavesAnOlderFileOfTheSameName) {
    const QString older =
        QDir(bank.folder())
            .filePath(QString::fromUtf8(kPrefixes[0]) + kStamp + QStringLiteral(".doc"));
    {
        QFile file(older);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an older export");
    }
    const QString blocked = QString::fromUtf8(kPrefixes[4]) + kStamp + QStringLiteral(".doc");
    ASSERT_TRUE(QDir(bank.folder()).mkdir(blocked));
    auto window = results();
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
    ASSERT_EQ(services.dialogs.boxes.size(), 1u);
    EXPECT_TRUE(services.dialogs.boxes[0].text.contains(QString::fromUtf8(kPrefixes[4])));
    // The older file is the only .doc left.
    EXPECT_EQ(exportedFiles(), QStringList{QFileInfo(older).fileName()});
    EXPECT_EQ(fileBytes(0), QByteArray("an older export"));
    // No temporary file is left behind either.
    EXPECT_EQ(QDir(bank.folder()).entryList(QDir::Files).size(), 2);  // tk.mdb and the older file
    QDir(bank.folder()).rmdir(blocked);
}

TEST(ReviewCells, FortyFiveQuestionsInThreeRows) {
    // One rectangle per question, with question 1 at index 0.
    const std::vector<QRect> cells = exampad::ReviewCellPlaces(45);
    // Row tops step by 615, the height of every cell, starting from 3960. Cell 1 is 735 wide and
    // every other checked cell 730, so cell 20 starts at 735 + 18 × 730 = 13875. The second row
    // runs to cell 41 (14605 = 735 + 19 × 730), and the third starts at 42, with cell 45 at 735 +
    // 2 × 730 = 2195.
    const struct {
        int n;
        int left;
        int top;
        int width;
    } expected[] = {{1, 0, 3960, 735},  {2, 735, 3960, 730},  {20, 13875, 3960, 730},
                    {21, 0, 4575, 730}, {22, 735, 4575, 730}, {41, 14605, 4575, 730},
                    {42, 0, 5190, 730}, {45, 2195, 5190, 730}};
    for (const auto& e : expected) {
        const QRect& cell = cells[size_t(e.n - 1)];
        EXPECT_EQ(cell.x(), e.left) << e.n;
        EXPECT_EQ(cell.y(), e.top) << e.n;
        EXPECT_EQ(cell.width(), e.width) << e.n;
        EXPECT_EQ(cell.height(), 615) << e.n;
    }
}

TEST_F(PaperFixture, ReviewColoursAndShowsQuestions) {
    // Returns the numbers of the cells whose background is the highlight colour, joined as a
    // string. It also checks that each cell's caption is its question number.
    const auto colouredCells = [](QWidget* review) {
        QString coloured;
        for (int n = 1; n <= 6; ++n) {
            auto* cell = review->findChild<QLabel*>(QStringLiteral("Label1(%1)").arg(n));
            EXPECT_EQ(cell->text(), QString::number(n));
            if (cell->palette().color(QPalette::Window) == QColor(244, 164, 96))
                coloured += QString::number(n);
        }
        return coloured;
    };
    // Built straight from the bank; ready() must hold before its cells are inspected.
    exampad::ReviewWindow review(services.services);
    ASSERT_TRUE(review.ready());
    EXPECT_EQ(colouredCells(&review), QStringLiteral("2356"));  // wrong or unanswered
    // A click shows that question in Text1 with plain \n breaks and no leading blank line, unlike
    // the CRLF documents. Question 6 has no 您的答案 because it is unanswered.
    QTest::mouseClick(review.findChild<widgets::PictureButton*>(QStringLiteral("Label1(6)")),
                      Qt::LeftButton);
    EXPECT_EQ(review.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText(),
              QStringLiteral("【6判断】第6题题干\nA 正确    B 错误\n【答案】：B"));
    QTest::mouseClick(review.findChild<widgets::PictureButton*>(QStringLiteral("Label1(1)")),
                      Qt::LeftButton);
    EXPECT_EQ(review.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText(),
              QStringLiteral("【1单选】第1题题干\nA 甲    B 乙     C 丙     D "
                             "丁\n【答案】：B【您的答案:B】\n【解析】：解析一"));

    // A second opening rebuilds the cells from the answers as they are now.
    bank.exec(QStringLiteral("update TMinfo set TMZD='1' where TMNum=6"));
    // Question 6 now holds the right answer, so a fresh window leaves it uncoloured.
    exampad::ReviewWindow again(services.services);
    EXPECT_EQ(colouredCells(&again), QStringLiteral("235"));
    // Neither window raised any message box.
    EXPECT_TRUE(services.dialogs.boxes.empty());
}
