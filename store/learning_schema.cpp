#include "store/learning_schema.h"

#include <sqlite3.h>

#include <string>

namespace store {
namespace {

int versionOf(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(db, "SELECT max(version) FROM suite_version", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        version = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    return version;
}

// Each step takes the tables from the version before it to its own.
const char* const kSteps[kLearningSchemaVersion] = {
    // 1: the answer log, the redo runs and the archive of learnt questions.
    "CREATE TABLE answer_log (zjid INTEGER, tmnum INTEGER, source TEXT, answer TEXT,"
    " is_right INTEGER, answered_at TEXT);"
    "CREATE INDEX answer_log_time ON answer_log (answered_at);"
    "CREATE INDEX answer_log_chapter ON answer_log (zjid);"
    "CREATE TABLE redo_run (zjid INTEGER, tmnum INTEGER, right_run INTEGER,"
    " PRIMARY KEY (zjid, tmnum));"
    "CREATE TABLE learnt_book (zjid INTEGER, zjname TEXT, tmnum INTEGER, tmtype TEXT,"
    " TMZD TEXT, errnum REAL, learnt_on TEXT);",
    // 2: the search index: the scrambled texts of each question (rowid = the
    // question's rowid) as trigrams, exact (no case folding). It keeps no copy
    // of the texts (the questions hold them). Filled by the programs, never
    // by a trigger.
    "CREATE VIRTUAL TABLE question_search USING fts5(body,"
    " tokenize = 'trigram case_sensitive 1', content = '', columnsize = 0);"
    // How many questions the index holds, up to which rowid.
    "CREATE TABLE search_state (indexed_rows INTEGER, indexed_up_to INTEGER);"
    "INSERT INTO search_state VALUES (0, 0);",
    // 3: the questions the index has yet to take in, queued by whoever changes
    // them: triggers on the question table, so that every writer (the other
    // program, an older copy, any tool) is followed. Only inserts, deletes and
    // changes of the searched texts queue a question; answers and points do
    // not, or every answer and hand-in would fill the queue. The same triggers
    // count the changes of the questions, so a reader learns cheaply whether
    // the question set changed (the index's own writes do not count). The
    // index is built again from the queue: every question is queued once.
    "CREATE TABLE search_queue (question_rowid INTEGER PRIMARY KEY);"
    "CREATE TABLE question_changes (changes INTEGER);"
    "INSERT INTO question_changes VALUES (0);"
    "CREATE TRIGGER search_queue_insert AFTER INSERT ON TMinfo BEGIN"
    " INSERT OR IGNORE INTO search_queue VALUES (new.rowid);"
    " UPDATE question_changes SET changes = changes + 1; END;"
    "CREATE TRIGGER search_queue_delete AFTER DELETE ON TMinfo BEGIN"
    " INSERT OR IGNORE INTO search_queue VALUES (old.rowid);"
    " UPDATE question_changes SET changes = changes + 1; END;"
    "CREATE TRIGGER search_queue_update AFTER UPDATE OF TMStra, XXA, XXB, XXC, XXD, XXE, STJX"
    " ON TMinfo BEGIN"
    " INSERT OR IGNORE INTO search_queue VALUES (old.rowid);"
    " INSERT OR IGNORE INTO search_queue VALUES (new.rowid);"
    " UPDATE question_changes SET changes = changes + 1; END;"
    "INSERT INTO question_search (question_search) VALUES ('delete-all');"
    "UPDATE search_state SET indexed_rows = 0, indexed_up_to = 0;"
    "INSERT INTO search_queue SELECT rowid FROM TMinfo;",
    // 4: every import of the editor, so the newest can be undone: the
    // questions it added (a range of row ids: an import is the only writer
    // while it runs), the chapters it created, the numbers its renumbering
    // changed, and the previous values of the questions it corrected.
    "CREATE TABLE import_history (id INTEGER PRIMARY KEY, imported_at TEXT, file TEXT,"
    " sheet TEXT, first_rowid INTEGER, last_rowid INTEGER, rows_added INTEGER,"
    " chapters_created TEXT);"
    "CREATE TABLE import_renumbered (import_id INTEGER, question_rowid INTEGER,"
    " old_number INTEGER);"
    "CREATE INDEX import_renumbered_import ON import_renumbered (import_id);"
    "CREATE TABLE import_corrected (import_id INTEGER, question_rowid INTEGER, TMType TEXT,"
    " TMDA TEXT, STJX TEXT, TMFS TEXT, TMZD TEXT);",
    // 5: the index of the questions holding exam points, which the blank bank
    // has and banks made before it lack (older copies of the programs
    // simply do not use it).
    "CREATE INDEX IF NOT EXISTS TMinfo_points ON TMinfo (TMDF) WHERE TMDF <> '';",
};

}  // namespace

bool MigrateLearningTables(sqlite3* db) {
    if (versionOf(db) >= kLearningSchemaVersion) return true;
    // The version is read again inside the transaction: another program may
    // have migrated the bank meanwhile.
    bool done = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (done) {
        done = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS suite_version (version INTEGER)",
                            nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    for (int version = versionOf(db); done && version < kLearningSchemaVersion; ++version) {
        done = sqlite3_exec(db, kSteps[version], nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    const std::string insertVersion =
        "INSERT INTO suite_version VALUES (" + std::to_string(kLearningSchemaVersion) + ")";
    if (done) {
        done =
            sqlite3_exec(db, "DELETE FROM suite_version", nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, insertVersion.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    if (done && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    // A bank that cannot be written now (read-only, or held by another
    // program) keeps the learning aids when an earlier opening gave it their
    // tables; the missing steps wait for a later opening.
    return versionOf(db) >= kLearningAidsVersion;
}

}  // namespace store
