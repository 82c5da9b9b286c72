#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

#include "bank/questions.h"
#include "bankpad/import/column_mapping.h"
#include "store/failure.h"

namespace store {
class Database;
}

namespace bankpad {

class SheetReader;

// The largest cell an office program writes; longer ones are pointed out.
inline constexpr int kVeryLongCell = 32767;

// Questions already in the bank's chapters and earlier in the sheet, to find a
// question with the same stem and options: identical (a duplicate), or with
// another answer, analysis or points (a correction of the stored question;
// when several match, the first by number).
class DuplicateFinder {
public:
    explicit DuplicateFinder(store::Database& db) : db_(db) {}
    enum class Found { None, InBank, InSheet, Correction };
    struct Match {
        Found found = Found::None;
        bank::StoredQuestion stored;  // the bank's question, for InBank and Correction
        QString changes;              // what a correction changes ("答案 A→C；解析")
    };
    // What the question is in the chapter named `chapterName` (id 0 for a
    // chapter the import will create); remembers it either way.
    store::Result<Match> check(const QString& chapterName, qint64 chapterId,
                               const store::Question& question);

private:
    struct Chapter {
        QHash<QString, bank::StoredQuestion> inBank;
        QSet<QString> inSheet;
    };
    store::Database& db_;
    QHash<QString, Chapter> chapters_;
};

// One row of the sheet as it will be stored.
struct PlannedRow {
    int row = 0;
    QString chapterName;
    bool newChapter = false;  // the import creates the chapter
    QString type;             // empty: stored without type
    QString answerLetters;    // the correct answer as the learner sees it
    QString points;
    QString stem;
    std::array<QString, 5> options;
    DuplicateFinder::Found duplicate = DuplicateFinder::Found::None;
    int longestCell = 0;
    bool stemUnshowable = false;  // never imported: there is no stem to store
    // What keeps the row from making a sound question ("跳过有问题的行" leaves
    // it out), and what is only pointed out (duplicates, a very long cell).
    QStringList problems;
    QStringList notes;
    // The stem, options and answer as stored, on one short line.
    QString shortLine() const;
};

// What importing a sheet would do, worked out without writing anything.
struct ImportPlan {
    std::vector<PlannedRow> rows;  // from row 2 up to the stop row
    int stopRow = 0;               // the first row whose stem is empty
    int rowsLeftBelow = 0;         // rows with content after it, not imported
    int newChapters = 0;
    // Rows that would be added, with or without those already in the bank and
    // those with problems.
    int rowsToAdd(bool skipDuplicates, bool skipProblems = false) const;
    int rowsWithProblems() const;
    // "共 N 行：新增 M 题，新建 K 个章节，P 行有问题"
    QString summary(bool skipDuplicates, bool skipProblems = false) const;
};

store::Result<ImportPlan> PlanImport(store::Database& db, const SheetReader& sheet,
                                     const ColumnMapping& mapping = ColumnMapping::Template());

}  // namespace bankpad
