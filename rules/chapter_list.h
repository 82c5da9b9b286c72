#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "store/bank_version.h"
#include "store/failure.h"

namespace store {
class Database;
}

namespace rules {

// One chapter of the bank as the practice window lists it.
struct ChapterLine {
    qint64 id = 0;
    QString name;
    int total = 0;     // questions in the chapter
    int answered = 0;  // of them answered, short-answer questions not counted
};

// "answered/total", the progress entry (List2).
QString ProgressEntry(int answered, int total);
// "name  answered/total", the chapter chooser's entry (List4).
QString ChapterEntry(const QString& name, int answered, int total);

// When the chapters were last counted: the bank's count of question changes
// (-1 for a bank without it) and, for a bank without it, the bank's version.
struct CountedAt {
    qint64 questionChanges = -1;
    store::BankVersion version;
};

// The chapters of the bank in their stored order with their counts. When a
// statement fails, `failure` holds it and `chapters` what was read before it
// (names without counts when the counting failed: `counted` false).
struct ChapterListLoad {
    std::vector<ChapterLine> chapters;
    bool counted = false;
    CountedAt countedAt;
    std::optional<store::Failure> failure;
};
ChapterListLoad LoadChapterList(store::Database& db);

// Sets every chapter's counts from the bank.
store::Done RecountChapters(store::Database& db, std::vector<ChapterLine>& chapters);

// Counts every chapter again when the question set changed since `countedAt`
// (then moved on); true when it did. Another program's other writes (its
// search index, say) cost nothing; this program's answers are counted by the
// window that stores them. Choosing a chapter costs the same at every chapter
// size this way, and its counts stay exact.
store::Result<bool> RecountIfChanged(store::Database& db, std::vector<ChapterLine>& chapters,
                                     CountedAt& countedAt);

// Counts every chapter now, noting when.
store::Done RecountChapters(store::Database& db, std::vector<ChapterLine>& chapters,
                            CountedAt& countedAt);

}  // namespace rules
