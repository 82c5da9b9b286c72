#include "rules/exam_paper.h"

#include "rules/exam_rules.h"
#include "store/values.h"

namespace exampad {

void ExamPaper::add(Entry entry) {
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
    return target >= 0 && target < size() ? target : -1;
}

}  // namespace exampad
