/*
 * Turns option clicks and stored answers into what the practice screens store and show. Every
 * conversion between option numbers, digit codes, five-character patterns and letters goes through
 * store::AnswerCode. ClickOption works out the new marks and the stored text, ClickVerdict
 * compares two answers, and the two letter functions format answers for display.
 */
#include "rules/answer_marking.h"

#include "store/answer_code.h"
#include "store/question.h"
#include "store/values.h"

namespace rules {

ClickOutcome ClickOption(const QString& type, int option, const OptionMarks& marks) {
    ClickOutcome outcome;
    outcome.marks = marks;
    const auto index = size_t(option);
    if (type == store::kTrueFalse) {
        // True/false uses two boxes: both are cleared and the clicked one is set, and any option
        // other than 0 is stored as option 1.
        outcome.marks[0] = outcome.marks[1] = false;
        outcome.marks[index] = true;
        outcome.stored = store::AnswerCode::OfOption(option == 0 ? 0 : 1).text();
        outcome.showsVerdict = outcome.countsAsAnswer = true;
    } else if (type == store::kSingleChoice) {
        // All five marks are cleared first, so at most one remains set after each click.
        outcome.marks = {};
        outcome.marks[index] = true;
        outcome.stored = store::AnswerCode::OfOption(option).text();
        outcome.showsVerdict = outcome.countsAsAnswer = true;
    } else if (type == store::kEssay) {
        // An essay click only clears the marks: nothing is stored, shown or counted.
        outcome.marks = {};
    } else if (type == store::kMultipleChoice) {
        outcome.marks[index] = !marks[index];
        outcome.stored = store::AnswerCode::OfMarks(outcome.marks).text();
        // Taking an option back stores the pattern but never raises the count.
        outcome.countsAsAnswer = outcome.marks[index];
    }
    return outcome;
}

QString ClickVerdict(const QString& chosen, const QString& correctAnswer) {
    return chosen == correctAnswer ? QStringLiteral("正确") : QStringLiteral("错误");
}

std::optional<QString> AnswerLetters(const QString& type, const QString& correctAnswer) {
    const store::AnswerCode correct(correctAnswer);
    if (type == store::kTrueFalse) {
        // The correct answer is read as a number here: 1 gives B and any other value gives A.
        return store::NumericValue(correctAnswer) == 1 ? QStringLiteral("B") : QStringLiteral("A");
    }
    if (type == store::kSingleChoice) {
        if (correct.option()) return correct.letters();
        return std::nullopt;
    }
    if (type == store::kMultipleChoice) {
        QString letters;
        for (int k = 0; k < store::kOptionLetters.size(); ++k) {
            // Each named position adds its letter plus one blank, so positions 0, 2 and 3 give "A
            // C D ".
            if (correct.names(k)) letters += store::kOptionLetters[k] + QStringLiteral(" ");
        }
        return letters;
    }
    return std::nullopt;
}

QString AnswerAsLetters(const QString& type, const QString& answer) {
    const store::AnswerCode code(answer);
    if (type == store::kSingleChoice || type == store::kTrueFalse) {
        return code.option() ? code.letters() : QString();
    }
    if (type == store::kMultipleChoice && code.isPattern()) return code.letters();
    return QString();
}

}  // namespace rules
