/*
 * Tests the exam's rules directly, with no window or bank. It covers how many questions a chapter
 * count asks for and which distinct positions a draw picks, and the texts of paper entries, the
 * countdown and the summary line. It also checks how option clicks become stored answers,
 * hundred-point scores and their verdicts, and how an ExamPaper totals points and steps between
 * entries. A scripted random source gives exact cases, and the system source is used for the
 * spread checks.
 */
#include <gtest/gtest.h>

#include <set>

#include "rules/exam_paper.h"
#include "rules/exam_rules.h"
#include "store/question.h"
#include "store/values.h"
#include "tests/support/fake_dialogs.h"

using namespace rules;
using store::kMultipleChoice;
using store::kSingleChoice;
using store::kTrueFalse;

TEST(DrawRules, CountsAndDistinctNumbers) {
    const struct {
        double value;
        int draws;
    } counts[] = {{0, 0}, {-3, 0}, {0.9, 0}, {1, 1}, {2.5, 2}, {7, 7}};
    for (const auto& c : counts) EXPECT_EQ(DrawsAskedFor(c.value), c.draws) << c.value;

    testing_support::ScriptedRandom random;
    random.values = {4, 4, 4, 4, 4, 0, 1, 1, 0};
    // Five picks out of five must return every position exactly once, whatever the scripted values
    // are.
    const auto all = DrawDistinct(5, 5, random);
    EXPECT_EQ(std::set<qint64>(all.begin(), all.end()), (std::set<qint64>{0, 1, 2, 3, 4}));
    EXPECT_EQ(DrawDistinct(5, 9, random).size(), 5u);  // never more than there are
    EXPECT_TRUE(DrawDistinct(5, 0, random).empty());
    EXPECT_TRUE(DrawDistinct(0, 3, random).empty());
    // The same positions a shuffle of the whole list would give: picks of 1
    // then 0 out of three give positions 1, then 0.
    random.values = {1, 0};
    // Rewinds the scripted source so the next draw starts from the value 1.
    random.next = 0;
    EXPECT_EQ(DrawDistinct(3, 2, random), (std::vector<qint64>{1, 0}));
}

TEST(DrawRules, EveryQuestionEquallyLikely) {
    services::SystemRandom random;
    std::map<qint64, int> seen;
    // Six thousand single picks from three should land near 2000 each; the 250 margin allows for
    // chance spread.
    for (int i = 0; i < 6000; ++i) seen[DrawDistinct(3, 1, random).front()]++;
    for (qint64 n : {0, 1, 2}) EXPECT_NEAR(seen[n], 2000, 250) << n;
    // Second draws too, from a large range.
    std::map<qint64, int> second;
    // The second pick of a two-pick draw from a million, folded mod 3, checks that later picks are
    // uniform too.
    for (int i = 0; i < 6000; ++i) second[DrawDistinct(1000000, 2, random).back() % 3]++;
    for (qint64 n : {0, 1, 2}) EXPECT_NEAR(second[n], 2000, 250) << n;
}

TEST(ExamRules, EntryAndCountdownTexts) {
    // An unanswered entry puts four spaces between chapter and type, and an answered one puts 已答
    // there instead.
    EXPECT_EQ(PaperEntryText(QStringLiteral("第一章"), false, kSingleChoice, QStringLiteral("2")),
              QStringLiteral("第一章    单选2分"));
    EXPECT_EQ(
        PaperEntryText(QStringLiteral("第一章"), true, kMultipleChoice, QStringLiteral("2.5")),
        QStringLiteral("第一章已答多选2.5分"));
    // Above 60 seconds the text shows minutes and seconds, with no hours even past an hour (5399
    // gives 89分59秒). At 60 and below it shows seconds only, so exactly 60 reads 60秒.
    const struct {
        int seconds;
        const char16_t* text;
    } clock[] = {{3599, u"59分59秒"}, {5399, u"89分59秒"}, {61, u"1分1秒"}, {120, u"2分0秒"},
                 {60, u"60秒"},       {59, u"59秒"},       {0, u"0秒"}};
    for (const auto& c : clock) EXPECT_EQ(CountdownText(c.seconds), QString::fromUtf16(c.text));
}

TEST(ExamRules, ChoosingOptions) {
    const struct {
        QString type;
        std::vector<int> clicks;
        const char* letters;
        const char* stored;
    } cases[] = {
        {kSingleChoice, {1}, "B", "1"},           {kSingleChoice, {1, 1}, "", ""},
        {kSingleChoice, {1, 2}, "C", "2"},        {kTrueFalse, {0, 1}, "B", "1"},
        {kMultipleChoice, {0, 2}, "AC", "08288"}, {kMultipleChoice, {0, 2, 0}, "C", "88288"},
        {kMultipleChoice, {3}, "D", "88838"},     {kMultipleChoice, {3, 3}, "", ""},
    };
    for (const auto& c : cases) {
        OptionMarks marks{};
        // Marks start empty. A second click on the same single-choice option clears it, a click on
        // another replaces it, and multiple choice toggles each option. The stored multiple-choice
        // text puts the option digit at its place and 8 elsewhere, so C alone is 88288.
        for (int click : c.clicks) marks = ToggleExamOption(c.type, marks, click);
        EXPECT_EQ(MarkLetters(marks), QString::fromLatin1(c.letters)) << c.type.toStdString();
        EXPECT_EQ(ExamAnswerToStore(c.type, MarkLetters(marks)), QString::fromLatin1(c.stored))
            << c.type.toStdString() << " " << c.letters;
    }
    // A short answer has no stored option form, so nothing comes back.
    EXPECT_FALSE(ExamAnswerToStore(store::kShortAnswer, QString()));
}

TEST(ExamRules, ScoresAndVerdicts) {
    const struct {
        double obtained;
        double total;
        const char* score;
    } scores[] = {{0, 10, "0"}, {10, 10, "100"}, {2, 3, "66.67"}, {87.5, 100, "87.5"},
                  {1, 0, ""},   {1, 8, "12.5"},  {1, 800, "0.12"}};
    // Scores keep at most two decimals and drop trailing zeros. One of 800 is 0.125, which becomes
    // 0.12 with the half going to the even digit, and a zero total gives an empty score.
    for (const auto& s : scores) {
        EXPECT_EQ(HundredPointScore(s.obtained, s.total), QString::fromLatin1(s.score))
            << s.obtained;
    }
    const QString best = QStringLiteral("你真棒!恭喜您进入学霸级别区，举手请老师来登记成绩吧");
    const QString good = QStringLiteral("成绩良好!但还是要继续努力哦，举手请老师来登记成绩吧");
    const QString poor = QStringLiteral("成绩很差哦!加油吧，相信自己．举手请老师来登记成绩吧");
    const struct {
        const char* score;
        QString verdict;
    } verdicts[] = {{"100", best},   {"90", best}, {"89.99", good}, {"70", good},
                    {"69.99", poor}, {"0", poor},  {"", poor}};
    // The thresholds are inclusive: 90 and above is best, 70 up to below 90 is good, and anything
    // lower or empty is poor.
    for (const auto& v : verdicts)
        EXPECT_EQ(VerdictFor(QString::fromLatin1(v.score)), v.verdict) << v.score;
}

TEST(ExamRules, SummaryLine) {
    ScoreRecord record;
    record.questions = QStringLiteral("50");
    record.name = QStringLiteral("李小红");
    record.length = QStringLiteral("60分钟");
    record.total = QStringLiteral("100");
    record.obtained = QStringLiteral("85");
    record.score = QStringLiteral("85");
    record.handedIn = QStringLiteral("24年3月5日 14时7分");
    // The fields fill a fixed sentence in order: name, hand-in time, question count, total,
    // obtained, hundred-point score, then length with its own 分钟.
    EXPECT_EQ(SummaryLine(record),
              QStringLiteral("考生李小红 24年3月5日 14时7分交卷，共计抽考50题，计100分，得分：85，"
                             "按百分制算为：85分，考试时间：60分钟"));
}

TEST(ExamPaper, EntriesTotalAndSteps) {
    rules::ExamPaper paper;
    // Each entry gives chapter id, chapter name, question number, points and type.
    paper.add({10, QStringLiteral("第一章"), 1, QStringLiteral("2"), store::kSingleChoice});
    paper.add({10, QStringLiteral("第一章"), 2, QStringLiteral("1.5"), store::kTrueFalse});
    paper.add({20, QStringLiteral("第二章"), 4, QString(), QString()});  // gone from the bank
    // An entry with no points adds nothing, so 2 + 1.5 gives 3.5.
    EXPECT_EQ(paper.total(), QStringLiteral("3.5"));
    EXPECT_EQ(paper.line(0), QStringLiteral("第一章    单选2分"));
    paper.setAnswered(0, true);
    EXPECT_EQ(paper.line(0), QStringLiteral("第一章已答单选2分"));
    // stepFromShown returns the index that a move from the shown entry lands on, or -1 when the
    // move would pass either end.
    paper.show(0);
    EXPECT_EQ(paper.stepFromShown(-1), -1);
    EXPECT_EQ(paper.stepFromShown(+1), 1);
    paper.show(2);
    EXPECT_EQ(paper.stepFromShown(+1), -1);
    EXPECT_EQ(paper.stepFromShown(-1), 1);
}

// A 10-point and a -5-point question with the first right used to score 200.
TEST(ExamPaper, NegativeOrEndlessPointsAddNothingToTheTotal) {
    rules::ExamPaper paper;
    // Only the 10 counts: -5, NaN and inf add nothing.
    for (const char* points : {"10", "-5", "NaN", "inf"})
        paper.add(
            {1, QStringLiteral("甲章"), 1, QString::fromLatin1(points), store::kSingleChoice});
    // Four hundred nines are too large for a double and add nothing either, so the total stays 10
    // and scoring 10 against it gives 100.
    paper.add({1, QStringLiteral("甲章"), 2, QString(400, u'9'), store::kSingleChoice});
    EXPECT_EQ(paper.total(), QStringLiteral("10"));
    EXPECT_EQ(rules::HundredPointScore(10, store::NumericValue(paper.total())),
              QStringLiteral("100"));
}
