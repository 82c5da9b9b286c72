// A question list kept in a Word document or a text file, as a sheet in the
// template's columns: the preview, the problems, the corrections, the import
// and its undo take it as they take a worksheet.
#include <QFileInfo>

#include "bankpad/import/document_lines.h"
#include "bankpad/import/question_list.h"
#include "bankpad/import/sheet_reader.h"
#include "store/answer_code.h"

namespace bankpad {
namespace {

// The template's header, so the preview maps the columns as the template's.
const QStringList kHeader{QStringLiteral("题干"),  QStringLiteral("选项A"), QStringLiteral("选项B"),
                          QStringLiteral("选项C"), QStringLiteral("选项D"), QStringLiteral("选项E"),
                          QStringLiteral("答案"),  QStringLiteral("章节"),  QStringLiteral("解析"),
                          QStringLiteral("分值")};

// The answer as the bank stores it for the question's type.
QString storedAnswer(const ListedQuestion& q) {
    // A true/false answer of 正确 or A becomes the first option and 错误 or B the second; any other
    // text gives an empty answer.
    if (q.type == store::kTrueFalse) {
        const bool first = q.answer == u"正确" || q.answer == u"A";
        const bool second = q.answer == u"错误" || q.answer == u"B";
        if (!first && !second) return {};
        return store::AnswerCode::OfOption(first ? 0 : 1).text();
    }
    if (q.type == store::kMultipleChoice) return store::AnswerCode::OfLetters(q.answer).text();
    if (q.type == store::kSingleChoice) {
        if (q.answer.isEmpty()) return {};
        // Only the first character counts, so an answer of "BC" is stored as option B; a character
        // that OfLetter rejects gives an empty answer.
        const auto option = store::AnswerCode::OfLetter(q.answer.at(0));
        return option ? option->text() : QString();
    }
    // Any other type keeps the answer as written.
    return q.answer;
}

// Row 1 is kHeader and row n is question n - 2, so three questions give rowCount 4 and rows 2 to
// 4.
class QuestionListSheet : public SheetReader {
public:
    explicit QuestionListSheet(QuestionList list) : list_(std::move(list)) {}

    int rowCount() const override { return int(list_.questions.size()) + 1; }

    QString cell(int row, int column) const override {
        // The header word and the Field both come from column - 1, so kHeader has to stay in
        // Field's order for each column's header to name what that column shows.
        if (column < 1 || column > kStoredFields) return {};
        if (row == 1) return kHeader[column - 1];
        const ListedQuestion* q = at(row);
        if (!q) return {};
        switch (Field(column - 1)) {
            case Field::Stem:
                return q->stem;
            case Field::OptionA:
            case Field::OptionB:
            case Field::OptionC:
            case Field::OptionD:
            case Field::OptionE:
                // Column 2 is OptionA and reads options[0]; column 6 reads options[4].
                return q->options[size_t(column - 1 - int(Field::OptionA))];
            case Field::Answer:
                return q->answer;
            case Field::Chapter:
                return q->chapter;
            case Field::Analysis:
                return q->analysis;
            case Field::Points:
                return q->points;
            case Field::Ignored:
                break;
        }
        return {};
    }

    QString layoutFound() const override { return list_.layoutText(); }

    std::optional<TemplateRow> readRow(int row) const override {
        const ListedQuestion* q = at(row);
        if (!q) return std::nullopt;
        TemplateRow read;
        // A question without a stem is labelled by its number, such as （第7题）, so the preview and
        // the problems can still point at it, while question.stem stays empty.
        read.stemCell = q->stem.isEmpty() ? QStringLiteral("（第%1题）").arg(q->number) : q->stem;
        read.answerCell = q->answer;
        read.chapterName = q->chapter;
        read.question.stem = q->stem;
        read.question.options = q->options;
        read.question.type = q->type;
        read.question.answer = storedAnswer(*q);
        read.question.analysis = q->analysis;
        read.question.points = q->points;
        // Only a question whose type the list recognised counts as typed.
        read.typed = !q->type.isEmpty();
        read.cellProblems = q->problems;
        return read;
    }

private:
    const ListedQuestion* at(int row) const {
        const int index = row - 2;
        if (index < 0 || index >= int(list_.questions.size())) return nullptr;
        return &list_.questions[size_t(index)];
    }

    QuestionList list_;
};

}  // namespace

std::unique_ptr<SheetReader> OpenQuestionListFile(const QString& path, QString* error) {
    // The suffix is compared without case, so .DOCX is read as a document; every other suffix is
    // read as plain text.
    const bool docx = QFileInfo(path).suffix().compare(u"docx", Qt::CaseInsensitive) == 0;
    auto lines = docx ? ReadDocxLines(path, error) : ReadTextLines(path, error);
    if (!lines) return nullptr;
    QuestionList list = ReadQuestionList(*lines, QFileInfo(path).completeBaseName());
    // A file that opens but yields no numbered question fails here with the expected numbering and
    // option layout, instead of giving an empty preview.
    if (list.questions.empty()) {
        *error = QStringLiteral(
            "没有找到题目：题目应以题号开头（如“1.”“1、”“（1）”），选项以 A. B. …开头");
        return nullptr;
    }
    return std::make_unique<QuestionListSheet>(std::move(list));
}

}  // namespace bankpad
