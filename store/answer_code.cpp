/*
 * Converts between stored answer codes, option marks and letters. Option k's digit is '0' plus k.
 * A pattern puts that digit at position k, or '8' where the option is not chosen. The readers
 * accept a one-digit answer or a text of kOptionLetters' length, and give empty results for
 * anything else.
 */
#include "store/answer_code.h"

#include "store/question.h"

namespace store {
namespace {

// There is no range check here: option 2 gives '2'.
QChar digitOf(qsizetype option) { return QChar(u'0' + char16_t(option)); }

}  // namespace

AnswerCode AnswerCode::OfOption(int option) { return AnswerCode(QString(digitOf(option))); }

AnswerCode AnswerCode::OfMarks(const OptionMarks& marks) {
    QString pattern;
    // For example, marks {true, false, true, true, false} give "08238".
    for (size_t k = 0; k < marks.size(); ++k) pattern += marks[k] ? digitOf(qsizetype(k)) : u'8';
    return AnswerCode(pattern);
}

AnswerCode AnswerCode::OfLetters(const QString& letters) {
    OptionMarks marks{};
    // Order and repeats in `letters` don't matter: both "DCA" and "ACD" give "08238".
    for (qsizetype k = 0; k < kOptionLetters.size(); ++k)
        marks[size_t(k)] = letters.contains(kOptionLetters[k]);
    return OfMarks(marks);
}

std::optional<AnswerCode> AnswerCode::OfLetter(QChar letter) {
    const qsizetype option = kOptionLetters.indexOf(letter);
    if (option < 0) return std::nullopt;
    return OfOption(int(option));
}

bool AnswerCode::nothingChosen() const { return text_.isEmpty() || text_ == kNothingChosen; }

std::optional<int> AnswerCode::option() const {
    // Only '0' to '4' count as an option; "5" and "08238" give nothing.
    if (text_.size() == 1 && text_[0] >= u'0' && text_[0] <= u'4') return text_[0].unicode() - u'0';
    return std::nullopt;
}

bool AnswerCode::isPattern() const { return text_.size() == kOptionLetters.size(); }

// A k past the end of the text gives false rather than an out-of-range read.
bool AnswerCode::names(int k) const { return k < text_.size() && text_[k] == digitOf(k); }

OptionMarks AnswerCode::marks() const {
    OptionMarks marks{};
    if (const auto one = option()) marks[size_t(*one)] = true;
    if (isPattern()) {
        // Here any character other than '8' counts as marked, while letters() names only positions
        // holding their own digit. So "08x88" marks A and C, but letters() gives "A".
        for (size_t k = 0; k < marks.size(); ++k) marks[k] = text_[qsizetype(k)] != u'8';
    }
    return marks;
}

QString AnswerCode::letters() const {
    if (const auto one = option()) return QString(kOptionLetters[*one]);
    QString letters;
    if (!isPattern()) return letters;
    for (int k = 0; k < kOptionLetters.size(); ++k) {
        if (names(k)) letters += kOptionLetters[k];
    }
    return letters;
}

QString AnswerCode::digitsAsLetters() const {
    QString letters;
    for (const QChar c : text_) {
        if (c >= u'0' && c <= u'4') {
            // For example, "08238" reads as "ACD".
            letters += kOptionLetters[c.unicode() - u'0'];
        } else if (c != u'8') {
            letters += c;
        }
    }
    return letters;
}

}  // namespace store
