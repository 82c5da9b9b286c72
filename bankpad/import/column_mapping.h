#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace bankpad {

class SheetReader;

// What a column of a chosen file holds, in the template's order.
enum class Field {
    Stem,
    OptionA,
    OptionB,
    OptionC,
    OptionD,
    OptionE,
    Answer,
    Chapter,
    Analysis,
    Points,
    Ignored
};
inline constexpr int kStoredFields = 10;  // Stem .. Points

// The name of a field as the preview's column boxes list it: "题干", "选项A" …
// "分值", "不导入".
QString FieldName(Field field);

// Which column (from 1; 0 for none) holds each stored field, and the first row
// that holds a question.
struct ColumnMapping {
    std::array<int, kStoredFields> columnOf{};
    int firstRow = 2;

    int column(Field field) const { return columnOf[size_t(field)]; }
    // The template's columns 1..10 under a header row.
    static ColumnMapping Template();
    // Every column's field, for columns 1..columns.
    std::vector<Field> fieldsOfColumns(int columns) const;
    // The mapping that puts `fields[i]` at column i + 1 (a field given twice
    // is taken from its first column).
    static ColumnMapping FromFields(const std::vector<Field>& fields, int firstRow);
};

// Row 1 of a chosen file read as a header: each column mapped by its words
// (the template's own and the usual ones), and what does not fit the template.
struct HeaderReading {
    QStringList headers;  // row 1's texts, one per column in use
    ColumnMapping mapping;
    bool recognised = false;  // some column had a header word
    QStringList problems;     // without the "表头与模板不一致：" lead
};
HeaderReading ReadHeader(const SheetReader& sheet);

// What is wrong with a mapping: a missing stem or answer column, a file of one
// column. Empty when nothing is.
QStringList MappingProblems(const ColumnMapping& mapping, int columns);

// Full-width Latin letters (Ａ, ｂ …) as their ASCII twins; nothing else changes.
QString HalfWidthLetters(QString text);

// How many cells of a header row are known header words (to tell encodings apart).
int KnownHeaderWords(const QStringList& cells);

}  // namespace bankpad
