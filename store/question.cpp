/*
 * Converts between one TMinfo row and a plain-text Question. ReadQuestion reads each field by name
 * and passes the stem, the options, the analysis and the points through Scramble; the answer goes
 * through Scramble only for multiple choice. QuestionFields and StoredQuestionValues give the same
 * fourteen fields and their stored values in matching order. WriteQuestion pairs them by position
 * onto the current or new recordset row and leaves the write to the caller's update().
 */
#include "store/question.h"

#include "store/codec.h"
#include "store/recordset.h"

namespace store {
namespace {
// Option k of Question::options is read from and written to field k here, so this order must match
// kOptionLetters.
const std::array<QString, 5> kOptionFields = {QStringLiteral("XXA"), QStringLiteral("XXB"),
                                              QStringLiteral("XXC"), QStringLiteral("XXD"),
                                              QStringLiteral("XXE")};
}

Question ReadQuestion(const Recordset& row) {
    Question question;
    question.chapterId = row.text(QStringLiteral("zjid")).toLongLong();
    question.number = row.text(QStringLiteral("TMNum")).toLongLong();
    question.type = row.text(QStringLiteral("TMType"));
    question.stem = Scramble(row.text(QStringLiteral("TMStra")));
    for (size_t i = 0; i < kOptionFields.size(); ++i) {
        question.options[i] = Scramble(row.text(kOptionFields[i]));
    }
    const QString answer = row.text(QStringLiteral("TMDA"));
    // Only 多选 answers are kept scrambled; the other types store TMDA as it is, so the type must be
    // known before the answer is decoded.
    question.answer = question.type == kMultipleChoice ? Scramble(answer) : answer;
    question.analysis = Scramble(row.text(QStringLiteral("STJX")));
    question.points = Scramble(row.text(QStringLiteral("TMFS")));
    // TMZD and TMDF are taken as stored, with no Scramble, and are written back unchanged by
    // StoredQuestionValues.
    question.chosen = row.text(QStringLiteral("TMZD"));
    question.pointsObtained = row.text(QStringLiteral("TMDF"));
    return question;
}

const QStringList& QuestionFields() {
    static const QStringList fields = {
        QStringLiteral("zjid"),   QStringLiteral("TMNum"), QStringLiteral("TMType"),
        QStringLiteral("TMStra"), kOptionFields[0],        kOptionFields[1],
        kOptionFields[2],         kOptionFields[3],        kOptionFields[4],
        QStringLiteral("TMDA"),   QStringLiteral("STJX"),  QStringLiteral("TMFS"),
        QStringLiteral("TMZD"),   QStringLiteral("TMDF")};
    return fields;
}

// Must yield values in exactly the order of QuestionFields: 1+1+1+1+5+1+1+1+1+1 = 14 entries,
// hence the reserve.
std::vector<QVariant> StoredQuestionValues(const Question& question) {
    std::vector<QVariant> values;
    values.reserve(14);
    values.emplace_back(question.chapterId);
    values.emplace_back(question.number);
    values.emplace_back(question.type);
    values.emplace_back(Scramble(question.stem));
    for (const QString& option : question.options) values.emplace_back(Scramble(option));
    values.emplace_back(question.type == kMultipleChoice ? Scramble(question.answer)
                                                         : question.answer);
    values.emplace_back(Scramble(question.analysis));
    values.emplace_back(Scramble(question.points));
    values.emplace_back(question.chosen);
    values.emplace_back(question.pointsObtained);
    return values;
}

void WriteQuestion(Recordset& row, const Question& question) {
    const QStringList& fields = QuestionFields();
    const std::vector<QVariant> values = StoredQuestionValues(question);
    // Matches by index, so a field added to one list and not the other shifts every later value
    // onto the wrong field.
    for (qsizetype i = 0; i < fields.size(); ++i) row.setValue(fields[i], values[size_t(i)]);
}

}  // namespace store
