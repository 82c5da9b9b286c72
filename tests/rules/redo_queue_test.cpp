// The redo's queue: which entries, in what order, and what is left.
#include <gtest/gtest.h>

#include <QList>

#include "rules/redo_queue.h"

using rules::RedoQueue;

namespace {

bank::BookEntry entry(qint64 chapter, qint64 number, const char* type) {
    bank::BookEntry e;
    e.chapterId = chapter;
    e.chapterName = QStringLiteral("同名章节");  // two chapters of one name
    e.number = number;
    e.type = QString::fromUtf8(type);
    return e;
}

QList<qint64> numbersFrom(RedoQueue& queue, int steps) {
    QList<qint64> numbers;
    for (int i = 0; i < steps; ++i, queue.next()) numbers << queue.current()->number;
    return numbers;
}

const std::vector<bank::BookEntry> kBook{entry(1, 1, "单选"), entry(2, 2, "问答"),
                                         entry(1, 3, "多选"), entry(1, 4, "问答")};

}  // namespace

TEST(RedoQueue, AChapterIsChosenByItsIdAndTheQueueGoesRound) {
    RedoQueue queue;
    queue.reset(kBook, std::nullopt);
    EXPECT_EQ(queue.size(), 4);
    EXPECT_EQ(queue.byHand(), 2);
    EXPECT_EQ(numbersFrom(queue, 5), (QList<qint64>{1, 2, 3, 4, 1}));
    queue.reset(kBook, 1);  // not the other chapter of the same name
    EXPECT_EQ(queue.size(), 3);
    EXPECT_EQ(queue.byOptions(), 2);
    EXPECT_EQ(numbersFrom(queue, 4), (QList<qint64>{1, 3, 4, 1}));
    queue.reset(kBook, 9);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(queue.current(), nullptr);
}

// An entry that leaves gives its place to the one that followed: at once, or
// (learnt while its answer is shown) at the next step; the last wraps round.
TEST(RedoQueue, AnEntryThatLeavesGivesItsPlaceToTheNext) {
    RedoQueue queue;
    queue.reset(kBook, std::nullopt);
    queue.next();  // 2
    queue.dropCurrent();
    EXPECT_EQ(queue.current()->number, 3);
    EXPECT_EQ(queue.byHand(), 1);
    queue.dropCurrentShown();  // 3 learnt while shown
    queue.next();
    EXPECT_EQ(queue.current()->number, 4);
    queue.dropCurrentShown();  // the last one: round to the first
    queue.next();
    EXPECT_EQ(queue.current()->number, 1);
    queue.dropCurrent();
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(queue.byHand(), 0);
}
