#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace store {

// Numeric value of a text: leading blanks skipped, the longest leading decimal
// number read (optional sign, digits, one decimal point), the rest ignored.
// Empty or non-numeric text is 0.
double NumericValue(const QString& text);

// What a question's points count for in a paper's total and in the points
// obtained: their numeric value, or 0 when that is negative or not finite
// (a score over 100 or below 0 would follow from such points).
double PointsValue(const QString& text);

// Whether a points cell is a plain decimal number of at least 0 ("5", "2.5"),
// as opposed to "5分", "-5", "1e309" or a number too large to hold.
bool IsPlainPoints(const QString& text);

// Shortest plain decimal form of a number: at most 15 significant digits, no
// exponent, no thousands separator, no trailing zeros (85, 87.5, 66.67, 0.3).
QString TextOfNumber(double value);

// A stored value as text: empty for null, whole numbers plainly, other numbers
// as TextOfNumber writes them, text as it is.
QString TextOfValue(const QVariant& value);

// Rounds to the given number of decimals; an exact half (as the decimal text
// reads) goes to the even neighbour: 0.125 -> 0.12, 0.135 -> 0.14, 2.5 -> 2.
double RoundHalfEven(double value, int decimals);

// Score record hand-in time: "yy年m月d日 h时n分" (two-digit year, no leading zeros).
QString HandInTimeText(const QDateTime& when);
// Note creation time: "yy年m月d日h时n分s秒".
QString NoteTimeText(const QDateTime& when);
// Short date, Chinese form: 2024/3/5.
QString ShortDateText(const QDate& date);
// Compact stamp for file names: "YYMMDD" + "HHMMSS".
QString FileStampText(const QDateTime& when);

}  // namespace store
