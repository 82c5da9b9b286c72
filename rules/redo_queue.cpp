#include "rules/redo_queue.h"

#include "store/question.h"

namespace rules {

void RedoQueue::reset(const std::vector<bank::BookEntry>& entries,
                      std::optional<qint64> chapterId) {
    entries_.clear();
    current_ = 0;
    byHand_ = 0;
    for (const bank::BookEntry& entry : entries) {
        if (chapterId && entry.chapterId != *chapterId) continue;
        entries_.push_back(entry);
        // Entries without options stay in the queue and are counted in byHand_, so they can be
        // told apart from the others.
        if (!store::AnsweredByOptions(entry.type)) ++byHand_;
    }
}

const bank::BookEntry* RedoQueue::current() const {
    // current_ is clamped, so an index left past the end still gives the last entry.
    return entries_.empty() ? nullptr : &entries_[std::min(current_, entries_.size() - 1)];
}

void RedoQueue::next() {
    current_ = entries_.empty() || current_ + 1 >= entries_.size() ? 0 : current_ + 1;
}

void RedoQueue::erase() {
    if (entries_.empty()) return;
    current_ = std::min(current_, entries_.size() - 1);
    if (!store::AnsweredByOptions(entries_[current_].type)) --byHand_;
    entries_.erase(entries_.begin() + qsizetype(current_));
}

void RedoQueue::dropCurrent() {
    erase();
    // When the dropped entry was the last one, its follower is the first entry.
    if (current_ >= entries_.size()) current_ = 0;
}

// If the follower is at index 0, or the queue is now empty, current_ becomes the size and next
// wraps it to 0. Example: dropping a from [a, b, c] leaves [b, c] with current_ 2, and next shows
// b.
void RedoQueue::dropCurrentShown() {
    erase();
    // One before the entry that followed, so that `next` lands on it.
    current_ = current_ == 0 ? entries_.size() : current_ - 1;
}

}  // namespace rules
