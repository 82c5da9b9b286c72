// The workbook reader on FreeXL.
#include <freexl.h>

#include <QFile>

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

class FreeXlSheet : public SheetReader {
public:
    explicit FreeXlSheet(const void* handle) : handle_(handle) {}
    ~FreeXlSheet() override { freexl_close(handle_); }

    bool selectFirstSheet(QString* error) {
        int code = freexl_select_active_worksheet(handle_, 0);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (code == FREEXL_OK) code = freexl_worksheet_dimensions(handle_, &rows, &columns);
        if (code != FREEXL_OK) {
            *error = QStringLiteral("无法读取第一张工作表：") + describe(code);
            return false;
        }
        rows_ = int(rows);
        columns_ = int(columns);
        return true;
    }

    int rowCount() const override { return rows_; }
    QString unreadableCell() const override { return unreadable_; }

    QString cell(int row, int column) const override {
        if (row < 1 || column < 1 || row > rows_ || column > columns_) return QString();
        FreeXL_CellValue value;
        const int code = freexl_get_cell_value(handle_, unsigned(row - 1),
                                               static_cast<unsigned short>(column - 1), &value);
        if (code != FREEXL_OK) {
            if (unreadable_.isEmpty()) {
                unreadable_ =
                    QStringLiteral("第%1行第%2列的单元格无法读取。").arg(row).arg(column) +
                    describe(code);
            }
            return QString();
        }
        switch (value.type) {
            case FREEXL_CELL_INT:
                return QString::number(value.value.int_value);
            case FREEXL_CELL_DOUBLE:
                return store::TextOfNumber(value.value.double_value);
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                return QString::fromUtf8(value.value.text_value);
            default:
                return QString();
        }
    }

private:
    const void* handle_;
    int rows_ = 0;
    int columns_ = 0;
    mutable QString unreadable_;
};

}  // namespace

std::unique_ptr<SheetReader> OpenWorkbookSheet(const QString& path, QString* error) {
    if (!QFile::exists(path)) {
        *error = describe(FREEXL_FILE_NOT_FOUND);
        return nullptr;
    }
    const void* handle = nullptr;
    const int code = freexl_open(QFile::encodeName(path).constData(), &handle);
    if (code != FREEXL_OK) {
        if (handle) freexl_close(handle);
        *error = describe(code);
        return nullptr;
    }
    unsigned int protection = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &protection) == FREEXL_OK &&
        protection == FREEXL_BIFF_OBFUSCATED) {
        freexl_close(handle);
        *error = QStringLiteral("文件设有密码，请去掉密码后再导入");
        return nullptr;
    }
    auto sheet = std::make_unique<FreeXlSheet>(handle);
    if (!sheet->selectFirstSheet(error)) return nullptr;
    return sheet;
}

}  // namespace bankpad
