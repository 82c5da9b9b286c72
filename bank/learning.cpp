/*
 * Keeps the learning aids: a log of answers in answer_log, runs of right redo answers in redo_run,
 * and an archive of learnt book entries in learnt_book. Answers are stored and logged together. A
 * redo answer extends or resets the run, and when the run reaches kRightRunToLearn the book entry
 * moves to the archive, from which PutBack returns it. Multi-step writes run each step only if the
 * previous one succeeded, then pass the combined outcome to the transaction's commit. Standings
 * summarises each chapter's questions, log lines, book entries and archived entries.
 */
#include "bank/learning.h"

#include <QHash>

#include "bank/chapters.h"
#include "store/store.h"

namespace bank {
namespace {

constexpr char kStamp[] = "yyyy-MM-dd HH:mm:ss";

// The fixed-width format lets stored times compare correctly as text, which the seven- and
// thirty-day sums in Standings rely on.
QString stamp(const QDateTime& when) { return when.toString(QLatin1String(kStamp)); }

// Maps the source to the label written to answer_log's source column; a value outside the three
// cases gives an empty label.
QString sourceName(AnswerSource source) {
    switch (source) {
        case AnswerSource::Practice:
            return QStringLiteral("练习");
        case AnswerSource::Exam:
            return QStringLiteral("考试");
        case AnswerSource::Redo:
            return QStringLiteral("重做");
    }
    return {};
}

// is_right is stored as 1 or 0 so that Standings can sum it.
store::Done logAnswer(store::Database& db, qint64 chapterId, qint64 number, AnswerSource source,
                      const QString& answer, bool right, const QDateTime& when) {
    return db.execute(
        QStringLiteral(
            "insert into answer_log (zjid, tmnum, source, answer, is_right, answered_at) "
            "values (?, ?, ?, ?, ?, ?)"),
        {chapterId, number, sourceName(source), answer, right ? 1 : 0, stamp(when)});
}

// The book's row of an entry, the first of its chapter and number: the
// subquery, and the values for its placeholders.
const QString kBookRow =
    QStringLiteral("(select min(rowid) from errinfo where zjid=? and tmnum=?)");
// When errinfo holds several rows for one chapter and number, only the lowest rowid is touched;
// for example, with rows 12 and 40 for the same question, only row 12 is affected.
store::Values bookRowValues(const BookEntry& entry) { return {entry.chapterId, entry.number}; }

// Moves a book entry to the archive of learnt questions, its run forgotten.
store::Done moveToArchive(store::Database& db, const BookEntry& entry, const QDateTime& when) {
    // The copy is made before the delete, which removes the row the copy reads; when no book row
    // exists the subquery is null and nothing is copied or deleted.
    store::Done done = db.execute(
        QStringLiteral("insert into learnt_book (zjid, zjname, tmnum, tmtype, TMZD, errnum, "
                       "learnt_on) select zjid, zjname, tmnum, tmtype, TMZD, errnum, ? "
                       "from errinfo where rowid = ") +
            kBookRow,
        store::Values{stamp(when)} + bookRowValues(entry));
    if (done) {
        done = db.execute(QStringLiteral("delete from errinfo where rowid = ") + kBookRow,
                          bookRowValues(entry));
    }
    if (done) {
        // The run row is dropped, so RightRun reads 0 for this question from then on.
        done = db.execute(QStringLiteral("delete from redo_run where zjid=? and tmnum=?"),
                          {entry.chapterId, entry.number});
    }
    return done;
}

}  // namespace

// Runs the three steps of moveToArchive inside one transaction and passes their outcome to commit.
store::Done MarkLearnt(store::Database& db, const BookEntry& entry, const QDateTime& when) {
    auto transaction = store::Transaction::Begin(db);
    if (!transaction) return store::Fail(transaction.error());
    return transaction->commit(moveToArchive(db, entry, when));
}

bool LearningAidsAvailable(store::Database& db) { return db.hasLearningTables(); }

QString LearningAidsOffText() {
    return QStringLiteral(
        "题库文件无法写入（可能是只读文件或在只读文件夹中），错题重做和学习统计暂不可用；"
        "练习、错题本和模拟考试照常使用。");
}

store::Done StoreLoggedAnswer(store::Database& db, const StoredQuestion& question,
                              const QString& answer, AnswerSource source, bool right,
                              const QDateTime& when) {
    // Without the learning tables there is no log, so the answer is only stored and no transaction
    // is opened.
    if (!LearningAidsAvailable(db)) return StoreAnswer(db, question.row, answer);
    auto transaction = store::Transaction::Begin(db);
    if (!transaction) return store::Fail(transaction.error());
    // The log line is written only if storing succeeded, and the combined outcome reaches commit.
    store::Done done = StoreAnswer(db, question.row, answer);
    if (done) {
        done = logAnswer(db, question.question.chapterId, question.question.number, source, answer,
                         right, when);
    }
    return transaction->commit(done);
}

store::Result<int> RightRun(store::Database& db, const BookEntry& entry) {
    auto rows = db.query(QStringLiteral("select right_run from redo_run where zjid=? and tmnum=?"),
                         {entry.chapterId, entry.number});
    if (!rows) return store::Fail(rows.error());
    return (*rows)->eof() ? 0 : (*rows)->text(QStringLiteral("right_run")).toInt();
}

// Removes every run whose chapter and number no longer have a book entry.
store::Done ForgetRedoRunsOutsideTheBook(store::Database& db) {
    if (!LearningAidsAvailable(db)) return {};
    return db.execute(
        QStringLiteral("delete from redo_run where not exists (select 1 from errinfo e where "
                       "e.zjid = redo_run.zjid and e.tmnum = redo_run.tmnum)"));
}

bool IsEmptyAnswer(const QString& answer) { return store::AnswerCode(answer).nothingChosen(); }

store::Done LogStandingAnswer(store::Database& db, const StoredQuestion& question,
                              const QString& answer, AnswerSource source, bool right,
                              const QDateTime& when) {
    // Nothing is logged for an empty answer, or when the learning tables are absent.
    if (!LearningAidsAvailable(db) || IsEmptyAnswer(answer)) return {};
    const qint64 chapter = question.question.chapterId;
    const qint64 number = question.question.number;
    auto last = db.query(QStringLiteral("select answer from answer_log where zjid=? and "
                                        "tmnum=? order by rowid desc limit 1"),
                         {chapter, number});
    if (!last) return store::Fail(last.error());
    // Example: if the last logged answer for the question is "B" and the standing answer is still
    // "B", no line is added; changing it to "C" logs one.
    if (!(*last)->eof() && (*last)->text(QStringLiteral("answer")) == answer) return {};
    return logAnswer(db, chapter, number, source, answer, right, when);
}

// Joins each CTMB entry to TMinfo by chapter, with SJS as the question number, and keeps the
// lowest rowid per pair, so repeated entries log only once. is_right compares the handed-in TMZD
// with TMDA, which is first passed through scramble for multiple-choice questions. Empty answers
// and kNothingChosen are skipped.
store::Done LogExamAnswers(store::Database& db, const QDateTime& when) {
    if (!LearningAidsAvailable(db)) return {};
    // Each question of the paper once, with the answer it was handed in with.
    return db.execute(
        QStringLiteral("insert into answer_log (zjid, tmnum, source, answer, is_right, "
                       "answered_at) select q.zjid, q.TMNum, ?, q.TMZD, q.TMZD = (case when "
                       "q.TMType=? then ifnull(scramble(q.TMDA),'') else ifnull(q.TMDA,'') "
                       "end), ? from TMinfo q where q.rowid in (select min(t.rowid) from CTMB c "
                       "join TMinfo t on t.zjid = c.zjid and t.TMNum = c.SJS group by c.zjid, "
                       "c.SJS) and ifnull(q.TMZD,'') not in ('', ?) order by q.rowid"),
        {sourceName(AnswerSource::Exam), store::kMultipleChoice, stamp(when),
         store::kNothingChosen});
}

// The steps run in this order: the log line, then the new run derived from the old one, then
// either archiving the entry or storing the run.
store::Result<RedoOutcome> RecordRedoAnswer(store::Database& db, const BookEntry& entry,
                                            const QString& answer, bool right,
                                            const QDateTime& when) {
    auto transaction = store::Transaction::Begin(db);
    if (!transaction) return store::Fail(transaction.error());
    RedoOutcome outcome;
    store::Done done =
        logAnswer(db, entry.chapterId, entry.number, AnswerSource::Redo, answer, right, when);
    if (done) {
        auto run = RightRun(db, entry);
        if (!run) return store::Fail(run.error());
        // Example: a right answer after a run of 1 gives 2; any wrong answer resets the run to 0.
        outcome.rightRun = right ? *run + 1 : 0;
    }
    // Reaching kRightRunToLearn archives the entry instead of storing the run, so the run row is
    // removed rather than updated.
    if (done && right && outcome.rightRun >= kRightRunToLearn) {
        outcome.learnt = true;
        done = moveToArchive(db, entry, when);
    } else if (done) {
        done = db.execute(
            QStringLiteral(
                "insert or replace into redo_run (zjid, tmnum, right_run) values (?, ?, ?)"),
            {entry.chapterId, entry.number, outcome.rightRun});
        // A wrong redo answer also adds one to the book entry's errnum, with a missing count
        // treated as 0.
        if (done && !right) {
            done = db.execute(
                QStringLiteral("update errinfo set errnum = ifnull(errnum, 0) + 1 where rowid = ") +
                    kBookRow,
                bookRowValues(entry));
        }
    }
    // A failed commit is returned as a failure even though outcome has already been filled in.
    if (auto result = transaction->commit(done); !result) return store::Fail(result.error());
    return outcome;
}

// Columns are read by position; the middle six form the book entry.
store::Result<std::vector<LearntEntry>> LearntEntries(store::Database& db) {
    std::vector<LearntEntry> entries;
    auto read = db.forEachRow(
        QStringLiteral("select rowid, zjid, zjname, tmnum, tmtype, TMZD, errnum, learnt_on "
                       "from learnt_book order by rowid"),
        {}, [&entries](const store::Row& f) {
            entries.push_back(
                {f.integer(0),
                 {f.integer(1), f.text(2), f.integer(3), f.text(4), f.text(5), f.text(6)},
                 f.text(7)});
        });
    if (!read) return store::Fail(read.error());
    return entries;
}

store::Done PutBack(store::Database& db, qint64 learntId) {
    auto transaction = store::Transaction::Begin(db);
    if (!transaction) return store::Fail(transaction.error());
    // A question is in the book once: one already there (an archive from
    // before this rule) takes the archived times wrong into its entry.
    const QString sameQuestion = QStringLiteral(
        "(select min(e.rowid) from errinfo e, learnt_book l where l.rowid = ?1 and "
        "e.zjid = l.zjid and e.tmnum = l.tmnum)");
    // The update must come before the insert: once the archived row is inserted, sameQuestion
    // would find it and the archived errnum would be added a second time. Example: an existing
    // entry with errnum 2 and an archived errnum of 3 becomes 5, and no row is inserted; with no
    // existing entry, the archived row is inserted with its errnum of 3.
    store::Done done = db.execute(
        QStringLiteral("update errinfo set errnum = ifnull(errnum, 0) + ifnull((select errnum "
                       "from learnt_book where rowid = ?1), 0) where rowid = ") +
            sameQuestion,
        {learntId});
    if (done) {
        done = db.execute(
            QStringLiteral("insert into errinfo (zjid, zjname, tmnum, tmtype, TMZD, errnum) "
                           "select zjid, zjname, tmnum, tmtype, TMZD, errnum from learnt_book "
                           "where rowid = ?1 and ") +
                sameQuestion + QStringLiteral(" is null"),
            {learntId});
    }
    if (done) {
        // The archive row is deleted last, because both earlier statements read from it.
        done = db.execute(QStringLiteral("delete from learnt_book where rowid = ?"), {learntId});
    }
    return transaction->commit(done);
}

// Builds one standing per chapter from AllChapters and CountChapters, then fills in log, book and
// archive counts from three grouped queries.
store::Result<std::vector<ChapterStanding>> Standings(store::Database& db, const QDateTime& now) {
    auto chapters = AllChapters(db);
    if (!chapters) return store::Fail(chapters.error());
    auto counts = CountChapters(db);
    if (!counts) return store::Fail(counts.error());
    std::vector<ChapterStanding> standings;
    QHash<qint64, size_t> byId;
    for (const Chapter& chapter : *chapters) {
        // A repeated chapter id keeps the name from its first row; later rows with that id are
        // skipped.
        if (byId.contains(chapter.id)) continue;
        ChapterStanding standing;
        standing.chapterId = chapter.id;
        standing.name = chapter.name;
        // A chapter with no questions is absent from counts, so it reads as 0 total and 0
        // answered.
        standing.questions = counts->value(chapter.id).total;
        standing.answeredNow = counts->value(chapter.id).answered;
        byId.insert(chapter.id, standings.size());
        standings.push_back(standing);
    }
    // byId holds indices, and standings does not grow after this point, so the returned pointers
    // stay valid; an id with no chapter yields null and its rows are ignored.
    const auto at = [&](qint64 id) -> ChapterStanding* {
        const auto found = byId.constFind(id);
        return found == byId.constEnd() ? nullptr : &standings[*found];
    };
    // ?1 is the stamp for seven days before now and ?2 the stamp for thirty days before, so
    // logged7 and logged30 count lines at or after those times.
    auto logged = db.forEachRow(
        QStringLiteral("select zjid, count(*), sum(is_right), sum(answered_at >= ?1), "
                       "sum(is_right and answered_at >= ?1), sum(answered_at >= ?2), "
                       "sum(is_right and answered_at >= ?2) from answer_log group by zjid"),
        {stamp(now.addDays(-7)), stamp(now.addDays(-30))}, [&](const store::Row& f) {
            if (ChapterStanding* s = at(f.integer(0))) {
                s->logged = int(f.integer(1));
                s->right = int(f.integer(2));
                s->logged7 = int(f.integer(3));
                s->right7 = int(f.integer(4));
                s->logged30 = int(f.integer(5));
                s->right30 = int(f.integer(6));
            }
        });
    if (!logged) return store::Fail(logged.error());
    auto inBook = db.forEachRow(QStringLiteral("select zjid, count(*) from errinfo group by zjid"),
                                {}, [&](const store::Row& f) {
                                    if (ChapterStanding* s = at(f.integer(0)))
                                        s->inBook = int(f.integer(1));
                                });
    if (!inBook) return store::Fail(inBook.error());
    auto learnt =
        db.forEachRow(QStringLiteral("select zjid, count(*) from learnt_book group by zjid"), {},
                      [&](const store::Row& f) {
                          if (ChapterStanding* s = at(f.integer(0))) s->learnt = int(f.integer(1));
                      });
    if (!learnt) return store::Fail(learnt.error());
    return standings;
}

}  // namespace bank
