// The workbook reader for .xlsx (Office Open XML): the first worksheet, read
// through the workbook's relationships, its shared strings and its styles.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "bankpad/import/sheet_reader.h"
#include "bankpad/import/zip_archive.h"
#include "store/values.h"

namespace bankpad {
namespace {

constexpr int kColumnsKept = 16;

// A reader that refuses document type declarations: a workbook part never has
// one, and refusing them rules out entity expansion of any kind.
class PartReader : public QXmlStreamReader {
public:
    explicit PartReader(const QByteArray& bytes) : QXmlStreamReader(bytes) {}
    bool next() {
        readNext();
        if (tokenType() == DTD) raiseError(QStringLiteral("含有文档类型声明（DTD），不予读取"));
        return !atEnd() && !hasError();
    }
    bool startOf(QStringView name) const { return isStartElement() && this->name() == name; }
    bool endOf(QStringView name) const { return isEndElement() && this->name() == name; }
};

QString partError(const QString& part, const QXmlStreamReader& xml) {
    return QStringLiteral("部件 %1 不是有效的 XML（第%2行）：%3")
        .arg(part)
        .arg(xml.lineNumber())
        .arg(xml.errorString());
}

// Office's escapes in a string: _xHHHH_ is the character HHHH (Excel writes a
// carriage return as _x000D_), _x005F_ an underscore that starts no escape.
QString decodeEscapes(const QString& text) {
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
QString readStringItem(PartReader& xml, QStringView end) {
    QString text;
    int phonetic = 0;
    while (xml.next()) {
        if (xml.startOf(u"rPh"))
            ++phonetic;
        else if (xml.endOf(u"rPh"))
            --phonetic;
        else if (xml.startOf(u"t") && phonetic == 0)
            text += xml.readElementText();
        else if (xml.endOf(end))
            break;
    }
    return decodeEscapes(text);
}

// Target of a relationship by id or by type suffix, resolved against xl/.
QString relationshipTarget(const QByteArray& rels, const QString& id, const QString& typeSuffix) {
    PartReader xml(rels);
    while (xml.next()) {
        if (!xml.startOf(u"Relationship")) continue;
        const auto attributes = xml.attributes();
        const bool match = !id.isEmpty()
                               ? attributes.value(QLatin1String("Id")) == id
                               : attributes.value(QLatin1String("Type")).endsWith(typeSuffix);
        if (!match) continue;
        QString target = attributes.value(QLatin1String("Target")).toString();
        if (target.startsWith(u'/')) return target.mid(1);
        while (target.startsWith(QStringLiteral("./"))) target = target.mid(2);
        return QStringLiteral("xl/") + target;
    }
    return {};
}

// Whether a number format shows a date or a time, and which parts.
struct DateFormat {
    bool date = false;
    bool time = false;
};

DateFormat builtInFormat(int id) {
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) ||
        (id >= 50 && id <= 58))
        return {true, false};
    if (id == 22) return {true, true};
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47) || id == 32 || id == 33)
        return {false, true};
    return {};
}

DateFormat customFormat(QString code) {
    code.remove(QStringLiteral("general"), Qt::CaseInsensitive);
    DateFormat format;
    bool quoted = false;
    int bracket = 0;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;  // the next character is shown as it is
            continue;
        }
        if (c == u'"') quoted = !quoted;
        if (quoted) continue;
        if (c == u'[') ++bracket;
        if (c == u']' && bracket > 0) --bracket;
        if (bracket > 0) continue;
        if (c == u';') break;  // only the first section decides
        const QChar lower = c.toLower();
        if (lower == u'y' || lower == u'd') format.date = true;
        if (lower == u'h' || lower == u's') format.time = true;
        if (lower == u'm') format.date = true;  // month, unless beside hours or seconds
    }
    // "m" next to h or s is minutes: a time-only format has no y or d.
    if (format.time) {
        const QString plain = code.toLower();
        if (!plain.contains(u'y') && !plain.contains(u'd')) format.date = false;
    }
    return format;
}

// The number formats of the styles part by cell style index.
std::vector<DateFormat> readStyles(const QByteArray& bytes, QString* error) {
    QHash<int, QString> custom;
    std::vector<DateFormat> styles;
    PartReader xml(bytes);
    bool inCellXfs = false;
    while (xml.next()) {
        if (xml.startOf(u"numFmt")) {
            custom.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                          xml.attributes().value(QLatin1String("formatCode")).toString());
        } else if (xml.startOf(u"cellXfs")) {
            inCellXfs = true;
        } else if (xml.endOf(u"cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && xml.startOf(u"xf")) {
            const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
            styles.push_back(custom.contains(id) ? customFormat(custom.value(id))
                                                 : builtInFormat(id));
        }
    }
    if (xml.hasError()) *error = partError(QStringLiteral("xl/styles.xml"), xml);
    return styles;
}

// A serial date as the .xls reader writes it.
QString dateText(double serial, DateFormat format, bool date1904) {
    qint64 days = qint64(std::floor(serial));
    qint64 seconds = qint64(std::llround((serial - double(days)) * 86400.0));
    if (seconds >= 86400) {
        ++days;
        seconds -= 86400;
    }
    QDate day;
    if (date1904)
        day = QDate(1904, 1, 1).addDays(days);
    else if (days >= 61)
        day = QDate(1899, 12, 30).addDays(days);
    else
        day = QDate(1899, 12, 31).addDays(days);  // before the non-existent 1900-02-29
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    if (format.date && format.time) {
        return day.toString(QStringLiteral("yyyy-MM-dd ")) +
               time.toString(QStringLiteral("HH:mm:ss"));
    }
    if (format.time) return time.toString(QStringLiteral("HH:mm:ss"));
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// "BC12" -> column 55 (from 1), 0 when the reference has no letters.
int columnOfReference(QStringView reference) {
    int column = 0;
    for (QChar c : reference) {
        if (c < u'A' || c > u'Z') break;
        column = column * 26 + (c.unicode() - u'A' + 1);
        if (column > 16384) return 0;
    }
    return column;
}

class XlsxSheet : public SheetReader {
public:
    int rowCount() const override { return lastRow_; }
    QString cell(int row, int column) const override {
        if (column < 1 || column > kColumnsKept) return {};
        const auto found = rows_.find(row);
        return found == rows_.end() ? QString() : found->second[size_t(column - 1)];
    }

    QString sheetName() const override { return sheetName_; }

    bool load(const ZipArchive& zip, QString* error) {
        const auto workbook = zip.read(QStringLiteral("xl/workbook.xml"), error);
        if (!workbook) return false;
        struct Sheet {
            QString name, id;
            bool hidden = false;
        };
        std::vector<Sheet> sheets;
        {
            PartReader xml(*workbook);
            while (xml.next()) {
                if (xml.startOf(u"workbookPr")) {
                    const auto flag = xml.attributes().value(QLatin1String("date1904"));
                    date1904_ = flag == u"1" || flag == u"true";
                } else if (xml.startOf(u"sheet")) {
                    Sheet sheet;
                    for (const auto& attribute : xml.attributes()) {
                        if (attribute.name() == u"id") sheet.id = attribute.value().toString();
                        if (attribute.name() == u"name") sheet.name = attribute.value().toString();
                        if (attribute.name() == u"state")
                            sheet.hidden = attribute.value() != u"visible";
                    }
                    if (!sheet.id.isEmpty()) sheets.push_back(sheet);
                }
            }
            if (xml.hasError()) {
                *error = partError(QStringLiteral("xl/workbook.xml"), xml);
                return false;
            }
        }
        if (sheets.empty()) {
            *error = QStringLiteral("工作簿中没有工作表");
            return false;
        }
        const auto rels = zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"), error);
        if (!rels) return false;
        const QString stringsPart = relationshipTarget(*rels, {}, QStringLiteral("/sharedStrings"));
        if (!stringsPart.isEmpty() && zip.contains(stringsPart)) {
            const auto strings = zip.read(stringsPart, error);
            if (!strings || !readSharedStrings(*strings, stringsPart, error)) return false;
        }
        const QString stylesPart = relationshipTarget(*rels, {}, QStringLiteral("/styles"));
        if (!stylesPart.isEmpty() && zip.contains(stylesPart)) {
            const auto styles = zip.read(stylesPart, error);
            if (!styles) return false;
            styles_ = readStyles(*styles, error);
            if (!error->isEmpty()) return false;
        }
        // The first visible sheet that holds questions; else the first visible one.
        const auto readAt = [&](const Sheet& sheet) {
            rows_.clear();
            lastRow_ = 0;
            sheetName_ = sheet.name;
            const QString part = relationshipTarget(*rels, sheet.id, {});
            if (part.isEmpty() || !zip.contains(part)) {
                *error = QStringLiteral("找不到工作表“%1”").arg(sheet.name);
                return false;
            }
            const auto bytes = zip.read(part, error);
            return bytes && readSheet(*bytes, part, error);
        };
        const Sheet* fallback = nullptr;
        for (const Sheet& sheet : sheets) {
            if (sheet.hidden) continue;
            if (!fallback) fallback = &sheet;
            if (!readAt(sheet)) return false;
            if (HoldsQuestions(*this)) return true;
        }
        return readAt(fallback ? *fallback : sheets.front());
    }

private:
    bool readSharedStrings(const QByteArray& bytes, const QString& part, QString* error) {
        PartReader xml(bytes);
        while (xml.next()) {
            if (xml.startOf(u"si")) strings_.push_back(readStringItem(xml, u"si"));
        }
        if (!xml.hasError()) return true;
        *error = partError(part, xml);
        return false;
    }

    bool readSheet(const QByteArray& bytes, const QString& part, QString* error) {
        PartReader xml(bytes);
        int row = 0;
        while (xml.next()) {
            if (xml.startOf(u"row")) {
                const int numbered = xml.attributes().value(QLatin1String("r")).toInt();
                row = numbered > row ? numbered : row + 1;
                if (row > 1048576) {
                    xml.raiseError(QStringLiteral("行号超出范围"));
                    break;
                }
                column_ = 0;
            } else if (xml.startOf(u"c")) {
                readCell(xml, row);
            }
        }
        if (!xml.hasError()) return true;
        *error = partError(part, xml);
        return false;
    }

    void readCell(PartReader& xml, int row) {
        const auto attributes = xml.attributes();
        const int referenced = columnOfReference(attributes.value(QLatin1String("r")));
        column_ = referenced > 0 ? referenced : column_ + 1;
        const QString type = attributes.value(QLatin1String("t")).toString();
        const int style = attributes.value(QLatin1String("s")).toInt();
        QString value;
        bool hasValue = false;
        while (xml.next()) {
            if (xml.startOf(u"v")) {
                value = xml.readElementText();
                hasValue = true;
            } else if (xml.startOf(u"is")) {
                value = readStringItem(xml, u"is");
                hasValue = true;
            } else if (xml.endOf(u"c")) {
                break;
            }
        }
        if (!hasValue || column_ > kColumnsKept || row < 1) return;
        QString text;
        if (type == u"s") {
            const qsizetype index = value.toLongLong();
            if (index >= 0 && index < qsizetype(strings_.size())) text = strings_[size_t(index)];
        } else if (type == u"inlineStr" || type == u"str") {
            text = value;
        } else if (type == u"b") {
            text = value.trimmed() == u"1" || value.trimmed() == u"true" ? QStringLiteral("1")
                                                                         : QStringLiteral("0");
        } else if (type == u"e") {
            text.clear();  // an error value, as #N/A: nothing to import
        } else {
            bool number = false;
            const double serial = value.toDouble(&number);
            const DateFormat format = style >= 0 && size_t(style) < styles_.size()
                                          ? styles_[size_t(style)]
                                          : DateFormat{};
            if (!number)
                text = value;
            else if (format.date || format.time)
                text = dateText(serial, format, date1904_);
            else
                text = store::TextOfNumber(serial);
        }
        if (text.isEmpty()) return;
        rows_[row][size_t(column_ - 1)] = text;
        lastRow_ = std::max(lastRow_, row);
    }

    // Rows by number, only those with a value: a sheet may number its rows
    // sparsely, up to a million.
    std::unordered_map<int, std::array<QString, kColumnsKept>> rows_;
    int lastRow_ = 0;
    std::vector<QString> strings_;
    std::vector<DateFormat> styles_;
    bool date1904_ = false;
    int column_ = 0;
    QString sheetName_;
};

}  // namespace

std::unique_ptr<SheetReader> OpenXlsxSheet(const QString& path, QString* error) {
    const auto zip = ZipArchive::Open(path, error);
    if (!zip) return nullptr;
    auto sheet = std::make_unique<XlsxSheet>();
    if (!sheet->load(*zip, error)) return nullptr;
    return sheet;
}

}  // namespace bankpad
