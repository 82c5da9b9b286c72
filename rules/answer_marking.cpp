#include "rules/answer_marking.h"

#include "store/codec.h"
#include "store/question.h"
#include "store/values.h"

namespace exampad {

QString ChoicePattern(const OptionMarks& marks) {
    QString pattern;
    for (size_t j = 0; j < marks.size(); ++j) {
        pattern.append(marks[j] ? QChar(u'0' + char16_t(j)) : QChar(u'8'));
    }
    return pattern;
}

ClickOutcome ClickOption(const QString& type, int option, const OptionMarks& marks) {
    ClickOutcome outcome;
    outcome.marks = marks;
    const auto index = size_t(option);
    if (type == store::kTrueFalse) {
        outcome.marks[0] = outcome.marks[1] = false;
        outcome.marks[index] = true;
        outcome.stored = option == 0 ? QStringLiteral("0") : QStringLiteral("1");
        outcome.showsVerdict = outcome.countsAsAnswer = true;
    } else if (type == store::kSingleChoice) {
        outcome.marks = {};
        outcome.marks[index] = true;
        outcome.stored = QString::number(option);
        outcome.showsVerdict = outcome.countsAsAnswer = true;
    } else if (type == store::kEssay) {
        outcome.marks = {};
    } else if (type == store::kMultipleChoice) {
        outcome.marks[index] = !marks[index];
        outcome.stored = ChoicePattern(outcome.marks);
        // Taking an option back stores the pattern but never raises the count.
        outcome.countsAsAnswer = outcome.marks[index];
    }
    return outcome;
}

QString ClickVerdict(const QString& chosen, const QString& correctAnswer) {
    return chosen == correctAnswer ? QStringLiteral("正确") : QStringLiteral("错误");
}

std::optional<QString> AnswerLetters(const QString& type, const QString& correctAnswer) {
    if (type == store::kTrueFalse) {
        return store::NumericValue(correctAnswer) == 1 ? QStringLiteral("B") : QStringLiteral("A");
    }
    if (type == store::kSingleChoice) {
        if (correctAnswer.size() == 1 && correctAnswer[0] >= u'0' && correctAnswer[0] <= u'4') {
            return QString(store::kOptionLetters[correctAnswer[0].unicode() - u'0']);
        }
        return std::nullopt;
    }
    if (type == store::kMultipleChoice) {
        const QString& pattern = correctAnswer;
        QString letters;
        for (qsizetype j = 0; j < pattern.size() && j < store::kOptionLetters.size(); ++j) {
            if (pattern[j] == QChar(u'0' + char16_t(j)))
                letters += store::kOptionLetters[j] + QStringLiteral(" ");
        }
        return letters;
    }
    return std::nullopt;
}

QString AnswerAsLetters(const QString& type, const QString& answer) {
    if (type == store::kSingleChoice || type == store::kTrueFalse) {
        if (answer.size() == 1 && answer[0] >= u'0' && answer[0] <= u'4') {
            return QString(store::kOptionLetters[answer[0].unicode() - u'0']);
        }
        return QString();
    }
    if (type == store::kMultipleChoice && answer.size() == store::kOptionLetters.size()) {
        QString letters;
        for (qsizetype k = 0; k < answer.size(); ++k) {
            if (answer[k] == QChar(u'0' + char16_t(k))) letters += store::kOptionLetters[k];
        }
        return letters;
    }
    return QString();
}

}  // namespace exampad
