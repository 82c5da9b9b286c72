#pragma once

#include "bank/score_records.h"

#include <QString>
#include <optional>
#include <vector>

#include "rules/question_display.h"

namespace services {
class Random;
}

namespace rules {

// How many questions a count box asks for: every whole j with 1 <= j <= value
// (2.5 gives 2; 0, negative or non-numeric text gives none).
int DrawsAskedFor(double value);

// `count` distinct positions out of `available` (0 to available - 1), every
// choice equally likely, in drawing order. Costs the draws, not the positions:
// a chapter of any size gives its few questions at the same cost.
std::vector<qint64> DrawDistinct(qint64 available, int count, services::Random& random);

// The exam window's question list entry: chapter name, four blanks or "已答",
// type, points and "分".
QString PaperEntryText(const QString& chapterName, bool answered, const QString& type,
                       const QString& points);

// The remaining time: "59分59秒" above 60 seconds, "60秒" .. "0秒" from there.
QString CountdownText(int secondsLeft);

// A click on option box k of a question of `type`: single choice and true/false
// keep at most one option (a second click takes it back), multiple choice
// toggles each; other types are not changed.
OptionMarks ToggleExamOption(const QString& type, const OptionMarks& marks, int option);

// The chosen letters in A..E order ("AC").
QString MarkLetters(const OptionMarks& marks);

// What a click stores in TMZD for the chosen letters: the digit of the one
// letter (single choice, true/false), the five-character pattern (multiple
// choice), the empty text when nothing is chosen; nothing for other types.
std::optional<QString> ExamAnswerToStore(const QString& type, const QString& letters);

// The hundred-point score, rounded to two decimals (halves to even), as text;
// empty when the paper is worth nothing.
QString HundredPointScore(double obtained, double total);

// The verdict for a score text: 90 and above, 70 and above, the rest (also empty).
QString VerdictFor(const QString& score);

// One stored exam result, unscrambled.
using ScoreRecord = bank::ScoreRecord;
QString SummaryLine(const ScoreRecord& record);

}  // namespace rules
