/*
 * Reads and writes the TMinfo questions of a chapter, and keeps each read question together with
 * its rowid so that later writes (the learner's answer, exam points, corrections) go to that one
 * row even when a chapter repeats a number. Readers come in two orders: number order (TMNum) for
 * lists and pages, and stored order (rowid) for whole chapters and renumbering. Points obtained
 * are kept scrambled in TMDF and unscrambled before they are summed. Bulk imports go through
 * QuestionAppender instead of one statement per question.
 */
#include "bank/questions.h"

#include "store/store.h"

namespace bank {
namespace {

// Needs a row read through kQuestionFields: bank_row is the rowid alias that query adds, and the
// rest comes from the question's own columns.
StoredQuestion storedAt(const store::Recordset& row) {
    return {row.text(QStringLiteral("bank_row")).toLongLong(), store::ReadQuestion(row)};
}

// Reading the row identifier with the fields lets a write go to that row.
const QString kQuestionFields = QStringLiteral("select rowid as bank_row, * from TMinfo");

}  // namespace

store::Result<std::optional<StoredQuestion>> FindQuestion(store::Database& db, qint64 chapterId,
                                                          qint64 questionNumber) {
    auto rows = db.query(kQuestionFields + QStringLiteral(" where zjid=? and TMNum=?"),
                         {chapterId, questionNumber});
    if (!rows) return store::Fail(rows.error());
    if ((*rows)->eof()) return std::optional<StoredQuestion>();
    return std::optional<StoredQuestion>(storedAt(**rows));
}

store::Result<std::vector<QuestionLine>> QuestionLines(store::Database& db, qint64 chapterId) {
    auto rows =
        db.query(QStringLiteral("select TMNum, TMType from TMinfo where zjid=? order by tmnum"),
                 {chapterId});
    if (!rows) return store::Fail(rows.error());
    std::vector<QuestionLine> lines;
    lines.reserve(size_t((*rows)->recordCount()));
    for (store::Recordset& row = **rows; !row.eof(); row.moveNext()) {
        lines.push_back(
            {row.text(QStringLiteral("TMNum")).toLongLong(), row.text(QStringLiteral("TMType"))});
    }
    return lines;
}

store::Result<int> ChapterSize(store::Database& db, qint64 chapterId) {
    auto counted = db.query(QStringLiteral("select count(*) as questions from TMinfo where zjid=?"),
                            {chapterId});
    if (!counted) return store::Fail(counted.error());
    // count(*) without grouping always yields one row, so the recordset is read without an eof
    // check.
    return (*counted)->text(QStringLiteral("questions")).toInt();
}

store::Result<std::vector<StoredQuestion>> ChapterPage(store::Database& db, qint64 chapterId,
                                                       size_t first, int count) {
    // Pages by offset in TMNum order, not by number, so gaps don't matter: first 20 and count 10
    // give the 21st to 30th questions.
    auto rows = db.query(kQuestionFields + QStringLiteral(" where zjid=? order by tmnum limit ? "
                                                          "offset ?"),
                         {chapterId, count, qint64(first)});
    if (!rows) return store::Fail(rows.error());
    std::vector<StoredQuestion> questions;
    for (store::Recordset& row = **rows; !row.eof(); row.moveNext()) {
        questions.push_back(storedAt(row));
    }
    return questions;
}

store::Result<qint64> QuestionPosition(store::Database& db, qint64 chapterId,
                                       qint64 questionNumber) {
    // Counts numbers strictly below; in a chapter numbered 1, 2, 5, 9, number 5 gives 2, so with
    // pages of 2 it lies on the second page (first 2). A repeated number gives the position of its
    // first copy.
    auto counted =
        db.query(QStringLiteral("select count(*) as before from TMinfo where zjid=? and TMNum < ?"),
                 {chapterId, questionNumber});
    if (!counted) return store::Fail(counted.error());
    return (*counted)->text(QStringLiteral("before")).toLongLong();
}

store::Result<std::vector<store::Question>> ChapterQuestions(store::Database& db,
                                                             qint64 chapterId) {
    // Reads in rowid order, then drops each question's row.
    auto stored = ChapterStoredQuestions(db, chapterId);
    if (!stored) return store::Fail(stored.error());
    std::vector<store::Question> questions;
    questions.reserve(stored->size());
    for (StoredQuestion& one : *stored) questions.push_back(std::move(one.question));
    return questions;
}

store::Result<std::vector<StoredQuestion>> ChapterStoredQuestions(store::Database& db,
                                                                  qint64 chapterId) {
    auto rows =
        db.query(kQuestionFields + QStringLiteral(" where zjid=? order by rowid"), {chapterId});
    if (!rows) return store::Fail(rows.error());
    std::vector<StoredQuestion> questions;
    for (store::Recordset& row = **rows; !row.eof(); row.moveNext()) {
        questions.push_back(storedAt(row));
    }
    return questions;
}

store::Done CorrectQuestion(store::Database& db, const StoredQuestion& stored,
                            const store::Question& corrected) {
    // A plain "select *" recordset is the one that writes its rows back.
    auto rows = db.query(QStringLiteral("select * from TMinfo where rowid=?"), {stored.row});
    if (!rows) return store::Fail(rows.error());
    store::Recordset& row = **rows;
    // A row removed since it was read leaves nothing to correct and counts as success.
    if (row.eof()) return {};
    // The current row is read back and only type, answer, analysis and points are replaced, so the
    // stem, options and other columns keep their stored values; chosen is reset only on a type
    // change.
    store::Question question = store::ReadQuestion(row);
    const bool typeChanges = question.type != corrected.type;
    question.type = corrected.type;
    question.answer = corrected.answer;
    question.analysis = corrected.analysis;
    question.points = corrected.points;
    if (typeChanges) question.chosen.clear();
    store::WriteQuestion(row, question);
    if (!row.update()) return store::Fail(store::Failure::OfEngine(row.lastError()));
    if (!typeChanges) return {};
    // The errinfo entries of the same chapter and number are retyped only after TMinfo's row is
    // written; a failure here leaves the question already corrected.
    return db.execute(QStringLiteral("update errinfo set tmtype = ? where zjid=? and tmnum=?"),
                      {corrected.type, question.chapterId, question.number});
}

store::Result<std::vector<qint64>> QuestionNumbersAt(store::Database& db, qint64 chapterId,
                                                     const std::vector<qint64>& positions) {
    std::vector<qint64> numbers;
    numbers.reserve(positions.size());
    // One query per position; a position past the end adds nothing, so the result can be shorter
    // and no longer lines up with positions: numbers 1, 3, 4 and positions 0, 2, 5 give 1, 4.
    for (qint64 position : positions) {
        auto rows = db.query(
            QStringLiteral("select TMNum from TMinfo where zjid=? order by TMNum limit 1 offset ?"),
            {chapterId, position});
        if (!rows) return store::Fail(rows.error());
        if (!(*rows)->eof()) numbers.push_back((*rows)->text(QStringLiteral("TMNum")).toLongLong());
    }
    return numbers;
}

store::Done StoreAnswer(store::Database& db, qint64 row, const QString& answer) {
    return db.execute(QStringLiteral("update TMinfo set TMZD=? where rowid=?"), {answer, row});
}

store::Done SetPointsObtained(store::Database& db, const StoredQuestion& stored, bool earned) {
    // The compared value is the scrambled form that is written to TMDF, matched against
    // pointsObtained as read from the row.
    const QString points = earned ? store::Scramble(stored.question.points) : QString();
    if (stored.question.pointsObtained == points) return {};
    return db.execute(QStringLiteral("update TMinfo set TMdf=? where rowid=?"),
                      {points, stored.row});
}

store::Done ClearPointsObtained(store::Database& db) {
    // "TMDF <> ''" (a Null has no points either) lets the partial index of
    // the questions holding points answer it.
    return db.execute(QStringLiteral("update TMINFO set TMDF='' where TMDF<>''"));
}

store::Result<double> SumOfPointsObtained(store::Database& db) {
    // The where clause skips empty and Null TMDF alike; with no rows left the sum is 0.
    auto rows = db.query(QStringLiteral("select TMDF from TMINFO where TMDF<>''"));
    if (!rows) return store::Fail(rows.error());
    double sum = 0;
    for (store::Recordset& row = **rows; !row.eof(); row.moveNext()) {
        sum += store::PointsValue(store::Scramble(row.text(QStringLiteral("TMDF"))));
    }
    return sum;
}

store::Done RenumberChapter(store::Database& db, qint64 chapterId) {
    // row_number over rowid gives 1..n in stored order, and the is not test writes only rows whose
    // TMNum differs or is Null: rowids 7, 9, 12 numbered 1, 5, 5 become 1, 2, 3 with row 7 left
    // untouched.
    return db.execute(QStringLiteral("update TMinfo set TMNum = numbered.n from "
                                     "(select rowid as r, row_number() over (order by rowid) "
                                     "as n from TMinfo where zjid=?) as numbered where "
                                     "TMinfo.rowid = numbered.r and TMinfo.TMNum is not "
                                     "numbered.n"),
                      {chapterId});
}

QuestionAppender::QuestionAppender(store::Database& db)
    : rows_(std::make_unique<store::RowAppender>(db, QStringLiteral("TMinfo"),
                                                 store::QuestionFields())) {}

QuestionAppender::~QuestionAppender() = default;

std::optional<store::Failure> QuestionAppender::failure() const { return rows_->failure(); }

store::Done QuestionAppender::append(const store::Question& question) {
    return rows_->append(store::StoredQuestionValues(question));
}

}  // namespace bank
