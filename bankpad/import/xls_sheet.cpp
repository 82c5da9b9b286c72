// The workbook reader for legacy .xls files (BIFF8 records in a compound
// document): sheet names and visibility, shared strings, number formats,
// cached formula results and merged cells. Every length is checked against
// the record that holds it, so a damaged file gives a reason, not a crash.
#include <QFile>
#include <QtEndian>
#include <cstring>
#include <vector>

#include "bankpad/import/cell_grid.h"
#include "bankpad/import/compound_file.h"
#include "bankpad/import/number_format.h"
#include "bankpad/import/sheet_reader.h"

namespace bankpad {
namespace {

// BIFF8 record types that this reader acts on; every other record type falls to the default
// branches below and is passed over.
enum Record : quint16 {
    kFormula = 0x0006,
    kEof = 0x000A,
    kFilePass = 0x002F,
    kDateMode = 0x0022,
    kContinue = 0x003C,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kMergedCells = 0x00E5,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRk = 0x027E,
    kFormat = 0x041E,
    kBof = 0x0809,
};

// Bytes read in order across a record and the CONTINUE records after it; a
// read past the end marks the reader failed and gives zeros.
class Bytes {
public:
    // The parts are views into the workbook stream, which has to outlive the reader.
    explicit Bytes(std::vector<QByteArrayView> parts) : parts_(std::move(parts)) {}
    explicit Bytes(QByteArrayView part) : parts_{part} {}

    bool failed() const { return failed_; }
    quint8 u8() {
        if (!available()) return 0;
        return quint8(parts_[part_][at_++]);
    }
    quint16 u16() { return quint16(u8() | (u8() << 8)); }
    quint32 u32() { return quint32(u16()) | (quint32(u16()) << 16); }
    // Skipping past the last part marks the reader failed; skipping exactly to its end does not.
    void skip(qint64 count) {
        while (count > 0 && available()) {
            const qint64 step = std::min<qint64>(count, parts_[part_].size() - at_);
            at_ += step;
            count -= step;
        }
    }
    // `count` characters, one or two bytes each; where the characters run on
    // into the next record, that record starts with a new flags byte.
    QString chars(int count, bool twoBytes) {
        QString text;
        text.reserve(count);
        // A run that breaks at a record boundary goes on after the next record's flags byte, whose
        // bit 0 sets the width from there on, so one string can switch between one and two bytes
        // per character partway through.
        while (text.size() < count) {
            if (at_ == parts_[part_].size()) {
                if (!nextPart()) return text;
                twoBytes = (quint8(parts_[part_][at_++]) & 1) != 0;
            }
            const qsizetype width = twoBytes ? 2 : 1;
            const qsizetype fit =
                std::min<qsizetype>(count - text.size(), (parts_[part_].size() - at_) / width);
            if (fit == 0) {
                failed_ = true;  // half a character at a record's end
                return text;
            }
            const char* from = parts_[part_].data() + at_;
            for (qsizetype i = 0; i < fit; ++i) {
                text += twoBytes ? QChar(qFromLittleEndian<quint16>(from + 2 * i))
                                 : QChar(char16_t(quint8(from[i])));
            }
            at_ += fit * width;
        }
        return text;
    }
    // A string with a 16-bit length (8-bit with `shortLength`) and flags:
    // rich-text runs and phonetic data are skipped.
    QString string(bool shortLength = false) {
        // With flags 0x09, for example, the characters take two bytes each and a 16-bit run count
        // comes before them; the 4-byte runs and the phonetic block come after the text and are
        // skipped, so the next read starts at the following string.
        const int count = shortLength ? u8() : u16();
        const quint8 flags = u8();
        const int runs = (flags & 0x08) ? u16() : 0;
        const quint32 phonetic = (flags & 0x04) ? u32() : 0;
        QString text = chars(count, (flags & 0x01) != 0);
        skip(qint64(runs) * 4);
        skip(phonetic);
        return text;
    }

private:
    // Steps over exhausted parts, so an empty CONTINUE record is passed through; it gives false
    // and marks failure once the last part is used up.
    bool available() {
        while (part_ < parts_.size() && at_ >= parts_[part_].size()) {
            if (!nextPart()) return false;
        }
        if (part_ < parts_.size()) return true;
        failed_ = true;
        return false;
    }
    bool nextPart() {
        if (part_ + 1 >= parts_.size()) {
            failed_ = true;
            return false;
        }
        ++part_;
        at_ = 0;
        return true;
    }

    std::vector<QByteArrayView> parts_;
    size_t part_ = 0;
    qsizetype at_ = 0;
    bool failed_ = false;
};

// A record's type and a view of its data inside the stream, without its 4-byte header.
struct RecordView {
    quint16 type = 0;
    QByteArrayView data;
};

// The records of a stream from an offset on; a record running past the
// stream's end stops the reading and marks it damaged.
class Records {
public:
    Records(const QByteArray& stream, qsizetype from) : stream_(stream), at_(from) {}
    bool next(RecordView* record) {
        // With fewer than 4 bytes left, an exact end is a clean stop, while 1 to 3 stray bytes
        // count as damage.
        if (at_ + 4 > stream_.size()) {
            damaged_ = at_ != stream_.size();
            return false;
        }
        const quint16 type = qFromLittleEndian<quint16>(stream_.constData() + at_);
        const quint16 size = qFromLittleEndian<quint16>(stream_.constData() + at_ + 2);
        // The size is a 16-bit field, so one record holds at most 65535 bytes; longer data runs on
        // in CONTINUE records.
        if (at_ + 4 + size > stream_.size()) {
            damaged_ = true;
            return false;
        }
        *record = {type, QByteArrayView(stream_.constData() + at_ + 4, size)};
        at_ += 4 + size;
        return true;
    }
    // A record's data and that of the CONTINUE records that follow it.
    std::vector<QByteArrayView> withContinuations(QByteArrayView first) {
        std::vector<QByteArrayView> parts{first};
        RecordView record;
        // before keeps the offset of each record read, so the first record that is not a CONTINUE
        // can be rewound and returned by the next call to next.
        for (qsizetype before = at_; next(&record); before = at_) {
            if (record.type != kContinue) {
                at_ = before;  // read again as the record it is
                break;
            }
            parts.push_back(record.data);
        }
        return parts;
    }
    bool damaged() const { return damaged_; }

private:
    const QByteArray& stream_;
    qsizetype at_;
    bool damaged_ = false;
};

// With bit 1 set, the upper 30 bits are a signed integer; otherwise they are the top 32 bits of a
// double whose low bits are zero. Bit 0 then divides by 100, so rk 402 gives 402 >> 2 = 100 and rk
// 403 gives 100 / 100 = 1.
double rkValue(quint32 rk) {
    double value;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

// Turns an error code into the text a spreadsheet shows; any code not listed here shows as
// #GETTING_DATA.
QString errorText(quint8 code) {
    switch (code) {
        case 0x00:
            return QStringLiteral("#NULL!");
        case 0x07:
            return QStringLiteral("#DIV/0!");
        case 0x0F:
            return QStringLiteral("#VALUE!");
        case 0x17:
            return QStringLiteral("#REF!");
        case 0x1D:
            return QStringLiteral("#NAME?");
        case 0x24:
            return QStringLiteral("#NUM!");
        case 0x2A:
            return QStringLiteral("#N/A");
        default:
            return QStringLiteral("#GETTING_DATA");
    }
}

// Gives 0 when the two bytes lie past the data, so a short record reads as row and column 1
// instead of running off its end.
quint16 u16Of(QByteArrayView data, qsizetype at) {
    return at + 2 <= data.size() ? qFromLittleEndian<quint16>(data.data() + at) : 0;
}

class XlsSheet : public SheetReader {
public:
    // These read the cells of the sheet that readSheet read last, which after load is the sheet it
    // settled on.
    int rowCount() const override { return cells_.lastRow(); }
    QString cell(int row, int column) const override { return cells_.text(row, column); }
    QString cellProblem(int row, int column) const override { return cells_.problem(row, column); }
    QString sheetName() const override {
        return index_ < int(entries_.size()) ? entries_[size_t(index_)].name : QString();
    }
    std::vector<SheetEntry> sheets() const override { return entries_; }
    int sheetIndex() const override { return index_; }

    // wanted is an index from 0 or kSheetHoldingQuestions. The globals are read first, because
    // every sheet's offset, its strings and its formats come from them.
    bool load(const QByteArray& stream, int wanted, QString* error) {
        if (!readGlobals(stream, error)) return false;
        if (entries_.empty()) {
            *error = QStringLiteral("工作簿中没有工作表");
            return false;
        }
        if (wanted != kSheetHoldingQuestions) {
            // The message counts from 1, so index 2 shows as 第3张.
            if (wanted < 0 || size_t(wanted) >= entries_.size()) {
                *error = QStringLiteral("工作簿中没有第%1张工作表").arg(wanted + 1);
                return false;
            }
            return readSheet(stream, wanted, error);
        }
        // The first visible sheet that holds questions; else the first visible one.
        int fallback = -1;
        // Each candidate is read in full and tested with HoldsQuestions. With sheets [hidden list,
        // instructions, questions], index 0 is skipped, 1 is read and becomes the fallback, and 2
        // is read and kept; a failed read stops the search with its error.
        for (int index = 0; index < int(entries_.size()); ++index) {
            if (entries_[size_t(index)].hidden) continue;
            if (fallback < 0) fallback = index;
            if (!readSheet(stream, index, error)) return false;
            if (HoldsQuestions(*this)) return true;
        }
        // This is reached when no visible sheet holds questions: the first visible sheet is read
        // again, or sheet 0 when every sheet is hidden.
        return readSheet(stream, std::max(fallback, 0), error);
    }

private:
    // It always returns false, so callers can return its result directly.
    static bool damaged(QString* error, const QString& where) {
        *error = QStringLiteral("文件已损坏，无法读取：") + where;
        return false;
    }

    bool readGlobals(const QByteArray& stream, QString* error) {
        Records records(stream, 0);
        RecordView record;
        // The stream has to open with a BOF record, and only a BOF whose first field is 0x0600 is
        // read; any other value gets the message to resave the workbook.
        if (!records.next(&record) || record.type != kBof)
            return damaged(error, QStringLiteral("工作簿数据流的开头不对"));
        if (u16Of(record.data, 0) != 0x0600) {
            *error = QStringLiteral(
                "这是 Excel 95 或更早版本的工作簿，请在表格程序中另存为 Excel 97-2003（.xls）"
                "或 .xlsx 后再导入");
            return false;
        }
        // The records up to the globals' EOF describe the whole workbook; each sheet's own records
        // start at its BOUNDSHEET offset and are read by readSheet.
        while (records.next(&record) && record.type != kEof) {
            Bytes data(record.data);
            switch (record.type) {
                case kFilePass:
                    *error = QStringLiteral("文件设有密码，请去掉密码后再导入");
                    return false;
                case kDateMode:
                    // date1904_ is passed to ShowNumber for every number in the workbook.
                    date1904_ = data.u16() != 0;
                    break;
                case kFormat: {
                    const quint16 id = data.u16();
                    const QString code = data.string();
                    if (data.failed()) return damaged(error, QStringLiteral("数字格式"));
                    // A later FORMAT with the same id replaces the earlier one.
                    formats_.insert(id, code);
                    break;
                }
                // Only the XF's second field, its format id, is kept; the XF's position in
                // xfFormats_ is the index that cells refer to.
                case kXf:
                    data.u16();
                    xfFormats_.push_back(data.u16());
                    break;
                case kBoundSheet: {
                    // at is the offset of the sheet's BOF in the stream, and state bits 0x03 mark
                    // a hidden sheet.
                    const quint32 at = data.u32();
                    const quint8 state = data.u8();
                    const quint8 kind = data.u8();
                    const QString name = data.string(true);
                    if (data.failed()) return damaged(error, QStringLiteral("工作表目录"));
                    if (kind != 0) break;  // charts and macro sheets hold no cells to read
                    // entries_ and offsets_ are pushed together, so an entry's index is also the
                    // index of its offset.
                    entries_.push_back({name, (state & 0x03) != 0});
                    offsets_.push_back(at);
                    break;
                }
                case kSst: {
                    // The SST runs on in CONTINUE records, so all of them are gathered before the
                    // strings are read.
                    if (!readStrings(Bytes(records.withContinuations(record.data))))
                        return damaged(error, QStringLiteral("共享字符串表"));
                    break;
                }
                default:
                    break;
            }
        }
        // A stream that ends inside a record counts as damage even when every record read before
        // it was sound.
        if (records.damaged()) return damaged(error, QStringLiteral("记录超出数据流"));
        return true;
    }

    bool readStrings(Bytes data) {
        // The first count is skipped and the second is the number of strings. The reservation is
        // capped at 2^20 so a damaged count cannot ask for a huge allocation, and the loop stops
        // at the first failed read.
        data.u32();
        const quint32 unique = data.u32();
        strings_.reserve(std::min<quint32>(unique, 1u << 20));
        for (quint32 i = 0; i < unique && !data.failed(); ++i) strings_.push_back(data.string());
        return !data.failed();
    }

    QString formatOf(quint16 xf) const {
        // An XF index beyond the table gives an empty format. A format id defined by a FORMAT
        // record wins over the built-in format with the same id.
        if (xf >= xfFormats_.size()) return {};
        const quint16 id = xfFormats_[xf];
        return formats_.contains(id) ? formats_.value(id) : BuiltInNumberFormat(id);
    }
    void setNumber(int row, int column, quint16 xf, double value) {
        cells_.set(row, column, ShowNumber(value, formatOf(xf), date1904_));
    }

    bool readSheet(const QByteArray& stream, int index, QString* error) {
        // The grid is cleared and index_ set first, so sheetName reports the sheet being read and
        // a sheet tried before leaves no cells behind.
        cells_.clear();
        index_ = index;
        const quint32 start = offsets_[size_t(index)];
        const QString where = QStringLiteral("工作表“%1”").arg(entries_[size_t(index)].name);
        Records records(stream, qsizetype(start));
        RecordView record;
        // An offset past the stream, or one that does not land on a BOF, means the directory
        // points at no sheet.
        if (start >= quint32(stream.size()) || !records.next(&record) || record.type != kBof)
            return damaged(error, where + QStringLiteral("的位置不对"));
        int depth = 1;  // an embedded chart brings a BOF..EOF of its own
        bool stringPending = false;
        int pendingRow = 0, pendingColumn = 0;
        // Records nested below depth 1 belong to embedded charts and are skipped; the sheet ends
        // when its own EOF brings depth back to 0.
        while (depth > 0 && records.next(&record)) {
            Bytes data(record.data);
            if (record.type == kBof) {
                ++depth;
                continue;
            }
            if (record.type == kEof) {
                --depth;
                continue;
            }
            if (depth > 1) continue;
            // Row and column are taken from the first 4 bytes of every record and counted from 1;
            // only the cell cases below use them.
            const int row = u16Of(record.data, 0) + 1;
            const int column = u16Of(record.data, 2) + 1;
            const quint16 xf = u16Of(record.data, 4);
            switch (record.type) {
                case kLabelSst: {
                    data.skip(6);
                    const quint32 item = data.u32();
                    if (data.failed()) return damaged(error, where);
                    // An index beyond the shared string table leaves the cell empty.
                    if (item < strings_.size()) cells_.set(row, column, strings_[item]);
                    break;
                }
                case kLabel:
                case kRString: {
                    data.skip(6);
                    const QString text = data.string();
                    if (data.failed()) return damaged(error, where);
                    cells_.set(row, column, text);
                    break;
                }
                case kNumber: {
                    // The 6 bytes of row, column and XF come first, then the 8-byte double.
                    if (record.data.size() < 14) return damaged(error, where);
                    double value;
                    std::memcpy(&value, record.data.data() + 6, sizeof value);
                    setNumber(row, column, xf, value);
                    break;
                }
                case kRk: {
                    data.skip(6);
                    const quint32 rk = data.u32();
                    if (data.failed()) return damaged(error, where);
                    setNumber(row, column, xf, rkValue(rk));
                    break;
                }
                case kMulRk: {
                    data.skip(4);
                    // After the row and the first column, each cell takes 6 bytes (XF and RK) and
                    // the record ends with a 2-byte last column, so 24 bytes give (24 - 6) / 6 = 3
                    // cells, in columns column to column + 2.
                    const qsizetype cells = (record.data.size() - 6) / 6;
                    for (qsizetype k = 0; k < cells; ++k) {
                        const quint16 cellXf = data.u16();
                        const quint32 rk = data.u32();
                        setNumber(row, column + int(k), cellXf, rkValue(rk));
                    }
                    if (data.failed()) return damaged(error, where);
                    break;
                }
                case kBoolErr: {
                    data.skip(6);
                    const quint8 value = data.u8();
                    const quint8 isError = data.u8();
                    if (data.failed()) return damaged(error, where);
                    if (isError)
                        cells_.setProblem(row, column,
                                          QStringLiteral("错误值 %1").arg(errorText(value)));
                    else
                        cells_.set(row, column,
                                   value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
                    break;
                }
                case kFormula: {
                    // The 8 result bytes follow the 6-byte cell header. When bytes 6 and 7 are
                    // both 0xFF they hold no double: byte 0 then marks text, boolean or error, and
                    // byte 2 holds the boolean or the error code. Any other kind leaves the cell
                    // unset.
                    if (record.data.size() < 20) return damaged(error, where);
                    const auto* result = reinterpret_cast<const quint8*>(record.data.data() + 6);
                    if (result[6] != 0xFF || result[7] != 0xFF) {
                        double value;
                        std::memcpy(&value, result, sizeof value);
                        setNumber(row, column, xf, value);
                    } else if (result[0] == 0) {
                        stringPending = true;  // the text follows in a STRING record
                        pendingRow = row;
                        pendingColumn = column;
                    } else if (result[0] == 1) {
                        cells_.set(row, column,
                                   result[2] ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
                    } else if (result[0] == 2) {
                        cells_.setProblem(row, column,
                                          QStringLiteral("错误值 %1").arg(errorText(result[2])));
                    }
                    break;
                }
                case kString: {
                    // A STRING record that no text-result FORMULA came before is ignored.
                    if (!stringPending) break;
                    stringPending = false;
                    // A long result runs on in CONTINUE records.
                    Bytes text(records.withContinuations(record.data));
                    const QString value = text.string();
                    if (text.failed()) return damaged(error, where);
                    cells_.set(pendingRow, pendingColumn, value);
                    break;
                }
                case kMergedCells: {
                    // Each area is four 16-bit fields; only top, bottom and left are kept, and the
                    // right column is read past.
                    const quint16 areas = data.u16();
                    for (quint16 k = 0; k < areas && !data.failed(); ++k) {
                        const int top = data.u16() + 1, bottom = data.u16() + 1;
                        const int left = data.u16() + 1;
                        data.u16();
                        if (!data.failed()) merged_.push_back({top, bottom, left});
                    }
                    break;
                }
                default:
                    break;
            }
        }
        if (records.damaged()) return damaged(error, where + QStringLiteral("的记录超出数据流"));
        // Merged areas are applied only after the sheet's EOF, when every cell they cover has been
        // read; merged_ is then cleared so the next sheet read starts with none.
        for (const Merged& area : merged_)
            cells_.fillMergedDown(area.top, area.bottom, area.column);
        merged_.clear();
        return true;
    }

    struct Merged {
        int top, bottom, column;
    };

    std::vector<SheetEntry> entries_;
    std::vector<quint32> offsets_;
    std::vector<QString> strings_;
    QHash<quint16, QString> formats_;
    std::vector<quint16> xfFormats_;
    std::vector<Merged> merged_;
    bool date1904_ = false;
    CellGrid cells_;
    int index_ = 0;
};

}  // namespace

std::unique_ptr<SheetReader> OpenWorkbookSheet(const QString& path, QString* error, int sheet) {
    QFile file(path);
    if (!file.exists()) {
        *error = QStringLiteral("文件不存在");
        return nullptr;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("无法打开文件：") + file.errorString();
        return nullptr;
    }
    // The whole file is read into memory and handed to the compound-file reader.
    const QByteArray bytes = file.readAll();
    auto stream = ReadCompoundStream(bytes, QStringLiteral("Workbook"), error);
    // No Workbook stream and no error means the compound file itself was readable. A Book stream
    // then marks an Excel 95 or older workbook, and neither stream means some other kind of Office
    // document.
    if (!stream && error->isEmpty()) {
        if (ReadCompoundStream(bytes, QStringLiteral("Book"), error)) {
            *error = QStringLiteral(
                "这是 Excel 95 或更早版本的工作簿，请在表格程序中另存为 Excel 97-2003（.xls）"
                "或 .xlsx 后再导入");
        } else if (error->isEmpty()) {
            *error = QStringLiteral("文件中没有工作簿（可能是别的 Office 文档）");
        }
        return nullptr;
    }
    // A non-empty error at this point came from reading the compound file, so it is reported as
    // damage.
    if (!stream) {
        *error = QStringLiteral("文件已损坏，无法读取：") + *error;
        return nullptr;
    }
    auto reader = std::make_unique<XlsSheet>();
    if (!reader->load(*stream, sheet, error)) return nullptr;
    return reader;
}

}  // namespace bankpad
