/*
 * Turns one sheet row into a question by the template's rules and lists what is wrong with it.
 * ReadTemplateRow reads each mapped cell, trims it, strips a leading option letter, optionally
 * turns true/false words into 0 or 1, and has AnswerFromCell choose the type. RowProblems then
 * checks the answer against the type and options, then points and chapter, and appends the cell
 * problems gathered while reading.
 */
#include "bankpad/import/import_rules.h"

#include "store/answer_code.h"

#include "store/question.h"

#include "bankpad/import/sheet_reader.h"
#include "store/sql_text.h"
#include "store/values.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace bankpad {

// One character: an option letter makes a single choice, "0" or "1" a true/false answer, anything
// else is untyped with empty type and answer. Empty text also comes out as multiple choice;
// RowProblems reports it as empty.
AnswerRule AnswerFromCell(const QString& v) {
    if (v.size() == 1) {
        if (const auto option = store::AnswerCode::OfLetter(v.at(0).toUpper()))
            return {store::kSingleChoice, option->text()};
        if (v == u"0" || v == u"1") return {store::kTrueFalse, v};
        return {QString(), QString(), false};
    }
    // Empty or several characters: multiple choice. Lower-case letters count
    // like capitals, so "ac" is A and C.
    return {store::kMultipleChoice, store::AnswerCode::OfLetters(v.toUpper()).text()};
}

QString StripLeadingLetter(const QString& cell, QChar letter) {
    // Drops the first character of a cell longer than two whose first two characters include the
    // letter: "A苹果" becomes "苹果", while the two-character "A1" is kept whole.
    if (cell.size() > 2 && cell.left(2).contains(letter)) return cell.mid(1);
    return cell;
}

std::optional<bool> JudgementWord(const QString& word) {
    static const QStringList right{
        QStringLiteral("正确"), QStringLiteral("对"),   QStringLiteral("√"), QStringLiteral("✓"),
        QStringLiteral("T"),    QStringLiteral("TRUE"), QStringLiteral("是")};
    static const QStringList wrong{QStringLiteral("错误"),  QStringLiteral("错"),
                                   QStringLiteral("×"),     QStringLiteral("✗"),
                                   QStringLiteral("X"),     QStringLiteral("F"),
                                   QStringLiteral("FALSE"), QStringLiteral("否")};
    // Compared after trimming and upper-casing, so " true " and "t" both count as right.
    const QString upper = word.trimmed().toUpper();
    if (right.contains(upper)) return true;
    if (wrong.contains(upper)) return false;
    return std::nullopt;
}

namespace {

// The template's 0 (A, the first option) or 1 (B) for a true/false word.
std::optional<QString> judgementOf(const QString& word) {
    const auto right = JudgementWord(word);
    if (!right) return std::nullopt;
    return *right ? QStringLiteral("0") : QStringLiteral("1");
}

}  // namespace

TemplateRow ReadTemplateRow(const SheetReader& sheet, int row, const ColumnMapping& mapping,
                            bool answerWords) {
    // A reader that supplies whole rows takes precedence; the mapping and answerWords are not
    // applied to its rows.
    if (auto ready = sheet.readRow(row)) return *std::move(ready);
    const auto cell = [&](Field field) {
        const int column = mapping.column(field);
        return column > 0 ? sheet.cell(row, column) : QString();
    };
    TemplateRow result;
    for (int field = 0; field < kStoredFields; ++field) {
        const int column = mapping.column(Field(field));
        if (column <= 0) continue;
        const QString problem = sheet.cellProblem(row, column);
        if (problem.isEmpty()) continue;
        // Each problem is prefixed with its field's name, and one on the stem marks the stem as
        // unshowable.
        result.cellProblems << FieldName(Field(field)) + u'：' + problem;
        result.stemUnshowable = result.stemUnshowable || Field(field) == Field::Stem;
    }
    result.stemCell = cell(Field::Stem);
    result.chapterName = store::TrimBlanks(cell(Field::Chapter));
    store::Question& question = result.question;
    question.stem = store::TrimBlanks(result.stemCell);
    // Options A–E come from the five fields that follow Field::OptionA in order.
    for (int i = 0; i < 5; ++i) {
        question.options[size_t(i)] = store::TrimBlanks(
            StripLeadingLetter(cell(Field(int(Field::OptionA) + i)), store::kOptionLetters[i]));
    }
    result.answerCell = store::TrimBlanks(cell(Field::Answer));
    // Full-width letters are made half-width before a word like "对" becomes "0". Options A and B
    // are filled with 正确 and 错误 only when both are empty, so a row's own options stay.
    if (answerWords) {
        result.answerCell = HalfWidthLetters(result.answerCell);
        if (const auto judgement = judgementOf(result.answerCell)) {
            result.answerCell = *judgement;
            if (question.options[0].isEmpty() && question.options[1].isEmpty()) {
                question.options[0] = QStringLiteral("正确");
                question.options[1] = QStringLiteral("错误");
            }
        }
    }
    const AnswerRule answer = AnswerFromCell(result.answerCell);
    question.type = answer.type;
    question.answer = answer.answer;
    // typed is false only for a single unrecognized character.
    result.typed = answer.typed;
    question.analysis = store::TrimBlanks(cell(Field::Analysis));
    question.points = store::TrimBlanks(cell(Field::Points));
    return result;
}

QStringList RowProblems(const TemplateRow& row) {
    QStringList problems;
    const store::Question& question = row.question;
    const auto& options = question.options;
    const auto optionEmpty = [&](int k) { return options[size_t(k)].isEmpty(); };
    const QString answer = row.answerCell;
    // A letter A–E first, then only letters and separators: "A、C" and "a, c" pass, "A&C" fails.
    static const QRegularExpression letters(QStringLiteral("^[A-Ea-e][A-Ea-e,，、\\s]*$"));
    const bool inWords = question.type == store::kShortAnswer || question.type == store::kEssay;
    // The first case that applies decides, so each row gets at most one answer problem.
    // Short-answer and essay types skip the option checks.
    if (answer.isEmpty()) {
        problems << QStringLiteral("答案为空");
    } else if (inWords) {
        // Answered in words: no option is named.
    } else if (!row.typed ||
               (question.type == store::kMultipleChoice && !letters.match(answer).hasMatch())) {
        problems << QStringLiteral("答案“%1”不是选项字母").arg(answer.left(20));
    } else if (question.type == store::kTrueFalse) {
        if (optionEmpty(0) || optionEmpty(1)) problems << QStringLiteral("判断题缺少选项A或B");
    } else if (std::all_of(options.begin(), options.end(),
                           [](const QString& option) { return option.isEmpty(); })) {
        problems << QStringLiteral("没有选项");
    } else {
        // Collects every named letter whose option is empty: answer "ABD" with D empty gives
        // "选项D为空".
        QString empty;
        const store::OptionMarks named = store::AnswerCode(question.answer).marks();
        for (int k = 0; k < 5; ++k) {
            if (named[size_t(k)] && optionEmpty(k)) empty += store::kOptionLetters[k];
        }
        if (!empty.isEmpty())
            problems << QStringLiteral("答案“%1”中的选项%2为空").arg(answer.left(20), empty);
    }
    // Points are checked only when given.
    if (!question.points.isEmpty() && !store::IsPlainPoints(question.points)) {
        problems << QStringLiteral("分值“%1”不是大于等于 0 的数字").arg(question.points.left(20));
    }
    if (row.chapterName.isEmpty()) problems << QStringLiteral("章节名称为空");
    return problems + row.cellProblems;
}

}  // namespace bankpad
