#include "store/question.h"

#include "store/codec.h"
#include "store/recordset.h"

namespace store {
namespace {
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
    question.answer = question.type == kMultipleChoice ? Scramble(answer) : answer;
    question.analysis = Scramble(row.text(QStringLiteral("STJX")));
    question.points = Scramble(row.text(QStringLiteral("TMFS")));
    question.chosen = row.text(QStringLiteral("TMZD"));
    question.pointsObtained = row.text(QStringLiteral("TMDF"));
    return question;
}

void WriteQuestion(Recordset& row, const Question& question) {
    row.setValue(QStringLiteral("zjid"), question.chapterId);
    row.setValue(QStringLiteral("TMNum"), question.number);
    row.setValue(QStringLiteral("TMType"), question.type);
    row.setValue(QStringLiteral("TMStra"), Scramble(question.stem));
    for (size_t i = 0; i < kOptionFields.size(); ++i) {
        row.setValue(kOptionFields[i], Scramble(question.options[i]));
    }
    row.setValue(QStringLiteral("TMDA"), question.type == kMultipleChoice
                                             ? Scramble(question.answer)
                                             : question.answer);
    row.setValue(QStringLiteral("STJX"), Scramble(question.analysis));
    row.setValue(QStringLiteral("TMFS"), Scramble(question.points));
    row.setValue(QStringLiteral("TMZD"), question.chosen);
    row.setValue(QStringLiteral("TMDF"), question.pointsObtained);
}

}  // namespace store
