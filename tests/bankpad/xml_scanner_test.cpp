// The reader of workbook parts: what other writers put in their XML.
#include <gtest/gtest.h>

#include <QStringList>

#include "bankpad/import/xml_scanner.h"

using bankpad::DecodeXmlText;
using bankpad::XmlScanner;

// Numeric references, decimal or hex and beyond the first plane, become characters, and the five
// named entities are decoded. Unknown names, &#0; and a lone surrogate stay as written. CR LF and
// a lone CR both become '\n'.
TEST(XmlScanner, TextIsDecodedAsWritten) {
    const struct {
        const char* raw;
        const char16_t* text;
    } cases[] = {
        {"&#24067;&#23572;", u"布尔"},   // every character a reference (openpyxl)
        {"&#x1F600;!", u"\U0001F600!"},  // beyond the first plane
        {"a &amp; b &lt;c&gt; &quot;d&apos;", u"a & b <c> \"d'"},
        {"AT&T &unknown; &#0; &#xD800;", u"AT&T &unknown; &#0; &#xD800;"},  // kept as written
        {"one\r\ntwo\rthree", u"one\ntwo\nthree"},
        {"中文", u"中文"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeXmlText(c.raw), QString::fromUtf16(c.text)) << c.raw;
}

// startOf and endOf match the local name, so the "x:" prefix does not matter. Attributes may use
// either quote, and a missing attribute gives an empty string. A self-closing element yields both
// its start and its end, which is why "end" follows "A1/s". The declaration and comment are
// skipped, and CDATA is read as text.
TEST(XmlScanner, ElementsAttributesAndTextOfOtherWriters) {
    const QByteArray xml =
        "<?xml version=\"1.0\"?><!-- note --><x:sheetData xmlns:x=\"ns\">"
        "<x:c r='A1' t=\"s\"/><x:c r=\"B1\"><x:v><![CDATA[1<2]]></x:v></x:c></x:sheetData>";
    XmlScanner scanner(xml);
    QStringList seen;
    while (scanner.next()) {
        if (scanner.startOf("c")) {
            seen << scanner.attribute("r") + u'/' + scanner.attribute("t");
        } else if (scanner.startOf("v")) {
            seen << scanner.readElementText();
        } else if (scanner.endOf("c")) {
            seen << QStringLiteral("end");
        }
    }
    EXPECT_FALSE(scanner.hasError());
    EXPECT_EQ(seen, QStringList({"A1/s", "end", "B1/", "1<2", "end"}));

    // A DOCTYPE with an entity declaration is reported as an error, not expanded. The empty loop
    // only runs the scanner to its end.
    const QByteArray withDeclaration = "<!DOCTYPE x [<!ENTITY a \"b\">]><x>&a;</x>";
    XmlScanner declared(withDeclaration);
    while (declared.next()) {
    }
    EXPECT_TRUE(declared.hasError());
}

// Damaged XML (bytes overwritten, the end cut off) gives text or an error,
// never a read outside it (run under AddressSanitizer).
TEST(XmlScanner, DamagedXmlIsReadWithinItsBounds) {
    const QByteArray original =
        "<?xml version=\"1.0\"?><worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\">"
        "<v>0</v></c><c r=\"B1\"><f>1+1</f><v>2</v></c><c r=\"C1\" t=\"inlineStr\"><is><t>"
        "&#24067;&amp;<![CDATA[x]]></t></is></c></row></sheetData></worksheet>";
    // A fixed seed and a linear congruential step with uint32 wraparound make the same 3000
    // damaged inputs on every run.
    std::uint32_t seed = 20261213;
    const auto random = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int n = 0; n < 3000; ++n) {
        QByteArray xml = original;
        // One to six bytes are overwritten, each with one of the 16 XML punctuation characters in
        // the literal.
        for (int k = 0; k < 1 + int(random() % 6); ++k)
            xml[random() % xml.size()] = "<>/&;\"'=#x!-[]?a"[random() % 16];
        // Every third input is also cut to a random length below its size, possibly to nothing.
        if (n % 3 == 0) xml.truncate(random() % xml.size());
        XmlScanner scanner(xml);
        // The step cap ends a scanner that never finishes. Results are discarded, because only
        // reads outside the buffer, caught by AddressSanitizer, count as failures.
        for (int steps = 0; scanner.next() && steps < 10000; ++steps) {
            (void)scanner.attribute("r");
            if (scanner.startOf("t")) (void)scanner.readElementText();
        }
        (void)scanner.lineNumber();
    }
}
