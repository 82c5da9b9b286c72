// The draw of a paper, without its window.
#include <gtest/gtest.h>

#include <set>

#include "bank/paper.h"
#include "rules/draw_paper.h"
#include "services/random.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/temp_bank.h"

using namespace testing_support;

// Counts are capped at each chapter's questions and summed as whole numbers;
// each chapter gives distinct questions of its own.
TEST(DrawPaper, CountsAreCappedAndEachChapterGivesDistinctQuestions) {
    TempBank bank;
    bank.fill([&] {
        for (qint64 chapter : {1, 2}) {
            bank.exec(QStringLiteral("insert into zjinfo (zjid, zjname) values (%1, '第%1章')")
                          .arg(chapter));
            for (int n = 1; n <= 3; ++n)
                bank.addQuestion(MakeQuestion(chapter, n, QStringLiteral("单选"), "0"));
        }
    });
    ScriptedRandom random;
    const rules::DrawChapter first{1, QStringLiteral("第1章"), QStringLiteral("0/3"), 3};
    const rules::DrawChapter second{2, QStringLiteral("第2章"), QStringLiteral("0/3"), 3};
    const auto drawn =
        rules::DrawPaper(bank.db(), {{first, 5}, {second, 1.5}, {std::nullopt, 7}}, random);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->counts, (std::vector<double>{3, 1.5, 0}));
    EXPECT_EQ(drawn->total, 4);  // 3, then 4.5 rounded to the even 4
    ASSERT_EQ(drawn->rows.size(), 4u);
    std::set<qint64> firstNumbers;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(drawn->rows[i].chapterId, 1);
        firstNumbers.insert(drawn->rows[i].number);
    }
    EXPECT_EQ(firstNumbers.size(), 3u);
    EXPECT_EQ(drawn->rows[3].chapterId, 2);
    EXPECT_EQ(bank::Paper(bank.db())->size(), 4u);
}

// The total is a 16-bit whole number: a draw that would pass 32,767 is
// refused before anything is written.
TEST(DrawPaper, ATotalBeyondSixteenBitsIsRefusedBeforeAnyWrite) {
    TempBank bank;
    bank.fill([&] {
        bank.exec(QStringLiteral("insert into zjinfo (zjid, zjname) values (1, '第1章')"));
        bank.addQuestion(MakeQuestion(1, 1, QStringLiteral("单选"), "0"));
        bank.exec(QStringLiteral("insert into CTMB (zjid, zjname, SJS) values (1, '第1章', 1)"));
    });
    const rules::DrawChapter huge{1, QStringLiteral("第1章"), QStringLiteral("0/40000"), 40000};
    ScriptedRandom random;
    const auto drawn = rules::DrawPaper(bank.db(), {{huge, 30000}, {huge, 3000}}, random);
    ASSERT_FALSE(drawn);
    EXPECT_EQ(drawn.error().step, rules::DrawFailure::Step::TooMany);
    EXPECT_EQ(bank::Paper(bank.db())->size(), 1u);  // the old paper stays
}
