/*
 * Holds the exam's small rules as free functions. They turn typed counts into draws, pick distinct
 * positions, and format list entries, the countdown, the score and the summary. They also map
 * option clicks to marks and stored answer codes. None of them touches the bank, and every answer
 * conversion goes through store::AnswerCode.
 */
#include "rules/exam_rules.h"

#include "store/answer_code.h"

#include <cmath>
#include <unordered_map>

#include "services/random.h"
#include "store/question.h"
#include "store/values.h"

namespace rules {

int DrawsAskedFor(double value) { return value >= 1 ? int(std::floor(value)) : 0; }

std::vector<qint64> DrawDistinct(qint64 available, int count, services::Random& random) {
    // drawn is count clamped to the range 0..available, so asking for more than exist yields all
    // of them.
    const qint64 drawn = std::min(std::max(available, qint64(0)), qint64(std::max(count, 0)));
    // A partial shuffle of the positions, keeping only those moved: position i
    // receives a uniform pick among those left.
    std::unordered_map<qint64, qint64> moved;
    // Returns the value a position now holds: its moved value if it was swapped earlier, else the
    // position itself.
    const auto at = [&moved](qint64 position) {
        const auto found = moved.find(position);
        return found == moved.end() ? position : found->second;
    };
    std::vector<qint64> positions;
    positions.reserve(size_t(drawn));
    for (qint64 i = 0; i < drawn; ++i) {
        // With five positions, say i = 0 picks 3: it outputs 3 and notes that 3 now holds 0. If i
        // = 1 picks 3 again, it outputs 0 and notes that 3 now holds 1.
        const qint64 pick = i + random.between(0, int(available - i - 1));
        const qint64 chosen = at(pick);
        moved[pick] = at(i);
        positions.push_back(chosen);
    }
    return positions;
}

QString PaperEntryText(const QString& chapterName, bool answered, const QString& type,
                       const QString& points) {
    return chapterName + (answered ? QStringLiteral("已答") : QStringLiteral("    ")) + type +
           points + QStringLiteral("分");
}

QString CountdownText(int secondsLeft) {
    // Exactly 60 seconds falls through to "60秒"; 61 seconds gives "1分1秒".
    if (secondsLeft > 60) {
        return QStringLiteral("%1分%2秒").arg(secondsLeft / 60).arg(secondsLeft % 60);
    }
    return QStringLiteral("%1秒").arg(secondsLeft);
}

OptionMarks ToggleExamOption(const QString& type, const OptionMarks& marks, int option) {
    OptionMarks result = marks;
    const auto k = size_t(option);
    if (type == store::kSingleChoice || type == store::kTrueFalse) {
        const bool wasChosen = marks[k];
        // Every mark is cleared first: clicking the chosen option leaves none set, and clicking
        // another moves the choice.
        result = {};
        result[k] = !wasChosen;
    } else if (type == store::kMultipleChoice) {
        result[k] = !marks[k];
    }
    return result;
}

QString MarkLetters(const OptionMarks& marks) {
    return store::AnswerCode::OfMarks(marks).letters();
}

std::optional<QString> ExamAnswerToStore(const QString& type, const QString& letters) {
    if (type == store::kSingleChoice || type == store::kTrueFalse) {
        const QString letter = letters.trimmed().toUpper();
        if (letter.isEmpty()) return QString();
        // Several letters, or a letter OfLetter rejects, store nothing; blank input stores the
        // empty answer.
        if (letter.size() != 1) return std::nullopt;
        const auto code = store::AnswerCode::OfLetter(letter[0]);
        if (!code) return std::nullopt;
        return code->text();
    }
    if (type == store::kMultipleChoice) {
        if (letters.isEmpty()) return QString();
        return store::AnswerCode::OfLetters(letters).text();
    }
    return std::nullopt;
}

QString HundredPointScore(double obtained, double total) {
    // A zero total returns empty instead of dividing by zero.
    if (total == 0) return QString();
    // For example, 45 of 60 gives 75, and 2 of 3 gives 66.67.
    return store::TextOfNumber(store::RoundHalfEven(obtained / total * 100, 2));
}

QString VerdictFor(const QString& score) {
    const double value = store::NumericValue(score);
    if (value >= 90) return QStringLiteral("你真棒!恭喜您进入学霸级别区，举手请老师来登记成绩吧");
    if (value >= 70) return QStringLiteral("成绩良好!但还是要继续努力哦，举手请老师来登记成绩吧");
    return QStringLiteral("成绩很差哦!加油吧，相信自己．举手请老师来登记成绩吧");
}

QString SummaryLine(const ScoreRecord& r) {
    return QStringLiteral("考生") + r.name + u' ' + r.handedIn + QStringLiteral("交卷，共计抽考") +
           r.questions + QStringLiteral("题，计") + r.total + QStringLiteral("分，得分：") +
           r.obtained + QStringLiteral("，按百分制算为：") + r.score +
           QStringLiteral("分，考试时间：") + r.length;
}

}  // namespace rules
