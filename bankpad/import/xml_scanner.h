#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace bankpad {

// A fast forward-only reader of the plain XML a workbook's parts are written
// in: elements (compared by local name, without prefix), attributes, text
// with the five named entities and character references, CDATA; comments and
// processing instructions are passed over. A document type declaration is
// refused, which rules out entity expansion of any kind. It does not check
// that the document is well formed beyond what it reads.
class XmlScanner {
public:
    // The bytes are not copied: they must outlive the scanner.
    explicit XmlScanner(QByteArrayView xml) : xml_(xml) {}

    // Moves to the next element start, element end or text; false at the end
    // of the document or on an error.
    bool next();
    bool startOf(QByteArrayView name) const { return kind_ == Kind::Start && name_ == name; }
    bool endOf(QByteArrayView name) const { return kind_ == Kind::End && name_ == name; }
    // An attribute of the element just started, by local name; empty when it
    // has none of that name.
    QString attribute(QByteArrayView name) const;
    // At an element start: its text up to its end (nested elements' text
    // included), leaving the scanner at that end.
    QString readElementText();

    bool hasError() const { return !error_.isEmpty(); }
    QString errorString() const { return error_; }
    void raiseError(const QString& why);
    qsizetype lineNumber() const;

private:
    enum class Kind { None, Start, End, Text };
    qsizetype find(QByteArrayView what, qsizetype from) const;

    QByteArrayView xml_;
    qsizetype at_ = 0;
    Kind kind_ = Kind::None;
    QByteArrayView name_;
    QByteArrayView attributes_;  // the start tag after its name
    QByteArrayView text_;
    bool textIsRaw_ = false;  // CDATA: no entities
    bool closeNext_ = false;  // a self-closing start: its end comes next
    QString error_;
};

// XML text with its entities and character references replaced, line ends
// as single line feeds.
QString DecodeXmlText(QByteArrayView raw);

}  // namespace bankpad
