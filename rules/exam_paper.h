#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "bank/paper.h"
#include "bank/questions.h"
#include "store/failure.h"

namespace store {
class Database;
}

namespace rules {

// The drawn paper's rows, each with its question (none for one no longer in
// the bank), as far as they could be read: `rows` is the whole paper (empty
// when the paper itself could not be read), `questions` those of its first
// rows up to the failure that stopped the reading, if any.
struct PaperRead {
    std::vector<bank::PaperRow> rows;
    std::vector<std::optional<bank::StoredQuestion>> questions;
    std::optional<store::Failure> failure;
};
PaperRead ReadPaper(store::Database& db);

// The drawn paper as the exam window works on it: one entry per drawn
// question, with whether an answer stands for it, the paper's points, and the
// entry whose question is shown.
class ExamPaper {
public:
    struct Entry {
        qint64 chapterId = 0;
        QString chapterName;
        qint64 number = 0;
        QString points;  // plain; empty when the question is gone
        QString type;
        bool answered = false;  // the list says "已答"
    };

    void add(Entry entry);
    const std::vector<Entry>& entries() const { return entries_; }
    int size() const { return int(entries_.size()); }
    const Entry& at(int position) const { return entries_[size_t(position)]; }
    // The paper's points: the sum of the entries' points as text (100, 99.5).
    QString total() const;

    // The list line of an entry ("第一章已答单选2分").
    QString line(int position) const;
    void setAnswered(int position, bool answered) {
        entries_[size_t(position)].answered = answered;
    }

    int shown() const { return shown_; }
    void show(int position) { shown_ = position; }
    // The entry a step from the shown one leads to, or -1 past either end.
    int stepFromShown(int step) const;

private:
    std::vector<Entry> entries_;
    double total_ = 0;
    int shown_ = -1;
};

}  // namespace rules
