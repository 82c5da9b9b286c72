/*
 * ReadPaper loads the drawn rows and then looks up each row's question in order, stopping at the
 * first failed lookup. ExamPaper keeps the exam window's entries, a running sum of their points
 * and the shown position.
 */
#include "rules/exam_paper.h"

#include "rules/exam_rules.h"
#include "store/values.h"

namespace rules {

PaperRead ReadPaper(store::Database& db) {
    PaperRead read;
    auto paper = bank::Paper(db);
    if (!paper) {
        read.failure = paper.error();
        return read;
    }
    read.rows = std::move(*paper);
    for (const bank::PaperRow& row : read.rows) {
        auto found = bank::FindQuestion(db, row.chapterId, row.number);
        if (!found) {
            read.failure = found.error();
            break;
        }
        read.questions.push_back(std::move(*found));
    }
    return read;
}

void ExamPaper::add(Entry entry) {
    // Points are summed as numbers when each entry is added; total() only formats that sum.
    total_ += store::PointsValue(entry.points);
    entries_.push_back(std::move(entry));
}

QString ExamPaper::total() const { return store::TextOfNumber(total_); }

QString ExamPaper::line(int position) const {
    const Entry& entry = at(position);
    return PaperEntryText(entry.chapterName, entry.answered, entry.type, entry.points);
}

int ExamPaper::stepFromShown(int step) const {
    const int target = shown_ + step;
    // With five entries and entry 4 shown, a step of +1 gives -1; with nothing shown (-1), a step
    // of +1 gives 0.
    return target >= 0 && target < size() ? target : -1;
}

}  // namespace rules
