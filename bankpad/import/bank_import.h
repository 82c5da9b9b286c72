#pragma once

#include <QList>
#include <QString>

namespace bankpad {

// Where the import reports its progress (the editor's Label1 and progress bar).
class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    // A progress text; `done` of `total` steps when the total is known (else 0/0).
    virtual void report(const QString& text, int done, int total) = 0;
};

struct ImportOutcome {
    // A failed status of the chapter or question table, shown as it is in a
    // plain box; the bank is untouched.
    QString failedStatus;
    // Anything else that failed ("错误提示"); the bank is as it was before.
    QString error;
    int rowsRead = 0;
    QList<int> untypedRows;  // rows whose answer gave no question type
    // The row whose blank column 1 ended the import, and how many rows below
    // it still hold something (left out, perhaps by a formula read as blank).
    int stopRow = 0;
    int rowsLeftBelow = 0;

    bool succeeded() const { return failedStatus.isEmpty() && error.isEmpty(); }
};

// Imports the first worksheet of the template into the bank: a question per row
// from row 2 until column 1 is blank, chapters created by name as they first
// appear, then every chapter's questions numbered 1..n in stored order. All of
// it is one transaction: a failure leaves the bank exactly as it was.
ImportOutcome ImportTemplate(const QString& templatePath, ImportProgress& progress);

class SheetReader;
// Rows first..last that hold anything in the template's columns.
int RowsWithContent(const SheetReader& sheet, int first, int last);

// The progress texts.
QString AnalysingText();
QString ReadingRowText(int row);
QString ReadCountText(int rows);
QString RenumberingText();
QString RenumberingChapterText(const QString& chapterId);

}  // namespace bankpad
