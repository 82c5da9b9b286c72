/*
 * Checks that Word documents and plain-text question lists are read into lines, parsed into
 * questions that match hand-written JSON expectations, refused with a reason when malformed or
 * hostile, and imported into a temporary bank. The helpers follow the same chain as the product:
 * OpenSheetFile (or ReadDocxLines/ReadTextLines) produces the rows, ReadHeader supplies the column
 * mapping, and ImportSheet writes them into the bank. The stored rows are then read back with SQL
 * and compared as joined strings. An oversized .docx written byte by byte as an uncompressed ZIP
 * tests the size limit where no compression ratio can reveal it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringEncoder>
#include <QStringList>
#include <QTemporaryDir>
#include <array>

#include "bankpad/import/bank_import.h"
#include "bankpad/import/column_mapping.h"
#include "bankpad/import/document_lines.h"
#include "bankpad/import/import_plan.h"
#include "bankpad/import/import_report.h"
#include "bankpad/import/question_list.h"
#include "bankpad/import/sheet_reader.h"
#include "rules/paper_export.h"
#include "store/store.h"
#include "tests/support/temp_bank.h"

using bankpad::DocumentLine;
using bankpad::ListedQuestion;

namespace {

// TEST_DATA_DIR is a string literal, so it joins the "/" by literal concatenation at compile time.
QString fixture(const char* name) {
    return QStringLiteral(TEST_DATA_DIR "/") + QString::fromLatin1(name);
}

// Picks the reader by extension: only a .docx suffix goes to ReadDocxLines, and every other name
// is read as text. A failed read records a non-fatal failure with the reader's message and returns
// an empty vector, so the caller goes on and fails later on the question count.
std::vector<DocumentLine> linesOf(const char* name) {
    QString error;
    const QString path = fixture(name);
    auto lines = path.endsWith(QLatin1String(".docx")) ? bankpad::ReadDocxLines(path, &error)
                                                       : bankpad::ReadTextLines(path, &error);
    EXPECT_TRUE(lines) << name << ": " << error.toStdString();
    return lines ? *lines : std::vector<DocumentLine>{};
}

// A question as the expectation files write it.
QJsonObject jsonOf(const ListedQuestion& q) {
    // QJsonObject equality fails on any missing or extra key, so all eight keys the expectation
    // files use are always written, even when a value is empty.
    QJsonArray options, problems;
    for (const QString& option : q.options) options.append(option);
    for (const QString& problem : q.problems) problems.append(problem);
    return QJsonObject{
        {QStringLiteral("chapter"), q.chapter}, {QStringLiteral("type"), q.type},
        {QStringLiteral("stem"), q.stem},       {QStringLiteral("options"), options},
        {QStringLiteral("answer"), q.answer},   {QStringLiteral("analysis"), q.analysis},
        {QStringLiteral("points"), q.points},   {QStringLiteral("problems"), problems}};
}

}  // namespace

// Each fixture, as a teacher made it, holds the questions its expectation
// file lists (written by hand from the typed pages), problems included.
TEST(DocumentLines, EachFixtureHoldsTheQuestionsItsExpectationLists) {
    // The three text encodings share list_text.expected.json, so UTF-8, GB18030 and UTF-16 must
    // all decode to identical questions.
    const struct {
        const char* fixture;
        const char* expected;
    } cases[] = {
        {"list_typed.docx", "list_typed.expected.json"},
        {"list_numbered.docx", "list_numbered.expected.json"},
        {"list_table.docx", "list_table.expected.json"},
        {"list_picture.docx", "list_picture.expected.json"},
        {"list_equation.docx", "list_equation.expected.json"},
        {"list_exported.docx", "list_exported.expected.json"},
        {"list_utf8.txt", "list_text.expected.json"},
        {"list_gb18030.txt", "list_text.expected.json"},
        {"list_utf16.txt", "list_text.expected.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        QFile expectedFile(fixture(c.expected));
        ASSERT_TRUE(expectedFile.open(QIODevice::ReadOnly));
        const QJsonArray expected = QJsonDocument::fromJson(expectedFile.readAll()).array();
        // completeBaseName drops every suffix, so list_utf8.txt is passed as list_utf8.
        const auto list = bankpad::ReadQuestionList(
            linesOf(c.fixture), QFileInfo(fixture(c.fixture)).completeBaseName());
        // The counts are asserted first, so the loop below never indexes past either list.
        ASSERT_EQ(qsizetype(list.questions.size()), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // On a mismatch the actual question is printed as JSON, in the same shape the
            // expectation file uses.
            EXPECT_EQ(jsonOf(list.questions[size_t(i)]), expected[i].toObject())
                << "question " << i + 1 << ": "
                << QJsonDocument(jsonOf(list.questions[size_t(i)])).toJson().toStdString();
        }
    }
}

// ReadDocxLines must reject both a plain text file and a spreadsheet fixture, and it must set an
// error message each time.
TEST(DocumentLines, FilesThatAreNoDocumentGiveAReason) {
    QString error;
    EXPECT_FALSE(bankpad::ReadDocxLines(fixture("list_utf8.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(bankpad::ReadDocxLines(fixture("hostile_bomb.xlsx"), &error));
    EXPECT_FALSE(error.isEmpty());

    // A text without numbered questions, and one whose UTF-16 is cut short
    // (an odd byte at the end): the chosen file's import says why.
    QTemporaryDir folder;
    // These cases go through OpenSheetFile, the entry point of the file chooser, rather than the
    // line readers, so the message checked is the one the import shows.
    const struct {
        const char* name;
        QByteArray bytes;
        const char16_t* reason;
    } texts[] = {
        {"notes.txt", QStringLiteral("会议记录\n今天讨论了考试安排。\n").toUtf8(), u"没有找到题目"},
        {"broken.txt", QByteArray("\xFF\xFE\x31\x00\x2E\x00\x41", 7), u"文件的 UTF-16 编码有误"},
    };
    for (const auto& text : texts) {
        const QString path = folder.filePath(QString::fromLatin1(text.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.bytes);
        file.close();
        error.clear();
        // Only containment is checked, so extra wording around the reason still passes.
        EXPECT_FALSE(bankpad::OpenSheetFile(path, &error)) << text.name;
        EXPECT_TRUE(error.contains(QString::fromUtf16(text.reason))) << error.toStdString();
    }
}

namespace {

// Discards every progress report, so ImportSheet runs without a window.
class QuietProgress : public bankpad::ImportProgress {
public:
    void report(const QString&, int, int) override {}
};

// "stem|type|answer as stored|chapter|analysis|points" of every stored question.
QStringList storedQuestions(store::Database& db) {
    QStringList lines;
    QString status;
    // The join supplies the chapter name, and ordering by rowid gives insertion order, so the
    // lists compare in the order the import wrote them. A null result leaves the list empty.
    auto rows = db.runSql(QStringLiteral("select q.*, z.zjname from TMinfo q join zjinfo z on "
                                         "z.zjid = q.zjid order by q.rowid"),
                          status);
    for (; rows && !rows->eof(); rows->moveNext()) {
        const store::Question q = store::ReadQuestion(*rows);
        lines << QStringList{q.stem,     q.type,  q.answer, rows->text(QStringLiteral("zjname")),
                             q.analysis, q.points}
                     .join(u'|');
    }
    return lines;
}

// Follows the chooser's path: open the file, take the mapping ReadHeader derives, set the two
// options, and import. A failed open becomes a store::Fail that carries the reader's reason.
store::Result<bankpad::ImportReport> importList(store::Database& db, const char* name,
                                                bool skipProblemRows) {
    QString why;
    const auto sheet = bankpad::OpenSheetFile(fixture(name), &why);
    if (!sheet) return store::Fail(store::Failure::Because(why));
    // Every fixture imported here is expected to report the layout it found.
    EXPECT_FALSE(sheet->layoutFound().isEmpty());
    bankpad::ImportOptions options;
    options.mapping = bankpad::ReadHeader(*sheet).mapping;
    options.answerWords = true;
    options.skipProblemRows = skipProblemRows;
    QuietProgress progress;
    return bankpad::ImportSheet(db, *sheet, options, progress);
}

}  // namespace

TEST(DocumentImport, AListGoesInAsItsQuestions) {
    testing_support::TempBank bank;
    ASSERT_TRUE(importList(bank.db(), "list_typed.docx", true));
    // Answers are stored as codes. For 单选 the code is the option index, so 0 is A and 2 is C. For
    // 多选 it is five digits, where place k holds k when option k is marked and 8 when it is not, so
    // 08288 marks A and C. For 判断 it is 0 or 1.
    EXPECT_EQ(storedQuestions(bank.db()),
              (QStringList{
                  "会计的基本职能是（ ）。|单选|0|第一章 总论|会计的基本职能是核算与监督。|",
                  "下列属于资产的是（  ）|单选|2|第一章 总论||2",
                  "下列属于资产的有（ ）|多选|08288|第一章 总论||",
                  "会计主体一定是法律主体。（  ）|判断|1|第二章 会计要素||",
              }));
    // A question answered in words is kept with its words.
    testing_support::TempBank words;
    // A second bank keeps the two imports apart, so each list is compared alone.
    ASSERT_TRUE(importList(words.db(), "list_utf16.txt", true));
    EXPECT_EQ(storedQuestions(words.db()),
              (QStringList{"会计的基本职能是（  ）。|单选|0|第一章 总论||",
                           "会计主体一定是法律主体。|判断|1|第一章 总论||"}));
}

TEST(DocumentImport, AQuestionWithAPictureIsLeftOutOrImportedWithItsProblem) {
    testing_support::TempBank bank;
    // With skipProblemRows set, the picture question is left out and only the other one is stored;
    // its chapter comes out as the file's base name.
    auto report = importList(bank.db(), "list_picture.docx", true);
    ASSERT_TRUE(report);
    EXPECT_EQ(storedQuestions(bank.db()), QStringList{"没有图|单选|1|list_picture||"});
    testing_support::TempBank kept;
    // Without skipping, the picture question is stored too, and it comes first, in document order.
    report = importList(kept.db(), "list_picture.docx", false);
    ASSERT_TRUE(report);
    EXPECT_EQ(storedQuestions(kept.db()),
              (QStringList{"看图回答（ ）|单选|0|list_picture||", "没有图|单选|1|list_picture||"}));
    // Imported all the same, the row keeps its problem in the report.
    EXPECT_TRUE(report->problemRows.isEmpty());
    QString why;
    const auto sheet = bankpad::OpenSheetFile(fixture("list_picture.docx"), &why);
    ASSERT_TRUE(sheet) << why.toStdString();
    // ImportReportCsv needs both a plan and a report, so a plan is built again against the bank
    // that already holds the imported rows.
    const auto plan = bankpad::PlanImport(kept.db(), *sheet, bankpad::ReadHeader(*sheet).mapping);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(bankpad::ImportReportCsv(*plan, *report)
                    .contains(QStringLiteral("已导入,第1题含有图片，暂不能导入，请改为文字")));
}

namespace {

// Computes the reflected CRC-32 that each ZIP entry header carries. The 256-entry table is built
// once, on the first call, through a static lambda.
quint32 crc32Of(const QByteArray& bytes) {
    static const auto table = [] {
        std::array<quint32, 256> entries{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            // 0u - (c & 1u) is all ones when the low bit is 1 and zero otherwise, so the
            // polynomial is XORed in only for odd values, with no branch.
            for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
            entries[i] = c;
        }
        return entries;
    }();
    // The register starts at all ones and is inverted at the end, as CRC-32 requires.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) crc = (crc >> 8) ^ table[(crc ^ quint8(byte)) & 0xFFu];
    return ~crc;
}

// A .docx whose document.xml is `size` bytes, stored unpacked (so no ratio
// gives it away).
void writeStoredDocx(const QString& path, qsizetype size) {
    // The text run is padded with 'x', so the XML grows with the requested size; the huge case
    // asks for 100 MiB of it.
    QByteArray xml = "<w:document><w:body><w:p><w:r><w:t>";
    xml += QByteArray(size - xml.size() - 36, 'x');
    xml += "</w:t></w:r></w:p></w:body></w:document>";
    const QByteArray name = "word/document.xml";
    const quint32 crc = crc32Of(xml);
    QByteArray zip;
    // ZIP fields are little-endian, so put16 writes the low byte first and put32 writes the low
    // half first.
    const auto put16 = [&zip](quint16 v) { zip.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto put32 = [&](quint32 v) {
        put16(quint16(v & 0xFFFF));
        put16(quint16(v >> 16));
    };
    // The local and central headers share most fields. The central one adds version-made-by in
    // front, and after the name lengths it adds comment length, disk number, internal and external
    // attributes and the local header offset. All of these are zero, because the single entry
    // starts at offset 0.
    const auto header = [&](bool central) {
        put32(central ? 0x02014b50 : 0x04034b50);
        if (central) put16(20);
        // Version 20, no flags, method 0 (stored, so the compressed and uncompressed sizes are
        // equal), and a zero time and date.
        put16(20), put16(0), put16(0), put16(0), put16(0);
        put32(crc), put32(quint32(xml.size())), put32(quint32(xml.size()));
        put16(quint16(name.size())), put16(0);
        if (central) put16(0), put16(0), put16(0), put32(0), put32(0);
        zip.append(name);
    };
    header(false);
    zip.append(xml);
    const quint32 centralAt = quint32(zip.size());
    header(true);
    const quint32 centralSize = quint32(zip.size()) - centralAt;
    // End-of-central-directory record: disk numbers 0 and 0, one entry on this disk and one in
    // total, then the central directory's size and offset, and an empty comment.
    put32(0x06054b50), put16(0), put16(0), put16(1), put16(1);
    put32(centralSize), put32(centralAt), put16(0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(zip);
}

}  // namespace

// A 1 KiB document built the same way must read first, so the huge one can only be refused for its
// size and not for how it was built.
TEST(DocumentLines, HostileDocumentsAreRefusedWithAReason) {
    QTemporaryDir folder;
    const QString huge = folder.filePath(QStringLiteral("huge.docx"));
    writeStoredDocx(huge, 100 * 1024 * 1024);
    const QString sound = folder.filePath(QStringLiteral("sound.docx"));
    writeStoredDocx(sound, 1024);
    QString error;
    ASSERT_TRUE(bankpad::ReadDocxLines(sound, &error)) << error.toStdString();
    // Each hostile file must fail through OpenSheetFile with the Word-reading prefix, whatever the
    // particular cause is.
    for (const QString& path :
         {fixture("list_hostile_entity.docx"), fixture("list_hostile_bomb.docx"),
          fixture("list_hostile_truncated.docx"), huge}) {
        error.clear();
        EXPECT_FALSE(bankpad::OpenSheetFile(path, &error)) << path.toStdString();
        EXPECT_TRUE(error.startsWith(QStringLiteral("无法按Word 文档（.docx）读取文件")))
            << error.toStdString();
    }
}

namespace {

// A handed-in paper as the client's export writes it ("with answers and
// analyses"): list_exported.docx is this text opened and saved as .docx by
// LibreOffice Writer (make_document_fixtures.py asks this test for it).
std::vector<rules::PaperQuestion> exportedPaper() {
    // stored is non-empty exactly when yours is, so question 3 goes out with no answer of its own.
    const auto question = [](int position, const QString& kind, const QString& stem,
                             std::array<QString, 5> options, const QString& right,
                             const QString& yours, const QString& analysis) {
        rules::PaperQuestion q;
        q.position = position;
        q.kind = kind;
        q.stem = stem;
        q.options = std::move(options);
        q.right = right;
        q.stored = yours.isEmpty() ? QString() : QStringLiteral("x");
        q.yours = yours;
        q.analysis = analysis;
        return q;
    };
    // Right answers are given as letters (A, AC, B); the import below must store them as 0, 08288
    // and 1.
    return {
        question(1, store::kSingleChoice, QStringLiteral("会计的基本职能是"),
                 {QStringLiteral("核算和监督"), QStringLiteral("预测和决策"),
                  QStringLiteral("计划和控制"), QStringLiteral("分析和考核"), QString()},
                 QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("核算与监督。")),
        question(2, store::kMultipleChoice, QStringLiteral("下列属于资产的有"),
                 {QStringLiteral("库存现金"), QStringLiteral("预收账款"),
                  QStringLiteral("应收账款"), QString(), QString()},
                 QStringLiteral("AC"), QStringLiteral("AC"), QString()),
        question(3, store::kTrueFalse, QStringLiteral("会计主体一定是法律主体"),
                 {QStringLiteral("正确"), QStringLiteral("错误"), QString(), QString(), QString()},
                 QStringLiteral("B"), QString(), QStringLiteral("不一定。")),
    };
}

}  // namespace

TEST(DocumentImport, AnExportedPaperSavedAsWordComesBackAsItsQuestions) {
    const auto paper = exportedPaper();
    // The GB18030 text is written only when EXPORT_FIXTURE_DIR is set; an ordinary run skips this
    // and imports the .docx in the test data.
    if (const QString folder = qEnvironmentVariable("EXPORT_FIXTURE_DIR"); !folder.isEmpty()) {
        const auto documents = rules::BuildExportDocuments(paper);
        QFile file(folder + QStringLiteral("/list_exported.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QStringEncoder encoder("GB18030");
        file.write(encoder.encode(rules::ExportFileText(
            {QStringLiteral("张三"), QStringLiteral("60"), QStringLiteral("3"), QStringLiteral("6"),
             QStringLiteral("2"), QStringLiteral("33.33")},
            documents[0], QDateTime(QDate(2026, 12, 13), QTime(9, 30)))));
    }
    testing_support::TempBank bank;
    ASSERT_TRUE(importList(bank.db(), "list_exported.docx", true));
    EXPECT_EQ(storedQuestions(bank.db()),
              (QStringList{"会计的基本职能是|单选|0|list_exported|核算与监督。|",
                           "下列属于资产的有|多选|08288|list_exported||",
                           "会计主体一定是法律主体|判断|1|list_exported|不一定。|"}));
    // The options come back too.
    QString status;
    // The rows are stepped with moveNext in step with paper, so the three questions must have been
    // stored in paper order.
    auto rows = bank.db().runSql(QStringLiteral("select * from TMinfo order by rowid"), status);
    ASSERT_TRUE(rows);
    for (const rules::PaperQuestion& q : paper) {
        const store::Question stored = store::ReadQuestion(*rows);
        // All five option slots are compared, so the empty trailing slots must come back empty as
        // well.
        EXPECT_EQ(stored.options, q.options) << q.position;
        rows->moveNext();
    }
}
