#pragma once

#include <QString>
#include <memory>

namespace bankpad {

// The first worksheet of a workbook, cell by cell, every value as text: numbers
// in their shortest plain form (2, 2.5), dates as text, an empty cell as the
// empty text. Rows and columns count from 1.
class SheetReader {
public:
    virtual ~SheetReader() = default;
    // Rows in use; cells below them are empty.
    virtual int rowCount() const = 0;
    // A cell that cannot be read gives the empty text and is recorded: see
    // `unreadableCell`.
    virtual QString cell(int row, int column) const = 0;
    // Why the first cell that could not be read failed, with its place; empty
    // while every cell read so far was read.
    virtual QString unreadableCell() const { return {}; }
    // The worksheet's name in its workbook (empty for a text file).
    virtual QString sheetName() const { return {}; }
};

// Whether a worksheet holds questions: a header row with known words and
// rows below it. A workbook's first such visible sheet is the one read (an
// instructions sheet or a hidden list sheet before it is passed over).
bool HoldsQuestions(const SheetReader& sheet);

// Opens the worksheet of a legacy .xls workbook that holds the questions. Null with a reason in
// `error` when the file is missing or cannot be read as a workbook.
// The template's import reads the first worksheet, as it always has
// (`findQuestions` false).
std::unique_ptr<SheetReader> OpenWorkbookSheet(const QString& path, QString* error,
                                               bool findQuestions = false);
// The worksheet of an .xlsx workbook that holds the questions: numbers, booleans ("1"/"0") and
// dates as the .xls reader gives them, formulas by their last value.
std::unique_ptr<SheetReader> OpenXlsxSheet(const QString& path, QString* error);
// A CSV or tab-separated file: the first row is the header.
std::unique_ptr<SheetReader> OpenCsvSheet(const QString& path, QString* error);

// Any of them by the file's suffix (.xls, .xlsx, .csv, .txt). On failure
// `error` says which file, read as what, and what failed.
std::unique_ptr<SheetReader> OpenSheetFile(const QString& path, QString* error);

}  // namespace bankpad
