#include "bankpad/import/import_rules.h"

#include "store/question.h"

#include "bankpad/import/sheet_reader.h"
#include "store/sql_text.h"

namespace bankpad {
namespace {}

AnswerRule AnswerFromCell(const QString& v) {
    if (v.size() == 1) {
        const int letter = store::kOptionLetters.indexOf(v.at(0).toUpper());
        if (letter >= 0) return {store::kSingleChoice, QString::number(letter)};
        if (v == u"0" || v == u"1") return {store::kTrueFalse, v};
        return {QString(), QString(), false};
    }
    // Empty or several characters: multiple choice. Lower-case letters count
    // like capitals, so "ac" is A and C.
    const QString upper = v.toUpper();
    QString pattern;
    for (qsizetype j = 0; j < store::kOptionLetters.size(); ++j) {
        pattern.append(upper.contains(store::kOptionLetters[j]) ? QChar(u'0' + char16_t(j))
                                                                : QChar(u'8'));
    }
    return {store::kMultipleChoice, pattern};
}

QString StripLeadingLetter(const QString& cell, QChar letter) {
    if (cell.size() > 2 && cell.left(2).contains(letter)) return cell.mid(1);
    return cell;
}

TemplateRow ReadTemplateRow(const SheetReader& sheet, int row, const ColumnMapping& mapping) {
    const auto cell = [&](Field field) {
        const int column = mapping.column(field);
        return column > 0 ? sheet.cell(row, column) : QString();
    };
    TemplateRow result;
    result.stemCell = cell(Field::Stem);
    result.chapterName = store::TrimBlanks(cell(Field::Chapter));
    store::Question& question = result.question;
    question.stem = store::TrimBlanks(result.stemCell);
    for (int i = 0; i < 5; ++i) {
        question.options[size_t(i)] = store::TrimBlanks(
            StripLeadingLetter(cell(Field(int(Field::OptionA) + i)), store::kOptionLetters[i]));
    }
    const AnswerRule answer = AnswerFromCell(store::TrimBlanks(cell(Field::Answer)));
    question.type = answer.type;
    question.answer = answer.answer;
    result.typed = answer.typed;
    question.analysis = store::TrimBlanks(cell(Field::Analysis));
    question.points = store::TrimBlanks(cell(Field::Points));
    return result;
}

}  // namespace bankpad
