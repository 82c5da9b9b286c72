// The reader for CSV text: RFC 4180 fields separated by commas, semicolons or
// tabs; UTF-16 or UTF-8 with a byte order mark, UTF-8, GB18030 or Big5.
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <array>
#include <optional>
#include <vector>

#include "bankpad/import/column_mapping.h"
#include "bankpad/import/sheet_reader.h"

namespace bankpad {
namespace {

constexpr int kColumnsKept = 16;
constexpr qint64 kMaxFileSize = 200LL * 1024 * 1024;

// The first line of a text, for telling encodings apart by its header words.
QStringList firstLineCells(const QString& text) {
    const QString line = text.section(u'\n', 0, 0);
    static const QRegularExpression separators(QStringLiteral("[,;\t]"));
    QStringList cells = line.split(separators);
    for (QString& cell : cells) cell.remove(u'"');
    return cells;
}

struct Decoded {
    QString text;
    // Both legacy decodings when the header words settle neither: the
    // teacher chooses.
    std::vector<EncodingOption> choices;
    int chosen = 0;
};

// The first lines of a text, to show a decoding to the teacher.
QString firstLines(const QString& text) { return text.section(u'\n', 0, 2).trimmed(); }

// The text of the file, or nothing with the reason: UTF-16 with its byte
// order mark, UTF-8 (with or without one), else GB18030 or Big5 — the two
// decode each other's Chinese without error, so the one whose first line
// holds more known header words wins; when neither or both hold them, the
// `wanted` one (GB18030 unless chosen) is read and both are offered.
std::optional<Decoded> decode(const QByteArray& bytes, int wanted, QString* error) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf16BE);
        QString text = utf16.decode(bytes.mid(2));
        if (!utf16.hasError() && !text.contains(QChar(0))) return Decoded{text, {}, 0};
        *error = QStringLiteral("文件标明是 UTF-16 编码，但内容不是有效的 UTF-16 文本");
        return std::nullopt;
    }
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0) {
        const qsizetype line = bytes.left(nul).count('\n') + 1;
        *error = QStringLiteral("第%1行含有空字符（NUL），这不是文本文件").arg(line);
        return std::nullopt;
    }
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF")) body.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError()) return Decoded{text, {}, 0};
    struct Candidate {
        int index;
        QString text;
        int words;
    };
    std::vector<Candidate> candidates;
    const std::array<std::pair<const char*, const char16_t*>, 2> legacy{
        {{"GB18030", u"GB18030（简体中文）"}, {"Big5", u"Big5（繁体中文）"}}};
    for (int index = 0; index < int(legacy.size()); ++index) {
        QStringDecoder decoder(legacy[size_t(index)].first);
        if (!decoder.isValid()) continue;
        QString decoded = decoder.decode(body);
        if (decoder.hasError()) continue;
        const int words = KnownHeaderWords(firstLineCells(decoded));
        candidates.push_back({index, std::move(decoded), words});
    }
    if (candidates.empty()) {
        *error = QStringLiteral("文件的编码不是 UTF-8、GB18030 或 Big5，请另存为 UTF-8 编码的 CSV");
        return std::nullopt;
    }
    if (candidates.size() == 1) return Decoded{candidates[0].text, {}, 0};
    if (candidates[0].words != candidates[1].words) {
        const Candidate& best =
            candidates[0].words > candidates[1].words ? candidates[0] : candidates[1];
        return Decoded{best.text, {}, 0};
    }
    Decoded decoded;
    decoded.chosen = wanted == 1 ? 1 : 0;
    decoded.text = candidates[size_t(decoded.chosen)].text;
    for (const Candidate& candidate : candidates) {
        decoded.choices.push_back({QString::fromUtf16(legacy[size_t(candidate.index)].second),
                                   firstLines(candidate.text)});
    }
    return decoded;
}

// Comma, semicolon or tab, whichever the first line (outside quotes) holds
// most of; a comma when it holds none.
QChar separatorOf(const QString& text) {
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u';')
            ++semicolons;
        else if (!quoted && c == u'\t')
            ++tabs;
    }
    if (tabs > commas && tabs >= semicolons) return QChar(u'\t');
    if (semicolons > commas) return QChar(u';');
    return QChar(u',');
}

const QStringList kErrorValues{QStringLiteral("#N/A"),   QStringLiteral("#DIV/0!"),
                               QStringLiteral("#REF!"),  QStringLiteral("#VALUE!"),
                               QStringLiteral("#NAME?"), QStringLiteral("#NUM!"),
                               QStringLiteral("#NULL!")};

class CsvSheet : public SheetReader {
public:
    int rowCount() const override { return int(rows_.size()); }
    QString cell(int row, int column) const override {
        if (row < 1 || column < 1 || row > rowCount() || column > kColumnsKept) return {};
        return rows_[size_t(row - 1)][size_t(column - 1)];
    }
    void offerEncodings(std::vector<EncodingOption> choices, int chosen) {
        choices_ = std::move(choices);
        chosen_ = chosen;
    }
    std::vector<EncodingOption> encodingChoices() const override { return choices_; }
    int encodingIndex() const override { return chosen_; }
    QString cellProblem(int row, int column) const override {
        return errors_.contains(std::pair{row, column})
                   ? QStringLiteral("错误值 %1").arg(cell(row, column))
                   : QString();
    }

    void parse(const QString& text) {
        const QChar separator = separatorOf(text);
        std::array<QString, kColumnsKept> row;
        int column = 0;
        QString field;
        bool quoted = false;
        bool wasQuoted = false;
        bool rowHasContent = false;
        const auto endField = [&] {
            // An office program writes an error value (#N/A) as its bare text.
            if (!wasQuoted && kErrorValues.contains(field))
                errors_.insert(std::pair{int(rows_.size()) + 1, column + 1});
            wasQuoted = false;
            if (column < kColumnsKept) row[size_t(column)] = field;
            ++column;
            field.clear();
        };
        const auto endRow = [&] {
            endField();
            rows_.push_back(row);
            row = {};
            column = 0;
            rowHasContent = false;
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (quoted) {
                if (c == u'"') {
                    if (i + 1 < text.size() && text[i + 1] == u'"') {
                        field += u'"';
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    field += c;
                }
            } else if (c == u'"') {
                quoted = true;
                wasQuoted = true;
                rowHasContent = true;
            } else if (c == separator) {
                endField();
                rowHasContent = true;
            } else if (c == u'\r' || c == u'\n') {
                if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
                endRow();
            } else {
                field += c;
                rowHasContent = true;
            }
        }
        if (rowHasContent || !field.isEmpty()) endRow();
    }

private:
    std::vector<std::array<QString, kColumnsKept>> rows_;
    QSet<std::pair<int, int>> errors_;
    std::vector<EncodingOption> choices_;
    int chosen_ = 0;
};

}  // namespace

std::unique_ptr<SheetReader> OpenCsvSheet(const QString& path, QString* error, int encoding) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("文件无法打开：") + file.errorString();
        return nullptr;
    }
    if (file.size() > kMaxFileSize) {
        *error = QStringLiteral("文件超过 200 MB，不予读取");
        return nullptr;
    }
    const auto decoded = decode(file.readAll(), encoding, error);
    if (!decoded) return nullptr;
    auto sheet = std::make_unique<CsvSheet>();
    sheet->parse(decoded->text);
    sheet->offerEncodings(decoded->choices, decoded->chosen);
    return sheet;
}

}  // namespace bankpad
