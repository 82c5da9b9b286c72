#pragma once

#include <QString>
#include <QStringList>
#include <limits>
#include <vector>

#include "store/failure.h"

namespace bank {

// One question found by a search.
struct Found {
    qint64 chapterId = 0;
    QString chapterName;
    qint64 number = 0;
    QString excerpt;  // "…text around the match…"
};

struct SearchResults {
    int total = 0;             // every question that matches
    std::vector<Found> shown;  // the first of them, in chapter and number order
    // The shown ones as "章节名 第n题 …摘要…", and "共 N 题" (with
    // "，显示前 200 题" when there are more).
    QStringList lines() const;
    QString totalText() const;
};

inline constexpr int kMaxSearchResults = 200;

// Questions whose stem, options or analysis hold `needle` exactly (no case
// folding; %, _ and quotes are plain characters), across the whole bank.
// Needles of three or more characters use the search index when it holds
// every question; shorter ones, and all while it is incomplete, read the
// questions.
store::Result<SearchResults> SearchQuestions(const QString& needle);

// Indexes the questions the search index lacks (added since it was last
// brought up to date, by this program or another), or builds it again when
// questions were removed or it cannot be trusted. Nothing without the index.
// At most `limit` questions per call, so a program can build it bit by bit
// while idle (a large bank takes seconds).
store::Done UpdateSearchIndex(qint64 limit = std::numeric_limits<qint64>::max());

// Whether the index holds every question (cheap while nobody else writes).
store::Result<bool> SearchIndexComplete();

// "章节名 第n题 …摘要…"
QString FoundLine(const Found& found);

}  // namespace bank
