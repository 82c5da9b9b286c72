#include "bankpad/import/question_list.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <optional>

#include "bankpad/import/import_rules.h"
#include "store/question.h"

namespace bankpad {
namespace {

using Match = QRegularExpressionMatch;

QRegularExpression pattern(const char16_t* text) {
    return QRegularExpression(QString::fromUtf16(text),
                              QRegularExpression::UseUnicodePropertiesOption);
}

// Full-width letters, digits and blanks as their plain forms, runs of blanks
// (tabs, the ideographic space, no-break spaces) kept but made plain.
QString plainForms(const QString& text) {
    QString plain = text;
    for (QChar& c : plain) {
        const char16_t u = c.unicode();
        if (u >= u'Ａ' && u <= u'Ｚ')
            c = QChar(u - u'Ａ' + u'A');
        else if (u >= u'ａ' && u <= u'ｚ')
            c = QChar(u - u'ａ' + u'a');
        else if (u >= u'０' && u <= u'９')
            c = QChar(u - u'０' + u'0');
        else if (u == u'\t' || u == 0x3000 || u == 0x00A0)
            c = u' ';
    }
    return plain.trimmed();
}

// The type a section line (一、单项选择题) sets, or nothing for another line.
std::optional<QString> sectionType(const QString& line) {
    static const QRegularExpression section = pattern(
        u"^(?:[一二三四五六七八九十]+|[IVX]+)\\s*[、.．]\\s*(.{1,20}题)\\s*(?:[（(][^）)]*[)）])?"
        u"\\s*[:：]?$");
    const Match m = section.match(line);
    if (!m.hasMatch()) return std::nullopt;
    const QString name = m.captured(1);
    const auto has = [&name](const char16_t* word) {
        return name.contains(QString::fromUtf16(word));
    };
    if (has(u"多项") || has(u"多选") || has(u"不定项")) return store::kMultipleChoice;
    if (has(u"单项") || has(u"单选") || has(u"选择")) return store::kSingleChoice;
    if (has(u"判断")) return store::kTrueFalse;
    if (has(u"问答") || has(u"论述") || has(u"案例") || has(u"计算") || has(u"分析"))
        return store::kEssay;
    return store::kShortAnswer;
}

bool isChapterHeading(const QString& line) {
    static const QRegularExpression heading = pattern(
        u"^(?:第\\s*[零〇一二三四五六七八九十百0-9]+\\s*[章节]|第\\s*[零〇一二三四五六七八九十百0-"
        u"9]+"
        u"\\s*部分|Chapter\\s+[0-9]+)(?:\\s|[:：、.．]|$).{0,40}$");
    return heading.match(line).hasMatch();
}

// A question's first line: its number, the type the suite's own export names
// in it, and the rest of the line.
struct QuestionStart {
    int number = 0;
    QString type;
    QString rest;
};
std::optional<QuestionStart> questionStart(const QString& line) {
    static const QRegularExpression exported =
        pattern(u"^【([0-9]+)(单选|多选|判断|简答|问答)】(.*)$");
    static const QRegularExpression numbered = pattern(
        u"^(?:第\\s*([0-9]+)\\s*题\\s*[.、．:：]?|[（(]\\s*([0-9]+)\\s*[)）]|([0-9]+)\\s*[.、．:：)"
        u"）](?![0-9]))"
        u"\\s*(.*)$");
    if (const Match m = exported.match(line); m.hasMatch())
        return QuestionStart{m.captured(1).toInt(), m.captured(2), m.captured(3)};
    if (const Match m = numbered.match(line); m.hasMatch()) {
        const QString digits = !m.captured(1).isEmpty()   ? m.captured(1)
                               : !m.captured(2).isEmpty() ? m.captured(2)
                                                          : m.captured(3);
        return QuestionStart{digits.toInt(), QString(), m.captured(4)};
    }
    return std::nullopt;
}

// A token that answers a question: option letters, or a true/false word.
const QString kAnswerToken = QStringLiteral("(?:[A-Ea-e]{1,5}|正确|错误|对|错|√|×|✓|✗|T|F)");

// "参考答案" alone on its line: the answer table follows.
bool isAnswerTableHeading(const QString& line) {
    static const QRegularExpression heading =
        pattern(u"^[【\\[]?(?:参考答案|标准答案|答案|答案与解析|答案及解析)[】\\]]?\\s*[:：]?$");
    return heading.match(line).hasMatch();
}

// The answers an answer table's line gives, by question number: "1-5 ACBDA",
// "1.A 2.C 3.√", "1、AB；2、C". Empty for any other line.
QHash<int, QString> tableAnswers(const QString& line) {
    static const QRegularExpression range =
        pattern(u"^([0-9]+)\\s*[-–—~～]\\s*([0-9]+)\\s*[:：.、]?\\s*([A-Ea-e√×对错TF]+)$");
    static const QRegularExpression pairs = QRegularExpression(
        QStringLiteral("^(?:[0-9]+\\s*[.、．:：]?\\s*%1\\s*[,，;；]?\\s*)+$").arg(kAnswerToken));
    static const QRegularExpression pair =
        QRegularExpression(QStringLiteral("([0-9]+)\\s*[.、．:：]?\\s*(%1)").arg(kAnswerToken));
    QHash<int, QString> answers;
    if (const Match m = range.match(line); m.hasMatch()) {
        const int first = m.captured(1).toInt();
        const int last = m.captured(2).toInt();
        const QString letters = m.captured(3);
        if (last - first + 1 != letters.size()) return answers;
        for (int n = first; n <= last; ++n) answers.insert(n, letters.at(n - first));
        return answers;
    }
    if (!pairs.match(line).hasMatch()) return answers;
    for (auto it = pair.globalMatch(line); it.hasNext();) {
        const Match m = it.next();
        answers.insert(m.captured(1).toInt(), m.captured(2));
    }
    return answers;
}

// The options an option line holds, by letter (0..4), or nothing when the
// line does not begin with option A..E's mark.
std::optional<std::vector<std::pair<int, QString>>> optionsOn(const QString& line) {
    static const QRegularExpression mark =
        pattern(u"(?:^|(?<=\\s))(?:[（(]\\s*([A-E])\\s*[)）]|([A-E])\\s*[.、．:：)）])");
    // The export writes "A text    B text": a letter and a blank, the options
    // several blanks apart.
    static const QRegularExpression exportedLine = pattern(u"^A\\s\\S.*\\s{2,}B\\s");
    static const QRegularExpression exportedMark = pattern(u"(?:^|(?<=\\s{2}))([A-E])\\s(?=\\S)");
    const bool exported = exportedLine.match(line).hasMatch();
    std::vector<std::pair<int, qsizetype>> marks;  // letter, where its text begins
    std::vector<qsizetype> starts;
    int expected = 0;
    for (auto it = (exported ? exportedMark : mark).globalMatch(line); it.hasNext();) {
        const Match m = it.next();
        const QString letter = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        const int option = letter.at(0).unicode() - u'A';
        if (marks.empty() && m.capturedStart() != 0) return std::nullopt;
        if (option < expected) continue;
        expected = option + 1;
        marks.push_back({option, m.capturedEnd()});
        starts.push_back(m.capturedStart());
    }
    if (marks.empty()) return std::nullopt;
    std::vector<std::pair<int, QString>> options;
    for (size_t i = 0; i < marks.size(); ++i) {
        const qsizetype end = i + 1 < marks.size() ? starts[i + 1] : line.size();
        options.push_back(
            {marks[i].first, line.mid(marks[i].second, end - marks[i].second).trimmed()});
    }
    return options;
}

// "答案：A", "【答案】：AC【您的答案:C】", "正确答案：√": the answer, or nothing.
std::optional<QString> answerLine(const QString& line) {
    static const QRegularExpression answer =
        pattern(u"^[【\\[]?(?:正确答案|参考答案|标准答案|答案)[】\\]]?\\s*[:：]\\s*(.*)$");
    static const QRegularExpression bracketed =
        pattern(u"^[【\\[](?:正确答案|参考答案|标准答案|答案)[】\\]]\\s*(.*)$");
    Match m = answer.match(line);
    if (!m.hasMatch()) m = bracketed.match(line);
    if (!m.hasMatch()) return std::nullopt;
    QString rest = m.captured(1);
    // The export adds the learner's answer: not the right one.
    static const QRegularExpression yours = pattern(u"【您的答案[:：][^】]*】");
    rest.remove(yours);
    return rest.trimmed();
}

std::optional<QString> analysisLine(const QString& line) {
    static const QRegularExpression analysis =
        pattern(u"^[【\\[]?(?:答案解析|试题解析|解析|分析)[】\\]]?\\s*[:：]?\\s*(.*)$");
    const Match m = analysis.match(line);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).trimmed();
}

std::optional<QString> pointsLine(const QString& line) {
    static const QRegularExpression points =
        pattern(u"^[【\\[]?(?:分值|分数)[】\\]]?\\s*[:：]?\\s*([0-9]+(?:\\.[0-9]+)?)\\s*分?$");
    const Match m = points.match(line);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1);
}

// Takes the answer written in the stem's brackets ("（ A ）") and the points
// ("（5分）") out of the stem; the brackets stay, emptied.
void takeFromStem(ListedQuestion& q, QString& bracketAnswer) {
    static const QRegularExpression points =
        pattern(u"[（(]\\s*([0-9]+(?:\\.[0-9]+)?)\\s*分\\s*[)）]");
    if (const Match m = points.match(q.stem); m.hasMatch()) {
        if (q.points.isEmpty()) q.points = m.captured(1);
        q.stem.remove(m.capturedStart(), m.capturedLength());
    }
    static const QRegularExpression answer =
        QRegularExpression(QStringLiteral("[（(]\\s*(%1)\\s*[)）]").arg(kAnswerToken));
    Match last;
    for (auto it = answer.globalMatch(q.stem); it.hasNext();) last = it.next();
    if (last.hasMatch()) {
        bracketAnswer = last.captured(1);
        q.stem.replace(last.capturedStart(), last.capturedLength(), QStringLiteral("（  ）"));
    }
    q.stem = q.stem.trimmed();
}

enum class Judgement { None, Right, Wrong };
Judgement judgementOf(const QString& answer) {
    const auto right = JudgementWord(answer);
    if (!right) return Judgement::None;
    return *right ? Judgement::Right : Judgement::Wrong;
}

// The letters of an answer made of option letters ("A, C" -> "AC"), or
// nothing for an answer in words.
std::optional<QString> lettersOf(const QString& answer) {
    static const QRegularExpression letters = pattern(u"^[A-Ea-e][A-Ea-e,，、;；\\s]*$");
    if (!letters.match(answer).hasMatch()) return std::nullopt;
    QString found;
    for (const QChar c : answer.toUpper()) {
        if (c >= u'A' && c <= u'E' && !found.contains(c)) found += c;
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The same answer written two ways ("A" and "a", "√" and "正确").
QString canonicalAnswer(const QString& answer) {
    if (const auto letters = lettersOf(answer)) return *letters;
    switch (judgementOf(answer)) {
        case Judgement::Right:
            return QStringLiteral("正确");
        case Judgement::Wrong:
            return QStringLiteral("错误");
        case Judgement::None:
            break;
    }
    return answer.trimmed();
}

class ListReader {
public:
    explicit ListReader(QString fileChapter) : chapter_(std::move(fileChapter)) {}

    void read(const std::vector<DocumentLine>& lines) {
        for (size_t i = 0; i < lines.size(); ++i) readLine(lines[i], int(i) + 1);
        finish();
        applyTable();
        for (ListedQuestion& q : list_.questions) settle(q);
        QSet<QString> chapters;
        for (const ListedQuestion& q : list_.questions) chapters.insert(q.chapter);
        list_.chapters = int(chapters.size());
    }

    QuestionList take() { return std::move(list_); }

private:
    enum class State { Stem, Options, Answer, Analysis };

    struct Pending {
        ListedQuestion question;
        QString bracketAnswer;  // from the stem's brackets
        QString lineAnswer;     // from the answer line
        bool picture = false;
        bool equation = false;
    };

    void readLine(const DocumentLine& source, int lineNumber) {
        const QString line = plainForms(source.text);
        if (line.isEmpty()) {
            if (current_) markObjects(source);
            return;
        }
        if (inTable_) {
            // A section's answer table ends where the next questions begin.
            if (!tableAnswers(line).isEmpty() || !(questionStart(line) || isChapterHeading(line))) {
                readTableLine(line);
                return;
            }
            leaveTable();
        }
        if (isChapterHeading(line) ||
            (source.heading && !questionStart(line) && !sectionType(line))) {
            finish();
            chapter_ = line;
            sectionType_.clear();
            ++section_;
            return;
        }
        if (const auto type = sectionType(line)) {
            finish();
            sectionType_ = *type;
            ++section_;
            lastNumber_ = 0;
            return;
        }
        if (!list_.questions.empty() || current_) {
            if (isAnswerTableHeading(line)) {
                enterTable();
                return;
            }
            if (tableAnswers(line).size() >= 2) {
                enterTable();
                readTableLine(line);
                return;
            }
        }
        std::optional<QuestionStart> start = questionStart(line);
        if (!start && source.listNumbered) start = QuestionStart{lastNumber_ + 1, QString(), line};
        if (start && (!current_ || state_ != State::Options || !optionsOn(line))) {
            finish();
            begin(*start, lineNumber);
            markObjects(source);
            return;
        }
        if (!current_) return;  // a title or a note before the first question
        markObjects(source);
        ListedQuestion& q = current_->question;
        if (const auto answer = answerLine(line)) {
            // "答案：1-5 ACBDA" is the section's answer table, not this question's.
            if (!tableAnswers(*answer).isEmpty()) {
                enterTable();
                readTableLine(*answer);
                return;
            }
            current_->lineAnswer = *answer;
            state_ = State::Answer;
            return;
        }
        if (const auto analysis = analysisLine(line)) {
            q.analysis = *analysis;
            state_ = State::Analysis;
            return;
        }
        if (const auto points = pointsLine(line)) {
            q.points = *points;
            return;
        }
        if (state_ == State::Stem || state_ == State::Options) {
            if (const auto options = optionsOn(line)) {
                for (const auto& [option, text] : *options) q.options[size_t(option)] = text;
                state_ = State::Options;
                return;
            }
        }
        switch (state_) {
            case State::Stem:
                q.stem += u'\n' + line;
                break;
            case State::Options:
                for (auto it = q.options.rbegin(); it != q.options.rend(); ++it) {
                    if (it->isEmpty()) continue;
                    *it += u' ' + line;
                    break;
                }
                break;
            case State::Answer:
                current_->lineAnswer += u'\n' + line;
                break;
            case State::Analysis:
                q.analysis += u'\n' + line;
                break;
        }
    }

    void markObjects(const DocumentLine& source) {
        if (!current_) return;
        current_->picture = current_->picture || source.picture;
        current_->equation = current_->equation || source.equation;
    }

    void begin(const QuestionStart& start, int lineNumber) {
        Pending pending;
        ListedQuestion& q = pending.question;
        q.line = lineNumber;
        q.number = start.number;
        q.chapter = chapter_;
        q.type = start.type.isEmpty() ? sectionType_ : start.type;
        q.stem = start.rest;
        if (lastNumber_ > 0 && start.number != lastNumber_ + 1) {
            q.problems << QStringLiteral("第%1题之后是第%2题").arg(lastNumber_).arg(start.number);
        }
        lastNumber_ = start.number;
        current_ = std::move(pending);
        state_ = State::Stem;
        // Options on the question's own line ("1. 题干 A.甲 B.乙" is rare; a
        // stem never begins with an option mark).
    }

    void finish() {
        if (!current_) return;
        Pending& p = *current_;
        ListedQuestion& q = p.question;
        takeFromStem(q, p.bracketAnswer);
        // The answer after the options is the teacher's; the brackets' must
        // agree with it.
        q.answer = !p.lineAnswer.isEmpty() ? p.lineAnswer : p.bracketAnswer;
        if (!p.lineAnswer.isEmpty() && !p.bracketAnswer.isEmpty() &&
            canonicalAnswer(p.lineAnswer) != canonicalAnswer(p.bracketAnswer)) {
            q.problems << QStringLiteral("第%1题的两处答案不一致（题中为%2，题后为%3）")
                              .arg(q.number)
                              .arg(p.bracketAnswer, p.lineAnswer);
        }
        if (p.picture || p.equation) {
            q.problems << QStringLiteral("第%1题含有%2，暂不能导入，请改为文字")
                              .arg(q.number)
                              .arg(p.picture && p.equation ? QStringLiteral("图片和公式")
                                   : p.picture             ? QStringLiteral("图片")
                                                           : QStringLiteral("公式"));
        }
        sections_.push_back(section_);
        list_.questions.push_back(std::move(q));
        current_.reset();
    }

    void enterTable() {
        finish();
        inTable_ = true;
        list_.answersInTable = true;
        tableSection_ = 0;
        tableSectionType_.reset();
        pendingNumbers_.clear();
    }

    // Questions after a table (its section's answers): the body goes on, in
    // the section named by the table's last line when that was a section line.
    void leaveTable() {
        inTable_ = false;
        if (tableSectionType_) {
            sectionType_ = *tableSectionType_;
            ++section_;
            lastNumber_ = 0;
        }
        tableSectionType_.reset();
        // The entries read so far belong to the sections before: by number.
        for (TableAnswer& entry : table_) entry.section = 0;
    }

    void readTableLine(const QString& line) {
        if (const auto type = sectionType(line)) {
            // A section line in the table names the table's part of the
            // answers, or begins the body's next section (see leaveTable).
            ++tableSection_;
            tableSectionType_ = *type;
            return;
        }
        tableSectionType_.reset();
        const QHash<int, QString> answers = tableAnswers(line);
        if (!answers.isEmpty()) {
            for (auto it = answers.begin(); it != answers.end(); ++it)
                table_.push_back({tableSection_, it.key(), it.value()});
            pendingNumbers_.clear();
            return;
        }
        // A table's cells, read one by one: numbers, then their answers.
        static const QRegularExpression numbers = pattern(u"^[0-9]+$");
        static const QRegularExpression token =
            QRegularExpression(QStringLiteral("^%1$").arg(kAnswerToken));
        if (numbers.match(line).hasMatch()) {
            pendingNumbers_.push_back(line.toInt());
        } else if (token.match(line).hasMatch() && !pendingNumbers_.empty()) {
            table_.push_back({tableSection_, pendingNumbers_.front(), line});
            pendingNumbers_.erase(pendingNumbers_.begin());
        }
    }

    // The table's answers go to the questions with their numbers: by section
    // when the table names its sections, else to the first question of the
    // number without a table answer.
    void applyTable() {
        std::vector<bool> answered(list_.questions.size(), false);
        // The sections of the body that hold questions, in order.
        std::vector<int> bodySections;
        for (int s : sections_) {
            if (bodySections.empty() || bodySections.back() != s) bodySections.push_back(s);
        }
        for (const TableAnswer& entry : table_) {
            for (size_t i = 0; i < list_.questions.size(); ++i) {
                ListedQuestion& q = list_.questions[i];
                if (answered[i] || q.number != entry.number) continue;
                if (entry.section > 0) {
                    const size_t index = size_t(entry.section - 1);
                    if (index >= bodySections.size() || sections_[i] != bodySections[index])
                        continue;
                }
                answered[i] = true;
                if (!q.answer.isEmpty() &&
                    canonicalAnswer(q.answer) != canonicalAnswer(entry.answer)) {
                    q.problems << QStringLiteral("第%1题的两处答案不一致（题中为%2，答案表为%3）")
                                      .arg(q.number)
                                      .arg(q.answer, entry.answer);
                } else if (q.answer.isEmpty()) {
                    q.answer = entry.answer;
                }
                break;
            }
        }
    }

    // The type, the answer's form and the problems of a finished question.
    static void settle(ListedQuestion& q) {
        const auto letters = lettersOf(q.answer);
        const Judgement judgement = judgementOf(q.answer);
        const bool hasOptions = std::any_of(q.options.begin(), q.options.end(),
                                            [](const QString& o) { return !o.isEmpty(); });
        if (q.type.isEmpty()) {
            if (judgement != Judgement::None && !letters)
                q.type = store::kTrueFalse;
            else if (letters)
                q.type = letters->size() > 1 ? store::kMultipleChoice : store::kSingleChoice;
            else if (!hasOptions && !q.answer.isEmpty())
                q.type = store::kShortAnswer;
        }
        const bool choice = q.type == store::kSingleChoice || q.type == store::kMultipleChoice;
        if (q.type == store::kTrueFalse) {
            if (judgement == Judgement::Right)
                q.answer = QStringLiteral("正确");
            else if (judgement == Judgement::Wrong)
                q.answer = QStringLiteral("错误");
            else if (letters && (*letters == u"A" || *letters == u"B"))
                q.answer = *letters;
            if (q.options[0].isEmpty() && q.options[1].isEmpty()) {
                q.options[0] = QStringLiteral("正确");
                q.options[1] = QStringLiteral("错误");
            }
        } else if (letters && (choice || q.type.isEmpty())) {
            q.answer = *letters;
        }
        // An empty answer, letters naming no option and a choice without
        // options are the problems every imported row is checked for; these
        // are the list's own.
        if (q.answer.isEmpty()) return;
        if (choice && letters) {
            const auto count = std::count_if(q.options.begin(), q.options.end(),
                                             [](const QString& o) { return !o.isEmpty(); });
            if (count == 1) q.problems << QStringLiteral("第%1题只有一个选项").arg(q.number);
            if (q.type == store::kSingleChoice && letters->size() > 1) {
                q.problems << QStringLiteral("第%1题是单选题，答案却有%2个选项")
                                  .arg(q.number)
                                  .arg(letters->size());
            }
        } else if (q.type == store::kTrueFalse && judgement == Judgement::None && !letters) {
            q.problems << QStringLiteral("第%1题的答案“%2”不是正确或错误")
                              .arg(q.number)
                              .arg(q.answer.left(20));
        }
    }

    struct TableAnswer {
        int section = 0;  // the table's section (from 1), 0 when it names none
        int number = 0;
        QString answer;
    };

    QuestionList list_;
    QString chapter_;
    QString sectionType_;
    int section_ = 0;
    int lastNumber_ = 0;
    std::optional<Pending> current_;
    State state_ = State::Stem;
    std::vector<int> sections_;  // each finished question's section
    bool inTable_ = false;
    int tableSection_ = 0;
    std::optional<QString> tableSectionType_;  // the table's last line was this section
    std::vector<TableAnswer> table_;
    std::vector<int> pendingNumbers_;
};

}  // namespace

QString QuestionList::layoutText() const {
    return QStringLiteral("识别到：%1 个章节，%2 道题，%3")
        .arg(chapters)
        .arg(questions.size())
        .arg(answersInTable ? QStringLiteral("答案在文末答案表") : QStringLiteral("答案在题后"));
}

QuestionList ReadQuestionList(const std::vector<DocumentLine>& lines, const QString& fileChapter) {
    ListReader reader(fileChapter);
    reader.read(lines);
    return reader.take();
}

}  // namespace bankpad
