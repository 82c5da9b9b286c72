#pragma once

struct sqlite3;

namespace store {

// The tables the learning aids add to a bank (the answer log, the redo runs,
// the archive of learnt questions, the search index of the scrambled texts
// with the queue of questions it has yet to take in, the history of imports
// that lets the editor undo them), beside the bank's own
// tables, which they leave as they are (and the index of the questions with
// exam points, which banks made before it lack). Versioned by the one-row table
// suite_version.
inline constexpr int kLearningSchemaVersion = 5;
// The version from which the learning aids' tables are all there.
inline constexpr int kLearningAidsVersion = 4;

// Brings an opened bank's added tables up to date in one BEGIN IMMEDIATE
// transaction: nothing when they are current, all or nothing otherwise. False
// when the learning aids' tables are not there and could not be made (a bank
// that cannot be written): the aids then stay off, and everything else works.
bool MigrateLearningTables(sqlite3* db);

}  // namespace store
