#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "store/failure.h"
#include "store/question.h"
#include "store/row_appender.h"

namespace store {
class Database;
}

namespace bank {

// A question as stored, with the row it came from (so that a write goes to
// exactly that row, also when a chapter holds a number twice).
struct StoredQuestion {
    qint64 row = 0;
    store::Question question;
};

// The question of a chapter with that number (the first such row), or none.
store::Result<std::optional<StoredQuestion>> FindQuestion(store::Database& db, qint64 chapterId,
                                                          qint64 number);

// Number and type of a chapter's questions in number order (the editor's list).
struct QuestionLine {
    qint64 number = 0;
    QString type;
};
store::Result<std::vector<QuestionLine>> QuestionLines(store::Database& db, qint64 chapterId);

// How many questions a chapter has.
store::Result<int> ChapterSize(store::Database& db, qint64 chapterId);

// Up to `count` questions of a chapter in number order, from the `first`
// (counted from 0): one page, read as a page (numbers may have gaps).
store::Result<std::vector<StoredQuestion>> ChapterPage(store::Database& db, qint64 chapterId,
                                                       size_t first, int count);

// How many questions of the chapter come before `number` in number order:
// where the question stands among the chapter's pages.
store::Result<qint64> QuestionPosition(store::Database& db, qint64 chapterId, qint64 number);

// Every question of a chapter in stored order.
store::Result<std::vector<store::Question>> ChapterQuestions(store::Database& db, qint64 chapterId);
// The same with each question's row, in stored order.
store::Result<std::vector<StoredQuestion>> ChapterStoredQuestions(store::Database& db,
                                                                  qint64 chapterId);

// An import's correction of a stored question (same stem and options): its
// type, answer, analysis and points become the corrected ones; when the type
// changes, the learner's stored answer is emptied and the book entry's type
// follows.
store::Done CorrectQuestion(store::Database& db, const StoredQuestion& stored,
                            const store::Question& corrected);

// The numbers a chapter really has at the given positions of its number
// order (counted from 0); a position past the end gives nothing.
store::Result<std::vector<qint64>> QuestionNumbersAt(store::Database& db, qint64 chapterId,
                                                     const std::vector<qint64>& positions);

// The learner's answer (TMZD) of one question row.
store::Done StoreAnswer(store::Database& db, qint64 row, const QString& answer);

// Gives a question its points in the exam (TMDF becomes a copy of the stored
// TMFS) or takes them away (empty); nothing is written when TMDF already says so.
store::Done SetPointsObtained(store::Database& db, const StoredQuestion& question, bool earned);

// Every question's exam points emptied (a new draw).
store::Done ClearPointsObtained(store::Database& db);

// The sum of the exam points obtained over the bank.
store::Result<double> SumOfPointsObtained(store::Database& db);

// Numbers a chapter's questions 1..n in the order they are stored.
store::Done RenumberChapter(store::Database& db, qint64 chapterId);

// Appends many questions fast, through one prepared statement (the import).
class QuestionAppender {
public:
    explicit QuestionAppender(store::Database& db);
    ~QuestionAppender();
    // The failure that keeps it from appending, if any.
    std::optional<store::Failure> failure() const;
    store::Done append(const store::Question& question);

private:
    std::unique_ptr<store::RowAppender> rows_;
};

}  // namespace bank
