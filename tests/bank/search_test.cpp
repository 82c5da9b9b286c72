// Finding questions by a word: through the index and by scanning, exact and
// literal, never in chapter names.
#include <gtest/gtest.h>

#include "bank/search.h"
#include "store/store.h"
#include "tests/support/raw_file.h"
#include "tests/support/temp_bank.h"

using namespace testing_support;

namespace {

QStringList linesFor(store::Database& db, const QString& needle) {
    auto results = bank::SearchQuestions(db, needle);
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
    ASSERT_TRUE(bank::UpdateSearchIndex(bank.db()));  // needles of 3+ go through the index
    for (const auto& c : cases) {
        const QString needle = QString::fromUtf16(c.needle);
        EXPECT_EQ(linesFor(bank.db(), needle), c.lines) << needle.toStdString();
    }
}

TEST(Search, TheIndexFollowsQuestionsAddedOrRemovedByAnotherProgram) {
    TempBank bank;
    const qint64 chapter = bank.addChapter(QStringLiteral("第一章"));
    store::Question q = MakeQuestion(chapter, 1, store::kSingleChoice, "1");
    q.stem = QStringLiteral("第一道关于存储器的题");
    bank.addQuestion(q);
    EXPECT_FALSE(*bank::SearchIndexComplete(bank.db()));  // searches read the questions meanwhile
    EXPECT_EQ(bank::SearchQuestions(bank.db(), QStringLiteral("存储器"))->total, 1);
    ASSERT_TRUE(bank::UpdateSearchIndex(bank.db()));
    EXPECT_TRUE(*bank::SearchIndexComplete(bank.db()));
    EXPECT_EQ(bank::SearchQuestions(bank.db(), QStringLiteral("存储器"))->total, 1);

    // Another program adds a question (scrambled as the store writes it)...
    ExecOn(bank.file(), QStringLiteral("insert into TMinfo (zjid, TMNum, TMStra) values (1, 2, '") +
                            store::Quote(store::Scramble(QStringLiteral("第二道存储器题"))) +
                            QStringLiteral("')"));
    EXPECT_FALSE(*bank::SearchIndexComplete(bank.db()));
    EXPECT_EQ(bank::SearchQuestions(bank.db(), QStringLiteral("存储器"))->total, 2);
    ASSERT_TRUE(bank::UpdateSearchIndex(bank.db(), 1));  // one step of the idle build
    EXPECT_TRUE(*bank::SearchIndexComplete(bank.db()));
    EXPECT_EQ(bank::SearchQuestions(bank.db(), QStringLiteral("存储器"))->total, 2);
    // ... and removes the first: the index is built again.
    ExecOn(bank.file(), QStringLiteral("delete from TMinfo where TMNum = 1"));
    EXPECT_FALSE(*bank::SearchIndexComplete(bank.db()));
    ASSERT_TRUE(bank::UpdateSearchIndex(bank.db()));
    EXPECT_TRUE(*bank::SearchIndexComplete(bank.db()));
    const auto results = *bank::SearchQuestions(bank.db(), QStringLiteral("存储器"));
    ASSERT_EQ(results.total, 1);
    EXPECT_EQ(results.shown[0].number, 2);
}

// Whoever changes the questions, the index follows: texts edited by another
// program, a removed last question whose row id is taken by a new one, every
// question replaced in one transaction. A search right after the change and
// one after the index has taken it in give the same results.
TEST(Search, SearchesFindWhatAnotherProgramChanged) {
    const auto scrambled = [](const char16_t* text) {
        return store::Quote(store::Scramble(QString::fromUtf16(text)));
    };
    const struct {
        const char* what;
        QString change;
        const char16_t* needle;
        QStringList lines;
    } cases[] = {
        {"text edited",
         QStringLiteral("update TMinfo set TMStra = '%1' where TMNum = 2")
             .arg(scrambled(u"改过的存储器题")),
         u"改过的存储器",
         {"第一章 第2题 改过的存储器题"}},
        {"option edited",
         QStringLiteral("update TMinfo set XXC = '%1' where TMNum = 1")
             .arg(scrambled(u"高速缓存选项")),
         u"高速缓存",
         {"第一章 第1题 高速缓存选项"}},
        {"last removed, its row id reused",
         QStringLiteral(
             "delete from TMinfo where TMNum = 2; insert into TMinfo (rowid, zjid, TMNum,"
             " TMStra) values (2, 1, 2, '%1')")
             .arg(scrambled(u"新的寄存器题")),
         u"寄存器",
         {"第一章 第2题 新的寄存器题"}},
        {"all replaced at once",
         QStringLiteral("begin; delete from TMinfo; insert into TMinfo (zjid, TMNum, TMStra) values"
                        " (1, 1, '%1'), (1, 2, '%2'); commit")
             .arg(scrambled(u"换过的总线题甲"), scrambled(u"换过的总线题乙")),
         u"换过的总线",
         {"第一章 第1题 换过的总线题甲", "第一章 第2题 换过的总线题乙"}},
    };
    for (const auto& c : cases) {
        TempBank bank;
        const qint64 chapter = bank.addChapter(QStringLiteral("第一章"));
        for (int n = 1; n <= 2; ++n) {
            store::Question q = MakeQuestion(chapter, n, store::kSingleChoice, "1");
            q.stem = QStringLiteral("原来的第%1题").arg(n);
            bank.addQuestion(q);
        }
        ASSERT_TRUE(bank::UpdateSearchIndex(bank.db()));
        ASSERT_TRUE(*bank::SearchIndexComplete(bank.db()));
        ASSERT_EQ(ExecOn(bank.file(), c.change), QString()) << c.what;
        EXPECT_FALSE(*bank::SearchIndexComplete(bank.db())) << c.what;
        EXPECT_EQ(linesFor(bank.db(), QString::fromUtf16(c.needle)), c.lines) << c.what;
        ASSERT_TRUE(bank::UpdateSearchIndex(bank.db()));
        EXPECT_TRUE(*bank::SearchIndexComplete(bank.db())) << c.what;
        EXPECT_EQ(linesFor(bank.db(), QString::fromUtf16(c.needle)), c.lines) << c.what;
        // What is gone is found no more.
        EXPECT_EQ(linesFor(bank.db(), QStringLiteral("原来的第2题")).size(),
                  QByteArray(c.what).startsWith("option") ? 1 : 0)
            << c.what;
    }
}

// Answers, points and other fields do not queue a question for the index.
TEST(Search, AnswersDoNotQueueQuestions) {
    TempBank bank;
    const qint64 chapter = bank.addChapter(QStringLiteral("第一章"));
    bank.addQuestion(MakeQuestion(chapter, 1, store::kSingleChoice, "1"));
    ASSERT_TRUE(bank::UpdateSearchIndex(bank.db()));
    bank.exec(QStringLiteral("update TMinfo set TMZD = '2', TMDF = '3', TMNum = 5"));
    EXPECT_TRUE(*bank::SearchIndexComplete(bank.db()));
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("search_queue")), 0);
}
