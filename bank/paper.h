#pragma once

#include <QString>
#include <vector>

#include "store/failure.h"

namespace store {
class Database;
}

namespace bank {

// One drawn question of the exam paper (a CTMB row), in drawing order.
struct PaperRow {
    qint64 chapterId = 0;
    QString chapterName;
    qint64 number = 0;  // SJS
};

store::Result<std::vector<PaperRow>> Paper(store::Database& db);
store::Result<int> PaperSize(store::Database& db);
store::Done EmptyPaper(store::Database& db);
// Adds drawn questions at the end of the paper.
store::Done AddToPaper(store::Database& db, const std::vector<PaperRow>& rows);

}  // namespace bank
