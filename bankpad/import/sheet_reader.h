#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "bankpad/import/import_rules.h"

namespace bankpad {

// A sheet of a workbook as the sheet choice lists it.
struct SheetEntry {
    QString name;
    bool hidden = false;
};

// A decoding of a CSV file offered to the teacher: its name and the file's
// first lines decoded that way.
struct EncodingOption {
    QString name;
    QString firstLines;
};

// Which sheet of a workbook to read: an index from 0, or this for the first
// visible sheet that holds questions.
inline constexpr int kSheetHoldingQuestions = -1;

// A worksheet of a workbook, cell by cell, every value as the cell shows it:
// numbers and dates through their number format, booleans as TRUE/FALSE,
// formulas by their last result, an empty cell as the empty text. Rows and
// columns count from 1.
class SheetReader {
public:
    virtual ~SheetReader() = default;
    // Rows in use; cells below them are empty.
    virtual int rowCount() const = 0;
    virtual QString cell(int row, int column) const = 0;
    // Why a cell has no value to show (an error value such as #N/A, a formula
    // never calculated); empty when it has one.
    virtual QString cellProblem(int /*row*/, int /*column*/) const { return {}; }
    // The worksheet's name in its workbook (empty for a text file).
    virtual QString sheetName() const { return {}; }
    // The workbook's sheets in order, and which of them this is (none for a
    // text file).
    virtual std::vector<SheetEntry> sheets() const { return {}; }
    virtual int sheetIndex() const { return 0; }
    // For a CSV file whose header words settle neither legacy Chinese
    // decoding (GB18030, Big5): both, and which of them this is read in.
    virtual std::vector<EncodingOption> encodingChoices() const { return {}; }
    virtual int encodingIndex() const { return 0; }
    // A document's question list, read as a sheet in the template's columns:
    // how its layout was recognised ("识别到：…"), and each row already read
    // (its type, answer and problems come from the list, not from the cells).
    // Empty and nothing for a worksheet.
    virtual QString layoutFound() const { return {}; }
    virtual std::optional<TemplateRow> readRow(int /*row*/) const { return std::nullopt; }
};

// Whether a worksheet holds questions: a header row with known words and
// rows below it. A workbook's first such visible sheet is the one read (an
// instructions sheet or a hidden list sheet before it is passed over).
bool HoldsQuestions(const SheetReader& sheet);

// Opens a worksheet of a legacy .xls workbook. Null with a reason in `error`
// when the file is missing or cannot be read as a workbook. The template's
// import reads the first worksheet, as it always has.
std::unique_ptr<SheetReader> OpenWorkbookSheet(const QString& path, QString* error, int sheet = 0);
// A worksheet of an .xlsx workbook.
std::unique_ptr<SheetReader> OpenXlsxSheet(const QString& path, QString* error,
                                           int sheet = kSheetHoldingQuestions);
// A CSV or tab-separated file: the first row is the header. `encoding`
// picks one of `encodingChoices` when the file offers them.
std::unique_ptr<SheetReader> OpenCsvSheet(const QString& path, QString* error, int encoding = 0);

// What the teacher chose to read of a file: a workbook's sheet, a CSV's decoding.
struct ReadChoice {
    int sheet = kSheetHoldingQuestions;
    int encoding = 0;
    bool operator==(const ReadChoice&) const = default;
};

// A question list kept in a Word document (.docx) or a text file (.txt), as
// a sheet in the template's columns under the template's header.
std::unique_ptr<SheetReader> OpenQuestionListFile(const QString& path, QString* error);

// Any of them by the file's suffix (.xls, .xlsx, .csv, .docx; .txt as a
// question list unless it is a table with a header row). On failure
// `error` says which file, read as what, and what failed.
std::unique_ptr<SheetReader> OpenSheetFile(const QString& path, QString* error,
                                           ReadChoice choice = {});

}  // namespace bankpad
