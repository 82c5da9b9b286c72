// Numbers as a spreadsheet cell shows them under its number format.
#include <gtest/gtest.h>

#include "bankpad/import/number_format.h"

namespace {

// One case: a cell value, the format code as UTF-8, and the text the cell should show.
struct Shown {
    double value;
    const char* code;
    const char* text;
};

// 18172 is 1949-10-01, a Saturday; 45296.75 is 2024-01-05 at 18:00.
const Shown kShown[] = {
    {0.13, "0%", "13%"},
    {0.125, "0.00%", "12.50%"},
    {1200, "\"¥\"#,##0.00", "¥1,200.00"},
    {1200, "[$¥-804]#,##0.00", "¥1,200.00"},
    {1200, "[$$-409]#,##0", "$1,200"},
    {-1200, "\"¥\"#,##0.00;\"¥\"\\-#,##0.00", "¥-1,200.00"},
    {1200, "_ \"¥\"* #,##0.00_ ;_ \"¥\"* \\-#,##0.00_ ;_ \"¥\"* \"-\"??_ ;_ @_ ", " ¥1,200.00 "},
    {10000, "#,##0", "10,000"},
    {1234567.891, "#,##0.00", "1,234,567.89"},
    {1500000, "#,##0,", "1,500"},
    {3.5, "0.00", "3.50"},
    {3.456, "0.00", "3.46"},
    {-3.5, "0.0", "-3.5"},
    {0.5, "#.##", ".5"},
    {42, "00000", "00042"},
    {5551234, "000-0000", "555-1234"},
    {5, "0\"分\"", "5分"},
    {2.5, "General\"分\"", "2.5分"},
    {2.5, "General", "2.5"},
    {2.5, "", "2.5"},
    {2.5, "@", "2.5"},
    {-5, "0;(0)", "(5)"},
    {0, "0;-0;\"零\"", "零"},
    {0, "0;-0;;@", ""},
    {12345, "0.00E+00", "1.23E+04"},
    {0.000123, "0.00E+00", "1.23E-04"},
    {95, "[>=90]\"优\";[>=60]\"及格\";\"不及格\"", "优"},
    {70, "[>=90]\"优\";[>=60]\"及格\";\"不及格\"", "及格"},
    {30, "[>=90]\"优\";[>=60]\"及格\";\"不及格\"", "不及格"},
    {12, "[Red]0;[Blue]-0", "12"},
    {18172, "yyyy\"年\"m\"月\"d\"日\"", "1949年10月1日"},
    {18172, "yyyy-mm-dd", "1949-10-01"},
    {18172, "yyyy/m/d", "1949/10/1"},
    {18172, "[$-F800]dddd, mmmm dd, yyyy", "1949年10月1日"},
    {18172, "aaaa", "星期六"},
    {18172, "aaa", "六"},
    {18172, "[$-804]dddd", "星期六"},
    {18172, "[$-804]ddd", "周六"},
    {18172, "dddd", "Saturday"},
    {18172, "mmm d, yyyy", "Oct 1, 1949"},
    {18172, "[$-804]mmmm", "十月"},
    {18172, "d-mmm-yy", "1-Oct-49"},
    {45296.75, "yyyy-mm-dd hh:mm", "2024-01-05 18:00"},
    {45296.75, "h:mm AM/PM", "6:00 PM"},
    {45296.75, "上午/下午h\"时\"mm\"分\"", "下午6时00分"},
    {0.5 + 1.0 / 86400, "hh:mm:ss", "12:00:01"},
    {1.5, "[h]:mm", "36:00"},
    {0.25 / 1440, "mm:ss.0", "00:15.0"},
};

// The table checks section choice as well as digits. A format has up to four sections
// (positive;negative;zero;text), so "0;-0;;@" shows zero as empty, and "[>=90]" conditions pick
// the first section whose test holds. A trailing comma divides by 1000, so 1500000 under "#,##0,"
// shows as 1,500.
TEST(NumberFormat, NumbersAreShownAsTheirFormatShowsThem) {
    for (const Shown& shown : kShown) {
        // Comparing std::string values makes a failure print both texts, and the streamed message
        // names the failing code and value, so the loop reports every bad case, not just the
        // first.
        EXPECT_EQ(bankpad::ShowNumber(shown.value, QString::fromUtf8(shown.code)).toStdString(),
                  std::string(shown.text))
            << shown.code << " with " << shown.value;
    }
}

// Built-in formats are picked by number, not code. The expected texts show the style of a Chinese
// locale: 7 puts ¥ before the amount, 14 gives 1949/10/1, and 22 gives 2024/1/5 18:00, with no
// leading zeros in the month or day.
TEST(NumberFormat, BuiltInFormatsAreThoseOfAChineseWindows) {
    const struct {
        int id;
        double value;
        const char* text;
    } cases[] = {{0, 2.5, "2.5"},
                 {2, 2.5, "2.50"},
                 {3, 10000, "10,000"},
                 {9, 0.13, "13%"},
                 {7, 1200, "¥1,200.00"},
                 {14, 18172, "1949/10/1"},
                 {31, 18172, "1949年10月1日"},
                 {22, 45296.75, "2024/1/5 18:00"},
                 {49, 7, "7"}};
    for (const auto& c : cases) {
        // BuiltInNumberFormat supplies the code and ShowNumber shows the value under it, the same
        // path as a format code read from a workbook.
        EXPECT_EQ(bankpad::ShowNumber(c.value, bankpad::BuiltInNumberFormat(c.id)).toStdString(),
                  std::string(c.text))
            << "format " << c.id;
    }
}

TEST(NumberFormat, Workbooks1904CountFromThen) {
    // The third argument selects the 1904 date system, where serial 0 is 1904-01-01. Without it
    // the 1900 system applies.
    EXPECT_EQ(bankpad::ShowNumber(0, QStringLiteral("yyyy-mm-dd"), true),
              QStringLiteral("1904-01-01"));
    EXPECT_EQ(bankpad::ShowNumber(60, QStringLiteral("yyyy-mm-dd")),
              QStringLiteral("1900-02-28"));  // the day that never was shows as the one before
}

}  // namespace
