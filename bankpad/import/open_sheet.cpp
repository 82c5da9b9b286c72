/*
 * Opens a workbook, CSV, Word or text file as a SheetReader, choosing the reader by the file's
 * extension. It first checks the first eight bytes against the OLE and zip signatures, so a
 * workbook with the wrong extension is reported instead of misread. On failure it returns null and
 * writes a Chinese message to *error with the path, the reason and, once a reader was chosen, the
 * format it tried.
 */
#include <QFile>
#include <QFileInfo>

#include "bankpad/import/sheet_reader.h"

namespace bankpad {

std::unique_ptr<SheetReader> OpenSheetFile(const QString& path, QString* error, ReadChoice choice) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    QString why;
    std::unique_ptr<SheetReader> sheet;
    QString format;
    // What the file is by its first bytes, to name a renamed file for what it is.
    QByteArray start;
    // A file that cannot be opened leaves start empty, so neither signature matches and the
    // extension alone decides.
    if (QFile file(path); file.open(QIODevice::ReadOnly)) start = file.read(8);
    const bool isOle = start.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    const bool isZip = start.startsWith("PK\x03\x04");
    if (!QFileInfo::exists(path)) {
        why = QStringLiteral("文件不存在");
    } else if (isOle && suffix != u"xls") {
        why = QStringLiteral("这是一个 Excel 97-2003（.xls）文件，但扩展名是 .%1").arg(suffix);
    } else if (isZip && suffix == u"xls") {
        why = QStringLiteral("这是一个 Excel 工作簿（.xlsx）文件，但扩展名是 .xls");
    } else if (suffix == u"xls") {
        format = QStringLiteral("Excel 97-2003 工作簿（.xls）");
        sheet = OpenWorkbookSheet(path, &why, choice.sheet);
    } else if (suffix == u"xlsx") {
        format = QStringLiteral("Excel 工作簿（.xlsx）");
        sheet = OpenXlsxSheet(path, &why, choice.sheet);
    } else if (suffix == u"csv") {
        format = QStringLiteral("CSV 文本");
        sheet = OpenCsvSheet(path, &why, choice.encoding);
    } else if (suffix == u"txt") {
        // A table with a header row is read as CSV; any other text as a
        // question list.
        sheet = OpenCsvSheet(path, &why, choice.encoding);
        if (sheet && HoldsQuestions(*sheet)) {
            format = QStringLiteral("CSV 文本");
        } else {
            format = QStringLiteral("文本题库（.txt）");
            // The CSV attempt's reason is cleared, so an error gives only the question-list
            // reader's reason.
            why.clear();
            sheet = OpenQuestionListFile(path, &why);
        }
    } else if (suffix == u"docx") {
        format = QStringLiteral("Word 文档（.docx）");
        sheet = OpenQuestionListFile(path, &why);
    } else {
        why = QStringLiteral("不支持这种文件，请选择 .xls、.xlsx、.csv、.docx 或 .txt 文件");
    }
    // error is written only on failure, and is then dereferenced without a check.
    if (!sheet) {
        *error = format.isEmpty()
                     ? QStringLiteral("无法读取文件“%1”：%2").arg(path, why)
                     : QStringLiteral("无法按%1读取文件“%2”：%3").arg(format, path, why);
    }
    return sheet;
}

}  // namespace bankpad
