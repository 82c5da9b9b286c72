#pragma once

#include <QString>

namespace exampad {

// A book entry: n + "." + chapter name + "  " + errnum + "  " + type + "  " + number.
QString BookEntryLine(int position, const QString& chapterName, const QString& wrongCount,
                      const QString& type, const QString& number);

// An answer as letters: "0".."4" as A..E for single choice and true/false, a
// five-character multiple-choice pattern as the letters of its chosen positions
// without separators (08238 -> ACD). Anything else gives no letters.
QString AnswerAsLetters(const QString& type, const QString& answer);

}  // namespace exampad
