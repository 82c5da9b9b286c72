/*
 * Tests what opening a bank through the store does to a file made before the learning aids: their
 * tables appear once, and the bank's own tables and rows stay exactly as they were.
 * ownTablesAndRows snapshots schema and rows with raw SQLite, so a snapshot taken before opening
 * can be compared with one taken after. A second test holds another program's write lock during an
 * opening. It checks that the aids are still reported while the blocked later step stays undone.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QStringList>

#include "store/store.h"
#include "tests/support/raw_file.h"
#include "tests/support/temp_bank.h"

using namespace testing_support;

namespace {

// The schema of the bank's own tables and their rows, as another program sees them.
QString ownTablesAndRows(const QString& path) {
    sqlite3* db = nullptr;
    // A read-only raw connection, apart from the store, so reading cannot change what is compared.
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QStringList lines;
    const auto read = [&](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList fields;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                fields << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
            }
            // One line per row, fields joined with '|', so the whole snapshot compares as a single
            // string.
            lines << fields.join(u'|');
        }
        sqlite3_finalize(statement);
    };
    // Everything the store adds on opening is left out: the learning, search, import and version
    // objects, plus any object named question_search… or search_queue_…. Ordering by name means
    // creation order does not matter.
    read(
        "SELECT type, name, sql FROM sqlite_master WHERE name NOT IN ('answer_log',"
        " 'answer_log_time', 'answer_log_chapter', 'redo_run', 'learnt_book', 'suite_version',"
        " 'sqlite_autoindex_redo_run_1', 'search_state', 'search_queue', 'question_changes',"
        " 'import_history', 'import_renumbered', 'import_renumbered_import', 'import_corrected')"
        " AND name NOT LIKE 'question_search%' AND name NOT LIKE 'search_queue_%' "
        "ORDER BY name");
    for (const char* table : {"zjinfo", "TMinfo", "errinfo", "kcname", "KSCJ", "CTMB", "mybook"}) {
        read(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)).toUtf8().constData());
    }
    sqlite3_close(db);
    return lines.join(u'\n');
}

}  // namespace

TEST(LearningTables, AnOlderBankGetsThemOnceAndNothingElseChanges) {
    TempBank bank;
    bank.addChapter(QStringLiteral("第一章"));
    bank.addQuestion(MakeQuestion(1, 1, store::kSingleChoice, "1", "2"));
    // Closed so the raw statements below work on a file with no store connection open.
    bank.db().close();
    // A bank made before the learning aids.
    ASSERT_EQ(
        ExecOn(bank.file(),
               QStringLiteral(
                   "DROP TABLE answer_log; DROP TABLE redo_run; "
                   "DROP TABLE learnt_book; DROP TABLE question_search; DROP TABLE search_state; "
                   "DROP TRIGGER search_queue_insert; DROP TRIGGER search_queue_delete; "
                   "DROP TRIGGER search_queue_update; DROP TABLE search_queue; "
                   "DROP TABLE question_changes; DROP TABLE import_history; "
                   "DROP TABLE import_renumbered; DROP TABLE import_corrected; "
                   "DROP TABLE suite_version")),
        QString());
    const QString before = ownTablesAndRows(bank.file());

    // Two openings: the first makes the tables, the second must find them and add nothing, which
    // the single suite_version row below shows.
    for (int opening = 0; opening < 2; ++opening) {
        auto connection = bank.db().connection();
        ASSERT_TRUE(connection) << connection.error().text.toStdString();
        EXPECT_TRUE((*connection)->hasLearningTables());
        // Dropping the handle before close makes each turn a fresh opening and leaves the file
        // free for the raw reads.
        connection->reset();
        bank.db().close();
    }
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("suite_version")), 1);
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("answer_log")), 0);
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("learnt_book")), 0);
    // Every question waits for the index, which is built from the queue.
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("search_queue")), 1);
    // Opening only added objects; the bank's own schema and every row are unchanged.
    EXPECT_EQ(ownTablesAndRows(bank.file()), before);
    EXPECT_EQ(IntegrityCheck(bank.file()), QStringLiteral("ok"));
}

TEST(LearningTables, ALaterStepThatCannotBeMadeLeavesTheAidsOn) {
    TempBank bank;
    bank.db().close();
    // A bank with the aids' tables but not the later index, held by another
    // program's write: the missing step waits for a later opening.
    ASSERT_EQ(ExecOn(bank.file(), QStringLiteral("drop index TMinfo_points; "
                                                 "update suite_version set version = 4")),
              QString());
    // A second raw connection takes the write lock with BEGIN IMMEDIATE and keeps it through the
    // store's opening.
    sqlite3* other = nullptr;
    sqlite3_open_v2(bank.file().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // With no busy wait the store's write step fails at once rather than stalling on the lock;
    // 5000 is set back before the lock is released.
    bank.db().setBusyTimeout(0);
    auto connection = bank.db().connection();
    ASSERT_TRUE(connection) << connection.error().text.toStdString();
    EXPECT_TRUE((*connection)->hasLearningTables());
    connection->reset();
    bank.db().close();
    bank.db().setBusyTimeout(5000);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(other);
    // The dropped index is still missing after the commit, so the step was not made during this
    // opening.
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("sqlite_master where name='TMinfo_points'")),
              0);
}
