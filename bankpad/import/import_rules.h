#pragma once

#include <QString>
#include <optional>

#include "bankpad/import/column_mapping.h"
#include "store/question.h"
#include "store/sql_text.h"

namespace bankpad {

class SheetReader;

// The template's columns: 1 stem, 2..6 options A..E, 7 answer, 8 chapter,
// 9 analysis, 10 points.
inline constexpr int kStemColumn = 1;
inline constexpr int kFirstOptionColumn = 2;
inline constexpr int kAnswerColumn = 7;
inline constexpr int kChapterColumn = 8;
inline constexpr int kAnalysisColumn = 9;
inline constexpr int kPointsColumn = 10;

// Type and correct answer (plain) from the trimmed answer cell. `typed` is false
// for a one-character answer the rules do not know: that question is stored
// without type and answer.
struct AnswerRule {
    QString type;
    QString answer;
    bool typed = true;
};
AnswerRule AnswerFromCell(const QString& trimmedAnswer);

// Whether a word answers a true/false question right (正确, 对, √, ✓, T,
// TRUE, 是: true) or wrong (错误, 错, ×, ✗, X, F, FALSE, 否: false); nothing
// for any other word. Letters in either case.
std::optional<bool> JudgementWord(const QString& word);

// An option cell whose text is longer than two characters and whose first two
// characters hold the option's capital letter loses its first character
// ("A、词" -> "、词", "ABC" -> "BC"; "AB" and " A.x" stay as they are).
QString StripLeadingLetter(const QString& cell, QChar letter);

// One template row as the question it makes (chapter and number left for the
// caller), each cell read once.
struct TemplateRow {
    QString stemCell;    // column 1 as read, for the end-of-template test
    QString answerCell;  // the answer as read (trimmed; words taken as letters)
    QString chapterName;
    store::Question question;
    bool typed = true;
    // Mapped cells that have no value to show ("答案：错误值 #N/A").
    QStringList cellProblems;
    bool stemUnshowable = false;  // the stem cell is one of them
    // A chosen file's rows end at the first empty stem; a stem with no value
    // to show is a problem of its row, not the end.
    bool endsRows() const { return !stemUnshowable && store::TrimBlanks(stemCell).isEmpty(); }
};
// The columns are the template's unless a chosen file's mapping says otherwise.
// With `answerWords` (a chosen file), full-width letters count as letters and
// 正确/错误, 对/错, √/×, T/F answer a true/false question (A/B; when both of its
// options are empty they become 正确 and 错误).
TemplateRow ReadTemplateRow(const SheetReader& sheet, int row,
                            const ColumnMapping& mapping = ColumnMapping::Template(),
                            bool answerWords = false);

// What keeps a row from making a question that can be answered right: an
// empty answer or one that is not option letters, an answer naming an empty
// option, a true/false question without option A or B, a choice question
// without options, points that are not a plain number of at least 0, an empty
// chapter name, a mapped cell with no value to show. Empty for a sound row.
QStringList RowProblems(const TemplateRow& row);

}  // namespace bankpad
