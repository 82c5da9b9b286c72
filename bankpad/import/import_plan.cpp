/*
 * Works out what importing a sheet would do without writing anything. PlanImport reads rows from
 * mapping.firstRow through ReadTemplateRow until a row ends the rows. For each row it records the
 * chapter, the answer as letters, the problems from RowProblems and a verdict from
 * DuplicateFinder, which loads each chapter's stored questions once, on first use, and remembers
 * the questions already seen in the sheet. ImportPlan's counters and summary are then computed
 * from these rows alone.
 */
#include "bankpad/import/import_plan.h"

#include <QHash>

#include "bank/chapters.h"
#include "bank/questions.h"
#include "bankpad/import/bank_import.h"
#include "bankpad/import/import_rules.h"
#include "bankpad/import/sheet_reader.h"
#include "rules/answer_marking.h"
#include "store/store.h"

namespace bankpad {
namespace {

// Joins the stem and all five options with the 0x1F separator: stem "x" with options a, b and
// three empty gives "x␟a␟b␟␟␟". Answer, analysis and points are not in the key, so a row that
// differs only in those matches a stored question and is treated as a correction.
QString questionKey(const QString& stem, const std::array<QString, 5>& options) {
    QString key = stem;
    for (const QString& option : options) key += QChar(0x1F) + option;
    return key;
}

}  // namespace

// What a correction changes, as the preview says it.
QString changesOf(const store::Question& stored, const store::Question& corrected) {
    // Gives empty text when type, answer, analysis and points all agree; check uses that to tell
    // InBank from Correction. The answer is listed whenever the type changes, because its letters
    // are read through the type, and an empty answer shows as （无）.
    QStringList changes;
    const QString before = rules::AnswerAsLetters(stored.type, stored.answer);
    const QString after = rules::AnswerAsLetters(corrected.type, corrected.answer);
    if (stored.type != corrected.type || stored.answer != corrected.answer) {
        changes << QStringLiteral("答案 %1→%2")
                       .arg(before.isEmpty() ? QStringLiteral("（无）") : before,
                            after.isEmpty() ? QStringLiteral("（无）") : after);
    }
    if (stored.type != corrected.type)
        changes << QStringLiteral("题型 %1→%2").arg(stored.type, corrected.type);
    if (stored.analysis != corrected.analysis) changes << QStringLiteral("解析");
    if (stored.points != corrected.points)
        changes << QStringLiteral("分值 %1→%2").arg(stored.points, corrected.points);
    return changes.join(QStringLiteral("；"));
}

store::Result<DuplicateFinder::Match> DuplicateFinder::check(const QString& chapterName,
                                                             qint64 chapterId,
                                                             const store::Question& question) {
    // Chapters are cached by name. Id 0, a chapter the import will create, skips the query and
    // leaves inBank empty. A failed query returns before the insert below, so the next call for
    // that name queries again.
    auto known = chapters_.find(chapterName);
    if (known == chapters_.end()) {
        Chapter chapter;
        if (chapterId != 0) {
            auto stored = bank::ChapterStoredQuestions(db_, chapterId);
            if (!stored) return store::Fail(stored.error());
            for (const bank::StoredQuestion& one : *stored) {
                const QString key = questionKey(one.question.stem, one.question.options);
                // When the bank holds the same question more than once, the lowest number is kept:
                // numbers 7 and 3 under one key keep 3.
                auto existing = chapter.inBank.find(key);
                if (existing == chapter.inBank.end() ||
                    one.question.number < existing->question.number)
                    chapter.inBank.insert(key, one);
            }
        }
        known = chapters_.insert(chapterName, chapter);
    }
    const QString key = questionKey(question.stem, question.options);
    Match match;
    // The bank is searched before the sheet, and a bank match does not enter inSheet, so every
    // repeat of a stored question is InBank or Correction. InSheet marks only a second or later
    // occurrence of a question the bank lacks.
    if (auto stored = known->inBank.constFind(key); stored != known->inBank.constEnd()) {
        match.stored = *stored;
        match.changes = changesOf(stored->question, question);
        match.found = match.changes.isEmpty() ? Found::InBank : Found::Correction;
        return match;
    }
    if (known->inSheet.contains(key)) {
        match.found = Found::InSheet;
        return match;
    }
    known->inSheet.insert(key);
    return match;
}

// Corrections are not counted, since they update, and neither are rows with an unshowable stem.
// InBank rows are left out only with skipDuplicates, and rows with problems only with
// skipProblems. InSheet repeats are always counted.
int ImportPlan::rowsToAdd(bool skipDuplicates, bool skipProblems) const {
    int rows = 0;
    for (const PlannedRow& row : this->rows) {
        if (skipDuplicates && row.duplicate == DuplicateFinder::Found::InBank) continue;
        if (row.duplicate == DuplicateFinder::Found::Correction) continue;  // an update
        if ((skipProblems && !row.problems.isEmpty()) || row.stemUnshowable) continue;
        ++rows;
    }
    return rows;
}

// The stem is cut to 30 characters and each non-empty option to 12, prefixed by its letter.
QString PlannedRow::shortLine() const {
    QString line = stem.left(30);
    for (int k = 0; k < 5; ++k) {
        if (!options[size_t(k)].isEmpty())
            line += QStringLiteral("  %1.%2")
                        .arg(store::kOptionLetters[k])
                        .arg(options[size_t(k)].left(12));
    }
    if (!answerLetters.isEmpty()) line += QStringLiteral("  答案：") + answerLetters;
    return line;
}

int ImportPlan::rowsWithProblems() const {
    int rows = 0;
    for (const PlannedRow& row : this->rows) rows += row.problems.isEmpty() ? 0 : 1;
    // Rows left below the stop row count together as one more problem row.
    return rows + (rowsLeftBelow > 0 ? 1 : 0);
}

QString ImportPlan::summary(bool skipDuplicates, bool skipProblems) const {
    QString text = QStringLiteral("共 %1 行：新增 %2 题，新建 %3 个章节，%4 行有问题")
                       .arg(rows.size())
                       .arg(rowsToAdd(skipDuplicates, skipProblems))
                       .arg(newChapters)
                       .arg(rowsWithProblems());
    int corrections = 0;
    // A correction is counted unless problem rows are skipped and this row has problems.
    for (const PlannedRow& row : this->rows) {
        if (row.duplicate == DuplicateFinder::Found::Correction &&
            (!skipProblems || row.problems.isEmpty()))
            ++corrections;
    }
    if (corrections > 0) text += QStringLiteral("，更正 %1 题").arg(corrections);
    return text;
}

store::Result<ImportPlan> PlanImport(store::Database& db, const SheetReader& sheet,
                                     const ColumnMapping& mapping) {
    auto stored = bank::AllChapters(db);
    if (!stored) return store::Fail(stored.error());
    QHash<QString, qint64> chapterIds;
    for (const bank::Chapter& chapter : *stored) {
        // When chapter names repeat, the first id in AllChapters' order is kept.
        if (!chapterIds.contains(chapter.name)) chapterIds.insert(chapter.name, chapter.id);
    }
    QSet<QString> created;
    DuplicateFinder duplicates(db);
    ImportPlan plan;
    int row = mapping.firstRow;
    for (;; ++row) {
        const TemplateRow read = ReadTemplateRow(sheet, row, mapping, true);
        if (read.endsRows()) break;
        PlannedRow planned;
        planned.row = row;
        planned.chapterName = read.chapterName;
        // newChapter is set on every row of a new chapter, but newChapters counts each new name
        // only once, through created.
        planned.newChapter = !chapterIds.contains(read.chapterName);
        if (planned.newChapter && !created.contains(read.chapterName)) {
            created.insert(read.chapterName);
            ++plan.newChapters;
        }
        planned.type = read.question.type;
        planned.answerLetters = rules::AnswerAsLetters(read.question.type, read.question.answer);
        planned.points = read.question.points;
        planned.stem = read.question.stem;
        planned.options = read.question.options;
        planned.problems = RowProblems(read);
        planned.stemUnshowable = read.stemUnshowable;
        auto duplicate =
            duplicates.check(read.chapterName, chapterIds.value(read.chapterName), read.question);
        if (!duplicate) return store::Fail(duplicate.error());
        planned.duplicate = duplicate->found;
        if (duplicate->found == DuplicateFinder::Found::InBank) {
            planned.notes << QStringLiteral("题库中该章节已有相同的题目");
        } else if (duplicate->found == DuplicateFinder::Found::InSheet) {
            planned.notes << QStringLiteral("与表中前面某行的题目相同");
        } else if (duplicate->found == DuplicateFinder::Found::Correction) {
            planned.notes << QStringLiteral("更正：") + duplicate->changes;
        }
        // Measured over every mapped column of the raw cell text; beyond kVeryLongCell (32767) the
        // row gets a note.
        for (int column : mapping.columnOf) {
            if (column > 0)
                planned.longestCell =
                    std::max(planned.longestCell, int(sheet.cell(row, column).size()));
        }
        if (planned.longestCell > kVeryLongCell) {
            planned.notes << QStringLiteral("单元格很长（%1 字）").arg(planned.longestCell);
        }
        plan.rows.push_back(planned);
    }
    // The loop leaves only through endsRows, so row is the stop row. Content is then sought from
    // the next row to the sheet's last.
    plan.stopRow = row;
    plan.rowsLeftBelow = RowsWithContent(sheet, row + 1, sheet.rowCount(), mapping);
    return plan;
}

}  // namespace bankpad
