// The workbook reader for .xlsx (Office Open XML): the first worksheet, read
// through the workbook's relationships, its shared strings and its styles.
#include <QHash>
#include <QRegularExpression>
#include <vector>

#include "bankpad/import/cell_grid.h"
#include "bankpad/import/number_format.h"
#include "bankpad/import/sheet_reader.h"
#include "bankpad/import/xml_scanner.h"
#include "bankpad/import/zip_archive.h"
#include "store/values.h"

namespace bankpad {
namespace {

// Names the part, the scanner's line and its message, so a broken XML part says where it failed.
QString partError(const QString& part, const XmlScanner& xml) {
    return QStringLiteral("部件 %1 不是有效的 XML（第%2行）：%3")
        .arg(part)
        .arg(xml.lineNumber())
        .arg(xml.errorString());
}

// Office's escapes in a string: _xHHHH_ is the character HHHH (Excel writes a
// carriage return as _x000D_), _x005F_ an underscore that starts no escape.
QString decodeEscapes(const QString& text) {
    // Text with no _x is returned as it is. The pattern needs exactly four hex digits, so
    // a_x000D_b becomes a, U+000D, b, while _x12_ stays as written.
    if (!text.contains(QLatin1String("_x"))) return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString decoded;
    qsizetype from = 0;
    for (auto match = escape.match(text); match.hasMatch();
         match = escape.match(text, match.capturedEnd())) {
        decoded += QStringView(text).mid(from, match.capturedStart() - from);
        decoded += QChar(char16_t(match.captured(1).toUShort(nullptr, 16)));
        from = match.capturedEnd();
    }
    decoded += QStringView(text).mid(from);
    return decoded;
}

// The text of a string item (<si> or <is>): its <t>, or its runs' <t> joined;
// phonetic runs (<rPh>) are left out.
QString readStringItem(XmlScanner& xml, QByteArrayView end) {
    QString text;
    // phonetic counts the open <rPh> elements, so <t> text inside a phonetic run is left out.
    int phonetic = 0;
    // Reads up to the item's own end tag, which leaves the scanner after it for the caller.
    while (xml.next()) {
        if (xml.startOf("rPh"))
            ++phonetic;
        else if (xml.endOf("rPh"))
            --phonetic;
        else if (xml.startOf("t") && phonetic == 0)
            text += xml.readElementText();
        else if (xml.endOf(end))
            break;
    }
    return decodeEscapes(text);
}

// Target of a relationship by id or by type suffix, resolved against xl/.
QString relationshipTarget(const QByteArray& rels, const QString& id, const QString& typeSuffix) {
    XmlScanner xml(rels);
    while (xml.next()) {
        if (!xml.startOf("Relationship")) continue;
        // A non-empty id is matched against the Id attribute; otherwise the first relationship
        // whose Type ends with typeSuffix is taken.
        const bool match =
            !id.isEmpty() ? xml.attribute("Id") == id : xml.attribute("Type").endsWith(typeSuffix);
        if (!match) continue;
        QString target = xml.attribute("Target");
        // A leading slash means a path from the package root, so /xl/sharedStrings.xml becomes
        // xl/sharedStrings.xml, while worksheets/sheet1.xml becomes xl/worksheets/sheet1.xml.
        if (target.startsWith(u'/')) return target.mid(1);
        while (target.startsWith(QStringLiteral("./"))) target = target.mid(2);
        return QStringLiteral("xl/") + target;
    }
    return {};
}

// The number format code of each cell style, by style index.
std::vector<QString> readStyles(const QByteArray& bytes, QString* error) {
    // custom holds the workbook's own numFmt codes. Each xf is resolved as soon as it is read, so
    // only the numFmt elements seen before it apply.
    QHash<int, QString> custom;
    std::vector<QString> styles;
    XmlScanner xml(bytes);
    bool inCellXfs = false;
    while (xml.next()) {
        if (xml.startOf("numFmt")) {
            custom.insert(xml.attribute("numFmtId").toInt(), xml.attribute("formatCode"));
        } else if (xml.startOf("cellXfs")) {
            inCellXfs = true;
        } else if (xml.endOf("cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && xml.startOf("xf")) {
            const int id = xml.attribute("numFmtId").toInt();
            styles.push_back(custom.contains(id) ? custom.value(id) : BuiltInNumberFormat(id));
        }
    }
    // The styles read before an error are still returned; the caller checks error.
    if (xml.hasError()) *error = partError(QStringLiteral("xl/styles.xml"), xml);
    return styles;
}

// "BC12" -> column 55 (from 1), 0 when the reference has no letters.
int columnOfReference(QStringView reference) {
    int column = 0;
    for (QChar c : reference) {
        // Reading stops at the first character outside A to Z: B gives 2, then C gives 2 * 26 + 3
        // = 55. A lowercase letter stops it at once, and going past column 16384 gives 0.
        if (c < u'A' || c > u'Z') break;
        column = column * 26 + (c.unicode() - u'A' + 1);
        if (column > 16384) return 0;
    }
    return column;
}

// "H12" -> row 12 and column 8; {0, 0} when it is no cell reference.
std::pair<int, int> cellOfReference(QStringView reference) {
    const int column = columnOfReference(reference);
    qsizetype digits = 0;
    while (digits < reference.size() && reference[digits].isLetter()) ++digits;
    bool ok = false;
    const int row = reference.mid(digits).toInt(&ok);
    // A missing row number, row 0 or no column letters all give {0, 0}.
    return ok && column > 0 && row > 0 ? std::pair{row, column} : std::pair{0, 0};
}

class XlsxSheet : public SheetReader {
public:
    int rowCount() const override { return cells_.lastRow(); }
    QString cell(int row, int column) const override { return cells_.text(row, column); }
    QString cellProblem(int row, int column) const override { return cells_.problem(row, column); }
    QString sheetName() const override { return entries_[size_t(index_)].name; }
    std::vector<SheetEntry> sheets() const override { return entries_; }
    int sheetIndex() const override { return index_; }

    bool load(const ZipArchive& zip, int wanted, QString* error) {
        const auto workbook = zip.read(QStringLiteral("xl/workbook.xml"), error);
        if (!workbook) return false;
        std::vector<QString> ids;
        {
            XmlScanner xml(*workbook);
            while (xml.next()) {
                if (xml.startOf("workbookPr")) {
                    const auto flag = xml.attribute("date1904");
                    // date1904 counts as set only for "1" or "true".
                    date1904_ = flag == u"1" || flag == u"true";
                } else if (xml.startOf("sheet")) {
                    SheetEntry entry;
                    const QString id = xml.attribute("id");
                    entry.name = xml.attribute("name");
                    const QString state = xml.attribute("state");
                    // A sheet with no state or with state visible is shown; any other state hides
                    // it.
                    entry.hidden = !state.isEmpty() && state != u"visible";
                    // A sheet without an id cannot be found through the relationships and is left
                    // out, which keeps ids and entries_ matched index for index.
                    if (id.isEmpty()) continue;
                    ids.push_back(id);
                    entries_.push_back(entry);
                }
            }
            if (xml.hasError()) {
                *error = partError(QStringLiteral("xl/workbook.xml"), xml);
                return false;
            }
        }
        if (entries_.empty()) {
            *error = QStringLiteral("工作簿中没有工作表");
            return false;
        }
        const auto rels = zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"), error);
        if (!rels) return false;
        const QString stringsPart = relationshipTarget(*rels, {}, QStringLiteral("/sharedStrings"));
        // Shared strings and styles are optional: a workbook without them is read with no strings
        // and with empty formats.
        if (!stringsPart.isEmpty() && zip.contains(stringsPart)) {
            const auto strings = zip.read(stringsPart, error);
            if (!strings || !readSharedStrings(*strings, stringsPart, error)) return false;
        }
        const QString stylesPart = relationshipTarget(*rels, {}, QStringLiteral("/styles"));
        if (!stylesPart.isEmpty() && zip.contains(stylesPart)) {
            const auto styles = zip.read(stylesPart, error);
            if (!styles) return false;
            styles_ = readStyles(*styles, error);
            // readStyles reports failure only through error, so a non-empty error here means the
            // styles part was broken.
            if (!error->isEmpty()) return false;
        }
        // Clears the grid and sets index_ before reading, so a sheet that was tried and rejected
        // leaves nothing behind.
        const auto readAt = [&](int index) {
            cells_.clear();
            index_ = index;
            const QString part = relationshipTarget(*rels, ids[size_t(index)], {});
            if (part.isEmpty() || !zip.contains(part)) {
                *error = QStringLiteral("找不到工作表“%1”").arg(entries_[size_t(index)].name);
                return false;
            }
            const auto bytes = zip.read(part, error);
            return bytes && readSheet(*bytes, part, error);
        };
        if (wanted != kSheetHoldingQuestions) {
            if (wanted < 0 || size_t(wanted) >= entries_.size()) {
                *error = QStringLiteral("工作簿中没有第%1张工作表").arg(wanted + 1);
                return false;
            }
            return readAt(wanted);
        }
        // The first visible sheet that holds questions; else the first visible one.
        int fallback = -1;
        // Each visible sheet is read and tested with HoldsQuestions; the first that holds
        // questions is kept, and otherwise the first visible sheet, or sheet 0 when all are
        // hidden.
        for (int index = 0; index < int(entries_.size()); ++index) {
            if (entries_[size_t(index)].hidden) continue;
            if (fallback < 0) fallback = index;
            if (!readAt(index)) return false;
            if (HoldsQuestions(*this)) return true;
        }
        return readAt(std::max(fallback, 0));
    }

private:
    bool readSharedStrings(const QByteArray& bytes, const QString& part, QString* error) {
        XmlScanner xml(bytes);
        while (xml.next()) {
            if (xml.startOf("si")) strings_.push_back(readStringItem(xml, "si"));
        }
        if (!xml.hasError()) return true;
        *error = partError(part, xml);
        return false;
    }

    bool readSheet(const QByteArray& bytes, const QString& part, QString* error) {
        XmlScanner xml(bytes);
        int row = 0;
        QStringList mergedAreas;
        while (xml.next()) {
            if (xml.startOf("row")) {
                const int numbered = xml.attribute("r").toInt();
                // A row's r is used when it moves forward; a missing or non-advancing r takes the
                // next row, so rows with r=1, no r and r=5 read as 1, 2 and 5.
                row = numbered > row ? numbered : row + 1;
                // A row past 1048576 stops the scan with an error.
                if (row > 1048576) {
                    xml.raiseError(QStringLiteral("行号超出范围"));
                    break;
                }
                // Column counting restarts with each row, for cells that have no r.
                column_ = 0;
            } else if (xml.startOf("c")) {
                readCell(xml, row);
            } else if (xml.startOf("mergeCell")) {
                mergedAreas << xml.attribute("ref");
            }
        }
        if (xml.hasError()) {
            *error = partError(part, xml);
            return false;
        }
        // Merges are applied only once all cells have been read.
        for (const QString& area : mergedAreas) fillMergedDown(area);
        return true;
    }

    void fillMergedDown(const QString& area) {
        // For A2:A5 the area starts at row 2 of column 1 and ends at row 5; only the area's left
        // column is passed on.
        const auto [top, column] = cellOfReference(area.section(u':', 0, 0));
        cells_.fillMergedDown(top, cellOfReference(area.section(u':', 1, 1)).first, column);
    }

    void readCell(XmlScanner& xml, int row) {
        const int referenced = columnOfReference(xml.attribute("r"));
        // A cell without r takes the column after the previous cell.
        column_ = referenced > 0 ? referenced : column_ + 1;
        const QString type = xml.attribute("t");
        const int style = xml.attribute("s").toInt();
        QString value;
        bool hasValue = false, hasFormula = false;
        // Children are read up to </c> even for cells that end up dropped, so the scan stays in
        // step.
        while (xml.next()) {
            if (xml.startOf("v")) {
                value = xml.readElementText();
                hasValue = true;
            } else if (xml.startOf("f")) {
                hasFormula = true;
            } else if (xml.startOf("is")) {
                value = readStringItem(xml, "is");
                hasValue = true;
            } else if (xml.endOf("c")) {
                break;
            }
        }
        // Cells past CellGrid::kColumns, and cells before any row element, are dropped.
        if (column_ > CellGrid::kColumns || row < 1) return;
        // A formula saved without its result has no value, or an empty one
        // where a number is due (an empty text result is typed "str").
        if (hasFormula && (!hasValue || (value.isEmpty() && type != u"str"))) {
            noteProblem(row, QStringLiteral("公式没有计算结果"));
            return;
        }
        if (!hasValue) return;
        QString text;
        if (type == u"s") {
            // A shared string index out of range sets an empty text.
            const qsizetype index = value.toLongLong();
            if (index >= 0 && index < qsizetype(strings_.size())) text = strings_[size_t(index)];
        } else if (type == u"inlineStr" || type == u"str") {
            text = value;
        } else if (type == u"b") {
            const QString flag = value.trimmed();
            // Any boolean value other than 1 or true shows as FALSE.
            text =
                flag == u"1" || flag == u"true" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (type == u"e") {
            noteProblem(row, QStringLiteral("错误值 %1").arg(value.trimmed()));
            return;
        } else {
            // Numbers are shown through their style's format; a style index outside styles_ gives
            // an empty format, and a value that is not a number is kept as written.
            bool number = false;
            const double serial = value.toDouble(&number);
            const QString format =
                style >= 0 && size_t(style) < styles_.size() ? styles_[size_t(style)] : QString();
            text = number ? ShowNumber(serial, format, date1904_) : value;
        }
        cells_.set(row, column_, text);
    }

    // The problem is set at the cell being read, at column_.
    void noteProblem(int row, const QString& problem) { cells_.setProblem(row, column_, problem); }

    CellGrid cells_;
    std::vector<QString> strings_;
    std::vector<QString> styles_;
    std::vector<SheetEntry> entries_;
    int index_ = 0;
    bool date1904_ = false;
    int column_ = 0;
};

}  // namespace

std::unique_ptr<SheetReader> OpenXlsxSheet(const QString& path, QString* error, int sheet) {
    // Both opening the zip and loading the workbook report their failure through error.
    const auto zip = ZipArchive::Open(path, error);
    if (!zip) return nullptr;
    auto reader = std::make_unique<XlsxSheet>();
    if (!reader->load(*zip, sheet, error)) return nullptr;
    return reader;
}

}  // namespace bankpad
