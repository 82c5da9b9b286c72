/*
 * Records each import of questions so that it can be undone. ImportRecorder::Begin writes an
 * import_history row holding the next TMinfo rowid. During the import, beforeRenumbering and
 * beforeCorrecting save old numbers and values under that record's id, chapterCreated collects new
 * chapter ids, and finish fills in the last rowid, the added count and the chapter list.
 * ImportHistory lists finished records. WhatUndoTakes counts and UndoImport deletes and restores,
 * both by the same conditions: the added rowid range bound as ?1 and ?2, and the created chapters
 * bound as a comma list.
 */
#include "bank/import_history.h"

#include <QStringList>

#include "bank/learning.h"
#include "store/store.h"

namespace bank {
namespace {

constexpr char kStamp[] = "yyyy-MM-dd HH:mm:ss";

// Reads column n of the first row; a query that returns no rows yields 0.
store::Result<qint64> number(store::Database& db, const QString& sql, const store::Values& values) {
    auto rows = db.query(sql, values);
    if (!rows) return store::Fail(rows.error());
    return (*rows)->eof() ? 0 : (*rows)->text(QStringLiteral("n")).toLongLong();
}

// Example: {3, 7} gives "3,7"; an empty list gives an empty string, which ImportHistory later
// reads back as no chapters.
QString idList(const std::vector<qint64>& ids) {
    QStringList texts;
    for (qint64 id : ids) texts << QString::number(id);
    return texts.join(u',');
}

// The added questions of a record, as a condition on TMinfo's row id: the
// first and last added row are ?1 and ?2 (see rowRange).
QString addedRows(const QString& rowid = QStringLiteral("rowid")) {
    return rowid + QStringLiteral(" between ?1 and ?2");
}
// Example: firstRowid 101 and lastRowid 120 bind 101 and 120, which covers twenty questions; the
// default lastRowid of -1 covers none.
store::Values rowRange(const ImportRecord& record) { return {record.firstRowid, record.lastRowid}; }

// The learner's rows kept in `table` (zjid, tmnum) on the added questions.
QString learnerRowsOn(const QString& table) {
    // A learner row matches when its chapter and number equal those of any question in the added
    // range; the table name fills both %2 places.
    return QStringLiteral(
               "exists (select 1 from TMinfo q where %1 and q.zjid = %2.zjid and "
               "q.TMNum = %2.tmnum)")
        .arg(addedRows(QStringLiteral("q.rowid")), table);
}

// Whether a chapter's id is in the comma-separated list bound to ?3.
const QString kChapterInList = QStringLiteral("',' || ?3 || ',' like '%,' || zjid || ',%'");

// The four tables whose rows are keyed by zjid and tmnum and are removed together with the
// questions they point at.
const QStringList kLearnerTables{QStringLiteral("errinfo"), QStringLiteral("redo_run"),
                                 QStringLiteral("answer_log"), QStringLiteral("learnt_book")};

}  // namespace

store::Result<ImportRecorder> ImportRecorder::Begin(store::Database& db, const QDateTime& when,
                                                    const QString& file, const QString& sheet) {
    ImportRecorder recorder(db);
    // Without the learning tables the recorder keeps id_ 0, and each later call returns success
    // without writing anything.
    if (!LearningAidsAvailable(db)) return recorder;
    // Example: when TMinfo's highest rowid is 250, the recorded range starts at 251; an empty
    // table gives 1.
    auto first =
        number(db, QStringLiteral("select ifnull(max(rowid), 0) + 1 as n from TMinfo"), {});
    if (!first) return store::Fail(first.error());
    recorder.firstRowid_ = *first;
    auto rows = db.query(QStringLiteral("select * from import_history where id = 0"));
    if (!rows) return store::Fail(rows.error());
    store::Recordset& history = **rows;
    history.addNew();
    history.setValue(QStringLiteral("imported_at"), when.toString(QLatin1String(kStamp)));
    history.setValue(QStringLiteral("file"), file);
    history.setValue(QStringLiteral("sheet"), sheet);
    history.setValue(QStringLiteral("first_rowid"), QString::number(*first));
    if (!history.update()) return store::Fail(store::Failure::OfEngine(history.lastError()));
    // last_rowid stays unset until finish, so a record whose import never finished is not listed
    // by ImportHistory.
    recorder.id_ = history.text(QStringLiteral("id")).toLongLong();
    return recorder;
}

// This must run before the renumbering writes, because it reads the current numbers. Example: a
// chapter whose older rowids 5 and 9 have numbers 1 and 3 gets n values 1 and 2, so rowid 9 is
// saved with old number 3. Rows from firstRowid on are skipped, because the undo deletes them.
store::Done ImportRecorder::beforeRenumbering() {
    if (id_ == 0) return {};
    // The numbers of older questions that the renumbering (each chapter 1..n
    // in stored order) is about to change, in one pass over the questions.
    return db_.execute(
        QStringLiteral("insert into import_renumbered (import_id, question_rowid, old_number) "
                       "select ?, r, TMNum from (select rowid as r, TMNum, row_number() over "
                       "(partition by zjid order by rowid) as n from TMinfo) where TMNum is not n "
                       "and r < ?"),
        {id_, firstRowid_});
}

// Copies the five columns a correction may change, keyed by this import, so that UndoImport can
// write them back.
store::Done ImportRecorder::beforeCorrecting(qint64 questionRowid) {
    if (id_ == 0) return {};
    return db_.execute(
        QStringLiteral("insert into import_corrected (import_id, question_rowid, TMType, TMDA, "
                       "STJX, TMFS, TMZD) select ?, rowid, TMType, TMDA, STJX, TMFS, TMZD from "
                       "TMinfo where rowid = ?"),
        {id_, questionRowid});
}

store::Done ImportRecorder::finish() {
    if (id_ == 0) return {};
    // Example: with firstRowid 251 and twenty rows added at the end, last_rowid becomes 270 and
    // rows_added 20; with no rows added, last_rowid is 250 and the range is empty.
    return db_.execute(
        QStringLiteral("update import_history set last_rowid = (select ifnull(max(rowid), 0) from "
                       "TMinfo), rows_added = (select count(*) from TMinfo where rowid >= ?), "
                       "chapters_created = ? where id = ?"),
        {firstRowid_, idList(chapters_), id_});
}

store::Result<std::vector<ImportRecord>> ImportHistory(store::Database& db) {
    std::vector<ImportRecord> records;
    if (!LearningAidsAvailable(db)) return records;
    auto read = db.forEachRow(
        QStringLiteral("select id, imported_at, file, sheet, first_rowid, last_rowid, rows_added, "
                       "chapters_created from import_history where last_rowid is not null "
                       "order by id desc"),
        {}, [&records](const store::Row& f) {
            // Columns are read by position in the select list's order, and chapters_created is
            // split back out of its comma list.
            ImportRecord record{f.integer(0), f.text(1),    f.text(2),         f.text(3),
                                f.integer(4), f.integer(5), int(f.integer(6)), {}};
            for (const QString& id : f.text(7).split(u',', Qt::SkipEmptyParts))
                record.chaptersCreated.push_back(id.toLongLong());
            records.push_back(std::move(record));
        });
    if (!read) return store::Fail(read.error());
    return records;
}

store::Result<UndoContents> WhatUndoTakes(store::Database& db, const ImportRecord& record) {
    UndoContents contents;
    // Each count uses the same conditions UndoImport deletes by, so the numbers shown match what
    // the undo removes.
    auto questions =
        number(db, QStringLiteral("select count(*) as n from TMinfo where ") + addedRows(),
               rowRange(record));
    if (!questions) return store::Fail(questions.error());
    contents.questions = int(*questions);
    for (const QString& table : kLearnerTables) {
        auto rows = number(
            db,
            QStringLiteral("select count(*) as n from %1 where ").arg(table) + learnerRowsOn(table),
            rowRange(record));
        if (!rows) return store::Fail(rows.error());
        contents.learnerRows += int(*rows);
    }
    if (!record.chaptersCreated.empty()) {
        // A created chapter is counted only when it has no question outside the added range, that
        // is, when it will be empty once those questions go; the list is bound as ?3 after the
        // range's ?1 and ?2.
        auto chapters =
            number(db,
                   QStringLiteral("select count(*) as n from zjinfo z where %1 and not exists "
                                  "(select 1 from TMinfo q where q.zjid = z.zjid and not (%2))")
                       .arg(kChapterInList, addedRows(QStringLiteral("q.rowid"))),
                   rowRange(record) + store::Values{idList(record.chaptersCreated)});
        if (!chapters) return store::Fail(chapters.error());
        contents.chapters = int(*chapters);
    }
    // The saved numbers and saved values are counted per import id, one row per question they
    // bring back.
    for (auto [table, count] : {std::pair{"import_renumbered", &contents.renumbered},
                                std::pair{"import_corrected", &contents.corrected}}) {
        auto rows = number(db,
                           QStringLiteral("select count(*) as n from %1 where import_id = ?")
                               .arg(QLatin1String(table)),
                           {record.id});
        if (!rows) return store::Fail(rows.error());
        *count = int(*rows);
    }
    return contents;
}

store::Done UndoImport(store::Database& db, const ImportRecord& record) {
    std::vector<store::BoundStatement> statements;
    // Learner rows are deleted first, because they are found through the added questions, which
    // the next statement deletes.
    for (const QString& table : kLearnerTables) {
        statements.push_back(
            {QStringLiteral("delete from %1 where ").arg(table) + learnerRowsOn(table),
             rowRange(record)});
    }
    statements.push_back(
        {QStringLiteral("delete from TMinfo where ") + addedRows(), rowRange(record)});
    const store::Values id{record.id};
    // Only the questions that beforeRenumbering saved get their old number back; the added
    // questions are already gone by this point.
    statements.push_back(
        {QStringLiteral("update TMinfo set TMNum = (select r.old_number from import_renumbered r "
                        "where r.import_id = ?1 and r.question_rowid = TMinfo.rowid) where rowid "
                        "in (select question_rowid from import_renumbered where import_id = ?1)"),
         id});
    // The corrected questions' values back, and their book entries' types.
    statements.push_back(
        {QStringLiteral("update TMinfo set TMType = c.TMType, TMDA = c.TMDA, STJX = c.STJX, "
                        "TMFS = c.TMFS, TMZD = c.TMZD from import_corrected c where c.import_id = "
                        "? and c.question_rowid = TMinfo.rowid"),
         id});
    // This runs after the values are restored, so book entries take the restored TMType; only
    // entries whose type differs are changed.
    statements.push_back(
        {QStringLiteral("update errinfo set tmtype = (select q.TMType from TMinfo q where q.zjid "
                        "= errinfo.zjid and q.TMNum = errinfo.tmnum) where exists (select 1 from "
                        "import_corrected c join TMinfo q on q.rowid = c.question_rowid where "
                        "c.import_id = ? and q.zjid = errinfo.zjid and q.TMNum = errinfo.tmnum "
                        "and ifnull(errinfo.tmtype, '') <> ifnull(q.TMType, ''))"),
         id});
    if (!record.chaptersCreated.empty()) {
        // The chapter list is the only bound value here, so its placeholder becomes ?1; a created
        // chapter is deleted only when no question at all remains in it.
        statements.push_back(
            {QStringLiteral("delete from zjinfo where ") +
                 QString(kChapterInList).replace(QStringLiteral("?3"), QStringLiteral("?1")) +
                 QStringLiteral(" and not exists (select 1 from TMinfo q where q.zjid = "
                                "zjinfo.zjid)"),
             {idList(record.chaptersCreated)}});
    }
    // The saved numbers and values, and then the record itself, are deleted last, after the
    // statements that read them.
    for (const char* table : {"import_renumbered", "import_corrected"}) {
        statements.push_back(
            {QStringLiteral("delete from %1 where import_id = ?").arg(QLatin1String(table)), id});
    }
    statements.push_back({QStringLiteral("delete from import_history where id = ?"), id});

    // The statements run in the order they were added, and the order above matters for the reasons
    // given.
    return store::ExecuteAll(db, statements);
}

}  // namespace bank
