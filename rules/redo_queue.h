#pragma once

#include <optional>
#include <vector>

#include "bank/wrong_book.h"

namespace rules {

// The book's entries a redo goes through, in the book's order: those of one
// chapter or of all, the one shown, and how many of them have no options
// (they are gone through by hand). Past the last entry it starts again from
// the first.
class RedoQueue {
public:
    // The entries of the chapter `chapterId` (of every chapter without one).
    void reset(const std::vector<bank::BookEntry>& entries, std::optional<qint64> chapterId);

    bool empty() const { return entries_.empty(); }
    int size() const { return int(entries_.size()); }
    // Of them, those without options, and those answered by options.
    int byHand() const { return byHand_; }
    int byOptions() const { return size() - byHand_; }
    // The entry shown; null for an empty queue.
    const bank::BookEntry* current() const;

    // On to the entry after the current one.
    void next();
    // The current entry leaves (its question is gone, or it was learnt by
    // hand): the entry that followed it is current.
    void dropCurrent();
    // The current entry leaves while its answer is still shown: `next` goes
    // on to the entry that followed it.
    void dropCurrentShown();

private:
    void erase();

    std::vector<bank::BookEntry> entries_;
    size_t current_ = 0;
    int byHand_ = 0;
};

}  // namespace rules
