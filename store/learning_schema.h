#pragma once

struct sqlite3;

namespace store {

// The tables the learning aids add to a bank (the answer log, the redo runs,
// the archive of learnt questions, the search index of the scrambled texts
// with the queue of questions it has yet to take in, the history of imports
// that lets the editor undo them), beside the bank's own
// tables, which they leave as they are. Versioned by the one-row table
// suite_version.
inline constexpr int kLearningSchemaVersion = 4;

// Brings an opened bank's added tables up to date in one BEGIN IMMEDIATE
// transaction: nothing when they are current, all or nothing otherwise. False
// when they are not there and could not be made (a bank that cannot be
// written): the learning aids then stay off, and everything else works.
bool MigrateLearningTables(sqlite3* db);

}  // namespace store
