// The workbook reader on FreeXL.
#include <freexl.h>

#include <QDataStream>
#include <QFile>
#include <QStringList>
#include <optional>
#include <vector>

#include "bankpad/import/contained_read.h"

#include "bankpad/import/sheet_reader.h"
#include "store/values.h"

namespace bankpad {
namespace {

QString describe(int code) {
    switch (code) {
        case FREEXL_FILE_NOT_FOUND:
            return QStringLiteral("文件不存在");
        case FREEXL_INSUFFICIENT_MEMORY:
            return QStringLiteral("内存不足");
        default:
            // FreeXL also refuses valid workbooks, for instance one with a very
            // long cell: say what may be wrong rather than blame the format.
            return QStringLiteral(
                       "无法读取这个文件（错误码 %1）。可能的原因：某个单元格的内容很长"
                       "（约八千字以上）、文件设有密码，或文件已损坏。请检查后另存为"
                       " Excel 97-2003 工作簿（.xls）再导入。")
                .arg(code);
    }
}

// Owns an open FreeXL handle and closes it in its destructor, so it is built only after
// freexl_open has succeeded. Until selectSheet succeeds, rows_ and columns_ stay 0 and every cell
// reads as empty.
class FreeXlSheet : public SheetReader {
public:
    explicit FreeXlSheet(const void* handle) : handle_(handle) {}
    ~FreeXlSheet() override { freexl_close(handle_); }

    // Gives 0 when FreeXL cannot report the count; readWholeSheet still makes one pass over sheet
    // 0 through std::max(1, …).
    int sheetCount() const {
        unsigned int count = 0;
        return freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) == FREEXL_OK ? int(count)
                                                                                      : 0;
    }

    // Fails if either the selection or the dimensions call fails, and names the sheet counting
    // from 1 (index 0 is "第1张"). On success it clears unreadable_, so the note that follows only
    // ever refers to a cell of this sheet. The name is empty when FreeXL gives none.
    bool selectSheet(int index, QString* error) {
        int code = freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index));
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (code == FREEXL_OK) code = freexl_worksheet_dimensions(handle_, &rows, &columns);
        if (code != FREEXL_OK) {
            *error = QStringLiteral("无法读取第%1张工作表：").arg(index + 1) + describe(code);
            return false;
        }
        rows_ = int(rows);
        columns_ = int(columns);
        const char* name = nullptr;
        name_ = freexl_get_worksheet_name(handle_, static_cast<unsigned short>(index), &name) ==
                            FREEXL_OK &&
                        name
                    ? QString::fromUtf8(name)
                    : QString();
        unreadable_.clear();
        return true;
    }
    QString sheetName() const override { return name_; }

    int rowCount() const override { return rows_; }
    int columnCount() const { return columns_; }
    QString unreadableCell() const override { return unreadable_; }

    QString cell(int row, int column) const override {
        return QString::fromUtf8(cellUtf8(row, column));
    }

    // The cell's text as UTF-8, as FreeXL gives text (numbers written out).
    QByteArray cellUtf8(int row, int column) const {
        // Rows and columns here count from 1, while FreeXL counts from 0, hence the -1 below. Out
        // of range gives an empty cell without calling FreeXL.
        if (row < 1 || column < 1 || row > rows_ || column > columns_) return QByteArray();
        FreeXL_CellValue value;
        const int code = freexl_get_cell_value(handle_, unsigned(row - 1),
                                               static_cast<unsigned short>(column - 1), &value);
        // Only the first unreadable cell is noted; later failures still come back empty.
        // unreadable_ is mutable so that this const reader can record it.
        if (code != FREEXL_OK) {
            if (unreadable_.isEmpty()) {
                unreadable_ =
                    QStringLiteral("第%1行第%2列的单元格无法读取。").arg(row).arg(column) +
                    describe(code);
            }
            return QByteArray();
        }
        // Integers are written as decimal and doubles through store::TextOfNumber. Text,
        // shared-string, date and time cells arrive from FreeXL as text. Any other kind gives an
        // empty cell.
        switch (value.type) {
            case FREEXL_CELL_INT:
                return QByteArray::number(value.value.int_value);
            case FREEXL_CELL_DOUBLE:
                return store::TextOfNumber(value.value.double_value).toUtf8();
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                return QByteArray(value.value.text_value);
            default:
                return QByteArray();
        }
    }

private:
    const void* handle_;
    int rows_ = 0;
    int columns_ = 0;
    QString name_;
    mutable QString unreadable_;
};

// The most columns read from a sheet: the template's ten and room for more.
constexpr int kColumnsRead = 16;

// A sheet read whole (by the child that runs FreeXL), cell texts row by row
// as UTF-8, made text when asked for.
class ReadSheet : public SheetReader {
public:
    // Each row keeps its cells only up to the last non-empty one, so a column past a row's list
    // reads as empty, just as it was in the workbook. The fields are public so that readAll and
    // OpenWorkbookSheet can fill them directly.
    int rowCount() const override { return int(rows_.size()); }
    QString cell(int row, int column) const override {
        if (row < 1 || column < 1 || row > rowCount()) return QString();
        const QList<QByteArray>& cells = rows_[size_t(row - 1)];
        return column <= cells.size() ? QString::fromUtf8(cells[column - 1]) : QString();
    }
    QString unreadableCell() const override { return unreadable_; }
    QString sheetName() const override { return name_; }

    std::vector<QList<QByteArray>> rows_;
    QString unreadable_;
    QString name_;
};

// A worksheet's cells as UTF-8 (the first 16 columns).
ReadSheet readAll(const FreeXlSheet& sheet) {
    ReadSheet read;
    // A sheet 20 columns wide yields columns 1–16 only.
    const int columns = std::min(kColumnsRead, sheet.columnCount());
    read.rows_.reserve(size_t(sheet.rowCount()));
    for (int row = 1; row <= sheet.rowCount(); ++row) {
        QList<QByteArray> cells;
        cells.reserve(columns);
        for (int column = 1; column <= columns; ++column) cells << sheet.cellUtf8(row, column);
        while (!cells.isEmpty() && cells.back().isEmpty()) cells.removeLast();
        // The trimming above drops trailing empty cells, so an all-blank row is stored as an empty
        // list.
        read.rows_.push_back(std::move(cells));
    }
    // Copied after every cell has been read, so it carries the first failure met anywhere in the
    // sheet.
    read.unreadable_ = sheet.unreadableCell();
    read.name_ = sheet.sheetName();
    return read;
}

// In the child: opens the workbook, reads its first sheet whole and returns it
// serialized (or the reason it could not).
QByteArray readWholeSheet(const QString& path, bool findQuestions) {
    // Layout of the result: ok flag and reason; then, only on success, sheet name, row count, each
    // row's cell list and the unreadable-cell note. OpenWorkbookSheet reads it back in exactly
    // this order.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    const void* handle = nullptr;
    const int code = freexl_open(QFile::encodeName(path).constData(), &handle);
    if (code != FREEXL_OK) {
        // No FreeXlSheet owns the handle yet, so it is closed here by hand, as it is for the
        // password case below.
        if (handle) freexl_close(handle);
        out << false << describe(code);
        return bytes;
    }
    unsigned int protection = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &protection) == FREEXL_OK &&
        protection == FREEXL_BIFF_OBFUSCATED) {
        freexl_close(handle);
        out << false << QStringLiteral("文件设有密码，请去掉密码后再导入");
        return bytes;
    }
    // The first sheet that holds questions; else the first sheet. (FreeXL
    // does not say which sheets are hidden.)
    FreeXlSheet sheet(handle);
    QString error;
    std::optional<ReadSheet> chosen;
    // Without findQuestions only sheet 0 is read. Failing to select any sheet, even a later one,
    // ends the whole read with that error.
    const int sheets = findQuestions ? std::max(1, sheet.sheetCount()) : 1;
    for (int index = 0; index < sheets; ++index) {
        if (!sheet.selectSheet(index, &error)) {
            out << false << error;
            return bytes;
        }
        ReadSheet read = readAll(sheet);
        const bool holds = HoldsQuestions(read);
        // The first sheet read is kept as the fallback and is replaced only by one that holds
        // questions. With three sheets where the second holds questions, the second is chosen and
        // the third is never read. The loop always runs at least once, so chosen is set below.
        if (!chosen || holds) chosen = std::move(read);
        if (holds) break;
    }
    // The empty reason keeps the first two fields in the same layout as the failure replies.
    out << true << QString() << chosen->name_ << int(chosen->rows_.size());
    for (const QList<QByteArray>& cells : chosen->rows_) out << cells;
    out << chosen->unreadable_;
    return bytes;
}

}  // namespace

std::unique_ptr<SheetReader> OpenWorkbookSheet(const QString& path, QString* error,
                                               bool findQuestions) {
    // Checked here in the parent, before any child process is started.
    if (!QFile::exists(path)) {
        *error = describe(FREEXL_FILE_NOT_FOUND);
        return nullptr;
    }
    // FreeXL crashes on some damaged files: it runs in a child process.
    const auto bytes = ReadContained([&] { return readWholeSheet(path, findQuestions); }, error);
    if (!bytes) return nullptr;
    QDataStream in(*bytes);
    bool read = false;
    QString why;
    in >> read >> why;
    if (!read) {
        *error = why.isEmpty() ? QStringLiteral("文件已损坏，无法读取") : why;
        return nullptr;
    }
    int rows = 0;
    auto sheet = std::make_unique<ReadSheet>();
    in >> sheet->name_ >> rows;
    // A negative count reserves nothing, and the loop then does not run.
    sheet->rows_.reserve(size_t(std::max(0, rows)));
    // Stops as soon as the stream fails; the status check below then rejects a payload that was
    // cut short.
    for (int row = 0; row < rows && in.status() == QDataStream::Ok; ++row) {
        QList<QByteArray> cells;
        in >> cells;
        sheet->rows_.push_back(std::move(cells));
    }
    in >> sheet->unreadable_;
    if (in.status() != QDataStream::Ok) {
        *error = QStringLiteral("文件已损坏，无法读取：读取的内容不完整");
        return nullptr;
    }
    return sheet;
}

}  // namespace bankpad
