#include "rules/question_display.h"

#include "store/codec.h"
#include "store/question.h"

namespace exampad {

PageOptions PageOptionsLine(const QString& type, const OptionTexts& options) {
    const auto& [a, b, c, d, e] = options;
    if (type == store::kTrueFalse) {
        return {QStringLiteral("A ") + a + QStringLiteral("    B ") + b, 2};
    }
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
    OptionMarks marks{};
    if (type == store::kTrueFalse) {
        if (chosen == u"0") marks[0] = true;
        if (chosen == u"1") marks[1] = true;
        return marks;
    }
    if (type != store::kSingleChoice && type != store::kMultipleChoice) return marks;
    if (chosen.size() == 1 && chosen[0] >= u'0' && chosen[0] <= u'4') {
        marks[size_t(chosen[0].unicode() - u'0')] = true;
    }
    if (chosen.size() == 5) {
        for (size_t j = 0; j < 5; ++j) marks[j] = chosen[qsizetype(j)] != u'8';
    }
    return marks;
}

QString PageVerdict(const QString& chosen, const QString& correctAnswer) {
    if (chosen.isEmpty() || chosen == store::kNothingChosen) return QString();
    return chosen == correctAnswer ? QStringLiteral("对") : QStringLiteral("错");
}

}  // namespace exampad
