#pragma once

#include <QString>
#include <QStringList>
#include <limits>
#include <memory>
#include <vector>

#include "store/failure.h"

namespace store {
class Connection;
}

namespace store {
class Database;
}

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
// Needles of three or more characters take the search index's candidates and
// the questions queued for it (changed since it took them in); shorter ones
// read every question.
store::Result<SearchResults> SearchQuestions(store::Database& db, const QString& needle);

// Takes up to `limit` queued questions into the search index, on the
// program's connection, in one transaction. Nothing without the index.
store::Done UpdateSearchIndex(store::Database& db, int limit = std::numeric_limits<int>::max());

// The same on a connection of its own (the indexing thread's), in a
// transaction begun immediately; how many questions it took.
store::Result<int> IndexQueuedOn(const std::shared_ptr<store::Connection>& connection, int limit);

// Whether the index holds every question: nothing is queued for it.
store::Result<bool> SearchIndexComplete(store::Database& db);

// "章节名 第n题 …摘要…"
QString FoundLine(const Found& found);

}  // namespace bank
