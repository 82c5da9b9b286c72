/*
 * Checks that Scramble changes text one UTF-16 unit at a time by XOR with the key unit. So length
 * is kept, empty text stays empty, and scrambling twice restores any text, surrogate halves and
 * the key unit included.
 */
#include <gtest/gtest.h>

#include "store/codec.h"

using store::Scramble;

TEST(Scramble, EmptyTextStaysEmpty) { EXPECT_TRUE(Scramble(QString()).isEmpty()); }

TEST(Scramble, KeyUnitAndUnitZeroMapOntoEachOther) {
    const QString key(QChar(char16_t(0x0F4D)));
    const QString zero(QChar(char16_t(0)));
    // The key XOR itself is zero, so stored text can hold zero units.
    EXPECT_EQ(Scramble(key), zero);
    EXPECT_EQ(Scramble(zero), key);
}

TEST(Scramble, WorksUnitByUnitOverTheWholeRange) {
    // Known values: 'A' (0x41) ^ 0x0F4D = 0x0F0C; 中 (0x4E2D) ^ 0x0F4D = 0x4160;
    // units at and above 0x8000 stay there (0xFFFF -> 0xF0B2).
    const struct {
        char16_t plain;
        char16_t stored;
    } cases[] = {{0x0041, 0x0F0C}, {0x4E2D, 0x4160}, {0x8000, 0x8F4D},
                 {0xFFFF, 0xF0B2}, {0xD83D, 0xD770}, {0xDE00, 0xD14D}};
    for (const auto& c : cases) {
        EXPECT_EQ(Scramble(QString(QChar(c.plain))).at(0).unicode(), c.stored) << int(c.plain);
    }
}

TEST(Scramble, TwiceGivesTheTextBack) {
    QString everyUnit;
    // All 65536 units, lone surrogates among them, in one string.
    for (int unit = 0; unit <= 0xFFFF; ++unit) everyUnit.append(QChar(char16_t(unit)));
    const QString texts[] = {QStringLiteral("世界上第一台电子计算机"), QStringLiteral("87.5"),
                             QString::fromUtf16(u"😀 surrogate pair"), everyUnit};
    for (const QString& text : texts) {
        const QString stored = Scramble(text);
        EXPECT_EQ(stored.size(), text.size());
        // Holds because the key is not zero, so no unit maps to itself.
        EXPECT_NE(stored, text);
        EXPECT_EQ(Scramble(stored), text);
    }
}
