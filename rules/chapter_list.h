#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "store/bank_version.h"
#include "store/failure.h"

namespace exampad {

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

// The chapters of the bank in their stored order with their counts. When a
// statement fails, `failure` holds it and `chapters` what was read before it
// (names without counts when the counting failed: `counted` false).
struct ChapterListLoad {
    std::vector<ChapterLine> chapters;
    bool counted = false;
    store::BankVersion countedAt;  // the bank's version when it was counted
    std::optional<store::Failure> failure;
};
ChapterListLoad LoadChapterList();

// Sets every chapter's counts from the bank.
store::Done RecountChapters(std::vector<ChapterLine>& chapters);

// Counts every chapter again when another program may have changed the bank
// since `countedAt` (then moved on); true when it did. Choosing a chapter
// costs the same at every chapter size this way, and its counts stay exact.
store::Result<bool> RecountIfChanged(std::vector<ChapterLine>& chapters,
                                     store::BankVersion& countedAt);

}  // namespace exampad
