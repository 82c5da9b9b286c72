/*
 * Imports a worksheet's rows into the question bank inside one transaction, reporting progress
 * through ImportProgress at each phase. ImportTemplate opens the template file and hands its sheet
 * to ImportSheet with default options. ImportSheet maps chapter names to stored chapters, creating
 * missing ones, then for each row corrects, skips or appends a question with the next number of
 * its chapter. It then renumbers every chapter, finishes the import's history record and commits,
 * so a failure before the commit returns without saving anything.
 */
#include "bankpad/import/bank_import.h"

#include <QHash>

#include "bank/chapters.h"
#include "bank/import_history.h"
#include "bank/questions.h"
#include "bankpad/import/import_plan.h"
#include "bankpad/import/import_rules.h"
#include "bankpad/import/sheet_reader.h"
#include "store/store.h"

namespace bankpad {

QString AnalysingText() {
    return QStringLiteral(
        "正在分析章节信息【如长时停留在本界面不动，可能是没有安装完整版OFFICE，安装一下完整版即可】"
        "！");
}
QString ReadingRowText(int row) { return QStringLiteral("正在读取第") + QString::number(row); }
QString ReadCountText(int rows) {
    return QStringLiteral("读取完毕！共读取") + QString::number(rows) + QStringLiteral("个记录");
}
QString RenumberingText() { return QStringLiteral("正在重新分配题目号码！"); }
QString RenumberingChapterText(const QString& chapterId) {
    return QStringLiteral("正在重新分配题目号码 ID：") + chapterId;
}
QString RenumberedQuestionText(const QString& chapterId, int number) {
    return RenumberingChapterText(chapterId) + QStringLiteral(" 题目号码：") +
           QString::number(number);
}

namespace {

// Builds the message naming the row, then what failed, then the underlying error text.
QString rowError(int row, const QString& what, const QString& why) {
    return QStringLiteral("第%1行：%2：%3").arg(row).arg(what, why);
}

// Whether any mapped cell of the row holds more than blanks.
bool hasContent(const SheetReader& sheet, int row, const ColumnMapping& mapping) {
    // Columns of 0 or below count as unmapped and are ignored.
    for (int column : mapping.columnOf) {
        if (column > 0 && !store::TrimBlanks(sheet.cell(row, column)).isEmpty()) return true;
    }
    return false;
}

// Counts one added question for a chapter, keeping chapters in first-seen order; e.g. rows for A,
// A, B, A give A 3 and B 1. The last entry is checked first as a shortcut for consecutive rows of
// one chapter.
void addedTo(ImportReport& report, const QString& chapterName) {
    if (report.addedPerChapter.isEmpty() || report.addedPerChapter.back().first != chapterName) {
        for (auto& chapter : report.addedPerChapter) {
            if (chapter.first == chapterName) {
                ++chapter.second;
                return;
            }
        }
        // A new chapter starts at 0 so the shared increment below brings it to 1.
        report.addedPerChapter.append({chapterName, 0});
    }
    ++report.addedPerChapter.back().second;
}

}  // namespace

int RowsWithContent(const SheetReader& sheet, int first, int last, const ColumnMapping& mapping) {
    int rows = 0;
    // Blank rows in between are not counted; first greater than last gives 0.
    for (int row = first; row <= last; ++row) rows += hasContent(sheet, row, mapping) ? 1 : 0;
    return rows;
}

store::Result<ImportReport> ImportTemplate(store::Database& db, const QString& templatePath,
                                           ImportProgress& progress) {
    // Reported before the workbook is opened, so the label changes before that step runs.
    progress.report(AnalysingText(), 0, 0);
    QString why;
    const auto sheet = OpenWorkbookSheet(templatePath, &why);
    if (!sheet) {
        // The bank's tables are read first: a bank that cannot be read says so
        // before the template does.
        if (auto stored = bank::AllChapters(db); !stored) return store::Fail(stored.error());
        return store::Fail(store::Failure::Because(
            QStringLiteral("无法读取电子表格模板“%1”：%2").arg(templatePath, why)));
    }
    ImportOptions options;
    // Only the source file is set; every other option keeps its default, so the template mapping
    // and the blank-stem end rule apply.
    options.sourceFile = templatePath;
    return ImportSheet(db, *sheet, options, progress);
}

store::Result<ImportReport> ImportSheet(store::Database& db, const SheetReader& sheet,
                                        const ImportOptions& options, ImportProgress& progress) {
    ImportReport report;
    // failed gives a failure of the default kind, while bankFailed keeps the cause's kind, e.g. a
    // busy bank at Begin or at commit stays busy.
    const auto failed = [](const QString& what) {
        return store::Fail(store::Failure::Because(what));
    };
    // A failure of the bank itself keeps its kind (a busy bank stays busy).
    const auto bankFailed = [](const QString& what, const store::Failure& cause) {
        return store::Fail(store::Failure::Because(what + cause.text, cause.kind));
    };
    progress.report(AnalysingText(), 0, 0);

    auto stored = bank::AllChapters(db);
    if (!stored) return store::Fail(stored.error());
    std::vector<bank::Chapter> chapters = std::move(*stored);
    // With two stored chapters of one name, rows go to the first; the later one is still
    // renumbered below.
    QHash<QString, size_t> chapterByName;  // rows go to the first chapter of their name
    // Holds the last number handed out per chapter; created chapters start at 0, stored ones are
    // loaded from ChapterSize on their first row.
    QHash<size_t, qint64> lastNumber;      // of the chapters rows went to
    for (size_t i = 0; i < chapters.size(); ++i) {
        if (!chapterByName.contains(chapters[i].name)) chapterByName.insert(chapters[i].name, i);
    }
    bank::QuestionAppender questions(db);
    // The appender's failure is checked before the transaction begins, so a failed setup writes
    // nothing.
    if (const auto failure = questions.failure()) return store::Fail(*failure);
    DuplicateFinder duplicates(db);

    // Begun before the first write, so added chapters, questions, corrections and history are kept
    // only by the commit at the end.
    auto transaction = store::Transaction::Begin(db);
    if (!transaction) return bankFailed(QStringLiteral("无法写入题库："), transaction.error());
    auto recorder = bank::ImportRecorder::Begin(
        db, options.when.isValid() ? options.when : QDateTime::currentDateTime(),
        options.sourceFile, options.sheetName);
    if (!recorder) return store::Fail(recorder.error());
    const int lastRow = sheet.rowCount();
    const ColumnMapping& mapping = options.mapping;
    int row = mapping.firstRow;
    for (;; ++row) {
        // done and total count from row 1, e.g. row 2 of a 101-row sheet shows 1 of 100; max keeps
        // the total at least 1 for a sheet of 0 or 1 rows.
        progress.report(ReadingRowText(row), row - 1, std::max(1, lastRow - 1));
        TemplateRow read = ReadTemplateRow(sheet, row, mapping, options.answerWords);
        // The template's rows end at the first empty stem; a chosen file's
        // stem with no value to show leaves out only its own row.
        if (options.answerWords ? read.endsRows() : store::TrimBlanks(read.stemCell).isEmpty())
            break;
        // A row is left out only when RowProblems returns something; such rows still count in
        // rowsRead.
        if (options.skipProblemRows || read.stemUnshowable) {
            if (const QStringList problems = RowProblems(read); !problems.isEmpty()) {
                report.problemRows.append({row, problems.join(QStringLiteral("；"))});
                continue;
            }
        }

        auto known = chapterByName.constFind(read.chapterName);
        size_t chapter;
        if (known != chapterByName.constEnd()) {
            chapter = *known;
        } else {
            auto added = bank::AddChapter(db, read.chapterName);
            if (!added) {
                return failed(rowError(row,
                                       QStringLiteral("无法添加章节“%1”").arg(read.chapterName),
                                       added.error().text));
            }
            chapters.push_back({*added, read.chapterName, QString()});
            recorder->chapterCreated(*added);
            chapter = chapters.size() - 1;
            chapterByName.insert(read.chapterName, chapter);
            lastNumber.insert(chapter, 0);
        }
        // The number the renumbering will give the row, so it need not write
        // it again: the chapter's questions are numbered in stored order.
        auto last = lastNumber.find(chapter);
        if (last == lastNumber.end()) {
            auto size = bank::ChapterSize(db, chapters[chapter].id);
            if (!size)
                return failed(rowError(row, QStringLiteral("无法读取章节"), size.error().text));
            last = lastNumber.insert(chapter, *size);
        }
        // A Correction match is only ever corrected and an InBank match only ever skipped, each
        // just when its option is set.
        if (options.skipQuestionsInBank || options.corrections) {
            auto found = duplicates.check(read.chapterName, chapters[chapter].id, read.question);
            if (!found) return store::Fail(found.error());
            if (found->found == DuplicateFinder::Found::Correction && options.corrections) {
                // The stored question is corrected in place (same chapter and
                // number: the learner's answer, book entry and log stay).
                store::Done corrected = recorder->beforeCorrecting(found->stored.row);
                // The correction is attempted only after beforeCorrecting succeeds.
                if (corrected) corrected = bank::CorrectQuestion(db, found->stored, read.question);
                if (!corrected) {
                    return failed(
                        rowError(row, QStringLiteral("无法更正题目"), corrected.error().text));
                }
                // A corrected row keeps its stored number and adds nothing to addedPerChapter.
                report.correctedRows << row;
                continue;
            }
            if (found->found == DuplicateFinder::Found::InBank && options.skipQuestionsInBank) {
                report.skippedRows << row;
                continue;
            }
        }
        read.question.chapterId = chapters[chapter].id;
        // Numbers follow the chapter's stored count, e.g. a chapter holding 12 questions gives its
        // new rows 13, 14 and so on.
        read.question.number = ++*last;
        addedTo(report, read.chapterName);
        if (auto appended = questions.append(read.question); !appended) {
            return failed(rowError(row, QStringLiteral("无法写入题目"), appended.error().text));
        }
        // Recorded only once the append has succeeded.
        if (!read.typed) report.untypedRows << row;
    }
    // Counts every row from firstRow up to the ending row, skipped and problem rows included, e.g.
    // firstRow 2 and a stop at row 52 give 50.
    report.rowsRead = row - mapping.firstRow;
    report.stopRow = row;
    report.rowsLeftBelow = RowsWithContent(sheet, row + 1, lastRow, mapping);
    progress.report(ReadCountText(report.rowsRead), 1, 1);

    progress.report(RenumberingText(), 0, int(chapters.size()));
    if (auto noted = recorder->beforeRenumbering(); !noted)
        return failed(QStringLiteral("无法记录导入：") + noted.error().text);
    QString lastText = RenumberingText();  // what the label says once renumbered
    // Every chapter in the list is renumbered, including those this import did not touch.
    for (size_t k = 0; k < chapters.size(); ++k) {
        const QString id = QString::number(chapters[k].id);
        progress.report(RenumberingChapterText(id), int(k), int(chapters.size()));
        if (auto renumbered = bank::RenumberChapter(db, chapters[k].id); !renumbered) {
            return failed(QStringLiteral("重新分配题目号码失败（章节 ID：%1）：%2")
                              .arg(id, renumbered.error().text));
        }
        // Only the last chapter's size sets the final text; an empty last chapter shows its id
        // without a number.
        if (k + 1 == chapters.size()) {
            auto size = bank::ChapterSize(db, chapters[k].id);
            if (!size) return failed(QStringLiteral("无法读取章节：") + size.error().text);
            lastText = *size > 0 ? RenumberedQuestionText(id, *size) : RenumberingChapterText(id);
        }
    }
    if (auto recorded = recorder->finish(); !recorded) {
        return failed(QStringLiteral("无法记录导入：") + recorded.error().text);
    }
    // The commit is the last write; a failure here keeps the bank's failure kind, as at Begin.
    if (auto committed = transaction->commit(); !committed)
        return bankFailed(QStringLiteral("无法保存导入的题目："), committed.error());
    // Sent after the commit with done equal to total, so a throttled display still shows it.
    progress.report(lastText, int(chapters.size()), int(chapters.size()));
    return report;
}

}  // namespace bankpad
