/*
 * Reads the chapter list and per-chapter question counts, reads the question-change counter, and
 * adds chapters, all through the Database query and recordset interface. Each function turns a
 * failed query into a Fail result that carries the query's error, so callers see rows only when
 * the query succeeded.
 */
#include "bank/chapters.h"

#include "bank/learning.h"

#include "store/store.h"

namespace bank {

store::Result<std::vector<Chapter>> AllChapters(store::Database& db) {
    auto rows = db.query(QStringLiteral("select * from zjinfo"));
    if (!rows) return store::Fail(rows.error());
    std::vector<Chapter> chapters;
    // Rows come in whatever order the engine returns them, and nothing removes duplicate ids; an
    // id text that is not a number becomes 0.
    for (store::Recordset& row = **rows; !row.eof(); row.moveNext()) {
        chapters.push_back({row.text(QStringLiteral("zjid")).toLongLong(),
                            row.text(QStringLiteral("zjname")), row.text(QStringLiteral("zjms"))});
    }
    return chapters;
}

// Example: a chapter with three questions gives total 3 and answered 1 when one is short-answer
// with a stored answer, one is another type with a stored answer, and one has no answer.
store::Result<QHash<qint64, ChapterCount>> CountChapters(store::Database& db) {
    // One pass over the questions, grouped by chapter.
    auto counts = db.query(
        QStringLiteral("select zjid, count(*) as total, sum(case when ifnull(TMType,'')<>? and "
                       "ifnull(TMZD,'')<>'' then 1 else 0 end) as answered from TMinfo group by "
                       "zjid"),
        {store::kShortAnswer});
    if (!counts) return store::Fail(counts.error());
    QHash<qint64, ChapterCount> byChapter;
    for (store::Recordset& row = **counts; !row.eof(); row.moveNext()) {
        byChapter.insert(row.text(QStringLiteral("zjid")).toLongLong(),
                         {row.text(QStringLiteral("total")).toInt(),
                          row.text(QStringLiteral("answered")).toInt()});
    }
    return byChapter;
}

store::Result<qint64> QuestionChanges(store::Database& db) {
    // Without the learning tables the counter table does not exist, so -1 is returned before any
    // query runs.
    if (!LearningAidsAvailable(db)) return -1;
    auto rows = db.query(QStringLiteral("select changes from question_changes"));
    if (!rows) return store::Fail(rows.error());
    return (*rows)->recordCount() > 0 ? (*rows)->text(QStringLiteral("changes")).toLongLong() : -1;
}

store::Result<qint64> AddChapter(store::Database& db, const QString& name) {
    // The name is a bound value: no chapter name can change a statement.
    auto chapters = db.query(QStringLiteral("select * from zjinfo where zjid=0"));
    if (!chapters) return store::Fail(chapters.error());
    store::Recordset& rows = **chapters;
    rows.addNew();
    rows.setValue(QStringLiteral("zjname"), name);
    if (!rows.update()) return store::Fail(store::Failure::OfEngine(rows.lastError()));
    return rows.text(QStringLiteral("zjid")).toLongLong();
}

}  // namespace bank
