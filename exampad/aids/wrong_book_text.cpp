/*
 * Formats the wrong book's text: the numbered line for an entry, and stored answers turned into
 * option letters A to E.
 */
#include "exampad/aids/wrong_book_text.h"

#include "store/question.h"

namespace exampad {
namespace {
const QString kLetters = QStringLiteral("ABCDE");
}

QString BookEntryLine(int position, const QString& chapterName, const QString& wrongCount,
                      const QString& type, const QString& number) {
    const QString gap = QStringLiteral("  ");
    return QString::number(position) + u'.' + chapterName + gap + wrongCount + gap + type + gap +
           number;
}

QString AnswerAsLetters(const QString& type, const QString& answer) {
    if (type == store::kSingleChoice || type == store::kTrueFalse) {
        // Only a single digit from 0 to 4 maps to a letter: "2" gives C, while "5" or "12" give no
        // letters.
        if (answer.size() == 1 && answer[0] >= u'0' && answer[0] <= u'4') {
            return QString(kLetters[answer[0].unicode() - u'0']);
        }
        return QString();
    }
    if (type == store::kMultipleChoice && answer.size() == kLetters.size()) {
        QString letters;
        // Position k counts as chosen when it holds the digit k, so "0X23X" gives A, C and D, that
        // is ACD.
        for (qsizetype k = 0; k < answer.size(); ++k) {
            if (answer[k] == QChar(u'0' + char16_t(k))) letters += kLetters[k];
        }
        return letters;
    }
    return QString();
}

}  // namespace exampad
