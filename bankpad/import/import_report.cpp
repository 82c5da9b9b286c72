/*
 * Turns an import's outcome into text for the user: the closing message, and a CSV report crossing
 * each planned row with the row lists of the ImportReport. It also gives the path the report goes
 * to and writes it in one piece.
 */
#include "bankpad/import/import_report.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringList>

#include "bankpad/import/bank_import.h"
#include "bankpad/import/import_plan.h"

namespace bankpad {
namespace {

QString rowList(const QList<int>& rows) {
    QStringList numbers;
    for (int row : rows) numbers << QString::number(row);
    return numbers.join(QStringLiteral("、"));
}

// The apostrophe is added before quoting, so "=1,2" becomes "'=1,2" and is then quoted. A field is
// quoted only when it holds a comma, a quote, CR or LF, with inner quotes doubled: a"b,c gives
// "a""b,c".
QString csvField(const QString& cell) {
    // A spreadsheet would run a field that starts like a formula: a ' before
    // it keeps it text ("=cmd|'/c calc'!A0" stays a chapter name).
    static const QString formulaStarts = QStringLiteral("=+-@\u2212");
    QString text = !cell.isEmpty() && formulaStarts.contains(cell.front()) ? u'\'' + cell : cell;
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

}  // namespace

QString ChosenImportMessage(const ImportReport& report) {
    int added = 0;
    // The total is the sum of the per-chapter counts.
    for (const auto& chapter : report.addedPerChapter) added += chapter.second;
    QString message = QStringLiteral("题目导入完毕！共导入 %1 题。").arg(added);
    for (const auto& chapter : report.addedPerChapter) {
        message += QStringLiteral("\n%1：%2 题").arg(chapter.first).arg(chapter.second);
    }
    if (!report.skippedRows.isEmpty()) {
        message += QStringLiteral("\n\n题库中已有、没有导入的行（%1 行）：%2")
                       .arg(report.skippedRows.size())
                       .arg(rowList(report.skippedRows));
    }
    if (!report.problemRows.isEmpty()) {
        message +=
            QStringLiteral("\n\n有问题、没有导入的行（%1 行）：").arg(report.problemRows.size());
        // At most 30 problem rows are listed here; the rest are pointed to the report.
        constexpr int kListed = 30;
        for (int i = 0; i < report.problemRows.size() && i < kListed; ++i) {
            message += QStringLiteral("\n第%1行：%2")
                           .arg(report.problemRows[i].first)
                           .arg(report.problemRows[i].second);
        }
        if (report.problemRows.size() > kListed) message += QStringLiteral("\n……（详见导入报告）");
    }
    if (!report.untypedRows.isEmpty()) {
        message += QStringLiteral("\n\n答案无法识别、保存时没有题型的行（%1 行）：%2")
                       .arg(report.untypedRows.size())
                       .arg(rowList(report.untypedRows));
    }
    if (report.rowsLeftBelow > 0) {
        message += QStringLiteral("\n\n第%1行题干为空，导入在此停止，其后还有%2行内容没有导入。")
                       .arg(report.stopRow)
                       .arg(report.rowsLeftBelow);
    }
    return message;
}

QString ImportReportCsv(const ImportPlan& plan, const ImportReport& report) {
    const QSet<int> skipped(report.skippedRows.begin(), report.skippedRows.end());
    const QSet<int> untyped(report.untypedRows.begin(), report.untypedRows.end());
    QSet<int> leftOut;
    for (const auto& row : report.problemRows) leftOut.insert(row.first);
    QStringList lines{QStringLiteral("行号,章节,结果,说明")};
    for (const PlannedRow& row : plan.rows) {
        // A row in several lists takes the first that applies: skipped, then with problems, then
        // untyped; otherwise it was imported.
        QString outcome = QStringLiteral("已导入");
        if (skipped.contains(row.row))
            outcome = QStringLiteral("已跳过");
        else if (leftOut.contains(row.row))
            outcome = QStringLiteral("未导入（有问题）");
        else if (untyped.contains(row.row))
            outcome = QStringLiteral("已导入（没有题型）");
        lines << QStringList{QString::number(row.row), csvField(row.chapterName), outcome,
                             csvField((row.problems + row.notes).join(QStringLiteral("；")))}
                     .join(u',');
    }
    if (report.rowsLeftBelow > 0) {
        lines << QStringLiteral("%1,,导入停止,题干为空；其后还有%2行内容没有导入")
                     .arg(report.stopRow)
                     .arg(report.rowsLeftBelow);
    }
    // Lines end with CRLF, the last one included.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString ReportPathFor(const QString& importedFile) {
    const QFileInfo file(importedFile);
    // completeBaseName drops only the last suffix: "题库.v2.xls" gives "题库.v2-导入报告.csv" in the same
    // folder.
    return file.dir().filePath(file.completeBaseName() + QStringLiteral("-导入报告.csv"));
}

QString SaveReport(const QString& path, const QString& csv) {
    // QSaveFile writes aside and replaces the target only on commit, so a failed write leaves any
    // earlier report as it was. An empty string means success.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    file.write("\xEF\xBB\xBF");
    file.write(csv.toUtf8());
    if (!file.commit()) return file.errorString();
    return {};
}

}  // namespace bankpad
