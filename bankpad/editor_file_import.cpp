// The editor's import of a chosen file: .xls, .xlsx, CSV, or a question list
// in a Word document or a text file, previewed before
// anything is written, with a report that can be saved beside the file.
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <optional>

#include "bankpad/editor_window.h"
#include "bankpad/import/bank_import.h"
#include "bankpad/import/import_plan.h"
#include "bankpad/import/import_report.h"
#include "bankpad/import/sheet_reader.h"
#include "bankpad/import_preview.h"

namespace bankpad {

void EditorWindow::importChosenFile() {
    // While importing_ is set, a click starts nothing, so a second import cannot begin during a
    // running one.
    if (importing_) return;
    // The first dialog opens in the program's folder; later ones open in the folder of the last
    // chosen file, set once a path is chosen.
    if (lastImportFolder_.isEmpty()) lastImportFolder_ = QCoreApplication::applicationDirPath();
    // When chooseFile_ is set, it is asked for the path instead of the standard open dialog, and
    // is given the same starting folder.
    const QString path = chooseFile_
                             ? chooseFile_(this, lastImportFolder_)
                             : QFileDialog::getOpenFileName(
                                   this, QStringLiteral("选择要导入的题库文件"), lastImportFolder_,
                                   QStringLiteral("题库文件 (*.xls *.xlsx *.csv *.docx *.txt);;"
                                                  "电子表格与 CSV 文件 (*.xls *.xlsx *.csv);;"
                                                  "Word 文档与文本 (*.docx *.txt)"));
    // A cancelled dialog yields an empty path, and nothing is read or written.
    if (path.isEmpty()) return;
    lastImportFolder_ = QFileInfo(path).absolutePath();

    // The preview is shown again when the teacher picks another sheet or
    // decoding; the file is read that way each time.
    ReadChoice choice;
    std::unique_ptr<SheetReader> sheet;
    std::optional<ImportPreview> preview;
    // Each pass reopens the file with the current choice, reads its header, plans the import and
    // shows the preview; kReadAgain loops with the preview's new choice, Accepted leaves the loop,
    // and any other result ends without writing.
    for (;;) {
        QString why;
        sheet = OpenSheetFile(path, &why, choice);
        if (!sheet) {
            // A file that cannot be opened is reported with the reader's own reason as an
            // Unreadable failure.
            showImportFailure(store::Failure::Because(why, store::FailureKind::Unreadable));
            return;
        }
        const HeaderReading header = ReadHeader(*sheet);
        auto plan = PlanImport(services_.db, *sheet, header.mapping);
        if (!plan) {
            showImportFailure(plan.error());
            return;
        }
        QString source = QStringLiteral("文件：%1").arg(QFileInfo(path).fileName());
        if (!sheet->sheetName().isEmpty())
            source += QStringLiteral("　工作表：%1").arg(sheet->sheetName());
        // The re-planning callback keeps a reference to this sheet, so the preview must be
        // destroyed before the sheet is replaced.
        const SheetReader& read = *sheet;
        preview.emplace(
            std::move(*plan), header,
            [this, &read](const ColumnMapping& mapping) {
                return PlanImport(services_.db, read, mapping);
            },
            source, this);
        preview->offerChoices(*sheet);
        const int result = preview->exec();
        if (result == ImportPreview::kReadAgain) {
            choice = preview->choice();
            // Reset before the loop reopens the file, because the old preview's callback still
            // refers to the sheet that is about to be replaced.
            preview.reset();
            continue;
        }
        if (result != QDialog::Accepted) return;
        break;
    }
    // Mapping and both skip choices come from the accepted preview; answer words and corrections
    // are always on, and the file, sheet and clock time go with the import.
    ImportOptions options;
    options.skipQuestionsInBank = preview->skipQuestionsInBank();
    options.mapping = preview->mapping();
    options.answerWords = true;
    options.skipProblemRows = preview->skipProblemRows();
    options.corrections = true;
    options.sourceFile = path;
    options.sheetName = sheet->sheetName();
    options.when = services_.clock.now();
    // runImport drives ImportSheet with a progress object, on the very sheet the teacher accepted
    // in the preview.
    const auto imported = runImport([&](ImportProgress& progress) {
        return ImportSheet(services_.db, *sheet, options, progress);
    });
    // On failure the stem and lists are left as they were and no report is offered.
    if (!imported) {
        showImportFailure(imported.error());
        return;
    }
    stem_->clear();
    add_zj();
    // The report CSV joins the previewed plan with the import's outcome, and the message ends with
    // the question of saving it.
    offerReport(path,
                ChosenImportMessage(*imported) +
                    QStringLiteral("\n\n要把完整的导入报告保存到所导入文件的旁边吗？"),
                ImportReportCsv(preview->plan(), *imported));
}

// The final box; OK saves the report as a CSV beside the imported file.
void EditorWindow::offerReport(const QString& importedFile, const QString& message,
                               const QString& csv) {
    // Anything but OK leaves the report unsaved.
    if (services_.dialogs.show(this, message, QStringLiteral("消息询问"), services::Icon::Question,
                               services::Buttons::OkCancel) != services::Answer::Ok) {
        return;
    }
    const QString reportPath = ReportPathFor(importedFile);
    // SaveReport gives an empty string on success and the failure text otherwise; the path is
    // quoted either way.
    if (const QString failure = SaveReport(reportPath, csv); !failure.isEmpty()) {
        services_.dialogs.error(
            this, QStringLiteral("导入报告无法保存到“%1”：%2").arg(reportPath, failure));
        return;
    }
    services_.dialogs.show(this, QStringLiteral("导入报告已保存到“%1”。").arg(reportPath),
                           QStringLiteral("消息提示"), services::Icon::Information,
                           services::Buttons::Ok);
}

}  // namespace bankpad
