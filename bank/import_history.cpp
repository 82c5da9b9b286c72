#include "bank/import_history.h"

#include <QStringList>

#include "bank/learning.h"
#include "store/store.h"

namespace bank {
namespace {

constexpr char kStamp[] = "yyyy-MM-dd HH:mm:ss";

store::Result<qint64> number(const QString& sql) {
    auto rows = store::Query(sql);
    if (!rows) return store::Fail(rows.error());
    return (*rows)->eof() ? 0 : (*rows)->text(QStringLiteral("n")).toLongLong();
}

QString idList(const std::vector<qint64>& ids) {
    QStringList texts;
    for (qint64 id : ids) texts << QString::number(id);
    return texts.join(u',');
}

// The added questions of a record, as a condition on TMinfo's row id.
QString addedRows(const ImportRecord& record, const QString& rowid = QStringLiteral("rowid")) {
    return QStringLiteral("%1 between %2 and %3")
        .arg(rowid)
        .arg(record.firstRowid)
        .arg(record.lastRowid);
}

// The learner's rows kept in `table` (zjid, tmnum) on the added questions.
QString learnerRowsOn(const ImportRecord& record, const QString& table) {
    return QStringLiteral(
               "exists (select 1 from TMinfo q where %1 and q.zjid = %2.zjid and "
               "q.TMNum = %2.tmnum)")
        .arg(addedRows(record, QStringLiteral("q.rowid")), table);
}

const QStringList kLearnerTables{QStringLiteral("errinfo"), QStringLiteral("redo_run"),
                                 QStringLiteral("answer_log"), QStringLiteral("learnt_book")};

}  // namespace

store::Result<ImportRecorder> ImportRecorder::Begin(const QDateTime& when, const QString& file,
                                                    const QString& sheet) {
    ImportRecorder recorder;
    if (!LearningAidsAvailable()) return recorder;
    auto first = number(QStringLiteral("select ifnull(max(rowid), 0) + 1 as n from TMinfo"));
    if (!first) return store::Fail(first.error());
    recorder.firstRowid_ = *first;
    auto rows = store::Query(QStringLiteral("select * from import_history where id = 0"));
    if (!rows) return store::Fail(rows.error());
    store::Recordset& history = **rows;
    history.addNew();
    history.setValue(QStringLiteral("imported_at"), when.toString(QLatin1String(kStamp)));
    history.setValue(QStringLiteral("file"), file);
    history.setValue(QStringLiteral("sheet"), sheet);
    history.setValue(QStringLiteral("first_rowid"), QString::number(*first));
    if (!history.update()) return store::Fail(store::Failure::OfEngine(history.lastError()));
    recorder.id_ = history.text(QStringLiteral("id")).toLongLong();
    return recorder;
}

store::Done ImportRecorder::beforeRenumbering() {
    if (id_ == 0) return {};
    // The numbers of older questions that the renumbering (each chapter 1..n
    // in stored order) is about to change, in one pass over the questions.
    return store::Execute(
        QStringLiteral("insert into import_renumbered (import_id, question_rowid, old_number) "
                       "select %1, r, TMNum from (select rowid as r, TMNum, row_number() over "
                       "(partition by zjid order by rowid) as n from TMinfo) where TMNum is not n "
                       "and r < %2")
            .arg(id_)
            .arg(firstRowid_));
}

store::Done ImportRecorder::beforeCorrecting(qint64 questionRowid) {
    if (id_ == 0) return {};
    return store::Execute(
        QStringLiteral("insert into import_corrected (import_id, question_rowid, TMType, TMDA, "
                       "STJX, TMFS, TMZD) select %1, rowid, TMType, TMDA, STJX, TMFS, TMZD from "
                       "TMinfo where rowid = %2")
            .arg(id_)
            .arg(questionRowid));
}

store::Done ImportRecorder::finish() {
    if (id_ == 0) return {};
    return store::Execute(
        QStringLiteral("update import_history set last_rowid = (select ifnull(max(rowid), 0) from "
                       "TMinfo), rows_added = (select count(*) from TMinfo where rowid >= %1), "
                       "chapters_created = '%2' where id = %3")
            .arg(firstRowid_)
            .arg(idList(chapters_))
            .arg(id_));
}

store::Result<std::vector<ImportRecord>> ImportHistory() {
    std::vector<ImportRecord> records;
    if (!LearningAidsAvailable()) return records;
    auto read = store::ForEachRow(
        QStringLiteral("select id, imported_at, file, sheet, first_rowid, last_rowid, rows_added, "
                       "chapters_created from import_history where last_rowid is not null "
                       "order by id desc"),
        [&records](const std::vector<QString>& f) {
            ImportRecord record{f[0].toLongLong(), f[1],         f[2], f[3], f[4].toLongLong(),
                                f[5].toLongLong(), f[6].toInt(), {}};
            for (const QString& id : f[7].split(u',', Qt::SkipEmptyParts))
                record.chaptersCreated.push_back(id.toLongLong());
            records.push_back(std::move(record));
        });
    if (!read) return store::Fail(read.error());
    return records;
}

store::Result<UndoContents> WhatUndoTakes(const ImportRecord& record) {
    UndoContents contents;
    auto questions =
        number(QStringLiteral("select count(*) as n from TMinfo where ") + addedRows(record));
    if (!questions) return store::Fail(questions.error());
    contents.questions = int(*questions);
    for (const QString& table : kLearnerTables) {
        auto rows = number(QStringLiteral("select count(*) as n from %1 where ").arg(table) +
                           learnerRowsOn(record, table));
        if (!rows) return store::Fail(rows.error());
        contents.learnerRows += int(*rows);
    }
    if (!record.chaptersCreated.empty()) {
        auto chapters = number(
            QStringLiteral("select count(*) as n from zjinfo z where z.zjid in (%1) and not exists "
                           "(select 1 from TMinfo q where q.zjid = z.zjid and not (%2))")
                .arg(idList(record.chaptersCreated), addedRows(record, QStringLiteral("q.rowid"))));
        if (!chapters) return store::Fail(chapters.error());
        contents.chapters = int(*chapters);
    }
    auto renumbered =
        number(QStringLiteral("select count(*) as n from import_renumbered where import_id = %1")
                   .arg(record.id));
    if (!renumbered) return store::Fail(renumbered.error());
    contents.renumbered = int(*renumbered);
    auto corrected =
        number(QStringLiteral("select count(*) as n from import_corrected where import_id = %1")
                   .arg(record.id));
    if (!corrected) return store::Fail(corrected.error());
    contents.corrected = int(*corrected);
    return contents;
}

store::Done UndoImport(const ImportRecord& record) {
    QStringList statements;
    for (const QString& table : kLearnerTables) {
        statements << QStringLiteral("delete from %1 where ").arg(table) +
                          learnerRowsOn(record, table);
    }
    statements << QStringLiteral("delete from TMinfo where ") + addedRows(record);
    statements << QStringLiteral(
                      "update TMinfo set TMNum = (select r.old_number from import_renumbered r "
                      "where r.import_id = %1 and r.question_rowid = TMinfo.rowid) where rowid in "
                      "(select question_rowid from import_renumbered where import_id = %1)")
                      .arg(record.id);
    // The corrected questions' values back, and their book entries' types.
    statements << QStringLiteral(
                      "update TMinfo set TMType = c.TMType, TMDA = c.TMDA, STJX = c.STJX, "
                      "TMFS = c.TMFS, TMZD = c.TMZD from import_corrected c where c.import_id = %1 "
                      "and c.question_rowid = TMinfo.rowid")
                      .arg(record.id);
    statements << QStringLiteral(
                      "update errinfo set tmtype = (select q.TMType from TMinfo q where q.zjid = "
                      "errinfo.zjid and q.TMNum = errinfo.tmnum) where exists (select 1 from "
                      "import_corrected c join TMinfo q on q.rowid = c.question_rowid where "
                      "c.import_id = %1 and q.zjid = errinfo.zjid and q.TMNum = errinfo.tmnum "
                      "and ifnull(errinfo.tmtype, '') <> ifnull(q.TMType, ''))")
                      .arg(record.id);
    if (!record.chaptersCreated.empty()) {
        statements << QStringLiteral(
                          "delete from zjinfo where zjid in (%1) and not exists "
                          "(select 1 from TMinfo q where q.zjid = zjinfo.zjid)")
                          .arg(idList(record.chaptersCreated));
    }
    for (const char* table : {"import_renumbered", "import_corrected"}) {
        statements << QStringLiteral("delete from %1 where import_id = %2")
                          .arg(QLatin1String(table))
                          .arg(record.id);
    }
    statements << QStringLiteral("delete from import_history where id = %1").arg(record.id);

    return store::ExecuteAll(statements);
}

}  // namespace bank
