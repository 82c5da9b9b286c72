#include "bank/wrong_book.h"

#include "bank/learning.h"

#include "store/store.h"

namespace bank {
namespace {

QString number(qint64 value) { return QString::number(value); }

BookEntry entryAt(const store::Recordset& row) {
    return {row.text(QStringLiteral("ZJID")).toLongLong(),
            row.text(QStringLiteral("zjname")),
            row.text(QStringLiteral("tmnum")).toLongLong(),
            row.text(QStringLiteral("tmtype")),
            row.text(QStringLiteral("TMZD")),
            row.text(QStringLiteral("errnum"))};
}

}  // namespace

store::Result<std::vector<BookEntry>> BookEntries(store::Database& db) {
    // Read row by row: a book of tens of thousands of entries is kept once.
    std::vector<BookEntry> entries;
    auto read = db.forEachRow(
        QStringLiteral("select zjid, zjname, tmnum, tmtype, TMZD, errnum from errinfo"), {},
        [&entries](const store::Row& field) {
            entries.push_back({field.integer(0), field.text(1), field.integer(2), field.text(3),
                               field.text(4), field.text(5)});
        });
    if (!read) return store::Fail(read.error());
    return entries;
}

store::Result<std::optional<BookEntry>> FindBookEntry(store::Database& db, qint64 chapterId,
                                                      qint64 tmnum) {
    auto rows = db.query(QStringLiteral("select * from errinfo where zjid=") + number(chapterId) +
                         QStringLiteral(" and tmnum=") + number(tmnum));
    if (!rows) return store::Fail(rows.error());
    if ((*rows)->eof()) return std::optional<BookEntry>();
    return std::optional<BookEntry>(entryAt(**rows));
}

store::Done DeleteBookEntry(store::Database& db, qint64 chapterId, qint64 tmnum) {
    return db.execute(QStringLiteral("delete * from errinfo where zjid=") + number(chapterId) +
                      QStringLiteral(" and tmnum=") + number(tmnum));
}

store::Done DeleteAllBookEntries(store::Database& db) {
    return db.execute(QStringLiteral("delete * from errinfo"));
}

store::Done CollectWrongAnswers(store::Database& db) {
    // All or nothing: a failure leaves every answer and the book as they were.
    auto transaction = store::Transaction::Begin(db);
    if (!transaction) return store::Fail(transaction.error());
    // The wrong questions grouped by chapter and number, in the order the
    // walk over the chapters and their questions would meet them, worked out
    // once into a table of this connection that both statements below read.
    const QString wrong = QStringLiteral(
        "select g.zjid as zjid, g.num as num, g.name as name, g.times as times, "
        "g.firstRow as firstRow, w.TMZD as chosen, w.TMType as type from ("
        "select q.zjid as zjid, q.TMNum as num, z.zjname as name, count(*) as times, "
        "min(q.rowid) as firstRow, max(q.rowid) as lastRow "
        "from TMinfo q not indexed join zjinfo z on z.zjid = q.zjid "
        "where ifnull(q.TMZD,'')<>'' and ifnull(q.TMType,'')<>? and q.TMZD <> "
        "(case when q.TMType=? then ifnull(scramble(q.TMDA),'') else ifnull(q.TMDA,'') end) "
        "group by q.zjid, q.TMNum) as g join TMinfo w on w.rowid = g.lastRow");
    const QString table = QStringLiteral("temp.hand_in_wrong");
    store::Done done = db.execute(QStringLiteral("drop table if exists ") + table);
    if (done)
        done = db.execute(QStringLiteral("create table ") + table + QStringLiteral(" as ") + wrong,
                          {store::kShortAnswer, store::kMultipleChoice});
    // Entries already in the book (the first row of a chapter and number)
    // take the answer and count the times.
    if (done) {
        done = db.execute(
            QStringLiteral("update errinfo set TMZD = g.chosen, zjname = g.name, tmtype = g.type, "
                           "errnum = ifnull(errinfo.errnum, 0) + g.times from ") +
            table +
            QStringLiteral(" as g where errinfo.rowid = (select min(e.rowid) from errinfo e "
                           "where e.zjid = g.zjid and e.tmnum = g.num)"));
    }
    // The others become new entries. A question in the archive of learnt ones
    // is learnt no more: it leaves the archive, its times wrong carried on.
    const bool archive = LearningAidsAvailable(db);
    const QString timesBefore =
        archive ? QStringLiteral(
                      "ifnull((select l.errnum from learnt_book l where l.zjid = g.zjid "
                      "and l.tmnum = g.num order by l.rowid limit 1), 0) + ")
                : QString();
    if (done) {
        done = db.execute(
            QStringLiteral("insert into errinfo (zjid, TMZD, zjname, tmtype, tmnum, errnum) "
                           "select g.zjid, g.chosen, g.name, g.type, g.num, ") +
            timesBefore + QStringLiteral("g.times from ") + table +
            QStringLiteral(" as g where not exists (select 1 from errinfo e where e.zjid = g.zjid "
                           "and e.tmnum = g.num) order by g.zjid, g.firstRow"));
    }
    if (done && archive) {
        done = db.execute(QStringLiteral("delete from learnt_book where exists (select 1 from ") +
                          table +
                          QStringLiteral(" as g where g.zjid = learnt_book.zjid and g.num = "
                                         "learnt_book.tmnum)"));
    }
    if (done) done = db.execute(QStringLiteral("drop table ") + table);
    if (done) {
        done = db.execute(QStringLiteral(
            "update TMinfo set TMZD='' where TMZD<>'' and zjid in (select zjid from zjinfo)"));
    }
    return transaction->commit(done);
}

}  // namespace bank
