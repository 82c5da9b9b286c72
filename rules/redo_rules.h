#pragma once

#include <QString>
#include <optional>

#include "rules/question_display.h"

namespace rules {

// A redo answer judged: what is logged, whether it is right, and which
// options the correct answer marks.
struct RedoJudgement {
    QString answer;  // as a practice answer would be stored
    bool right = false;
    OptionMarks correct{};
};

// None for a question that cannot be answered by options (short answer) or
// when nothing was chosen.
std::optional<RedoJudgement> JudgeRedo(const QString& type, const OptionMarks& chosen,
                                       const QString& correctAnswer);

// "剩余 N 题，已掌握 M 题"
QString RedoProgressText(int left, int learnt);

// The line above the question: "第一章 总论 第2题 多选".
QString RedoInfoText(const QString& chapterName, qint64 number, const QString& type);

// The entries without options, gone through by hand: "另有 n 道问答题没有选项，
// 不参与重做"; empty for none.
QString RedoLeftOutText(int entries);

// The verdict line after an answer.
QString RedoVerdictText(bool right, int rightRun, bool learnt, const QString& correctLetters);

}  // namespace rules
