#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <vector>

namespace store {

class Recordset;

// Question type words, stored as plain text in TMType.
inline const QString kSingleChoice = QStringLiteral("单选");
inline const QString kMultipleChoice = QStringLiteral("多选");
inline const QString kTrueFalse = QStringLiteral("判断");
inline const QString kShortAnswer = QStringLiteral("简答");
inline const QString kEssay = QStringLiteral("问答");

// The letters of the options A..E, position k for option k.
inline const QString kOptionLetters = QStringLiteral("ABCDE");

// Whether a question of this type is answered by clicking its options (single
// and multiple choice, true/false), not in words.
inline bool AnsweredByOptions(const QString& type) {
    return type == kSingleChoice || type == kMultipleChoice || type == kTrueFalse;
}

// The five-character answer of a multiple-choice question with nothing chosen.
inline const QString kNothingChosen = QStringLiteral("88888");

// One row of TMinfo in plain text. Which fields are stored scrambled is decided
// here and nowhere else.
struct Question {
    qint64 chapterId = 0;
    qint64 number = 0;
    QString type;
    QString stem;
    std::array<QString, 5> options;  // A..E; empty = no such option
    QString answer;                  // TMDA, plain (scrambled on disk for 多选)
    QString analysis;
    QString points;
    QString chosen;          // TMZD, the learner's answer
    QString pointsObtained;  // TMDF, as stored (a copy of the scrambled TMFS)
};

// Reads the current row of a TMinfo recordset.
Question ReadQuestion(const Recordset& row);

// The TMinfo fields a question is written to, and its values for them as
// stored (scrambled where the bank keeps them scrambled), in the same order.
const QStringList& QuestionFields();
std::vector<QVariant> StoredQuestionValues(const Question& question);

// Assigns every field of `question` to the current (or new) row; the caller
// calls update().
void WriteQuestion(Recordset& row, const Question& question);

}  // namespace store
