/*
 * Turns a .docx or a plain text file into one DocumentLine per paragraph or line. For a .docx,
 * heading style ids come from word/styles.xml. DocxReader then walks the events of
 * word/document.xml, filling the current line and its heading, list, picture and equation marks,
 * and pushes it at each paragraph end or line break. Text files are decoded from UTF-16 with a
 * byte order mark, UTF-8 or GB18030, and their line ends are unified.
 */
#include "bankpad/import/document_lines.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>

#include "bankpad/import/xml_scanner.h"
#include "bankpad/import/zip_archive.h"

namespace bankpad {
namespace {

// Text files larger than this are no question lists.
constexpr qint64 kMaxTextFile = 64LL * 1024 * 1024;

// The style ids of the document's heading styles ("heading 1", "标题 1" …):
// Word names them by id in each paragraph, and the ids differ by language.
QSet<QString> headingStyles(const ZipArchive& zip) {
    QSet<QString> ids;
    QString ignored;
    // A missing or unreadable styles part is not an error. Headings are then known only by outline
    // level.
    const auto styles = zip.read(QStringLiteral("word/styles.xml"), &ignored, kMaxDocumentXml);
    if (!styles) return ids;
    XmlScanner xml(*styles);
    QString id;
    while (xml.next()) {
        // A style's name element follows its start, so the id carries over. Names are compared in
        // lower case, so "Heading 1" matches.
        if (xml.startOf("style")) {
            id = xml.attribute("styleId");
        } else if (xml.startOf("name") && !id.isEmpty()) {
            const QString name = xml.attribute("val").toLower();
            if (name.startsWith(QLatin1String("heading")) ||
                name.startsWith(QStringLiteral("标题")))
                ids.insert(id);
        }
    }
    return ids;
}

class DocxReader {
public:
    explicit DocxReader(QSet<QString> headings) : headings_(std::move(headings)) {}

    bool read(const QByteArray& documentXml, QString* error) {
        XmlScanner xml(documentXml);
        while (xml.next()) {
            if (xml.startOf("oMath") || xml.startOf("oMathPara")) {
                // A counter, not a flag, so nested math elements close properly. Text inside math
                // is not collected; only the equation mark is set.
                ++inMath_;
                line_.equation = true;
            } else if (xml.endOf("oMath") || xml.endOf("oMathPara")) {
                // Clamped at 0 so a stray end tag cannot make it negative.
                inMath_ = std::max(0, inMath_ - 1);
            } else if (xml.startOf("p")) {
                line_ = DocumentLine{};
                if (inMath_) line_.equation = true;
            } else if (xml.endOf("p")) {
                endLine();
            } else if (xml.startOf("pStyle")) {
                // Once marked as a heading, a line stays one even if a later style is not a
                // heading style.
                line_.heading = line_.heading || headings_.contains(xml.attribute("val"));
            } else if (xml.startOf("outlineLvl")) {
                line_.heading = true;
            } else if (xml.startOf("numPr")) {
                line_.listNumbered = true;
            } else if (xml.startOf("drawing") || xml.startOf("pict") || xml.startOf("object")) {
                line_.picture = true;
            } else if (xml.startOf("t") && !inMath_) {
                line_.text += xml.readElementText();
            } else if (xml.startOf("tab") && !inMath_) {
                line_.text += u' ';
            } else if (xml.startOf("br") || xml.startOf("cr")) {
                // A line break ends a line of the list; the paragraph's marks stay.
                DocumentLine next{QString(), line_.heading, false, false, false};
                // endLine resets line_, so the next line is built before the call.
                endLine();
                line_ = next;
            } else if (xml.startOf("instrText") || xml.startOf("delText")) {
                // Consuming the element keeps its text out of the line.
                xml.readElementText();  // a field's code, a deleted text: not shown
            }
        }
        if (xml.hasError()) {
            *error = QStringLiteral("文档内容无法读取：") + xml.errorString();
            return false;
        }
        return true;
    }

    // Moves the lines out. Call it once, after read succeeds.
    std::vector<DocumentLine> take() { return std::move(lines_); }

private:
    void endLine() {
        // Every paragraph becomes a line, empty ones included.
        lines_.push_back(std::move(line_));
        line_ = DocumentLine{};
    }

    QSet<QString> headings_;
    std::vector<DocumentLine> lines_;
    DocumentLine line_;
    int inMath_ = 0;
};

}  // namespace

std::optional<std::vector<DocumentLine>> ReadDocxLines(const QString& path, QString* error) {
    const auto zip = ZipArchive::Open(path, error);
    if (!zip) return std::nullopt;
    if (!zip->contains(QStringLiteral("word/document.xml"))) {
        *error = QStringLiteral("文件不是 Word 文档（.docx）");
        return std::nullopt;
    }
    const auto document = zip->read(QStringLiteral("word/document.xml"), error, kMaxDocumentXml);
    if (!document) return std::nullopt;
    // Styles are read only after document.xml has been read without error.
    DocxReader reader(headingStyles(*zip));
    if (!reader.read(*document, error)) return std::nullopt;
    return reader.take();
}

std::optional<std::vector<DocumentLine>> ReadTextLines(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("文件无法打开：") + file.errorString();
        return std::nullopt;
    }
    if (file.size() > kMaxTextFile) {
        *error = QStringLiteral("文件有 %1 字节，超出允许的大小").arg(file.size());
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    QString text;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf16BE);
        text = utf16.decode(bytes.mid(2));
        // The decoder keeps a stray last byte to itself: a file cut short
        // would lose it without a word.
        if (utf16.hasError() || bytes.size() % 2 != 0) {
            *error = QStringLiteral("文件的 UTF-16 编码有误");
            return std::nullopt;
        }
    } else {
        // A UTF-8 byte order mark is dropped so it does not start the first line.
        const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8.decode(body);
        if (utf8.hasError()) {
            // Tried only when the bytes are not valid UTF-8.
            QStringDecoder gb18030("GB18030");
            text = gb18030.decode(body);
            if (!gb18030.isValid() || gb18030.hasError()) {
                *error = QStringLiteral(
                    "文件的编码不是 UTF-8、UTF-16 或 GB18030，请另存为 UTF-8 编码的文本");
                return std::nullopt;
            }
        }
    }
    // CRLF is replaced before lone CR, so "a\r\nb" gives two lines, not three.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    std::vector<DocumentLine> lines;
    // Empty lines are kept, and a final newline yields a last empty line.
    for (const QString& line : text.split(u'\n')) lines.push_back({line});
    return lines;
}

}  // namespace bankpad
