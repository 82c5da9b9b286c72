#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace bankpad {

// One paragraph of a question list (a line of a text file, a paragraph or a
// table cell of a Word document), with what the text alone does not say.
struct DocumentLine {
    QString text;
    bool heading = false;   // set in one of Word's heading styles
    bool picture = false;   // holds a picture or an embedded object
    bool equation = false;  // holds an equation
    // Numbered by Word's list feature: its number is not in the text.
    bool listNumbered = false;
};

// One question found in a list as a teacher typed it.
struct ListedQuestion {
    int line = 0;     // its first line, from 1
    int number = 0;   // as printed (or as Word's list numbers it)
    QString chapter;  // the chapter heading above it, else the file's name
    QString type;     // the type the section or the answer gives, else empty
    QString stem;
    std::array<QString, 5> options;  // A..E
    QString answer;                  // the right answer as found: letters, 正确/错误, or words
    QString analysis;
    QString points;  // empty when the list gives none
    // What of the list keeps it from being imported as it is (two answers
    // that disagree, a gap in the numbering, a picture …); the problems of
    // every imported row (no answer, a letter naming no option) are found
    // when it is imported.
    QStringList problems;
};

// What a list holds: its questions, and how it was laid out.
struct QuestionList {
    std::vector<ListedQuestion> questions;
    int chapters = 0;
    bool answersInTable = false;  // the answers stand in a table at the end
    // "识别到：4 个章节，120 道题，答案在题后" (or "…，答案在文末答案表").
    QString layoutText() const;
};

// Reads the questions of a list laid out as printed Chinese papers are:
// chapter headings (第N章 …), section lines setting the type (一、单项选择题),
// numbered questions (1. 1、 （1） 第1题), options A–E (A. A、 A． (A) Ａ．, on one
// line or several), the answer after the options (答案：, 【答案】, 正确答案：,
// 参考答案：), in the stem's brackets (（ A ）) or in an answer table at the
// end (1-5 ACBDA, 1.A 2.C), analyses (解析：, 【解析】) and points ((5分), 分值：).
// The suite's own exported papers (【1单选】stem, "A text    B text",
// 【答案】：A) read back the same way. `fileChapter` names the chapter of
// questions before any heading.
QuestionList ReadQuestionList(const std::vector<DocumentLine>& lines, const QString& fileChapter);

}  // namespace bankpad
