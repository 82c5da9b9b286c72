#pragma once

#include <QString>
#include <array>
#include <optional>

namespace store {

// Which of the options A..E are marked, position k for option k.
using OptionMarks = std::array<bool, 5>;

// An answer as the bank stores it (the learner's TMZD, a correct TMDA), in one
// of two forms: one digit "0".."4" naming an option (single choice; "0" and
// "1" for true/false), or the five-character pattern of multiple choice, the
// digit of each chosen position and "8" elsewhere ("08238" is A, C and D;
// "88888" nothing). Every conversion between these forms, the marks on the
// options and the letters A..E is made here.
class AnswerCode {
public:
    AnswerCode() = default;
    explicit AnswerCode(QString stored) : text_(std::move(stored)) {}

    // The digit of one option (0..4 for A..E).
    static AnswerCode OfOption(int option);
    // The pattern of a set of marks.
    static AnswerCode OfMarks(const OptionMarks& marks);
    // The pattern of the letters A..E that occur in `letters` (capitals only;
    // anything else is ignored).
    static AnswerCode OfLetters(const QString& letters);
    // The digit of one capital letter A..E; nothing for any other character.
    static std::optional<AnswerCode> OfLetter(QChar letter);

    const QString& text() const { return text_; }
    bool operator==(const AnswerCode&) const = default;

    // Nothing answered: empty, or the pattern with nothing chosen.
    bool nothingChosen() const;
    // The option of a one-digit answer "0".."4".
    std::optional<int> option() const;
    // Whether it has the pattern's length.
    bool isPattern() const;
    // Whether position `k` holds its own digit (the pattern chooses option k).
    bool names(int k) const;
    // The options a stored answer marks: a one-digit answer its option, a
    // pattern every position that is not "8".
    OptionMarks marks() const;
    // The letters of the options it names, without separators: a one-digit
    // answer's letter, a pattern's letters of the positions holding their own
    // digit; nothing for any other text.
    QString letters() const;
    // Each digit 0..4 anywhere as its letter, every "8" dropped, any other
    // character kept (the exported paper's reading).
    QString digitsAsLetters() const;

private:
    QString text_;
};

}  // namespace store
