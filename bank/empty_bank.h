#pragma once

#include "store/failure.h"

namespace store {
class Database;
}

namespace bank {

// What emptying the bank takes away, counted for the question asked first.
struct BankContents {
    int chapters = 0;
    int questions = 0;
    int bookEntries = 0;  // the wrong-question book and the learnt archive
    int scoreRecords = 0;
    int notes = 0;
};
store::Result<BankContents> CountBankContents(store::Database& db);

// Empties the bank in one transaction: chapters, questions, the paper, the
// book, the score records, the notes, the course name unless it is kept, and
// the tables the programs added (answer log, redo runs, learnt archive, search
// index and its queue, the history of imports); chapter ids start at 1 again,
// as in a blank copy.
store::Done EmptyBank(store::Database& db, bool keepCourseName);

}  // namespace bank
