#include "rules/practice_pages.h"

#include <algorithm>

namespace rules {

void PracticePages::startChapter(size_t questions) {
    // Rounds up: 7 questions give (7 + 2) / 3 = 3 pages, and 0 questions give 0 pages while
    // current stays 1.
    count_ = int((questions + kQuestionsPerPage - 1) / kQuestionsPerPage);
    current_ = 1;
}

PracticePages::Outcome PracticePages::move(Move move) {
    switch (move) {
        case Move::First:
            current_ = 1;
            break;
        case Move::Last:
            current_ = count_;
            break;
        case Move::Previous:
            if (current_ <= 1) {
                current_ = 1;
                return Outcome::AlreadyFirst;
            }
            --current_;
            break;
        case Move::Next:
            if (current_ + 1 > count_) {
                current_ = count_;
                return Outcome::AlreadyLast;
            }
            ++current_;
            break;
    }
    return Outcome::Moved;
}

size_t PracticePages::firstQuestion() const {
    // Page 3 starts at index 6. Page 0, which Last or Next reaches in an empty chapter, is clamped
    // to index 0.
    return size_t(std::max(current_ - 1, 0)) * kQuestionsPerPage;
}

}  // namespace rules
