/*
 * Tests the rules behind the practice page. It covers how a question's options become one display
 * line, and how a stored answer turns back into option marks, letters and a right-or-wrong
 * verdict. It also covers what a click on an option does to the marks and the stored answer for
 * each question type, and how PracticePages splits a chapter into pages and moves between them.
 * Each test is table-driven and calls the rules directly.
 */
#include <gtest/gtest.h>

#include "rules/answer_marking.h"
#include "rules/practice_pages.h"
#include "rules/question_display.h"
#include "store/codec.h"
#include "store/question.h"

using namespace rules;
using store::kMultipleChoice;
using store::kSingleChoice;
using store::kTrueFalse;

TEST(PageOptionsLine, SeparatorsAndShortenings) {
    const struct {
        QString type;
        OptionTexts options;
        const char16_t* line;
        int shown;
    } cases[] = {
        {kSingleChoice,
         {"甲", "乙", "丙", "丁", "戊"},
         u"A 甲    B 乙     C 丙     D 丁      E 戊",
         5},
        {kMultipleChoice, {"甲", "乙", "丙", "丁", ""}, u"A 甲    B 乙     C 丙     D 丁", 4},
        {kSingleChoice, {"甲", "乙", "丙", "", "戊"}, u"A 甲    B 乙     C 丙", 3},
        {kSingleChoice, {"甲", "乙", "", "", ""}, u"A 甲    B 乙     C ", 3},
        {kTrueFalse, {"正确", "错误", "丙", "丁", "戊"}, u"A 正确    B 错误", 2},
        {store::kShortAnswer, {"甲", "乙", "丙", "丁", "戊"}, u"", 5},
        {store::kEssay, {"", "", "", "", ""}, u"", 5},
    };
    // Options are labelled A to E, with the gap widening by one space per letter: four after A,
    // five after B and C, six after D. A to C appear even when C is empty (then just its letter),
    // and the line stops at the first empty option after them. A true/false line shows only two
    // options, while short-answer and essay types show no line but report all five.
    for (const auto& c : cases) {
        const PageOptions options = PageOptionsLine(c.type, c.options);
        EXPECT_EQ(options.line, QString::fromUtf16(c.line));
        EXPECT_EQ(options.shownOptions, c.shown) << options.line.toStdString();
    }
    // The stem and the options line are separated by one blank line in CRLF.
    EXPECT_EQ(QuestionText(QStringLiteral("题干"), QStringLiteral("A 甲")),
              QStringLiteral("题干\r\n\r\nA 甲"));
}

TEST(EarlierAnswers, MarksAndVerdicts) {
    const struct {
        QString type;
        QString chosen;
        QString correctAnswer;
        OptionMarks marks;
        const char16_t* verdict;
    } cases[] = {
        {kSingleChoice, "2", "2", {false, false, true, false, false}, u"对"},
        {kSingleChoice, "1", "2", {false, true, false, false, false}, u"错"},
        {kSingleChoice, "", "2", {}, u""},
        {kTrueFalse, "0", "1", {true, false, false, false, false}, u"错"},
        {kTrueFalse, "1", "1", {false, true, false, false, false}, u"对"},
        {kMultipleChoice, "08288", "08238", {true, false, true, false, false}, u"错"},
        {kMultipleChoice, "08238", "08238", {true, false, true, true, false}, u"对"},
        {kMultipleChoice, "88888", "08238", {}, u""},
        {store::kShortAnswer, "0", "", {}, u"错"},
    };
    // An empty or all-8 stored answer gives no marks and no verdict. Otherwise the verdict
    // compares the stored text with the correct answer, so 08288 against 08238 is wrong. A short
    // answer with an empty correct answer still reads 错.
    for (const auto& c : cases) {
        EXPECT_EQ(MarksOfAnswer(c.type, c.chosen), c.marks) << c.chosen.toStdString();
        EXPECT_EQ(PageVerdict(c.chosen, c.correctAnswer), QString::fromUtf16(c.verdict))
            << c.type.toStdString() << " " << c.chosen.toStdString();
    }
}

TEST(ClickOption, MultipleChoiceTogglesAndRaisesOnlyWhenMarking) {
    OptionMarks marks{};
    const struct {
        int option;
        const char* stored;
        bool counts;
    } clicks[] = {{0, "08888", true}, {2, "08288", true}, {3, "08238", true}, {2, "08838", false}};
    // Each click toggles one multiple-choice mark and stores the digit code. countsAsAnswer is
    // true only when the click adds a mark, so removing C is false, and no verdict shows while
    // marking.
    for (const auto& click : clicks) {
        const ClickOutcome outcome = ClickOption(kMultipleChoice, click.option, marks);
        ASSERT_TRUE(outcome.stored);
        EXPECT_EQ(*outcome.stored, QString::fromLatin1(click.stored));
        EXPECT_EQ(outcome.countsAsAnswer, click.counts);
        EXPECT_FALSE(outcome.showsVerdict);
        marks = outcome.marks;
    }
    // No marks encode as the constant for nothing chosen.
    EXPECT_EQ(store::AnswerCode::OfMarks({}).text(), store::kNothingChosen);
}

TEST(ClickOption, SingleAnswerTypesReplaceTheMark) {
    // Single choice clears every other mark, while true/false rewrites only A and B and leaves the
    // C mark set. An essay clears all marks and a short answer keeps them, and neither stores an
    // answer.
    const OptionMarks someMarks = {true, false, true, false, false};
    const ClickOutcome single = ClickOption(kSingleChoice, 3, someMarks);
    EXPECT_EQ(single.marks, (OptionMarks{false, false, false, true, false}));
    EXPECT_EQ(single.stored, QStringLiteral("3"));
    const ClickOutcome trueFalse = ClickOption(kTrueFalse, 1, someMarks);
    EXPECT_EQ(trueFalse.marks, (OptionMarks{false, true, true, false, false}));
    EXPECT_EQ(trueFalse.stored, QStringLiteral("1"));
    EXPECT_EQ(ClickOption(kTrueFalse, 0, {}).stored, QStringLiteral("0"));
    const ClickOutcome essay = ClickOption(store::kEssay, 1, someMarks);
    EXPECT_EQ(essay.marks, OptionMarks{});
    EXPECT_FALSE(essay.stored);
    const ClickOutcome shortAnswer = ClickOption(store::kShortAnswer, 1, someMarks);
    EXPECT_EQ(shortAnswer.marks, someMarks);
    EXPECT_FALSE(shortAnswer.stored);
}

TEST(AnswerLetters, FromTheStoredAnswer) {
    const struct {
        QString type;
        QString stored;
        std::optional<QString> letters;
    } cases[] = {
        {kSingleChoice, "3", QStringLiteral("D")},
        {kSingleChoice, "0", QStringLiteral("A")},
        {kSingleChoice, "7", std::nullopt},
        {kSingleChoice, "", std::nullopt},
        {kTrueFalse, "1", QStringLiteral("B")},
        {kTrueFalse, "0", QStringLiteral("A")},
        {kTrueFalse, "", QStringLiteral("A")},
        {kMultipleChoice, "08238", QStringLiteral("A C D ")},
        {kMultipleChoice, "88888", QString()},
        {kMultipleChoice, "01234", QStringLiteral("A B C D E ")},
        {store::kShortAnswer, "", std::nullopt},
    };
    // Single choice maps the index to a letter and gives nothing for an out-of-range or empty
    // value. True/false reads empty as A. Multiple choice lists each marked letter followed by a
    // space, and all-8 gives an empty string rather than nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(AnswerLetters(c.type, c.stored), c.letters) << c.stored.toStdString();
    }
}

// Seven questions make three pages of three, with the last page starting at question index 6.
// Moves past either end report AlreadyFirst or AlreadyLast and leave the page unchanged.
TEST(PracticePages, MovesStayInsideTheChapter) {
    using Move = rules::PracticePages::Move;
    using Outcome = rules::PracticePages::Outcome;
    rules::PracticePages pages;
    pages.startChapter(7);
    EXPECT_EQ(pages.count(), 3);
    EXPECT_EQ(pages.current(), 1);
    const struct {
        Move move;
        Outcome outcome;
        int page;
        size_t first;
    } steps[] = {
        {Move::Previous, Outcome::AlreadyFirst, 1, 0},
        {Move::Next, Outcome::Moved, 2, 3},
        {Move::Last, Outcome::Moved, 3, 6},
        {Move::Next, Outcome::AlreadyLast, 3, 6},
        {Move::Previous, Outcome::Moved, 2, 3},
        {Move::First, Outcome::Moved, 1, 0},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(pages.move(step.move), step.outcome);
        EXPECT_EQ(pages.current(), step.page);
        EXPECT_EQ(pages.firstQuestion(), step.first);
    }
    // Beyond what 16 bits can count.
    pages.startChapter(100000);
    // 100000 questions give ceil(100000 / 3) = 33334 pages, and the last page starts at 33333 × 3
    // = 99999.
    EXPECT_EQ(pages.count(), 33334);
    pages.move(Move::Last);
    EXPECT_EQ(pages.firstQuestion(), 99999u);
}
