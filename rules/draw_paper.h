#pragma once

#include <QString>
#include <expected>
#include <optional>
#include <vector>

#include "bank/paper.h"
#include "store/failure.h"

namespace services {
class Random;
}

namespace store {
class Database;
}

namespace rules {

// A chapter line of the drawing window: the chapter, its practice progress
// and how many questions it holds.
struct DrawChapter {
    qint64 id = 0;  // zjid
    QString name;
    QString progress;  // "practised/total", as the window shows it
    qint64 total = 0;  // question count
};

// One row of the drawing window at the draw: its chapter (none for the rows
// below the last chapter) and the count typed into its box.
struct DrawRequest {
    std::optional<DrawChapter> chapter;
    double asked = 0;  // the box's numeric value
};

// What the draw did: each row's count as the box then shows it (capped at
// the chapter's questions), the running total, and the paper drawn.
struct DrawnPaper {
    std::vector<double> counts;
    int total = 0;
    std::vector<bank::PaperRow> rows;
};

// Where a draw failed, for the box that says so: before anything was done
// (the bank could not be opened for writing, the scores not reset), while
// drawing, or at the final write. Every failure leaves the paper and the
// scores as they were.
struct DrawFailure {
    enum class Step { Start, ResetScores, Draw, Commit, TooMany };
    Step step;
    store::Failure failure;
};

// The draw of a paper, in one transaction: the exam scores reset, the old
// paper emptied, then for each row as many distinct questions of its chapter
// as its count asks for (capped at the chapter's size), in row order.
//
// The running total is a 16-bit whole number, as the window's total label
// has always been: each row's count is added and rounded. A draw whose total
// would pass 32,767 is refused before anything is written (TooMany) rather
// than letting the total wrap.
std::expected<DrawnPaper, DrawFailure> DrawPaper(store::Database& db,
                                                 const std::vector<DrawRequest>& rows,
                                                 services::Random& random);

}  // namespace rules
