#pragma once

#include <QString>
#include <functional>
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
};

inline constexpr int kMaxSearchResults = 200;

// Questions whose stem, options or analysis hold `needle` exactly (no case
// folding; %, _ and quotes are plain characters), across the whole bank.
// Needles of three or more characters use the search index (brought up to
// date first); shorter ones read the questions.
store::Result<SearchResults> SearchQuestions(const QString& needle);

// Indexes the questions the search index lacks (added since it was last
// brought up to date, by this program or another), or builds it again when
// questions were removed or it cannot be trusted. Nothing without the index.
// Works in steps of a few thousand questions, telling `progress` how many of
// how many are done after each (a large bank takes seconds); at most `limit`
// questions per call, so a program can build it bit by bit while idle.
store::Done UpdateSearchIndex(const std::function<void(qint64 done, qint64 total)>& progress = {},
                              qint64 limit = std::numeric_limits<qint64>::max());

// Whether the index holds every question (cheap while nobody else writes).
store::Result<bool> SearchIndexComplete();

// "章节名 第n题 …摘要…"
QString FoundLine(const Found& found);
// "共 N 题", with "，显示前 200 题" when there are more.
QString ResultsTotalText(int total);

}  // namespace bank
