/*
 * Tests the value helpers that turn text into numbers, and numbers and times into text. They cover
 * leading-number reading, points checks for imported cells, shortest number text, half-even
 * rounding and the date and time formats.
 */
#include <gtest/gtest.h>

#include "store/values.h"

using namespace store;

TEST(NumericValue, ReadsTheLeadingNumber) {
    // Blanks are skipped, then one sign, digits and at most one point are read up to the first
    // other character. So "1.2.3" gives 1.2, "7x9" gives 7, and text with no digits, "+" alone
    // included, gives 0.
    const struct {
        const char16_t* text;
        double value;
    } cases[] = {{u"", 0},    {u"abc", 0},   {u"  12", 12}, {u"2.5分", 2.5},
                 {u"-3", -3}, {u"7x9", 7},   {u".5", 0.5},  {u"1.2.3", 1.2},
                 {u"+", 0},   {u"100", 100}, {u"  ", 0},    {u"0.30", 0.3}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(NumericValue(QString::fromUtf16(c.text)), c.value)
            << QString::fromUtf16(c.text).toStdString();
    }
}

// Points that would make a score over 100 or below 0 count for nothing; the
// import's preview flags every cell that is not a plain number of at least 0.
TEST(PointsValue, NegativeAndEndlessPointsCountAsZero) {
    // Too many nines for a double, so it counts as endless points.
    const QString huge = QString(500, u'9');
    const struct {
        QString text;
        double value;
        bool plain;
    } cases[] = {{"10", 10, true},   {"2.5", 2.5, true}, {"0", 0, true},     {".5", 0.5, true},
                 {"-5", 0, false},   {"NaN", 0, false},  {"inf", 0, false},  {"1e309", 1, false},
                 {huge, 0, false},   {"5分", 5, false},  {"两分", 0, false}, {" 5", 5, false},
                 {"1,200", 1, false}};
    // The value comes from the leading digits, so "1e309" and "1,200" give 1 and "5分" gives 5.
    // Plain is true only for bare digits with an optional point.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(PointsValue(c.text), c.value) << c.text.left(12).toStdString();
        EXPECT_EQ(IsPlainPoints(c.text), c.plain) << c.text.left(12).toStdString();
    }
}

TEST(TextOfNumber, ShortestPlainForm) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{85, "85"},
                 {87.5, "87.5"},
                 {66.67, "66.67"},
                 {0.3, "0.3"},
                 {0.1 + 0.2, "0.3"},
                 {2.0 / 3.0, "0.666666666666667"},
                 {0, "0"},
                 {-0.0, "0"},
                 {-12.25, "-12.25"},
                 {1e16, "10000000000000000"},
                 {0.000001, "0.000001"},
                 {123456, "123456"}};
    // At most 15 significant digits and no exponent: 0.1 + 0.2 shows as 0.3, and 2/3 as fifteen
    // digits ending in 7. 1e16 is written out in full, and -0 shows as "0".
    for (const auto& c : cases) EXPECT_EQ(TextOfNumber(c.value).toStdString(), c.text);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const struct {
        double value;
        int decimals;
        double rounded;
    } cases[] = {{2.5, 0, 2},           {3.5, 0, 4},      {-2.5, 0, -2},      {2.6, 0, 3},
                 {0.125, 2, 0.12},      {0.135, 2, 0.14}, {66.665, 2, 66.66}, {87.125, 2, 87.12},
                 {66.666666, 2, 66.67}, {100, 2, 100},    {33.335, 2, 33.34}};
    for (const auto& c : cases) {
        // With two decimals, 0.125 sits on a half and goes down to the even 0.12, as 2.5 goes to 2
        // and 3.5 to 4.
        EXPECT_DOUBLE_EQ(RoundHalfEven(c.value, c.decimals), c.rounded) << c.value;
    }
}

TEST(DateFormats, NoLeadingZerosAndTwoDigitYear) {
    const QDateTime early(QDate(2024, 3, 5), QTime(9, 7, 3));
    const QDateTime late(QDate(2031, 12, 25), QTime(23, 59, 45));
    EXPECT_EQ(HandInTimeText(early), QStringLiteral("24年3月5日 9时7分"));
    EXPECT_EQ(HandInTimeText(late), QStringLiteral("31年12月25日 23时59分"));
    EXPECT_EQ(NoteTimeText(early), QStringLiteral("24年3月5日9时7分3秒"));
    EXPECT_EQ(ShortDateText(early.date()), QStringLiteral("2024/3/5"));
    // Year, month, day, hour, minute and second as two digits each, with zeros kept.
    EXPECT_EQ(FileStampText(early), QStringLiteral("240305090703"));
}
