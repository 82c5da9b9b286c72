/*
 * Builds a practice page's question box, and reads stored answers back into option marks and a
 * verdict.
 */
#include "rules/question_display.h"

#include "store/codec.h"
#include "store/question.h"

namespace rules {

PageOptions PageOptionsLine(const QString& type, const OptionTexts& options) {
    const auto& [a, b, c, d, e] = options;
    if (type == store::kTrueFalse) {
        return {QStringLiteral("A ") + a + QStringLiteral("    B ") + b, 2};
    }
    // Unlike the export line, choice questions always show C, even when it is empty; the count
    // says how many options, from A, are shown, and is 5 for other types.
    if (type != store::kSingleChoice && type != store::kMultipleChoice) return {QString(), 5};
    const QString upToC =
        QStringLiteral("A ") + a + QStringLiteral("    B ") + b + QStringLiteral("     C ") + c;
    if (d.isEmpty()) return {upToC, 3};
    const QString upToD = upToC + QStringLiteral("     D ") + d;
    if (e.isEmpty()) return {upToD, 4};
    return {upToD + QStringLiteral("      E ") + e, 5};
}

QString QuestionText(const QString& stem, const QString& optionsLine) {
    return stem + QStringLiteral("\r\n\r\n") + optionsLine;
}

OptionMarks MarksOfAnswer(const QString& type, const QString& chosen) {
    const store::AnswerCode code(chosen);
    if (type == store::kTrueFalse) {
        OptionMarks marks{};
        // A true/false answer marks only A or B; an option past B marks nothing.
        if (const auto option = code.option(); option && *option <= 1)
            marks[size_t(*option)] = true;
        return marks;
    }
    if (type != store::kSingleChoice && type != store::kMultipleChoice) return {};
    return code.marks();
}

QString PageVerdict(const QString& chosen, const QString& correctAnswer) {
    if (store::AnswerCode(chosen).nothingChosen()) return QString();
    // The raw stored strings are compared, not their letters.
    return chosen == correctAnswer ? QStringLiteral("对") : QStringLiteral("错");
}

}  // namespace rules
