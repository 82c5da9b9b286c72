/*
 * Converts between the bank's text cells and numbers, and writes dates in the bank's fixed
 * formats. NumericValue reads the leading decimal number of a text; PointsValue and IsPlainPoints
 * build on it to judge points cells. TextOfNumber writes a double without exponent or trailing
 * zeros, and TextOfValue uses it for stored doubles. RoundHalfEven rounds to even on a decimal
 * half.
 */
#include "store/values.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdio>

namespace store {

double NumericValue(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ') ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    bool sawDigit = false;
    bool sawPoint = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            sawDigit = true;
        } else if (c == u'.' && !sawPoint) {
            sawPoint = true;
        } else {
            break;
        }
    }
    // A lone sign or point, such as "-" or ".", holds no digit and gives 0.
    if (!sawDigit) return 0.0;
    // For " -3.5分" the slice is "-3.5"; a trailing point as in "12." is still taken as 12.
    return QStringView(text).mid(start, i - start).toString().toDouble();
}

double PointsValue(const QString& text) {
    const double value = NumericValue(text);
    // "-5" gives 0, and so does NaN, which fails the finite test.
    return std::isfinite(value) && value > 0 ? value : 0.0;
}

bool IsPlainPoints(const QString& text) {
    static const QRegularExpression plain(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
    // The pattern rules out signs, exponents and units; the finite test then rules out a digit
    // string whose value is not finite.
    return plain.match(text).hasMatch() && std::isfinite(NumericValue(text));
}

QString TextOfNumber(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    if (value == 0.0) return QStringLiteral("0");
    // Fifteen significant digits, written out in plain positional form.
    const int magnitude = int(std::floor(std::log10(std::fabs(value))));
    // For 87.5 the magnitude is 1, so 13 decimals are written and the zeros trimmed back to
    // "87.5"; for 0.3 the magnitude is -1, giving 15 decimals.
    const int decimals = std::max(0, 14 - magnitude);
    QString text = QString::number(value, 'f', std::min(decimals, 340));
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    if (text == u"-0") text = QStringLiteral("0");
    return text;
}

double RoundHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    const double floorPart = std::floor(scaled);
    const double fraction = scaled - floorPart;
    // A value that reads as an exact half in decimal may sit a hair off 0.5 in
    // binary (0.125 is exact, 66.665 is not); treat both as the half.
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(scaled));
    double rounded;
    if (std::fabs(fraction - 0.5) <= tolerance) {
        // 2.5 at 0 decimals: floor 2 is even, so 2; 13.5 from 0.135 at 2 decimals: floor 13 is
        // odd, so 14, then 0.14.
        rounded = std::fmod(floorPart, 2.0) == 0.0 ? floorPart : floorPart + 1.0;
    } else {
        // Only reached off the half, where round's tie rule does not matter.
        rounded = std::round(scaled);
    }
    return rounded / scale;
}

QString HandInTimeText(const QDateTime& when) {
    return when.toString(QStringLiteral("yy年M月d日 H时m分"));
}

QString NoteTimeText(const QDateTime& when) {
    return when.toString(QStringLiteral("yy年M月d日H时m分s秒"));
}

QString ShortDateText(const QDate& date) { return date.toString(QStringLiteral("yyyy/M/d")); }

QString FileStampText(const QDateTime& when) {
    return when.toString(QStringLiteral("yyMMddHHmmss"));
}

QString TextOfValue(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            return QString();
        case QMetaType::LongLong:
        case QMetaType::Int:
            // Whole numbers are written from the 64-bit integer, with no decimal point.
            return QString::number(value.toLongLong());
        case QMetaType::Double:
            return TextOfNumber(value.toDouble());
        default:
            return value.toString();
    }
}

}  // namespace store
