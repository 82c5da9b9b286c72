/*
 * Reads row 1 of a sheet as a header and maps each column to a Field. Each cell is normalised,
 * then matched against word lists or read as an option letter. ReadHeader looks only at the
 * columns used in the first 20 rows and drops a field named twice after its first column. It
 * builds the mapping with FromFields and adds MappingProblems. When row 1 has no header words, the
 * template's column order is used and reading starts at row 1. HoldsQuestions and KnownHeaderWords
 * reuse the same matching to judge a sheet or an encoding.
 */
#include "bankpad/import/column_mapping.h"

#include <optional>

#include "bankpad/import/sheet_reader.h"
#include "store/sql_text.h"

namespace bankpad {
namespace {

// The most columns a chosen file may map.
constexpr int kColumnsMapped = 16;

// A header cell reduced to its words: no blanks, colons or brackets,
// full-width letters as ASCII, Latin in capitals.
QString normalised(const QString& cell) {
    QString text;
    for (QChar c : HalfWidthLetters(cell)) {
        // Both ASCII and full-width forms of the marks are dropped, so "选项 Ａ：" becomes "选项A" and
        // "Answer:" becomes "ANSWER".
        if (c.isSpace() || QStringLiteral(":：*＊()（）【】[]").contains(c)) continue;
        text += c.toUpper();
    }
    return text;
}

// The field a header names; Ignored for the words recognised but not stored
// (question type, running number); nothing for words that are not known.
std::optional<Field> fieldOfHeader(const QString& cell) {
    const QString word = normalised(cell);
    if (word.isEmpty()) return std::nullopt;
    static const struct {
        const char16_t* words;
        Field field;
    } known[] = {
        // Simplified and traditional characters alike.
        {u"题干|题目|试题|题目内容|试题内容|题干内容|问题|題幹|題目|試題|題目內容|問題|QUESTION|"
         u"STEM",
         Field::Stem},
        {u"答案|正确答案|参考答案|标准答案|正確答案|參考答案|標準答案|ANSWER", Field::Answer},
        {u"章节|章|知识点|分类|章节名称|所属章节|章节名|章節|知識點|分類|所屬章節|CHAPTER",
         Field::Chapter},
        {u"解析|答案解析|试题解析|解答|分析|試題解析|ANALYSIS|EXPLANATION", Field::Analysis},
        {u"分值|分数|每题分值|分數|POINTS|SCORE", Field::Points},
        {u"题型|类型|试题类型|题目类型|序号|题号|编号|題型|類型|試題類型|序號|題號|編號|ID|NO|NO.",
         Field::Ignored},
    };
    for (const auto& entry : known) {
        // Only a whole word matches. '.' is kept by normalised, which is why both "NO" and "NO."
        // are listed.
        if (QString::fromUtf16(entry.words).split(u'|').contains(word)) return entry.field;
    }
    // 选项A, A, A选项, 选项A内容 …
    QString option = word;
    // What is left of an option header is one letter: "选项C内容" becomes "C", then OptionA + 2 =
    // OptionC. A bare "A" in row 1 also maps to OptionA. "F" or two letters give nothing.
    option.remove(QStringLiteral("选项")).remove(QStringLiteral("選項"));
    option.remove(QStringLiteral("内容")).remove(QStringLiteral("內容"));
    if (option.size() == 1 && option[0] >= u'A' && option[0] <= u'E')
        return Field(int(Field::OptionA) + (option[0].unicode() - u'A'));
    return std::nullopt;
}

// Returns the last of the first 16 columns that holds non-blank text in any of the first 20 rows,
// or 0 if none does. With data in columns 1..7 and a note in column 12 of row 3, the result is 12.
int columnsInUse(const SheetReader& sheet) {
    int last = 0;
    for (int column = 1; column <= kColumnsMapped; ++column) {
        for (int row = 1; row <= std::min(sheet.rowCount(), 20); ++row) {
            if (!store::TrimBlanks(sheet.cell(row, column)).isEmpty()) {
                last = column;
                break;
            }
        }
    }
    return last;
}

}  // namespace

QString HalfWidthLetters(QString text) {
    for (QChar& c : text) {
        // Shifting by the range start keeps the letter's place: Ｃ is two past Ａ, so it becomes 'A'
        // + 2 = 'C'.
        if (c >= QChar(0xFF21) && c <= QChar(0xFF3A)) c = QChar(c.unicode() - 0xFF21 + u'A');
        if (c >= QChar(0xFF41) && c <= QChar(0xFF5A)) c = QChar(c.unicode() - 0xFF41 + u'a');
    }
    return text;
}

QString FieldName(Field field) {
    static const char16_t* const names[] = {u"题干",  u"选项A", u"选项B", u"选项C",
                                            u"选项D", u"选项E", u"答案",  u"章节",
                                            u"解析",  u"分值",  u"不导入"};
    // The table follows Field's order, so the enum value indexes it directly. Ignored, the
    // eleventh, gives "不导入".
    return QString::fromUtf16(names[int(field)]);
}

ColumnMapping ColumnMapping::Template() {
    ColumnMapping mapping;
    // Stem goes in column 1, OptionA..OptionE in 2..6, Answer in 7 and Points in 10. firstRow
    // keeps its default of 2.
    for (int field = 0; field < kStoredFields; ++field) mapping.columnOf[size_t(field)] = field + 1;
    return mapping;
}

std::vector<Field> ColumnMapping::fieldsOfColumns(int columns) const {
    // Columns with no field stay Ignored. A field whose column is 0 or past `columns` is left out.
    // A negative `columns` gives an empty vector.
    std::vector<Field> fields(size_t(std::max(0, columns)), Field::Ignored);
    for (int field = 0; field < kStoredFields; ++field) {
        const int column = columnOf[size_t(field)];
        if (column >= 1 && column <= columns) fields[size_t(column - 1)] = Field(field);
    }
    return fields;
}

ColumnMapping ColumnMapping::FromFields(const std::vector<Field>& fields, int firstRow) {
    ColumnMapping mapping;
    mapping.firstRow = firstRow;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i] == Field::Ignored) continue;
        int& column = mapping.columnOf[size_t(fields[i])];
        // A later column naming the same field is dropped without a message: {Stem, Answer, Stem}
        // maps Stem to 1 and Answer to 2.
        if (column == 0) column = int(i) + 1;
    }
    return mapping;
}

QStringList MappingProblems(const ColumnMapping& mapping, int columns) {
    QStringList problems;
    if (columns == 1) problems << QStringLiteral("只有一列（CSV 文件的分隔符可能不对）");
    if (mapping.column(Field::Stem) == 0) problems << QStringLiteral("没有找到题干列");
    if (mapping.column(Field::Answer) == 0) problems << QStringLiteral("没有找到答案列");
    return problems;
}

bool HoldsQuestions(const SheetReader& sheet) {
    // Needs a header and at least one more row, since ReadHeader on a one-row sheet may still
    // recognise a header.
    return sheet.rowCount() >= 2 && ReadHeader(sheet).recognised;
}

int KnownHeaderWords(const QStringList& cells) {
    int known = 0;
    // Words mapped to Ignored, such as "题型", count as known too.
    for (const QString& cell : cells) known += fieldOfHeader(cell).has_value() ? 1 : 0;
    return known;
}

HeaderReading ReadHeader(const SheetReader& sheet) {
    HeaderReading reading;
    const int columns = columnsInUse(sheet);
    std::vector<Field> fields;
    QStringList unknown;
    // A lone letter may be a question's answer: row 1 is a header when it
    // has a word that is not one letter, or three known words.
    int known = 0, words = 0;
    for (int column = 1; column <= columns; ++column) {
        const QString header = store::TrimBlanks(sheet.cell(1, column));
        reading.headers << header;
        const auto field = fieldOfHeader(header);
        if (field) ++known;
        // Only a known word longer than one character counts as a word. A row "A,B,C" has three
        // known letters and no words, so it passes only through the known >= 3 rule.
        if (field && normalised(header).size() > 1) ++words;
        fields.push_back(field.value_or(Field::Ignored));
    }
    reading.recognised = words > 0 || known >= 3;
    // Unknown headers are listed only when row 1 is taken as a header. Otherwise they are question
    // text.
    for (int column = 1; column <= columns && reading.recognised; ++column) {
        const QString& header = reading.headers[column - 1];
        const auto field = fieldOfHeader(header);
        if (!field && !header.isEmpty())
            unknown << QStringLiteral("第%1列“%2”不是模板的列").arg(column).arg(header.left(20));
    }
    if (!reading.recognised) {
        // No header at all: row 1 is a question, in the template's order.
        reading.mapping = ColumnMapping::Template();
        reading.mapping.firstRow = 1;
        reading.problems << QStringLiteral("第1行不是表头，按模板的列顺序从第1行读起");
        reading.problems << MappingProblems(reading.mapping, columns);
        return reading;
    }
    // A field named by two columns is taken from the first.
    std::array<int, kStoredFields> seen{};
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i] == Field::Ignored) continue;
        int& first = seen[size_t(fields[i])];
        if (first == 0) {
            first = int(i) + 1;
        } else {
            // If columns 2 and 5 are both "答案", the message names column 5 and then column 2.
            // Column 5 becomes Ignored, so FromFields sees each field once.
            unknown << QStringLiteral("第%1列与第%2列都是%3列，只导入第%2列")
                           .arg(i + 1)
                           .arg(first)
                           .arg(FieldName(fields[i]));
            fields[i] = Field::Ignored;
        }
    }
    reading.mapping = ColumnMapping::FromFields(fields, 2);
    // Messages about unknown and duplicate columns come before the missing-stem and missing-answer
    // ones.
    reading.problems = unknown + MappingProblems(reading.mapping, columns);
    return reading;
}

}  // namespace bankpad
