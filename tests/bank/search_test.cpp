// Finding questions by a word: through the index and by scanning, exact and
// literal, never in chapter names.
#include <gtest/gtest.h>

#include "bank/search.h"
#include "store/store.h"
#include "tests/support/raw_file.h"
#include "tests/support/temp_bank.h"

using namespace testing_support;

namespace {

QStringList linesFor(const QString& needle) {
    auto results = bank::SearchQuestions(needle);
    EXPECT_TRUE(results) << needle.toStdString();
    QStringList lines;
    if (!results) return lines;
    for (const bank::Found& found : results->shown) lines << bank::FoundLine(found);
    return lines;
}

}  // namespace

TEST(Search, FindsPhrasesInStemsOptionsAndAnalysesLiterally) {
    TempBank bank;
    const qint64 first = bank.addChapter(QStringLiteral("操作系统原理"));
    const qint64 second = bank.addChapter(QStringLiteral("网络 100%"));
    store::Question q = MakeQuestion(first, 1, store::kSingleChoice, "1");
    q.stem = QStringLiteral("进程调度的基本单位是什么？");
    q.options = {"线程", "O'Brien's method", "作业", "程序", ""};
    bank.addQuestion(q);
    q = MakeQuestion(first, 2, store::kSingleChoice, "1");
    q.stem = QStringLiteral("Page Fault 是什么");
    q.analysis = QStringLiteral("缺页中断发生在访问不在内存的页时，命中率 99% 以上");
    bank.addQuestion(q);
    q = MakeQuestion(second, 1, store::kTrueFalse, "1");
    q.stem = QStringLiteral("TCP 是面向连接的协议");
    q.analysis = QStringLiteral("한국어 설명");  // scrambles to surrogate halves

    bank.addQuestion(q);

    const struct {
        const char16_t* needle;
        QStringList lines;
    } cases[] = {
        // CJK phrase in a stem (index), an option, an analysis.
        {u"调度的基本", {"操作系统原理 第1题 进程调度的基本单位是什么？"}},
        {u"缺页中断", {"操作系统原理 第2题 缺页中断发生在访问不在内存的页时，命中率 99% 以上"}},
        // Latin, exact case; an apostrophe and % taken literally.
        {u"Page Fault", {"操作系统原理 第2题 Page Fault 是什么"}},
        {u"page fault", {}},
        {u"O'Brien", {"操作系统原理 第1题 O'Brien's method"}},
        {u"99%", {"操作系统原理 第2题 …的页时，命中率 99% 以上"}},
        {u"9_%", {}},
        // Short needles scan; chapter names are not searched.
        {u"线程", {"操作系统原理 第1题 线程"}},
        {u"T", {"网络 100% 第1题 TCP 是面向连接的协议"}},  // not the t of "Fault"
        {u"t", {"操作系统原理 第1题 …ien's method", "操作系统原理 第2题 …age Fault 是什么"}},
        {u"操作系统", {}},
        {u"한국어 설명", {"网络 100% 第1题 한국어 설명"}},
        {u"100%", {}},
    };
    ASSERT_TRUE(bank::UpdateSearchIndex());  // needles of 3+ go through the index
    for (const auto& c : cases) {
        const QString needle = QString::fromUtf16(c.needle);
        EXPECT_EQ(linesFor(needle), c.lines) << needle.toStdString();
    }
}

TEST(Search, TheIndexFollowsQuestionsAddedOrRemovedByAnotherProgram) {
    TempBank bank;
    const qint64 chapter = bank.addChapter(QStringLiteral("第一章"));
    store::Question q = MakeQuestion(chapter, 1, store::kSingleChoice, "1");
    q.stem = QStringLiteral("第一道关于存储器的题");
    bank.addQuestion(q);
    EXPECT_FALSE(*bank::SearchIndexComplete());  // searches read the questions meanwhile
    EXPECT_EQ(bank::SearchQuestions(QStringLiteral("存储器"))->total, 1);
    ASSERT_TRUE(bank::UpdateSearchIndex());
    EXPECT_TRUE(*bank::SearchIndexComplete());
    EXPECT_EQ(bank::SearchQuestions(QStringLiteral("存储器"))->total, 1);

    // Another program adds a question (scrambled as the store writes it)...
    ExecOn(bank.file(), QStringLiteral("insert into TMinfo (zjid, TMNum, TMStra) values (1, 2, '") +
                            store::Quote(store::Scramble(QStringLiteral("第二道存储器题"))) +
                            QStringLiteral("')"));
    EXPECT_FALSE(*bank::SearchIndexComplete());
    EXPECT_EQ(bank::SearchQuestions(QStringLiteral("存储器"))->total, 2);
    ASSERT_TRUE(bank::UpdateSearchIndex(1));  // one step of the idle build
    EXPECT_TRUE(*bank::SearchIndexComplete());
    EXPECT_EQ(bank::SearchQuestions(QStringLiteral("存储器"))->total, 2);
    // ... and removes the first: the index is built again.
    ExecOn(bank.file(), QStringLiteral("delete from TMinfo where TMNum = 1"));
    EXPECT_FALSE(*bank::SearchIndexComplete());
    ASSERT_TRUE(bank::UpdateSearchIndex());
    EXPECT_TRUE(*bank::SearchIndexComplete());
    const auto results = *bank::SearchQuestions(QStringLiteral("存储器"));
    ASSERT_EQ(results.total, 1);
    EXPECT_EQ(results.shown[0].number, 2);
}
