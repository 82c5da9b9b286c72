#pragma once

#include <QString>
#include <optional>

#include "rules/question_display.h"

namespace rules {

// What a click on option `option` (0..4 for A..E) does to a question of `type`
// whose options are marked as `marks`.
struct ClickOutcome {
    OptionMarks marks;
    std::optional<QString> stored;  // the new TMZD, when the click stores one
    bool showsVerdict = false;      // true/false and single choice say 正确/错误
    bool countsAsAnswer = false;    // may raise the chapter's answered count
};
ClickOutcome ClickOption(const QString& type, int option, const OptionMarks& marks);

// "正确" when the stored answer equals the correct one, else "错误".
QString ClickVerdict(const QString& chosen, const QString& correctAnswer);

// The correct answer as letters for "查看答案"; nothing when the box is to stay
// as it is. Multiple choice gives each letter followed by one blank ("A C D ").
std::optional<QString> AnswerLetters(const QString& type, const QString& correctAnswer);

// An answer as letters: "0".."4" as A..E for single choice and true/false, a
// five-character multiple-choice pattern as the letters of its chosen positions
// without separators (08238 -> ACD). Anything else gives no letters.
QString AnswerAsLetters(const QString& type, const QString& answer);

}  // namespace rules
