#pragma once

#include <QHash>
#include <QString>
#include <vector>

#include "store/failure.h"

namespace store {
class Database;
}

namespace bank {

// One zjinfo row.
struct Chapter {
    qint64 id = 0;
    QString name;
    QString description;  // zjms
};

// Every chapter in stored order.
store::Result<std::vector<Chapter>> AllChapters(store::Database& db);

// Total and answered questions of one chapter (a question counts as answered
// when it has a stored answer, "88888" included, and is not a short-answer one).
struct ChapterCount {
    int total = 0;
    int answered = 0;
};
// The counts of every chapter that has questions, by chapter identifier.
store::Result<QHash<qint64, ChapterCount>> CountChapters(store::Database& db);

// How often the question set has changed (questions added or removed, their
// texts changed), as the bank's triggers count it, by any program; -1 for a
// bank without the counter (one that cannot be written). Answers, points and
// the search index's own writes do not count.
store::Result<qint64> QuestionChanges(store::Database& db);

// Adds a chapter of that name; its new identifier.
store::Result<qint64> AddChapter(store::Database& db, const QString& name);

}  // namespace bank
