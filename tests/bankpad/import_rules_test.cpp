/*
 * Table checks of two cell rules used on import. One rule turns an answer cell into a question
 * type and a stored answer. The other decides when an option cell loses its leading letter.
 */
#include <gtest/gtest.h>

#include "bankpad/import/import_rules.h"
#include "tests/support/qt_printers.h"

using namespace bankpad;

// A to E in either case give single choice with the letter's index as the answer, so b gives 1 and
// E gives 4. The cells 0 and 1 give true/false. F and 7 leave typed false and both fields empty.
// An empty cell and 11 give multiple choice with the same answer.
TEST(AnswerFromCell, TypesAndAnswers) {
    const struct {
        const char16_t* cell;
        QString type;
        const char* answer;
        bool typed;
    } cases[] = {
        {u"A", store::kSingleChoice, "0", true},
        {u"a", store::kSingleChoice, "0", true},
        {u"b", store::kSingleChoice, "1", true},
        {u"E", store::kSingleChoice, "4", true},
        {u"0", store::kTrueFalse, "0", true},
        {u"1", store::kTrueFalse, "1", true},
        {u"F", QString(), "", false},
        {u"7", QString(), "", false},
        {u"AC", store::kMultipleChoice, "08288", true},
        {u"ac", store::kMultipleChoice, "08288", true},
        {u"ACD", store::kMultipleChoice, "08238", true},
        {u"DBA", store::kMultipleChoice, "01838", true},
        {u"", store::kMultipleChoice, "88888", true},
        {u"11", store::kMultipleChoice, "88888", true},
    };
    for (const auto& c : cases) {
        const AnswerRule rule = AnswerFromCell(QString::fromUtf16(c.cell));
        EXPECT_EQ(rule.type, c.type) << QString::fromUtf16(c.cell).toStdString();
        EXPECT_EQ(rule.answer, QString::fromLatin1(c.answer))
            << QString::fromUtf16(c.cell).toStdString();
        EXPECT_EQ(rule.typed, c.typed) << QString::fromUtf16(c.cell).toStdString();
    }
}

// Under A, the cells A、词 and ABC lose their first character. AB stays as it is, with two
// characters, and so do a、词 (lower case) and B、乙 (another letter). In " A.xxx" the blank goes but
// the letter stays.
TEST(StripLeadingLetter, OnlyLongCellsStartingWithTheirLetter) {
    const struct {
        const char16_t* cell;
        char16_t letter;
        const char16_t* stored;
    } cases[] = {
        {u"A、词", u'A', u"、词"},   {u"A xxx", u'A', u" xxx"}, {u"A.xxx", u'A', u".xxx"},
        {u" A.xxx", u'A', u"A.xxx"}, {u"AB", u'A', u"AB"},      {u"ABC", u'A', u"BC"},
        {u"xAy", u'A', u"Ay"},       {u"B、乙", u'B', u"、乙"}, {u"B、乙", u'A', u"B、乙"},
        {u"a、词", u'A', u"a、词"},  {u"", u'A', u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StripLeadingLetter(QString::fromUtf16(c.cell), QChar(c.letter)),
                  QString::fromUtf16(c.stored));
    }
}
