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

QString questionKey(const QString& stem, const std::array<QString, 5>& options) {
    QString key = stem;
    for (const QString& option : options) key += QChar(0x1F) + option;
    return key;
}

}  // namespace

store::Result<DuplicateFinder::Found> DuplicateFinder::check(
    const QString& chapterName, qint64 chapterId, const QString& stem,
    const std::array<QString, 5>& options) {
    auto known = chapters_.find(chapterName);
    if (known == chapters_.end()) {
        Chapter chapter;
        if (chapterId != 0) {
            auto stored = bank::ChapterQuestions(chapterId);
            if (!stored) return store::Fail(stored.error());
            for (const store::Question& question : *stored) {
                chapter.inBank.insert(questionKey(question.stem, question.options));
            }
        }
        known = chapters_.insert(chapterName, chapter);
    }
    const QString key = questionKey(stem, options);
    if (known->inBank.contains(key)) return Found::InBank;
    if (known->inSheet.contains(key)) return Found::InSheet;
    known->inSheet.insert(key);
    return Found::None;
}

int ImportPlan::rowsToAdd(bool skipDuplicates, bool skipProblems) const {
    int rows = 0;
    for (const PlannedRow& row : this->rows) {
        if (skipDuplicates && row.duplicate == DuplicateFinder::Found::InBank) continue;
        if (skipProblems && !row.problems.isEmpty()) continue;
        ++rows;
    }
    return rows;
}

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
    return rows + (rowsLeftBelow > 0 ? 1 : 0);
}

QString ImportPlan::summary(bool skipDuplicates, bool skipProblems) const {
    return QStringLiteral("共 %1 行：新增 %2 题，新建 %3 个章节，%4 行有问题")
        .arg(rows.size())
        .arg(rowsToAdd(skipDuplicates, skipProblems))
        .arg(newChapters)
        .arg(rowsWithProblems());
}

store::Result<ImportPlan> PlanImport(const SheetReader& sheet, const ColumnMapping& mapping) {
    auto stored = bank::AllChapters();
    if (!stored) return store::Fail(stored.error());
    QHash<QString, qint64> chapterIds;
    for (const bank::Chapter& chapter : *stored) {
        if (!chapterIds.contains(chapter.name)) chapterIds.insert(chapter.name, chapter.id);
    }
    QSet<QString> created;
    DuplicateFinder duplicates;
    ImportPlan plan;
    int row = mapping.firstRow;
    for (;; ++row) {
        const TemplateRow read = ReadTemplateRow(sheet, row, mapping, true);
        if (store::TrimBlanks(read.stemCell).isEmpty()) break;
        PlannedRow planned;
        planned.row = row;
        planned.chapterName = read.chapterName;
        planned.newChapter = !chapterIds.contains(read.chapterName);
        if (planned.newChapter && !created.contains(read.chapterName)) {
            created.insert(read.chapterName);
            ++plan.newChapters;
        }
        planned.type = read.question.type;
        planned.answerLetters = exampad::AnswerAsLetters(read.question.type, read.question.answer);
        planned.points = read.question.points;
        planned.stem = read.question.stem;
        planned.options = read.question.options;
        planned.problems = RowProblems(read);
        auto duplicate = duplicates.check(read.chapterName, chapterIds.value(read.chapterName),
                                          read.question.stem, read.question.options);
        if (!duplicate) return store::Fail(duplicate.error());
        planned.duplicate = *duplicate;
        if (*duplicate == DuplicateFinder::Found::InBank) {
            planned.notes << QStringLiteral("题库中该章节已有相同的题目");
        } else if (*duplicate == DuplicateFinder::Found::InSheet) {
            planned.notes << QStringLiteral("与表中前面某行的题目相同");
        }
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
    plan.stopRow = row;
    plan.rowsLeftBelow = RowsWithContent(sheet, row + 1, sheet.rowCount(), mapping);
    return plan;
}

}  // namespace bankpad
