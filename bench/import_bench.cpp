// The editor's import of a 50,000-row template beside its floor: FreeXL reading
// the same file plus the same rows inserted with one prepared statement in one
// transaction.
#include <benchmark/benchmark.h>
#include <freexl.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>

#include "bank/import_history.h"
#include "bank/search.h"
#include "bankpad/editor_window.h"
#include "bankpad/import/column_mapping.h"
#include "bankpad/import/import_plan.h"
#include "bankpad/import/sheet_reader.h"
#include "bankpad/import_preview.h"
#include "bench/bench_support.h"
#include "store/store.h"

namespace {

// Row count handed to the template script for both the .xls and .xlsx workbooks.
constexpr int kRows = 50000;

QString benchFolder() {
    // The static lambda runs once per process. The template is generated only when the file is
    // absent, so later runs reuse it. The count and "500" are passed to the script as given.
    static const QString folder = [] {
        const QString path = QDir::temp().filePath(QStringLiteral("exam_suite_bench_import"));
        QDir().mkpath(path);
        const QString sheet = QDir(path).filePath(bankpad::EditorWindow::TemplateFileName());
        if (!QFile::exists(sheet)) {
            QProcess::execute(QStringLiteral("/usr/bin/python3"),
                              {QStringLiteral(MAKE_LARGE_TEMPLATE), sheet, QString::number(kRows),
                               QStringLiteral("500")});
        }
        return path;
    }();
    return folder;
}

// A blank bank in the benchmark folder.
void freshBank() {
    // The connection is closed first so the bank file can be deleted and replaced.
    bench::Db().close();
    const QString bank = QDir(benchFolder()).filePath(QStringLiteral("tk.mdb"));
    bench::UseBank(bank);
    QFile::remove(bank);
    // A leftover journal beside the old file is removed with it, so it cannot be applied to the
    // fresh copy.
    QFile::remove(bank + QStringLiteral("-journal"));
    QFile::copy(QStringLiteral(BLANK_DB_PATH), bank);
    // Makes the copy writable by its owner whatever permissions the blank source had.
    QFile(bank).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// OK for the import's first box, Cancel for the last, so the editor stays open.
void keepTheEditorOpen(bench::BenchServices& env) {
    // Every OK/Cancel box gets Cancel, and every other box gets OK.
    env.dialogs.answer = [](const QString&, services::Buttons buttons) {
        return buttons == services::Buttons::OkCancel ? services::Answer::Cancel
                                                      : services::Answer::Ok;
    };
}

void BM_ImportThroughTheEditor(benchmark::State& state) {
    bench::BenchServices env;
    keepTheEditorOpen(env);
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh bank and window are made with timing paused, so only the click that runs the
        // import is measured.
        freshBank();
        auto window = std::make_unique<bankpad::EditorWindow>(env.services);
        auto* importButton = window->findChild<QPushButton*>(QStringLiteral("Image2"));
        state.ResumeTiming();
        importButton->click();
    }
}
// Iterations are fixed at 3 because each one imports all 50,000 rows.
BENCHMARK(BM_ImportThroughTheEditor)->Unit(benchmark::kMillisecond)->Iterations(3);

// A blank bank with the 50,000-row template imported through the editor.
void importIntoAFreshBank(bench::BenchServices& env) {
    freshBank();
    // The window lives only for this scope. The click's import has already written the bank when
    // the function returns, which the callers rely on.
    bankpad::EditorWindow window(env.services);
    window.findChild<QPushButton*>(QStringLiteral("Image2"))->click();
}

// Undoing the 50,000-row import (its questions, chapters and record).
void BM_UndoImport(benchmark::State& state) {
    bench::BenchServices env;
    keepTheEditorOpen(env);
    for (auto _ : state) {
        state.PauseTiming();
        importIntoAFreshBank(env);
        // On a fresh bank the import just run is the only record, so front() is that import.
        const auto history = bank::ImportHistory(bench::Db());
        if (!history || history->empty()) state.SkipWithError("the import left no record");
        state.ResumeTiming();
        if (!bank::UndoImport(bench::Db(), history->front()))
            state.SkipWithError("the undo failed");
    }
}
BENCHMARK(BM_UndoImport)->Unit(benchmark::kMillisecond)->Iterations(3);

// The search index of the imported rows, which the programs build afterwards
// while idle (in steps of 500 questions), timed as one piece of work.
void BM_SearchIndexOfTheImport(benchmark::State& state) {
    bench::BenchServices env;
    keepTheEditorOpen(env);
    for (auto _ : state) {
        state.PauseTiming();
        importIntoAFreshBank(env);
        state.ResumeTiming();
        // Work goes in batches of 500 until the index reports complete. A failed batch marks the
        // run skipped and leaves the benchmark at once.
        while (!*bank::SearchIndexComplete(bench::Db())) {
            if (!bank::UpdateSearchIndex(bench::Db(), 500)) {
                state.SkipWithError("the index could not be updated");
                return;
            }
        }
    }
}
BENCHMARK(BM_SearchIndexOfTheImport)->Unit(benchmark::kMillisecond)->Iterations(1);

// The 50,000-row workbook as .xlsx, written once by openpyxl.
QString largeXlsx() {
    // The path is reused when present, so the script runs only on the first call.
    const QString path = QDir(benchFolder()).filePath(QStringLiteral("large.xlsx"));
    if (!QFile::exists(path)) {
        QProcess::execute(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral(MAKE_LARGE_TEMPLATE), path, QString::number(kRows),
                           QStringLiteral("500")});
    }
    return path;
}

// One chosen-file preview: the file read, its header mapped (or its layout
// found), every row planned and the preview shown. False when it failed.
bool previewOnce(benchmark::State& state, const QString& path) {
    QString why;
    const auto sheet = bankpad::OpenSheetFile(path, &why);
    if (!sheet) {
        state.SkipWithError("the file could not be read");
        return false;
    }
    const bankpad::HeaderReading header = bankpad::ReadHeader(*sheet);
    // The rows are planned once up front with the mapping read from the header.
    auto plan = bankpad::PlanImport(bench::Db(), *sheet, header.mapping);
    if (!plan) {
        state.SkipWithError("the rows could not be planned");
        return false;
    }
    // Reports the planned row count next to the timing, e.g. 50,000 for the large workbooks.
    state.counters["rows"] = double(plan->rows.size());
    // The lambda captures the local sheet by reference so the preview can re-plan when the mapping
    // changes. The sheet outlives the preview because both are locals of this function.
    bankpad::ImportPreview preview(std::move(*plan), header,
                                   [&sheet](const bankpad::ColumnMapping& mapping) {
                                       return bankpad::PlanImport(bench::Db(), *sheet, mapping);
                                   });
    preview.offerChoices(*sheet);
    preview.show();
    // Processing events inside the timed region lets the shown preview lay itself out and paint.
    QApplication::processEvents();
    return true;
}

// The chosen-file preview of the 50,000-row workbook (.xls made by xlwt, and
// .xlsx by openpyxl).
void BM_PreviewOf50000Rows(benchmark::State& state) {
    // The bank is made once, before the loop, and every iteration previews into the same bank.
    freshBank();
    // Arg 0 selects the .xls template and Arg 1 the .xlsx workbook.
    const QString path =
        state.range(0) == 0
            ? QDir(benchFolder()).filePath(bankpad::EditorWindow::TemplateFileName())
            : largeXlsx();
    state.SetLabel(state.range(0) == 0 ? ".xls" : ".xlsx");
    for (auto _ : state) {
        // A failed preview has already marked the run skipped, so the loop stops there.
        if (!previewOnce(state, path)) break;
    }
}
BENCHMARK(BM_PreviewOf50000Rows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The preview of a 2,000-question Word document saved by LibreOffice Writer
// (made once).
void BM_PreviewOf2000QuestionDocx(benchmark::State& state) {
    freshBank();
    const QString path = QDir(benchFolder()).filePath(QStringLiteral("large2000.docx"));
    if (!QFile::exists(path)) {
        QProcess::execute(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral(MAKE_LARGE_DOCUMENT), path, QStringLiteral("2000")});
    }
    for (auto _ : state) {
        if (!previewOnce(state, path)) break;
    }
}
BENCHMARK(BM_PreviewOf2000QuestionDocx)->Unit(benchmark::kMillisecond)->Iterations(3);

// A direct import used as a floor: FreeXL reads the template, and rows go through one prepared
// appender in one transaction, with no mapping or preview.
void BM_ImportFloor(benchmark::State& state) {
    const QByteArray sheetPath =
        QFile::encodeName(QDir(benchFolder()).filePath(bankpad::EditorWindow::TemplateFileName()));
    for (auto _ : state) {
        state.PauseTiming();
        freshBank();
        state.ResumeTiming();
        const void* handle = nullptr;
        freexl_open(sheetPath.constData(), &handle);
        freexl_select_active_worksheet(handle, 0);
        unsigned int rows = 0;
        unsigned short columns = 0;
        freexl_worksheet_dimensions(handle, &rows, &columns);
        auto transaction = store::Transaction::Begin(bench::Db());
        store::RowAppender insert(bench::Db(), QStringLiteral("TMinfo"), store::QuestionFields());
        std::vector<QVariant> values(size_t(store::QuestionFields().size()));
        // Row 0 is skipped, and at most the first 10 columns of each following row are read.
        for (unsigned int row = 1; row < rows; ++row) {
            for (unsigned short column = 0; column < 10 && column < columns; ++column) {
                FreeXL_CellValue cell;
                freexl_get_cell_value(handle, row, column, &cell);
                QString text;
                // Any other cell type, e.g. empty, leaves the text empty.
                if (cell.type == FREEXL_CELL_TEXT || cell.type == FREEXL_CELL_SST_TEXT) {
                    text = QString::fromUtf8(cell.value.text_value);
                } else if (cell.type == FREEXL_CELL_INT) {
                    text = QString::number(cell.value.int_value);
                } else if (cell.type == FREEXL_CELL_DOUBLE) {
                    text = QString::number(cell.value.double_value);
                }
                // Sheet columns shift into field slots. Columns 0 to 5 go to slots 3 to 8, and
                // columns 6 to 9 go to slots 10 to 13, so slot 9 is never written by this loop.
                values[column < 6 ? column + 3 : column + 4] = store::Scramble(text);
            }
            // Slot 0 gets 1 and slot 1 gets the sheet row, e.g. sheet row 1 gives values[1] = 1.
            values[0] = 1;
            values[1] = int(row);
            if (!insert.append(values)) state.SkipWithError("a row could not be appended");
        }
        // All rows are committed at once after the loop.
        if (!transaction->commit()) state.SkipWithError("the rows could not be stored");
        freexl_close(handle);
    }
}
BENCHMARK(BM_ImportFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
