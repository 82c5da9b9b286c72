#pragma once

#include <cstddef>

namespace rules {

// The pages of the practice window: three questions a page, numbered from 1.
// Page numbers are full-size integers, so a chapter of any size pages.
class PracticePages {
public:
    static constexpr int kQuestionsPerPage = 3;

    // A chapter of `questions` questions, shown from its first page. The page
    // count of an empty chapter is 0.
    void startChapter(size_t questions);

    // In the order of the page bar's arrows (Image58(0..3)).
    enum class Move { First, Last, Previous, Next };
    // Where a move would leave the chapter, the page stays at that edge and
    // the answer says which edge it met.
    enum class Outcome { Moved, AlreadyFirst, AlreadyLast };
    Outcome move(Move move);
    // Goes straight to a page (the page list); no check, as the list only
    // offers the chapter's pages.
    void goTo(int page) { current_ = page; }

    int current() const { return current_; }
    int count() const { return count_; }
    // The index in the chapter of the current page's first question.
    size_t firstQuestion() const;

private:
    int current_ = 0;
    int count_ = 0;
};

}  // namespace rules
