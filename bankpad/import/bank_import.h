#pragma once

#include "bankpad/import/column_mapping.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <utility>

#include "store/failure.h"

namespace store {
class Database;
}

namespace bankpad {

// Where the import reports its progress (the editor's Label1 and progress bar).
class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    // A progress text; `done` of `total` steps when the total is known (else 0/0).
    virtual void report(const QString& text, int done, int total) = 0;
};

// What a finished import read. A failed import leaves the bank as it was; its
// failure is a statement's status when the bank's tables could not be read
// (shown as it is), otherwise what failed and where ("错误提示").
struct ImportReport {
    int rowsRead = 0;
    QList<int> untypedRows;  // rows whose answer gave no question type
    // The row whose blank column 1 ended the import, and how many rows below
    // it still hold something (left out, perhaps by a formula read as blank).
    int stopRow = 0;
    int rowsLeftBelow = 0;
    // Rows left out as already in the bank (when asked to skip them).
    QList<int> skippedRows;
    // Rows that corrected a stored question in place.
    QList<int> correctedRows;
    // Rows left out for their problems (when asked to), with the reasons.
    QList<std::pair<int, QString>> problemRows;
    // Questions added per chapter, in the order the chapters first appeared.
    QList<std::pair<QString, int>> addedPerChapter;
};

// How a chosen file is imported.
struct ImportOptions {
    bool skipQuestionsInBank = false;
    // Which columns hold what (a chosen file's header), the template's by default.
    ColumnMapping mapping = ColumnMapping::Template();
    // A chosen file's rules: answer words and full-width letters taken, and
    // rows with problems (see RowProblems) left out.
    bool answerWords = false;
    bool skipProblemRows = false;
    // A row whose stem and options are those of a stored question of its
    // chapter, with another answer, analysis or points, corrects it in place.
    bool corrections = false;
    // What the import's history names (so it can be undone): the file, the
    // sheet and the time (now when not given).
    QString sourceFile;
    QString sheetName;
    QDateTime when;
};

// Imports the first worksheet of the template into the bank: a question per row
// from row 2 until column 1 is blank, chapters created by name as they first
// appear, then every chapter's questions numbered 1..n in stored order. All of
// it is one transaction: a failure leaves the bank exactly as it was.
store::Result<ImportReport> ImportTemplate(store::Database& db, const QString& templatePath,
                                           ImportProgress& progress);

class SheetReader;
// The same import from a sheet already open (any format).
store::Result<ImportReport> ImportSheet(store::Database& db, const SheetReader& sheet,
                                        const ImportOptions& options, ImportProgress& progress);

// Rows first..last that hold anything in the mapped columns.
int RowsWithContent(const SheetReader& sheet, int first, int last,
                    const ColumnMapping& mapping = ColumnMapping::Template());

// The progress texts.
QString AnalysingText();
QString ReadingRowText(int row);
QString ReadCountText(int rows);
QString RenumberingText();
QString RenumberingChapterText(const QString& chapterId);
// The last text of a chapter's renumbering, at its question `number`.
QString RenumberedQuestionText(const QString& chapterId, int number);

}  // namespace bankpad
