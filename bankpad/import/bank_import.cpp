#include "bankpad/import/bank_import.h"

#include <QHash>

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

namespace {

struct Chapter {
    QString name;
    QString id;
};

QString rowError(int row, const QString& what, const QString& why) {
    return QStringLiteral("第%1行：%2：%3").arg(row).arg(what, why);
}

// Whether any cell of the template's columns holds more than blanks.
bool hasContent(const SheetReader& sheet, int row) {
    for (int column = kStemColumn; column <= kPointsColumn; ++column) {
        if (!store::TrimBlanks(sheet.cell(row, column)).isEmpty()) return true;
    }
    return false;
}

// Numbers the chapter's questions 1..n in the order they are stored.
bool renumberChapter(const QString& chapterId, QString& status) {
    store::RunSql(QStringLiteral("update TMinfo set TMNum = numbered.n from "
                                 "(select rowid as r, row_number() over (order by rowid) as n "
                                 "from TMinfo where zjid=") +
                      chapterId + QStringLiteral(") as numbered where TMinfo.rowid = numbered.r"),
                  status);
    return !store::IsFailure(status);
}

}  // namespace

int RowsWithContent(const SheetReader& sheet, int first, int last) {
    int rows = 0;
    for (int row = first; row <= last; ++row) rows += hasContent(sheet, row) ? 1 : 0;
    return rows;
}

ImportOutcome ImportTemplate(const QString& templatePath, ImportProgress& progress) {
    ImportOutcome outcome;
    progress.report(AnalysingText(), 0, 0);

    QString status;
    auto chapterRows = store::RunSql(QStringLiteral("select * from zjinfo "), status);
    if (store::IsFailure(status)) {
        outcome.failedStatus = status;
        return outcome;
    }
    std::vector<Chapter> chapters;
    QHash<QString, size_t> chapterByName;  // first chapter of each name
    for (; !chapterRows->eof(); chapterRows->moveNext()) {
        chapters.push_back({chapterRows->text(QStringLiteral("zjname")),
                            chapterRows->text(QStringLiteral("zjid"))});
        // Rows go to the first stored chapter of their name.
        if (!chapterByName.contains(chapters.back().name))
            chapterByName.insert(chapters.back().name, chapters.size() - 1);
    }
    store::RowAppender questions(QStringLiteral("TMinfo"), store::QuestionFields());
    if (!questions.ok()) {
        outcome.failedStatus = QStringLiteral("查询错误: ") + questions.error();
        return outcome;
    }

    QString why;
    const auto sheet = OpenWorkbookSheet(templatePath, &why);
    if (!sheet) {
        outcome.error = QStringLiteral("无法读取电子表格模板“%1”：%2").arg(templatePath, why);
        return outcome;
    }

    store::Transaction transaction;
    if (!transaction.ok()) {
        outcome.error = QStringLiteral("无法写入题库：") + transaction.error();
        return outcome;
    }
    const int lastRow = sheet->rowCount();
    int row = 2;
    for (;; ++row) {
        progress.report(ReadingRowText(row), row - 1, std::max(1, lastRow - 1));
        TemplateRow read = ReadTemplateRow(*sheet, row);
        if (const QString unreadable = sheet->unreadableCell(); !unreadable.isEmpty()) {
            outcome.error =
                QStringLiteral("无法读取电子表格模板“%1”：%2").arg(templatePath, unreadable);
            return outcome;
        }
        if (store::TrimBlanks(read.stemCell).isEmpty()) break;

        auto known = chapterByName.constFind(read.chapterName);
        size_t chapter;
        if (known != chapterByName.constEnd()) {
            chapter = *known;
        } else {
            chapterRows->addNew();
            chapterRows->setValue(QStringLiteral("zjname"), read.chapterName);
            if (!chapterRows->update()) {
                outcome.error =
                    rowError(row, QStringLiteral("无法添加章节“%1”").arg(read.chapterName),
                             chapterRows->lastError());
                return outcome;
            }
            chapters.push_back({read.chapterName, chapterRows->text(QStringLiteral("zjid"))});
            chapter = chapters.size() - 1;
            chapterByName.insert(read.chapterName, chapter);
        }
        read.question.chapterId = chapters[chapter].id.toLongLong();
        if (!questions.append(store::StoredQuestionValues(read.question))) {
            outcome.error = rowError(row, QStringLiteral("无法写入题目"), questions.error());
            return outcome;
        }
        if (!read.typed) outcome.untypedRows << row;
    }
    outcome.rowsRead = row - 2;
    outcome.stopRow = row;
    outcome.rowsLeftBelow = RowsWithContent(*sheet, row + 1, lastRow);
    progress.report(ReadCountText(outcome.rowsRead), 1, 1);

    progress.report(RenumberingText(), 0, int(chapters.size()));
    for (size_t k = 0; k < chapters.size(); ++k) {
        progress.report(RenumberingChapterText(chapters[k].id), int(k), int(chapters.size()));
        if (!renumberChapter(chapters[k].id, status)) {
            outcome.error = QStringLiteral("重新分配题目号码失败（章节 ID：%1）：%2")
                                .arg(chapters[k].id, status);
            return outcome;
        }
    }
    if (!transaction.commit()) {
        outcome.error = QStringLiteral("无法保存导入的题目：") + transaction.error();
        return outcome;
    }
    progress.report(RenumberingChapterText(chapters.empty() ? QString() : chapters.back().id),
                    int(chapters.size()), int(chapters.size()));
    return outcome;
}

}  // namespace bankpad
