// Damaged spreadsheets never end the editor: byte-mutated copies of real
// workbooks and CSV files (a fixed, repeatable set) each give rows or a
// reason (run under AddressSanitizer, no read outside the file either).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "bankpad/import/sheet_reader.h"

namespace {

// Reads a fixture's bytes, or gives an empty array if it cannot be opened; the test asserts that
// it is not empty.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(TEST_DATA_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A copy with a few bytes overwritten, a run zeroed, or the end cut off.
QByteArray mutated(const QByteArray& original, std::mt19937& random) {
    QByteArray bytes = original;
    // An empty input is returned as is; this also keeps the distribution's upper bound from
    // becoming -1.
    if (bytes.isEmpty()) return bytes;
    std::uniform_int_distribution<qsizetype> at(0, bytes.size() - 1);
    switch (random() % 3) {
        case 0:
            for (int n = 0; n < 1 + int(random() % 16); ++n) bytes[at(random)] = char(random());
            break;
        case 1: {
            const qsizetype from = at(random);
            // The zeroed run is 1 to 512 bytes, clipped at the end: starting 10 bytes before the
            // end, at most those 10 are zeroed.
            const qsizetype length = std::min<qsizetype>(bytes.size() - from, 1 + random() % 512);
            for (qsizetype i = from; i < from + length; ++i) bytes[i] = 0;
            break;
        }
        default:
            // Cuts at a position from 0 to size-1, so at least the last byte is always lost and
            // the whole file may be.
            bytes.truncate(at(random));
    }
    return bytes;
}

}  // namespace

TEST(DamagedFiles, EveryMutatedFileGivesRowsOrAReason) {
    QTemporaryDir folder;
    // A fixed seed makes every run build the same mutated files.
    std::mt19937 random(20261213);
    int refused = 0, read = 0;
    for (const char* name : {"import_formats.xls", "import_formats.xlsx", "import_formats.csv",
                             "cells_shown.xls", "cells_shown.xlsx"}) {
        const QByteArray original = fixture(name);
        ASSERT_FALSE(original.isEmpty()) << name;
        const QString suffix = QString::fromLatin1(name).section(u'.', -1);
        for (int n = 0; n < 100; ++n) {
            // Each copy keeps its fixture's extension, so the reader treats it as that format.
            const QString path = folder.filePath(QStringLiteral("m%1.%2").arg(n).arg(suffix));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(mutated(original, random));
            file.close();
            QString why;
            const auto sheet = bankpad::OpenSheetFile(path, &why);
            if (!sheet) {
                // A refusal must always carry a reason.
                EXPECT_FALSE(why.isEmpty()) << path.toStdString();
                ++refused;
                continue;
            }
            ++read;
            // Reads every cell of up to 5000 rows and 16 columns, so a damaged file that opens
            // still has its cells read.
            for (int row = 1; row <= std::min(sheet->rowCount(), 5000); ++row)
                for (int column = 1; column <= 16; ++column) (void)sheet->cell(row, column);
        }
    }
    // Both outcomes must occur at least once, so the mutations neither all break the files nor all
    // leave them readable.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}

// A workbook renamed to the other format is named for what it is.
TEST(DamagedFiles, ARenamedWorkbookIsNamedForWhatItIs) {
    QTemporaryDir folder;
    const struct {
        const char* fixture;
        const char* renamed;
        const char16_t* reason;
    } cases[] = {
        {"import_formats.xls", "renamed.xlsx",
         u"这是一个 Excel 97-2003（.xls）文件，但扩展名是 .xlsx"},
        {"import_formats.xlsx", "renamed.xls",
         u"这是一个 Excel 工作簿（.xlsx）文件，但扩展名是 .xls"},
    };
    for (const auto& c : cases) {
        const QString path = folder.filePath(QString::fromLatin1(c.renamed));
        // Copies a fixture under the other format's extension.
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(TEST_DATA_DIR "/") + QLatin1String(c.fixture), path));
        QString why;
        EXPECT_EQ(bankpad::OpenSheetFile(path, &why), nullptr);
        // Opening fails, and the reason ends with a sentence that names the real format and the
        // wrong extension.
        EXPECT_TRUE(why.endsWith(QString::fromUtf16(c.reason))) << why.toStdString();
    }
}
