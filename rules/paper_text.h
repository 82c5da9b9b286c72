#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

#include "store/failure.h"

namespace store {
class Database;
}

namespace rules {

// One question of the handed-in paper, as the export and the review show it.
struct PaperQuestion {
    int position = 0;  // n, from 1 in paper order
    QString kind;      // TMTYPE
    QString stem;
    std::array<QString, 5> options;
    QString right;     // R: the right answer as letters
    QString stored;    // Z: TMZD as stored
    QString yours;     // Y: the stored answer as letters
    QString analysis;  // X

    // Wrong in the export's sense: answered, and not the right letters.
    bool answeredWrongly() const { return !yours.isEmpty() && yours != right; }
    // Coloured in the review: anything but the right letters (unanswered too).
    bool notAnsweredRight() const { return yours != right; }
};

// The export's options line: stops before the first empty option among C, D, E
// for single and multiple choice; A and B for true/false; empty for other kinds.
QString ExportOptionsLine(const QString& kind, const std::array<QString, 5>& options);

// The three blocks, each starting with CR LF.
QString FullBlock(const PaperQuestion& question);
QString QuestionBlock(const PaperQuestion& question);
QString AnswerBlock(const PaperQuestion& question);

// The paper's questions in drawing order; a question gone from the bank is a
// failure that names it.
store::Result<std::vector<PaperQuestion>> LoadPaper(store::Database& db);

}  // namespace rules
