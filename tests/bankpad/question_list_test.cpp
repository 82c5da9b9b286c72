/*
 * Tests ReadQuestionList, which turns the lines of a document into questions, each with a chapter,
 * type, stem, options, answer, analysis, points and problems. linesOf splits plain text into
 * DocumentLine values that carry only their text. rowOf flattens one question into a
 * pipe-separated row, and rowsOf runs both so that a whole paper can be compared as a list of
 * rows. The tests cover printed papers, answer tables (for the whole paper or for one section),
 * the problems named for each question, the suite's own exported papers, and lines flagged as
 * holding pictures or equations.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "bankpad/import/question_list.h"
#include "store/question.h"

using bankpad::DocumentLine;
using bankpad::ListedQuestion;
using bankpad::ReadQuestionList;

namespace {

std::vector<DocumentLine> linesOf(const QString& text) {
    std::vector<DocumentLine> lines;
    // The text is split on '\n' only, so blank lines stay as empty DocumentLines. Aggregate
    // initialisation leaves each line's flags at their defaults.
    for (const QString& line : text.split(u'\n')) lines.push_back({line});
    return lines;
}

// "chapter|type|stem|A|B|C|D|E|answer|analysis|points|problems"
QString rowOf(const ListedQuestion& q) {
    QStringList fields{q.chapter, q.type, q.stem};
    // Options are appended in order. The expected rows always have five option columns, so
    // two-option questions end in empty fields.
    for (const QString& option : q.options) fields << option;
    // Problems are joined with a full-width semicolon. A question with none ends its row in '|'.
    fields << q.answer << q.analysis << q.points << q.problems.join(u'；');
    return fields.join(u'|');
}

// fileChapter is the chapter of questions that come before any chapter heading.
QStringList rowsOf(const QString& text, const QString& fileChapter = QStringLiteral("文件")) {
    QStringList rows;
    // Only the questions are kept; the list's other results are checked in the tests that use
    // ReadQuestionList directly.
    for (const ListedQuestion& q : ReadQuestionList(linesOf(text), fileChapter).questions)
        rows << rowOf(q);
    return rows;
}

}  // namespace

// The expected rows show that the title line yields no question, that "第一章" headings set the
// chapter and numbered section headings set the type. An answer inside the stem's brackets, as in
// "（ C ）", is removed and leaves "（  ）". "（2分）" becomes 2 points, and "（×）" becomes 错误 with the
// options 正确/错误. An analysis continues onto following lines, joined by '\n'.
TEST(QuestionList, ReadsAPrintedPaper) {
    const QString paper = QStringLiteral(
        "会计基础练习\n"
        "第一章 总论\n"
        "一、单项选择题\n"
        "1. 会计的基本职能是（  ）。\n"
        "A. 核算和监督  B. 预测和决策\n"
        "C. 计划和控制  D. 分析和考核\n"
        "答案：A\n"
        "解析：会计的基本职能是核算与监督。\n"
        "2、下列属于资产的是（ C ）（2分）\n"
        "A．预收账款\n"
        "B．实收资本\n"
        "C．库存现金\n"
        "二、多项选择题\n"
        "1．下列属于资产的有（ ）\n"
        "(A) 库存现金 (B) 预收账款 (C) 应收账款\n"
        "【答案】AC\n"
        "【解析】预收账款是负债。\n"
        "可以再写一行。\n"
        "三、判断题\n"
        "1. 会计主体一定是法律主体。（×）\n"
        "2. 记账本位币可以是人民币以外的货币。\n"
        "正确答案：√\n"
        "第二章 会计要素\n"
        "四、简答题\n"
        "第1题 什么是资产？\n"
        "参考答案：资产是企业拥有或者控制的资源。\n");
    // Rows too long for one literal are written in two.
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    EXPECT_EQ(rowsOf(paper),
              (QStringList{
                  "第一章 总论|单选|会计的基本职能是（  ）。|核算和监督|预测和决策|计划和控制|"
                  "分析和考核||A|会计的基本职能是核算与监督。||",
                  "第一章 总论|单选|下列属于资产的是（  ）|预收账款|实收资本|库存现金|||C||2|",
                  "第一章 总论|多选|下列属于资产的有（ ）|库存现金|预收账款|应收账款|||AC|"
                  "预收账款是负债。\n可以再写一行。||",
                  "第一章 总论|判断|会计主体一定是法律主体。（  ）|正确|错误||||错误|||",
                  "第一章 总论|判断|记账本位币可以是人民币以外的货币。|正确|错误||||正确|||",
                  "第二章 会计要素|简答|什么是资产？||||||资产是企业拥有或者控制的资源。|||",
              }));
    // NOLINTEND(bugprone-suspicious-missing-comma)
}

// "参考答案" opens a table at the end. In it the section headings match the paper's sections, and "1-3
// ABA" gives one letter to each of questions 1 to 3.
TEST(QuestionList, TakesAnswersFromTheTableAtTheEnd) {
    const QString paper = QStringLiteral(
        "一、单项选择题\n"
        "1. 甲\nA. 一 B. 二\n"
        "2. 乙\nA. 一 B. 二\n"
        "3. 丙\nA. 一 B. 二\n"
        "二、多项选择题\n"
        "1. 丁\nA. 一 B. 二 C. 三\n"
        "参考答案\n"
        "一、单项选择题\n"
        "1-3 ABA\n"
        "二、多项选择题\n"
        "1.AC\n");
    const auto list = ReadQuestionList(linesOf(paper), QStringLiteral("练习"));
    // ASSERT stops the test before the questions are indexed when the count is wrong.
    ASSERT_EQ(list.questions.size(), 4u);
    EXPECT_TRUE(list.answersInTable);
    EXPECT_EQ(list.layoutText(), QStringLiteral("识别到：1 个章节，4 道题，答案在文末答案表"));
    QStringList answers;
    for (const auto& q : list.questions) answers << q.answer + u'/' + q.type;
    EXPECT_EQ(answers, (QStringList{"A/单选", "B/单选", "A/单选", "AC/多选"}));
    // With no chapter heading in the paper, each question takes the chapter passed in.
    EXPECT_EQ(list.questions[0].chapter, QStringLiteral("练习"));
}

// A missing answer (question 1) and an answer letter with no matching option (question 2) name no
// problem. Differing answers in the stem and after it, a gap in the numbering (attached to
// question 5) and a single option each give one message.
TEST(QuestionList, NamesTheProblemsOfEachQuestion) {
    const QString paper = QStringLiteral(
        "1. 没有答案\nA. 一 B. 二\n"
        "2. 答案没有选项\nA. 一 B. 二\n答案：C\n"
        "3. 两处答案（A）\nA. 一 B. 二\n答案：B\n"
        "5. 跳过了第4题\nA. 一 B. 二\n答案：A\n"
        "6. 只有一个选项\nA. 一\n答案：A\n");
    const auto list = ReadQuestionList(linesOf(paper), QStringLiteral("练习"));
    QStringList problems;
    for (const auto& q : list.questions) problems << q.problems.join(u'；');
    EXPECT_EQ(problems, (QStringList{
                            "",
                            "",
                            "第3题的两处答案不一致（题中为A，题后为B）",
                            "第3题之后是第5题",
                            "第6题只有一个选项",
                        }));
}

// In an export, "【1单选】" carries the number and type together, and the options share one line
// without dots. The learner's own answer "【您的答案:C】" is not taken as the answer, and an empty
// "【答案】：" leaves the answer empty.
TEST(QuestionList, ReadsThePapersTheSuiteExports) {
    const QString exported = QStringLiteral(
        "\n【1单选】会计的基本职能是\n"
        "A 核算和监督    B 预测和决策     C 计划和控制\n"
        "【答案】：A【您的答案:C】\n"
        "【解析】：核算与监督。\n"
        "\n【2判断】资产是资源\n"
        "A 正确    B 错误\n"
        "【答案】：B\n"
        "\n【3简答】什么是负债？\n"
        "【答案】：\n");
    EXPECT_EQ(rowsOf(exported, QStringLiteral("试卷")),
              (QStringList{
                  "试卷|单选|会计的基本职能是|核算和监督|预测和决策|计划和控制|||A|核算与监督。||",
                  "试卷|判断|资产是资源|正确|错误||||B|||",
                  "试卷|简答|什么是负债？|||||||||",
              }));
}

// A picture or equation flag on a question's line adds one problem to that question, named by its
// number.
TEST(QuestionList, FlagsPicturesAndEquations) {
    std::vector<DocumentLine> lines = linesOf(QStringLiteral("1. 看图\nA. 一 B. 二\n答案：A"));
    lines[0].picture = true;
    // The fields after the text are two flags left false, then the flag that the expected problem
    // shows is for an equation.
    lines.push_back({QStringLiteral("2. 求解"), false, false, true});
    lines.push_back({QStringLiteral("A. 一 B. 二")});
    lines.push_back({QStringLiteral("答案：B")});
    const auto list = ReadQuestionList(lines, QStringLiteral("练习"));
    ASSERT_EQ(list.questions.size(), 2u);
    EXPECT_EQ(list.questions[0].problems,
              QStringList{QStringLiteral("第1题含有图片，暂不能导入，请改为文字")});
    EXPECT_EQ(list.questions[1].problems,
              QStringList{QStringLiteral("第2题含有公式，暂不能导入，请改为文字")});
}

// The single-choice section's own answer line applies only to the two questions above it. The
// multiple-choice question that follows is answered by the table at the end.
TEST(QuestionList, ASectionsAnswerTableEndsWhereTheNextQuestionsBegin) {
    const QString paper = QStringLiteral(
        "一、单项选择题\n"
        "1. 甲\nA. 一 B. 二\n"
        "2. 乙\nA. 一 B. 二\n"
        "答案：1-2 BA\n"
        "二、多项选择题\n"
        "1. 丙\nA. 一 B. 二 C. 三\n"
        "参考答案\n"
        "1.AC\n");
    const auto list = ReadQuestionList(linesOf(paper), QStringLiteral("练习"));
    QStringList answers;
    for (const auto& q : list.questions) answers << q.answer + u'/' + q.type;
    EXPECT_EQ(answers, (QStringList{"B/单选", "A/单选", "AC/多选"}));
}
