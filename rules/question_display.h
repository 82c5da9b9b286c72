#pragma once

#include "store/answer_code.h"

#include <QString>
#include <array>

namespace rules {

using OptionTexts = std::array<QString, 5>;  // A..E, plain
using OptionMarks = store::OptionMarks;      // A..E chosen

// The options line of a practice page and how many options (from A) it shows.
struct PageOptions {
    QString line;
    int shownOptions = 5;
};

// "A " + A + "    B " + B + "     C " + C + "     D " + D + "      E " + E for single
// and multiple choice, stopped after D when E is empty and then after C when D is
// empty; "A " + A + "    B " + B for true/false (two options shown); empty for any
// other type, which hides no option.
PageOptions PageOptionsLine(const QString& type, const OptionTexts& options);

// The question box: stem, an empty line, the options line (CR LF line breaks).
QString QuestionText(const QString& stem, const QString& optionsLine);

// The options a stored answer marks: "0".."4" one option (A or B only for
// true/false), a five-character pattern each position not holding "8".
OptionMarks MarksOfAnswer(const QString& type, const QString& chosen);

// The verdict of an earlier answer: empty for no answer or "88888", otherwise
// "对" or "错" as it equals the correct answer or not.
QString PageVerdict(const QString& chosen, const QString& correctAnswer);

}  // namespace rules
