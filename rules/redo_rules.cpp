#include "rules/redo_rules.h"

#include "rules/exam_rules.h"
#include "store/question.h"

namespace rules {

std::optional<RedoJudgement> JudgeRedo(const QString& type, const OptionMarks& chosen,
                                       const QString& correctAnswer) {
    // Types without options are never judged here, and an empty stored form counts as nothing
    // chosen.
    if (!store::AnsweredByOptions(type)) return std::nullopt;
    const auto stored = ExamAnswerToStore(type, MarkLetters(chosen));
    if (!stored || stored->isEmpty()) return std::nullopt;
    // The answer is right only when its stored form equals the stored correct answer exactly; the
    // correct answer's marks let the page show the right options.
    return RedoJudgement{*stored, *stored == correctAnswer, MarksOfAnswer(type, correctAnswer)};
}

QString RedoProgressText(int left, int learnt) {
    return QStringLiteral("剩余 %1 题，已掌握 %2 题").arg(left).arg(learnt);
}

QString RedoInfoText(const QString& chapterName, qint64 number, const QString& type) {
    return QStringLiteral("%1 第%2题 %3").arg(chapterName).arg(number).arg(type);
}

QString RedoLeftOutText(int entries) {
    // A count of zero or less gives an empty line.
    if (entries <= 0) return {};
    return QStringLiteral("另有 %1 道问答题没有选项，不参与重做").arg(entries);
}

QString RedoVerdictText(bool right, int rightRun, bool learnt, const QString& correctLetters) {
    // Learnt is checked first, so an answer that completes the learning gets only the learnt line,
    // even though it is also right.
    if (learnt)
        return QStringLiteral("回答正确！已连续答对 %1 次，这道题已掌握，移出错题本。")
            .arg(rightRun);
    if (right)
        return QStringLiteral("回答正确！已连续答对 %1 次（连续答对 3 次即掌握）。").arg(rightRun);
    return QStringLiteral("回答错误，正确答案是 %1。连续答对次数归零。").arg(correctLetters);
}

}  // namespace rules
