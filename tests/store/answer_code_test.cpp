#include <gtest/gtest.h>

#include "store/answer_code.h"
#include "store/question.h"

using store::AnswerCode;
using store::OptionMarks;

// One row per stored text: what each reading of it gives.
TEST(AnswerCode, ReadsEachStoredForm) {
    const struct {
        const char* stored;
        int option;  // -1: not one option
        OptionMarks marks;
        const char* letters;
        const char* digitsAsLetters;
        bool nothing;
    } cases[] = {
        {"0", 0, {true, false, false, false, false}, "A", "A", false},
        {"4", 4, {false, false, false, false, true}, "E", "E", false},
        {"5", -1, {}, "", "5", false},
        {"08238", -1, {true, false, true, true, false}, "ACD", "ACD", false},
        // A pattern marks every place that is not 8, but names only the
        // places holding their own digit.
        {"18888", -1, {true, false, false, false, false}, "", "B", false},
        {"88888", -1, {}, "", "", true},
        {"", -1, {}, "", "", true},
        {"0823", -1, {}, "", "ACD", false},
    };
    for (const auto& c : cases) {
        const AnswerCode code{QString::fromLatin1(c.stored)};
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(code.option().value_or(-1), c.option);
        EXPECT_EQ(code.marks(), c.marks);
        EXPECT_EQ(code.letters(), QString::fromLatin1(c.letters));
        EXPECT_EQ(code.digitsAsLetters(), QString::fromLatin1(c.digitsAsLetters));
        EXPECT_EQ(code.nothingChosen(), c.nothing);
    }
}

TEST(AnswerCode, IsMadeFromOptionsMarksAndLetters) {
    EXPECT_EQ(AnswerCode::OfOption(3).text(), QStringLiteral("3"));
    EXPECT_EQ(AnswerCode::OfMarks({false, true, false, false, true}).text(),
              QStringLiteral("81884"));
    EXPECT_EQ(AnswerCode::OfMarks({}).text(), store::kNothingChosen);
    // Letters anywhere and in any order; only capitals A..E count.
    EXPECT_EQ(AnswerCode::OfLetters(QStringLiteral("D, A、Fb")).text(), QStringLiteral("08838"));
    EXPECT_EQ(AnswerCode::OfLetter(u'C'), AnswerCode::OfOption(2));
    EXPECT_FALSE(AnswerCode::OfLetter(u'c'));
    EXPECT_FALSE(AnswerCode::OfLetter(u'F'));
    // Round trip through the marks.
    const OptionMarks marks{true, false, true, true, false};
    EXPECT_EQ(AnswerCode::OfMarks(marks).marks(), marks);
    EXPECT_EQ(AnswerCode::OfLetters(AnswerCode::OfMarks(marks).letters()).marks(), marks);
}
