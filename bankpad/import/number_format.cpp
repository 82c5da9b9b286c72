// Number format codes as spreadsheets write them (the same codes in .xls and
// .xlsx), applied to a number the way the cell shows it.
#include "bankpad/import/number_format.h"

#include <QDate>
#include <QTime>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "store/values.h"

namespace bankpad {
namespace {

// One piece of a format section: text shown as it stands, or a code that
// shows part of the number ("0", ",", "yyyy", "AM/PM" …).
struct Piece {
    // True for a code piece, which the show functions turn into part of the number or date; false
    // for literal text, which they copy as it stands.
    bool code = false;
    QString text;
};

// A bracketed condition such as [>=100], kept as its operator text and the number after it.
struct Condition {
    QString op;
    double bound = 0;
    // Any operator other than the five listed, which in practice is "=", is tested as equality.
    bool holds(double value) const {
        if (op == u"<") return value < bound;
        if (op == u">") return value > bound;
        if (op == u"<=") return value <= bound;
        if (op == u">=") return value >= bound;
        if (op == u"<>") return value != bound;
        return value == bound;
    }
};

// One ";"-separated part of a format code; readSections fills the pieces and flags, and ShowNumber
// picks one section per value.
struct Section {
    std::vector<Piece> pieces;
    bool chinese = false;  // [$-804] and its kin: Chinese month and day names
    std::optional<Condition> condition;
    // Set after parsing when any code piece passes isDateCode, or by [$-F800]; it sends the
    // section to showDateSection instead of showNumberSection.
    bool isDate = false;
    bool isText = false;      // holds "@": a section for text, not numbers
    bool systemDate = false;  // [$-F800]: the rest of the section is not read
};

// Only the low ten bits of the hex id are compared, so "804" (0x804 & 0x3FF = 4) and "404" both
// count, while "409" does not.
bool isChineseLocale(const QString& hex) {
    bool ok = false;
    const uint id = hex.toUInt(&ok, 16);
    return ok && (id & 0x3FF) == 0x04;
}

// Exponent pieces are stored as "E+" or "E-" in upper case, so they never match the lower-case 'e'
// here and never make a section a date.
bool isDateCode(const QString& code) {
    if (code.isEmpty()) return false;
    const QChar c = code.at(0);
    return c == u'y' || c == u'm' || c == u'd' || c == u'h' || c == u's' || c == u'e' ||
           c == u'[' || code == u"AM/PM" || code == u"am/pm" || code == u"A/P" || code == u"a/p" ||
           code == u"上午/下午" || code.startsWith(u"aa");
}

// Consecutive literals are merged into one piece, so a prefix such as "¥" followed by "-" becomes
// the single literal "¥-".
void addLiteral(Section& section, const QString& text) {
    if (!section.pieces.empty() && !section.pieces.back().code)
        section.pieces.back().text += text;
    else
        section.pieces.push_back({false, text});
}

// A bracketed part: a currency and locale, a condition, elapsed time, or a
// colour and the like, which change nothing in the text.
void readBracket(Section& section, const QString& inside) {
    // "[$¥-804]" adds the literal "¥" and reads "804" as the locale; "[$¥]" with no dash adds "¥"
    // and stops.
    if (inside.startsWith(u'$')) {
        const qsizetype dash = inside.indexOf(u'-');
        addLiteral(section, inside.mid(1, dash < 0 ? -1 : dash - 1));
        if (dash < 0) return;
        // Only the part before a comma is the locale: "[$-804,2]" gives "804".
        const QString locale = inside.mid(dash + 1).section(u',', 0, 0);
        if (locale.compare(u"F800", Qt::CaseInsensitive) == 0) {
            // The system's long date: a Chinese Windows writes 2024年1月5日.
            section.pieces.clear();
            for (const auto& [code, text] :
                 std::array<std::pair<bool, const char16_t*>, 6>{{{true, u"yyyy"},
                                                                  {false, u"年"},
                                                                  {true, u"m"},
                                                                  {false, u"月"},
                                                                  {true, u"d"},
                                                                  {false, u"日"}}}) {
                section.pieces.push_back({code, QString::fromUtf16(text)});
            }
            section.isDate = true;
            section.systemDate = true;
            // A condition read earlier in this section is dropped, so this section is never chosen
            // through a condition in ShowNumber.
            section.condition.reset();
            return;
        }
        // Once one bracket marks the section Chinese, a later locale bracket does not clear the
        // flag.
        section.chinese = section.chinese || isChineseLocale(locale);
        return;
    }
    // Two-character operators come first so that "<=5" is not read as "<" with the bound "=5".
    static const QStringList comparisons{QStringLiteral("<="), QStringLiteral(">="),
                                         QStringLiteral("<>"), QStringLiteral("<"),
                                         QStringLiteral(">"),  QStringLiteral("=")};
    for (const QString& op : comparisons) {
        if (!inside.startsWith(op)) continue;
        bool ok = false;
        const double bound = inside.mid(op.size()).trimmed().toDouble(&ok);
        // A bound that does not parse leaves no condition, and the bracket adds nothing else.
        if (ok) section.condition = Condition{op, bound};
        return;
    }
    const QString lower = inside.toLower();
    // Only brackets made of one repeated h, m or s letter are elapsed time; "[hh]" and "[h]" both
    // become the code "[h]". Colours such as [Red] fall through and add nothing.
    if (!lower.isEmpty() && (lower[0] == u'h' || lower[0] == u'm' || lower[0] == u's') &&
        lower.count(lower[0]) == lower.size()) {
        section.pieces.push_back({true, u'[' + lower.left(1) + u']'});
    }
}

// The sections of a code split at ";" (outside quotes and brackets), each
// read into pieces.
std::vector<Section> readSections(const QString& formatCode) {
    // There is always at least one section, even for an empty code, which ShowNumber relies on
    // when it reads the front section.
    std::vector<Section> sections(1);
    const qsizetype size = formatCode.size();
    for (qsizetype i = 0; i < size; ++i) {
        Section& section = sections.back();
        const QChar c = formatCode[i];
        const QChar lower = c.toLower();
        const auto rest = QStringView(formatCode).mid(i);
        // A ";" always starts a new section, even right after [$-F800], which is what ends the
        // skipping in the next branch.
        if (c == u';') {
            sections.emplace_back();
        } else if (section.systemDate) {
            continue;
        } else if (c == u'"') {
            // An unclosed quote takes the rest of the code as literal and ends the scan.
            const qsizetype end = formatCode.indexOf(u'"', i + 1);
            addLiteral(section, formatCode.mid(i + 1, end < 0 ? -1 : end - i - 1));
            i = end < 0 ? size : end;
        } else if (c == u'\\') {
            // A trailing backslash with nothing after it is dropped.
            if (i + 1 < size) addLiteral(section, formatCode.mid(++i, 1));
        } else if (c == u'_') {
            // The character after "_" is skipped and only a blank is added: "_)" shows as " ".
            ++i;  // room as wide as the next character: a blank
            addLiteral(section, QStringLiteral(" "));
        } else if (c == u'*') {
            ++i;  // fills the column's width: nothing of its own
        } else if (c == u'[') {
            const qsizetype end = formatCode.indexOf(u']', i + 1);
            readBracket(section, formatCode.mid(i + 1, end < 0 ? -1 : end - i - 1));
            i = end < 0 ? size : end;
        } else if (rest.startsWith(u"general", Qt::CaseInsensitive)) {
            section.pieces.push_back({true, QStringLiteral("General")});
            // "GENERAL" and "general" give the same piece, which showNumberSection finds by exact
            // text.
            i += 6;
        } else if (rest.startsWith(u"am/pm", Qt::CaseInsensitive)) {
            // The original case is kept so that showDateSection can show "AM" or "am" as written.
            section.pieces.push_back({true, rest.left(5).toString()});
            i += 4;
        } else if (rest.startsWith(u"a/p", Qt::CaseInsensitive)) {
            section.pieces.push_back({true, rest.left(3).toString()});
            i += 2;
        } else if (rest.startsWith(u"上午/下午")) {
            section.pieces.push_back({true, QStringLiteral("上午/下午")});
            // Four here plus the loop's increment skips all five characters of 上午/下午.
            i += 4;
        } else if ((lower == u'e') && i + 1 < size &&
                   (formatCode[i + 1] == u'+' || formatCode[i + 1] == u'-')) {
            // "e+" and "E-" become "E+" and "E-", which showNumberSection reads as the exponent;
            // an "e" without a sign is a year code instead.
            section.pieces.push_back({true, QStringLiteral("E") + formatCode[i + 1]});
            ++i;
        } else if (lower == u'y' || lower == u'm' || lower == u'd' || lower == u'h' ||
                   lower == u's' || lower == u'e' || lower == u'a') {
            // A run of one letter in any case becomes one lower-case code: "YYYY" gives "yyyy" and
            // "Mmm" gives "mmm".
            qsizetype end = i + 1;
            while (end < size && formatCode[end].toLower() == lower) ++end;
            // One or two a's are plain text; three or four become the weekday codes aaa and aaaa.
            if (lower == u'a' && end - i < 3) {
                addLiteral(section, formatCode.mid(i, end - i));
            } else {
                section.pieces.push_back({true, QString(end - i, lower)});
            }
            i = end - 1;
        } else if (c == u'0' || c == u'#' || c == u'?' || c == u'.' || c == u',' || c == u'%' ||
                   c == u'@') {
            // Each digit slot, point, comma, percent sign and @ is a piece of its own;
            // showNumberSection later decides what each comma does.
            section.pieces.push_back({true, QString(c)});
        } else {
            addLiteral(section, QString(c));
        }
    }
    // The flags are set after all sections are read, since a date code can come after literals or
    // brackets.
    for (Section& section : sections) {
        for (const Piece& piece : section.pieces) {
            if (!piece.code) continue;
            if (isDateCode(piece.text)) section.isDate = true;
            if (piece.text == u"@") section.isText = true;
        }
    }
    return sections;
}

// The three digit-slot codes; the point, commas and exponent are not slots.
bool isDigitSlot(const Piece& piece) {
    return piece.code && (piece.text == u"0" || piece.text == u"#" || piece.text == u"?");
}

// What a digit slot shows when the number has no digit for it.
QString emptySlot(const QString& slot) {
    // "0" shows a zero, "?" a blank and "#" nothing, so 5 in "00" is "05", in "?0" " 5" and in
    // "#0" "5".
    if (slot == u"0") return QStringLiteral("0");
    if (slot == u"?") return QStringLiteral(" ");
    return {};
}

// A comma goes before each digit with a multiple of three digits after it: "1234567" becomes
// "1,234,567".
QString groupThousands(const QString& digits) {
    QString grouped;
    const qsizetype size = digits.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (i > 0 && (size - i) % 3 == 0) grouped += u',';
        grouped += digits[i];
    }
    return grouped;
}

// The digits of the fractional codes, trailing zeros dropped where a # or ?
// slot allows it.
std::vector<QString> fractionDigits(const QString& digits, const std::vector<QString>& codes) {
    // Digits beyond the given string count as zeros, so a short fraction is padded on the right.
    std::vector<QString> shown(codes.size());
    bool trimming = true;
    // Scanning from the right, trailing zeros in # or ? slots are replaced until the first nonzero
    // digit or "0" slot: digits "50" in slots {"0","#"} give "5" and "".
    for (size_t k = codes.size(); k-- > 0;) {
        const QChar digit = k < size_t(digits.size()) ? digits[qsizetype(k)] : u'0';
        if (trimming && digit == u'0' && codes[k] != u"0") {
            shown[k] = emptySlot(codes[k]);
            continue;
        }
        trimming = false;
        shown[k] = QString(digit);
    }
    return shown;
}

// `value` is already non-negative when `minus` is set; the minus sign is added once, at the very
// front.
QString showNumberSection(const Section& section, double value, bool minus) {
    const auto& pieces = section.pieces;
    // General within a section: the plain number among the section's text.
    for (const Piece& piece : pieces) {
        // Each General piece becomes the plain number and the other pieces keep their text; the
        // sign, if any, comes from TextOfNumber(value), since `minus` is not used here.
        if (piece.code && piece.text == u"General") {
            QString text;
            for (const Piece& p : pieces) {
                if (p.code && p.text == u"General")
                    text += store::TextOfNumber(value);
                else if (!p.code || p.text != u"@")
                    text += p.text;
            }
            return text;
        }
    }
    // Fractions (# ?/?) are shown as the plain number.
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        // A literal holding "/" just before a digit slot marks a fraction, as in "# ?/?", and the
        // plain number is returned.
        if (!pieces[i].code && pieces[i].text.contains(u'/') && isDigitSlot(pieces[i + 1]))
            return store::TextOfNumber(value);
    }
    // Where the point and the exponent are, which commas group and which scale.
    qsizetype point = -1, exponent = -1;
    // Each percent sign multiplies by 100, so "0%%" shows 0.05 as 500.
    int percents = 0;
    for (qsizetype i = 0; i < qsizetype(pieces.size()); ++i) {
        const Piece& piece = pieces[size_t(i)];
        if (!piece.code) continue;
        // Only the first point counts, and only when it comes before the exponent; a later point
        // is copied as text.
        if (piece.text == u"." && point < 0 && exponent < 0) point = i;
        if (piece.text.startsWith(u'E') && exponent < 0) exponent = i;
        if (piece.text == u"%") ++percents;
    }
    // Integer slots stop at the point, or at the exponent when there is no point; fraction slots
    // run from there to the exponent.
    const qsizetype integerEnd =
        point >= 0 ? point : (exponent >= 0 ? exponent : qsizetype(pieces.size()));
    const qsizetype fractionEnd = exponent >= 0 ? exponent : qsizetype(pieces.size());
    qsizetype lastIntegerSlot = -1, firstIntegerSlot = -1;
    for (qsizetype i = 0; i < integerEnd; ++i) {
        if (!isDigitSlot(pieces[size_t(i)])) continue;
        if (firstIntegerSlot < 0) firstIntegerSlot = i;
        lastIntegerSlot = i;
    }
    bool grouping = false;
    int scales = 0;
    std::vector<bool> commaShown(pieces.size(), false);
    // Only commas left of the integer end are weighed; commas in the fraction or exponent part are
    // never shown.
    for (qsizetype i = 0; i < integerEnd; ++i) {
        if (!pieces[size_t(i)].code || pieces[size_t(i)].text != u",") continue;
        // "#,##0" groups by thousands; "0," has its comma after the last slot and divides by 1000;
        // "#,##0,," does both, dividing by a million. A comma before any slot, or with no slots,
        // is shown as text.
        if (i > firstIntegerSlot && i < lastIntegerSlot && firstIntegerSlot >= 0)
            grouping = true;
        else if (i > lastIntegerSlot && lastIntegerSlot >= 0)
            ++scales;
        else
            commaShown[size_t(i)] = true;
    }
    std::vector<QString> integerSlots, fractionSlots, exponentSlots;
    for (qsizetype i = 0; i < qsizetype(pieces.size()); ++i) {
        if (!isDigitSlot(pieces[size_t(i)])) continue;
        if (i < integerEnd)
            integerSlots.push_back(pieces[size_t(i)].text);
        else if (i < fractionEnd)
            fractionSlots.push_back(pieces[size_t(i)].text);
        else
            exponentSlots.push_back(pieces[size_t(i)].text);
    }
    // For 0.256 with "0.0%" this gives 25.6; for 1234567 with "0.0,," it gives 1.234567.
    double x = std::fabs(value) * std::pow(100.0, percents) / std::pow(1000.0, scales);
    int power = 0;
    if (exponent >= 0 && x != 0 && std::isfinite(x)) {
        power = int(std::floor(std::log10(x)));
        // With more than one integer slot the power is rounded down to a multiple of their count:
        // 12345 with "##0.0E+0" gets power 3, not 4, and shows as "12.3E+3".
        const int step = integerSlots.size() > 1 ? int(integerSlots.size()) : 1;
        if (step > 1) power = int(std::floor(double(power) / step)) * step;
        x /= std::pow(10.0, power);
        // Rounding may carry the mantissa to the next power.
        const double rounded = QString::number(x, 'f', int(fractionSlots.size())).toDouble();
        if (rounded >= std::pow(10.0, step)) {
            power += step;
            x /= std::pow(10.0, step);
        }
    }
    // Rounding to the number of fraction slots is left to QString::number; for 1.5 with "0.0#"
    // this gives "1.50".
    const QString fixed = QString::number(x, 'f', int(fractionSlots.size()));
    const qsizetype dot = fixed.indexOf(u'.');
    QString integerDigits = dot < 0 ? fixed : fixed.left(dot);
    const QString fraction = dot < 0 ? QString() : fixed.mid(dot + 1);
    // A lone zero is cleared so that the slots decide: 0.5 shows ".50" with "#.00" and "0.50" with
    // "0.00".
    if (integerDigits == u"0") integerDigits.clear();
    const std::vector<QString> fractionShown = fractionDigits(fraction, fractionSlots);

    // The integer digits, right to left into their codes; the leftmost slot
    // takes all that are left over.
    std::vector<QString> integerShown(integerSlots.size());
    // With grouping, the whole integer part goes into the first slot, padded to the count of "0"
    // slots, and the other integer slots stay empty: 0 with "#,##0" is "0".
    if (grouping) {
        QString digits = integerDigits;
        int zeros = 0;
        for (const QString& slot : integerSlots) zeros += slot == u"0" ? 1 : 0;
        while (digits.size() < zeros) digits.prepend(u'0');
        if (!integerShown.empty()) integerShown[0] = groupThousands(digits);
    } else {
        // Each slot from the right takes one digit and the leftmost takes what is left: 123 in
        // "00" gives "12" and "3"; 5 in "00" gives "0" and "5".
        qsizetype left = integerDigits.size();
        for (size_t k = integerSlots.size(); k-- > 0;) {
            if (left > 0) {
                integerShown[k] = k == 0 ? integerDigits.left(left) : integerDigits.mid(--left, 1);
                if (k == 0) left = 0;
            } else {
                integerShown[k] = emptySlot(integerSlots[k]);
            }
        }
    }
    QString exponentText;
    if (exponent >= 0) {
        // A negative power always shows "-"; a positive one shows "+" only for "E+", and none for
        // "E-".
        const QString sign = power < 0                                      ? QStringLiteral("-")
                             : pieces[size_t(exponent)].text.endsWith(u'+') ? QStringLiteral("+")
                                                                            : QString();
        QString digits = QString::number(std::abs(power));
        int zeros = 0;
        // The exponent digits are padded to the count of "0" slots after the E: a power of 4 with
        // "E+00" shows "E+04".
        for (const QString& slot : exponentSlots) zeros += slot == u"0" ? 1 : 0;
        while (digits.size() < zeros) digits.prepend(u'0');
        exponentText = QStringLiteral("E") + sign + digits;
    }

    // Pieces are written in order, each integer and fraction slot taking the next shown value;
    // slots after the exponent write nothing, since exponentText already holds those digits.
    QString text;
    size_t integerAt = 0, fractionAt = 0;
    for (qsizetype i = 0; i < qsizetype(pieces.size()); ++i) {
        const Piece& piece = pieces[size_t(i)];
        if (!piece.code) {
            text += piece.text;
        } else if (isDigitSlot(piece)) {
            if (i < integerEnd)
                text += integerShown[integerAt++];
            else if (i < fractionEnd)
                text += fractionShown[fractionAt++];
        } else if (i == point) {
            text += u'.';
        } else if (i == exponent) {
            text += exponentText;
        } else if (piece.text == u",") {
            // Only commas marked for display above are written; grouping and scaling commas are
            // dropped here.
            if (commaShown[size_t(i)]) text += u',';
        } else if (piece.text != u"@") {
            text += piece.text;  // a second point, a percent sign
        }
    }
    // With one section, -2.5 in "0.0" gives "-2.5", and -1234 in "\"¥\"#,##0" gives "-¥1,234", the
    // sign going before the literal.
    if (minus) text.prepend(u'-');
    return text;
}

// Weekday names are indexed from Monday, matching QDate::dayOfWeek() minus one.
constexpr std::array<const char16_t*, 7> kChineseDays{u"一", u"二", u"三", u"四",
                                                      u"五", u"六", u"日"};
constexpr std::array<const char*, 7> kEnglishDays{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                  "Friday", "Saturday", "Sunday"};
constexpr std::array<const char*, 12> kEnglishMonths{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char16_t*, 12> kChineseMonths{
    u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八", u"九", u"十", u"十一", u"十二"};

// Pads to at least two digits; longer numbers are kept whole, so 125 total minutes under [m] stays
// "125".
QString twoDigits(qint64 number) { return QStringLiteral("%1").arg(number, 2, 10, QChar(u'0')); }

// The integer part of `serial` counts days and the fraction is the time of day.
QString showDateSection(const Section& section, double serial, bool date1904) {
    const auto& pieces = section.pieces;
    // Fractional seconds: the zeros after a point.
    int decimals = 0;
    // Only the first point counts, and it sets how many "0" codes after it are fraction-of-second
    // digits: "mm:ss.0" has one.
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        if (!pieces[i].code || pieces[i].text != u".") continue;
        for (size_t j = i + 1; j < pieces.size() && pieces[j].code && pieces[j].text == u"0"; ++j)
            ++decimals;
        break;
    }
    // Capped at three, so seconds show to a thousandth at most.
    decimals = std::min(decimals, 3);
    const double perDay = 86400.0 * std::pow(10.0, decimals);
    // Rounding happens once, in units of the shown fraction of a second, so 59.96 seconds in "ss"
    // carries into the next minute instead of showing 60.
    const auto units = qint64(std::llround(serial * perDay));
    const qint64 unitsPerDay = qint64(perDay);
    const qint64 days = units / unitsPerDay;
    const qint64 inDay = units % unitsPerDay;
    const qint64 seconds = inDay / qint64(std::pow(10.0, decimals));
    const qint64 fraction = inDay % qint64(std::pow(10.0, decimals));
    QDate day;
    // In the 1900 system serial 1 is 1900-01-01, 59 is 1900-02-28 and 61 is 1900-03-01; in the
    // 1904 system serial 0 is 1904-01-01.
    if (date1904)
        day = QDate(1904, 1, 1).addDays(days);
    else if (days >= 60)
        day = QDate(1899, 12, 30).addDays(days);
    else
        day = QDate(1899, 12, 31).addDays(days);  // before the non-existent 1900-02-29
    const qint64 hour = seconds / 3600, minute = seconds / 60 % 60, second = seconds % 60;
    // Any code with "/" (AM/PM, A/P, 上午/下午) turns the hour codes into twelve-hour ones anywhere in
    // the section.
    bool twelveHours = false;
    for (const Piece& piece : pieces) {
        if (piece.code && piece.text.contains(u'/')) twelveHours = true;
    }
    // A date code's kind, letters only.
    const auto letterAt = [&](qsizetype i) -> QChar {
        // Returns a null character for literals and out-of-range indexes; an elapsed code such as
        // "[h]" gives 'h'.
        if (i < 0 || i >= qsizetype(pieces.size()) || !pieces[size_t(i)].code) return {};
        const QString& code = pieces[size_t(i)].text;
        return code.startsWith(u'[') ? code[1] : code[0];
    };
    // An m or mm code means minutes when the nearest code before it is an hour code or the next
    // code after it is seconds.
    const auto minutesAt = [&](qsizetype i) {
        // Literals are passed over, and so are point and "0" codes; any other code ends the
        // backward search.
        for (qsizetype j = i - 1; j >= 0; --j) {
            if (!pieces[size_t(j)].code) continue;
            const QChar before = letterAt(j);
            if (before == u'h') return true;
            if (before != u'.' && before != u'0') break;
        }
        // The first code after `i` decides: in "h:mm" the hour before is enough, in "mm:ss" the
        // seconds after decide, and in "yyyy/m/d" the "d" makes m a month.
        for (qsizetype j = i + 1; j < qsizetype(pieces.size()); ++j) {
            if (!pieces[size_t(j)].code) continue;
            return letterAt(j) == u's';
        }
        return false;
    };
    // Codes not handled by the branches below, such as "0" without a point or "#", are copied as
    // their text.
    QString text;
    for (qsizetype i = 0; i < qsizetype(pieces.size()); ++i) {
        const Piece& piece = pieces[size_t(i)];
        const QString& code = piece.text;
        const qsizetype length = code.size();
        if (!piece.code) {
            text += code;
        } else if (code == u"[h]") {
            // Elapsed hours count whole days too: serial 1.5 under "[h]" shows 36.
            text += QString::number(days * 24 + hour);
        } else if (code == u"[m]") {
            text += twoDigits((days * 24 + hour) * 60 + minute);
        } else if (code == u"[s]") {
            text += twoDigits(((days * 24 + hour) * 60 + minute) * 60 + second);
        } else if (code[0] == u'y') {
            // "y" and "yy" give two digits, three or more the full year.
            text += length <= 2 ? twoDigits(day.year() % 100) : QString::number(day.year());
        } else if (code[0] == u'e') {
            text += QString::number(day.year());
        } else if (code[0] == u'm' && length <= 2 && minutesAt(i)) {
            text += length == 1 ? QString::number(minute) : twoDigits(minute);
        } else if (code[0] == u'm') {
            // With a Chinese locale "mmm" gives "1月" and "mmmm" the numeral form; otherwise "mmm"
            // gives "Jan", "mmmm" "January" and five or more m's the first letter only.
            const int month = day.month();
            if (length == 1)
                text += QString::number(month);
            else if (length == 2)
                text += twoDigits(month);
            else if (section.chinese)
                text += length == 3 ? QString::number(month) + u'月'
                                    : QString::fromUtf16(kChineseMonths[size_t(month - 1)]) + u'月';
            else
                text += QString::fromLatin1(kEnglishMonths[size_t(month - 1)])
                            .left(length == 3   ? 3
                                  : length == 4 ? 99
                                                : 1);
        } else if (code[0] == u'd') {
            // "ddd" gives the short weekday and four or more d's the full one; with a Chinese
            // locale these become 周 or 星期 followed by the day's numeral.
            const int weekday = day.dayOfWeek() - 1;
            if (length == 1)
                text += QString::number(day.day());
            else if (length == 2)
                text += twoDigits(day.day());
            else if (section.chinese)
                text += (length == 3 ? QStringLiteral("周") : QStringLiteral("星期")) +
                        QString::fromUtf16(kChineseDays[size_t(weekday)]);
            else
                text +=
                    QString::fromLatin1(kEnglishDays[size_t(weekday)]).left(length == 3 ? 3 : 99);
        } else if (code.startsWith(u"aa")) {
            // The aaa and aaaa codes always use Chinese day names, whatever the section's locale.
            text += (length == 3 ? QString() : QStringLiteral("星期")) +
                    QString::fromUtf16(kChineseDays[size_t(day.dayOfWeek() - 1)]);
        } else if (code[0] == u'h') {
            // In twelve-hour mode 0 and 12 show as 12 and 13 as 1.
            const qint64 shown = twelveHours ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            text += length == 1 ? QString::number(shown) : twoDigits(shown);
        } else if (code[0] == u's') {
            text += length == 1 ? QString::number(second) : twoDigits(second);
        } else if (code == u"上午/下午") {
            text += hour < 12 ? QStringLiteral("上午") : QStringLiteral("下午");
        } else if (code.contains(u'/')) {
            // AM/PM, am/pm, A/P: the half of the day in the code's own case.
            const QStringList halves = code.split(u'/');
            // "A/P" gives "A" or "P" and "am/pm" gives "am" or "pm", in the letters the code was
            // written with.
            text += hour < 12 ? halves.value(0) : halves.value(1);
        } else if (code == u"." && decimals > 0) {
            // The fraction is padded to the counted decimals, and the "0" codes that made them are
            // skipped so they are not written again.
            text += u'.' + QStringLiteral("%1").arg(fraction, decimals, 10, QChar(u'0'));
            while (i + 1 < qsizetype(pieces.size()) && pieces[size_t(i + 1)].code &&
                   pieces[size_t(i + 1)].text == u"0")
                ++i;
        } else if (code != u"@") {
            // A point with no decimals after it reaches this branch and is copied as ".".
            text += code;
        }
    }
    return text;
}

}  // namespace

// Pass `date1904` when the workbook counts days from 1904; it changes only date sections.
QString ShowNumber(double value, const QString& formatCode, bool date1904) {
    // Infinite and NaN values skip the format code entirely.
    if (!std::isfinite(value)) return store::TextOfNumber(value);
    std::vector<Section> sections = readSections(formatCode);
    // The text section is never used for a number.
    std::vector<const Section*> numeric;
    for (const Section& section : sections) {
        // Text sections are left out, except when the first section is one, so "@" alone still
        // leaves one section to choose.
        if (!section.isText || numeric.empty()) numeric.push_back(&section);
    }
    // Only three sections are used for numbers: positive, negative and zero.
    numeric.resize(std::min<size_t>(numeric.size(), 3));
    const Section* chosen = numeric.front();
    bool minus = value < 0;
    double shown = value;
    // Conditions count only on the first two sections; without them the usual positive, negative
    // and zero order applies.
    const bool conditional =
        numeric.front()->condition || (numeric.size() > 1 && numeric[1]->condition);
    if (conditional) {
        // The last section is the fallback when no condition holds: with "[>100]0.0;[<0]0;0", -5
        // picks the second section and shows "5", while 50 falls to the last one.
        chosen = numeric.back();
        for (const Section* section : numeric) {
            if (section->condition && section->condition->holds(value)) {
                chosen = section;
                break;
            }
        }
        // Any section other than the first gets the magnitude and writes its own sign text, if it
        // has one.
        if (chosen != numeric.front()) {
            minus = false;
            shown = std::fabs(value);
        }
    } else if (value < 0 && numeric.size() >= 2) {
        // A second section shows the magnitude, so built-in format 5 shows -1234 as "¥-1,234" from
        // the section's own "-".
        chosen = numeric[1];
        minus = false;
        shown = -value;
    } else if (value == 0 && numeric.size() >= 3) {
        // Zero takes the third section: with built-in format 41 this shows " - ".
        chosen = numeric[2];
    }
    // An empty format code has a single empty section and shows as General, which is also how an
    // unknown id from BuiltInNumberFormat ends up shown.
    if (chosen->pieces.empty()) {
        // An empty first section shows General; an empty later one, nothing.
        return chosen == numeric.front() && sections.size() == 1 ? store::TextOfNumber(value)
                                                                 : QString();
    }
    // Reached when the chosen section is the first section and holds "@".
    if (chosen->isText) return store::TextOfNumber(value);  // a number in a text cell
    // Date sections get the original signed `value`, not the sign-stripped `shown`.
    if (chosen->isDate) {
        // Before the first day or after 9999, a spreadsheet shows no date.
        if (value < 0 || value > 2958465.0) return store::TextOfNumber(value);
        return showDateSection(*chosen, value, date1904);
    }
    return showNumberSection(*chosen, shown, minus);
}

// Gives the format code for a built-in id; several ids share one code, and ids not listed give an
// empty string.
QString BuiltInNumberFormat(int id) {
    switch (id) {
        case 1:
            return QStringLiteral("0");
        case 2:
            return QStringLiteral("0.00");
        case 3:
            return QStringLiteral("#,##0");
        case 4:
            return QStringLiteral("#,##0.00");
        case 5:
            return QStringLiteral("\"¥\"#,##0;\"¥\"\\-#,##0");
        case 6:
            return QStringLiteral("\"¥\"#,##0;[Red]\"¥\"\\-#,##0");
        case 7:
            return QStringLiteral("\"¥\"#,##0.00;\"¥\"\\-#,##0.00");
        case 8:
            return QStringLiteral("\"¥\"#,##0.00;[Red]\"¥\"\\-#,##0.00");
        case 9:
            return QStringLiteral("0%");
        case 10:
            return QStringLiteral("0.00%");
        case 11:
            return QStringLiteral("0.00E+00");
        case 12:
            return QStringLiteral("# ?/?");
        case 13:
            return QStringLiteral("# ?\?/??");
        case 14:
            return QStringLiteral("yyyy/m/d");
        case 15:
            return QStringLiteral("d-mmm-yy");
        case 16:
            return QStringLiteral("d-mmm");
        case 17:
            return QStringLiteral("mmm-yy");
        case 18:
            return QStringLiteral("h:mm AM/PM");
        case 19:
            return QStringLiteral("h:mm:ss AM/PM");
        case 20:
            return QStringLiteral("h:mm");
        case 21:
            return QStringLiteral("h:mm:ss");
        case 22:
            return QStringLiteral("yyyy/m/d h:mm");
        case 27:
        case 36:
        case 50:
        case 52:
        case 57:
            return QStringLiteral("yyyy\"年\"m\"月\"");
        case 28:
        case 29:
        case 51:
        case 53:
        case 54:
        case 58:
            return QStringLiteral("m\"月\"d\"日\"");
        case 30:
            return QStringLiteral("m-d-yy");
        case 31:
            return QStringLiteral("yyyy\"年\"m\"月\"d\"日\"");
        case 32:
            return QStringLiteral("h\"时\"mm\"分\"");
        case 33:
            return QStringLiteral("h\"时\"mm\"分\"ss\"秒\"");
        case 34:
        case 55:
            return QStringLiteral("上午/下午h\"时\"mm\"分\"");
        case 35:
        case 56:
            return QStringLiteral("上午/下午h\"时\"mm\"分\"ss\"秒\"");
        case 37:
            return QStringLiteral("#,##0_);(#,##0)");
        case 38:
            return QStringLiteral("#,##0_);[Red](#,##0)");
        case 39:
            return QStringLiteral("#,##0.00_);(#,##0.00)");
        case 40:
            return QStringLiteral("#,##0.00_);[Red](#,##0.00)");
        case 41:
            return QStringLiteral("_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)");
        case 42:
            return QStringLiteral("_(\"¥\"* #,##0_);_(\"¥\"* (#,##0);_(\"¥\"* \"-\"_);_(@_)");
        case 43:
            return QStringLiteral("_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"??_);_(@_)");
        case 44:
            return QStringLiteral(
                "_(\"¥\"* #,##0.00_);_(\"¥\"* (#,##0.00);_(\"¥\"* \"-\"??_);_(@_)");
        case 45:
            return QStringLiteral("mm:ss");
        case 46:
            return QStringLiteral("[h]:mm:ss");
        case 47:
            return QStringLiteral("mm:ss.0");
        case 48:
            return QStringLiteral("##0.0E+0");
        case 49:
            return QStringLiteral("@");
        // The empty code that ShowNumber then shows as a plain number.
        default:
            return {};
    }
}

}  // namespace bankpad
