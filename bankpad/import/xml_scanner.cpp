/*
 * Reads XML bytes forward as a stream of start, end and text events without building a tree.
 * next() moves a byte offset through the buffer and leaves the name, the attribute list and the
 * text as views into it; attribute() and readElementText() then interpret the current event. Text
 * is decoded only when asked for, by DecodeXmlText, which CDATA bypasses. A self-closing tag gives
 * a start, then a separate end on the following call. The first error is kept and stops every
 * later next().
 */
#include "bankpad/import/xml_scanner.h"

namespace bankpad {
namespace {

// Ends a tag or attribute name: whitespace, the '>' closing the tag, or the '/' of a self-closing
// tag. attribute() also uses it to skip the separators between attributes.
bool isNameEnd(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/';
}

// The part of a qualified name after its prefix.
QByteArrayView localName(QByteArrayView name) {
    // Only the part after the first colon is kept, and a name without a colon comes back whole, so
    // 'x:row' and 'row' compare alike.
    const qsizetype colon = name.indexOf(':');
    return colon < 0 ? name : name.sliced(colon + 1);
}

}  // namespace

QString DecodeXmlText(QByteArrayView raw) {
    // With no reference and no carriage return nothing needs rewriting, so the bytes are only
    // decoded from UTF-8.
    if (!raw.contains('&') && !raw.contains('\r')) return QString::fromUtf8(raw);
    // Written into UTF-16 directly: some writers give every Chinese
    // character as a reference (&#24067;).
    QString text;
    // This is an upper bound: UTF-8 never takes fewer bytes than UTF-16 takes units, and each
    // reference shrinks.
    text.reserve(raw.size());
    // runFrom is where the bytes not yet copied begin; flush decodes them in one call up to the
    // given index, so plain stretches are not converted byte by byte.
    qsizetype runFrom = 0;
    const auto flush = [&](qsizetype to) {
        if (to > runFrom) text += QString::fromUtf8(raw.sliced(runFrom, to - runFrom));
    };
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        // CR and CRLF both become a single line feed. For "a\r\nb" the \r adds '\n', i steps over
        // the '\n', and the next run starts at 'b'.
        if (c == '\r') {
            flush(i);
            text += u'\n';
            if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
            runFrom = i + 1;
            continue;
        }
        if (c != '&') continue;
        const qsizetype end = raw.indexOf(';', i + 1);
        // A ';' more than 12 bytes after the '&' is not taken as the end of a reference.
        if (end < 0 || end - i > 12) continue;  // a bare ampersand: kept as written
        const QByteArrayView entity = raw.sliced(i + 1, end - i - 1);
        char16_t named = 0;
        char32_t code = 0;
        if (entity == "amp") {
            named = u'&';
        } else if (entity == "lt") {
            named = u'<';
        } else if (entity == "gt") {
            named = u'>';
        } else if (entity == "quot") {
            named = u'"';
        } else if (entity == "apos") {
            named = u'\'';
        } else if (entity.size() > 1 && entity[0] == '#') {
            // Only a lowercase 'x' marks hex: '&#X41;' fails at the 'X' and stays as written.
            const bool hex = entity[1] == 'x';
            // The loop stops once the value passes 0x10FFFF, so a long digit string cannot
            // overflow char32_t; the check after the loop then rejects it.
            for (qsizetype k = hex ? 2 : 1; k < entity.size() && code <= 0x10FFFF; ++k) {
                const char digit = entity[k];
                int value = -1;
                if (digit >= '0' && digit <= '9')
                    value = digit - '0';
                else if (hex && digit >= 'a' && digit <= 'f')
                    value = digit - 'a' + 10;
                else if (hex && digit >= 'A' && digit <= 'F')
                    value = digit - 'A' + 10;
                // Any non-digit rejects the whole reference, e.g. '&#12a;' in decimal. '&#x;'
                // reads no digits, keeps code 0 and is also left as written.
                if (value < 0) {
                    code = 0;
                    break;
                }
                // Example: '&#x1F600;' builds up to 0x1F600, which is above 0xFFFF, so it is
                // written below as a surrogate pair.
                code = code * (hex ? 16 : 10) + char32_t(value);
            }
            // Values past the Unicode range and surrogate values do not name a character; '&#0;'
            // ends up here as well.
            if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0;
            if (code == 0) continue;  // not a character: kept as written
        } else {
            continue;
        }
        flush(i);
        if (named) {
            text += QChar(named);
        } else if (code < 0x10000) {
            text += QChar(char16_t(code));
        } else {
            text += QChar(QChar::highSurrogate(code));
            text += QChar(QChar::lowSurrogate(code));
        }
        // Scanning resumes after the ';', and the next plain run starts there.
        i = end;
        runFrom = end + 1;
    }
    // Copies whatever follows the last reference or line end.
    flush(raw.size());
    return text;
}

qsizetype XmlScanner::find(QByteArrayView what, qsizetype from) const {
    return xml_.indexOf(what, from);
}

void XmlScanner::raiseError(const QString& why) {
    // Only the first reason is kept, so failures that follow from it do not replace it.
    if (error_.isEmpty()) error_ = why;
}

qsizetype XmlScanner::lineNumber() const {
    // Counts the line feeds before the current offset. That offset is already past the last event
    // read, so the line given is where scanning stopped.
    return xml_.first(std::min(at_, xml_.size())).count('\n') + 1;
}

bool XmlScanner::next() {
    if (hasError()) return false;
    // The end of a self-closing tag comes from the flag alone: name_ still holds the start's name,
    // so endOf matches it, and at_ does not move.
    if (closeNext_) {
        closeNext_ = false;
        kind_ = Kind::End;
        return true;
    }
    const QByteArrayView xml = xml_;
    while (at_ < xml.size()) {
        // Everything up to the next '<' is one text event, including whitespace between tags.
        if (xml[at_] != '<') {
            qsizetype end = find("<", at_);
            if (end < 0) end = xml.size();
            text_ = xml.sliced(at_, end - at_);
            textIsRaw_ = false;
            at_ = end;
            kind_ = Kind::Text;
            return true;
        }
        const QByteArrayView rest = xml.sliced(at_);
        // Processing instructions, the XML declaration included, are skipped. An unclosed one
        // breaks out to the error after the loop.
        if (rest.startsWith("<?")) {
            const qsizetype end = find("?>", at_ + 2);
            if (end < 0) break;
            at_ = end + 2;
            continue;
        }
        if (rest.startsWith("<!--")) {
            const qsizetype end = find("-->", at_ + 4);
            if (end < 0) break;
            at_ = end + 3;
            continue;
        }
        // CDATA is tested before the general "<!" case, since both begin with "<!".
        if (rest.startsWith("<![CDATA[")) {
            const qsizetype end = find("]]>", at_ + 9);
            if (end < 0) break;
            text_ = xml.sliced(at_ + 9, end - at_ - 9);
            textIsRaw_ = true;
            at_ = end + 3;
            kind_ = Kind::Text;
            return true;
        }
        // Any other "<!" construct is a document type declaration, and the scan stops before any
        // of it is read.
        if (rest.startsWith("<!")) {
            raiseError(QStringLiteral("含有文档类型声明（DTD），不予读取"));
            return false;
        }
        const qsizetype close = find(">", at_ + 1);
        if (close < 0) break;
        const bool isEnd = rest.startsWith("</");
        qsizetype nameFrom = at_ + (isEnd ? 2 : 1);
        qsizetype nameTo = nameFrom;
        while (nameTo < close && !isNameEnd(xml[nameTo])) ++nameTo;
        // "<>" or "</ >" gives an empty name.
        if (nameTo == nameFrom) {
            raiseError(QStringLiteral("标记没有名称"));
            return false;
        }
        name_ = localName(xml.sliced(nameFrom, nameTo - nameFrom));
        // For '<br/>' the byte before '>' is '/': the slash is left out of the attributes, and
        // closeNext_ makes the next call report the end.
        const bool selfClosing = !isEnd && xml[close - 1] == '/';
        attributes_ =
            isEnd ? QByteArrayView() : xml.sliced(nameTo, close - nameTo - (selfClosing ? 1 : 0));
        at_ = close + 1;
        kind_ = isEnd ? Kind::End : Kind::Start;
        closeNext_ = selfClosing;
        return true;
    }
    // at_ short of the end means one of the breaks above found an unclosed construct. A clean end
    // only reports None.
    if (at_ < xml.size()) raiseError(QStringLiteral("文档在标记中途结束"));
    kind_ = Kind::None;
    return false;
}

QString XmlScanner::attribute(QByteArrayView wanted) const {
    // attributes_ is left over from the last start tag, so every other kind of event returns empty
    // here.
    if (kind_ != Kind::Start) return {};
    const QByteArrayView list = attributes_;
    qsizetype i = 0;
    // Each pass skips separators, reads a name, skips spaces and '=', then reads a quoted value.
    // For ' a:id="3"' and wanted "id", the local name matches and "3" is decoded.
    while (i < list.size()) {
        while (i < list.size() && isNameEnd(list[i]) && list[i] != '>') ++i;
        const qsizetype nameFrom = i;
        while (i < list.size() && list[i] != '=' && !isNameEnd(list[i])) ++i;
        const QByteArrayView name = list.sliced(nameFrom, i - nameFrom);
        while (i < list.size() && (list[i] == ' ' || list[i] == '=')) ++i;
        // An attribute without a quoted value is skipped. When not even a name was read, i moves
        // on one byte so that an unexpected byte cannot stall the loop.
        if (i >= list.size() || (list[i] != '"' && list[i] != '\'')) {
            if (name.isEmpty()) ++i;
            continue;
        }
        const char quote = list[i];
        const qsizetype valueFrom = i + 1;
        const qsizetype valueTo = list.indexOf(quote, valueFrom);
        // An unclosed quote ends the search, with no match.
        if (valueTo < 0) return {};
        if (localName(name) == wanted)
            return DecodeXmlText(list.sliced(valueFrom, valueTo - valueFrom));
        i = valueTo + 1;
    }
    return {};
}

QString XmlScanner::readElementText() {
    // Depth counts the nested starts, so only the element's own end stops the loop.
    // '<a>x<b>y</b>z</a>' gives "xyz", and a self-closing start gives an empty string.
    if (kind_ != Kind::Start) return {};
    QString text;
    for (int depth = 0; next();) {
        if (kind_ == Kind::Text) {
            text += textIsRaw_ ? QString::fromUtf8(text_) : DecodeXmlText(text_);
        } else if (kind_ == Kind::Start) {
            ++depth;
        } else if (kind_ == Kind::End && depth-- == 0) {
            break;
        }
    }
    return text;
}

}  // namespace bankpad
