#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace exampad {

// One chapter of the bank as the practice window lists it.
struct ChapterLine {
    QString id;  // zjid as text
    QString name;
    int total = 0;     // questions in the chapter
    int answered = 0;  // of them answered, short-answer questions not counted
};

// "answered/total", the progress entry (List2).
QString ProgressEntry(int answered, int total);
// "name  answered/total", the chapter chooser's entry (List4).
QString ChapterEntry(const QString& name, int answered, int total);

// The chapters of the bank in their stored order with their counts. When a
// statement fails, `failure` holds its status and `chapters` what was read
// before it (names without counts when the counting failed: `counted` false).
struct ChapterListLoad {
    std::vector<ChapterLine> chapters;
    bool counted = false;
    QString failure;
};
ChapterListLoad LoadChapterList();

// Total and answered questions of every chapter that has questions, by chapter
// identifier (as text). Empty with `failure` set when the statement failed.
struct ChapterCount {
    int total = 0;
    int answered = 0;
};
QHash<QString, ChapterCount> CountChapters(QString* failure);

}  // namespace exampad
