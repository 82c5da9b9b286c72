/*
 * Builds the export text for each question of the handed-in paper and loads that paper from the
 * bank. LoadPaper pairs each paper row with its stored question and turns the stored answers into
 * letters. FullBlock, QuestionBlock and AnswerBlock put together the heading, the options line and
 * the answer part, which the export documents join one after another.
 */
#include "rules/paper_text.h"

#include "store/answer_code.h"

#include "bank/paper.h"
#include "bank/questions.h"
#include "rules/exam_paper.h"
#include "store/store.h"

namespace rules {
namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The question's line "【n kind】stem".
QString heading(const PaperQuestion& q) {
    return QStringLiteral("【") + QString::number(q.position) + q.kind + QStringLiteral("】");
}

QString answerPart(const PaperQuestion& q) {
    QString text = QStringLiteral("【答案】：") + q.right;
    // The "your answer" part appears only when an answer is stored at all, and shows its letters;
    // the analysis goes on a line of its own.
    if (!q.stored.isEmpty()) text += QStringLiteral("【您的答案:") + q.yours + QStringLiteral("】");
    if (!q.analysis.isEmpty()) text += kCrLf + QStringLiteral("【解析】：") + q.analysis;
    return text;
}

}  // namespace

QString ExportOptionsLine(const QString& kind, const std::array<QString, 5>& options) {
    const auto& [a, b, c, d, e] = options;
    // True/false shows only A and B. Single and multiple choice stop before the first empty one of
    // C, D, E, so with C filled and D empty the line is "A a    B b     C c" and E is not looked
    // at.
    if (kind == store::kTrueFalse) return QStringLiteral("A ") + a + QStringLiteral("    B ") + b;
    if (kind != store::kSingleChoice && kind != store::kMultipleChoice) return QString();
    QString line = QStringLiteral("A ") + a + QStringLiteral("    B ") + b;
    if (c.isEmpty()) return line;
    line += QStringLiteral("     C ") + c;
    if (d.isEmpty()) return line;
    line += QStringLiteral("     D ") + d;
    if (e.isEmpty()) return line;
    return line + QStringLiteral("      E ") + e;
}

QString FullBlock(const PaperQuestion& q) {
    return kCrLf + heading(q) + q.stem + kCrLf + ExportOptionsLine(q.kind, q.options) + kCrLf +
           answerPart(q);
}

QString QuestionBlock(const PaperQuestion& q) {
    return kCrLf + heading(q) + q.stem + kCrLf + ExportOptionsLine(q.kind, q.options);
}

QString AnswerBlock(const PaperQuestion& q) { return kCrLf + heading(q) + answerPart(q); }

store::Result<std::vector<PaperQuestion>> LoadPaper(store::Database& db) {
    const PaperRead paper = ReadPaper(db);
    if (paper.failure) return store::Fail(*paper.failure);
    std::vector<PaperQuestion> questions;
    int position = 0;
    for (size_t i = 0; i < paper.rows.size(); ++i) {
        const bank::PaperRow& row = paper.rows[i];
        const std::optional<bank::StoredQuestion>& found = paper.questions[i];
        // The position counts every row, so a missing question is named by its place in the paper,
        // counted from 1.
        ++position;
        if (!found) {
            return store::Fail(store::Failure::Because(
                QStringLiteral("试卷第%1题（章节 ID：%2，题号：%3）已不在题库中。")
                    .arg(position)
                    .arg(row.chapterId)
                    .arg(row.number),
                store::FailureKind::NotFound));
        }
        const store::Question& question = found->question;
        PaperQuestion q;
        q.position = position;
        q.kind = question.type;
        q.stem = question.stem;
        q.options = question.options;
        // The right answer is turned into letters only for kinds answered by options; for any
        // other kind it stays empty.
        q.right = store::AnsweredByOptions(q.kind)
                      ? store::AnswerCode(question.answer).digitsAsLetters()
                      : QString();
        q.stored = question.chosen;
        q.yours = store::AnswerCode(question.chosen).digitsAsLetters();
        q.analysis = question.analysis;
        questions.push_back(q);
    }
    return questions;
}

}  // namespace rules
