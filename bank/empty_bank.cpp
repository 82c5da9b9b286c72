/*
 * Counts what emptying the bank would remove, then removes it. Counting queries each table
 * separately. Emptying builds a list of delete statements, adds the learning-aid tables only when
 * LearningAidsAvailable, and runs the list through ExecuteAll.
 */
#include "bank/empty_bank.h"

#include "bank/learning.h"
#include "store/store.h"

namespace bank {
namespace {

store::Result<int> countOf(store::Database& db, const QString& table) {
    // The table name is joined into the statement text, so it must come only from the fixed names
    // in CountBankContents.
    auto rows = db.query(QStringLiteral("select count(*) as n from ") + table);
    if (!rows) return store::Fail(rows.error());
    return int(store::NumericValue((*rows)->text(QStringLiteral("n"))));
}

}  // namespace

store::Result<BankContents> CountBankContents(store::Database& db) {
    BankContents contents;
    // Each entry ties a table to the field its count goes into; the first count that fails stops
    // the loop and is returned.
    const struct {
        const char* table;
        int* count;
    } counts[] = {{"zjinfo", &contents.chapters},
                  {"TMinfo", &contents.questions},
                  {"errinfo", &contents.bookEntries},
                  {"KSCJ", &contents.scoreRecords},
                  {"mybook", &contents.notes}};
    for (const auto& count : counts) {
        auto n = countOf(db, QString::fromLatin1(count.table));
        if (!n) return store::Fail(n.error());
        *count.count = *n;
    }
    if (LearningAidsAvailable(db)) {
        auto learnt = countOf(db, QStringLiteral("learnt_book"));
        if (!learnt) return store::Fail(learnt.error());
        // Example: 4 rows in errinfo and 2 in learnt_book give bookEntries 6, matching the two
        // book tables that EmptyBank clears.
        contents.bookEntries += *learnt;
    }
    return contents;
}

store::Done EmptyBank(store::Database& db, bool keepCourseName) {
    QStringList statements = {
        QStringLiteral("delete from TMinfo"),  QStringLiteral("delete from zjinfo"),
        QStringLiteral("delete from errinfo"), QStringLiteral("delete from CTMB"),
        QStringLiteral("delete from KSCJ"),    QStringLiteral("delete from mybook"),
    };
    if (!keepCourseName) statements << QStringLiteral("delete from kcname");
    if (LearningAidsAvailable(db)) {
        // The question_search insert is SQLite full-text search's delete-all command, which clears
        // the index rather than adding a row; search_state is set back to zero so indexing
        // restarts from nothing.
        statements << QStringLiteral("delete from answer_log")
                   << QStringLiteral("delete from redo_run")
                   << QStringLiteral("delete from learnt_book")
                   << QStringLiteral(
                          "insert into question_search (question_search) values "
                          "('delete-all')")
                   << QStringLiteral("delete from search_queue")
                   << QStringLiteral("delete from import_history")
                   << QStringLiteral("delete from import_renumbered")
                   << QStringLiteral("delete from import_corrected")
                   << QStringLiteral("update search_state set indexed_rows = 0, indexed_up_to = 0");
    }
    // The chapter ids' counter, so the next chapter is 1 as in a blank copy.
    statements << QStringLiteral("delete from sqlite_sequence where name = 'zjinfo'");

    return store::ExecuteAll(db, statements);
}

}  // namespace bank
