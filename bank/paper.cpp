/*
 * Reads, counts, empties and appends the CTMB rows that make up the exam paper, each carrying a
 * chapter id, a chapter name and a question number (SJS).
 */
#include "bank/paper.h"

#include "store/store.h"

namespace bank {

store::Result<std::vector<PaperRow>> Paper(store::Database& db) {
    auto rows = db.query(QStringLiteral("select * from ctmb"));
    if (!rows) return store::Fail(rows.error());
    std::vector<PaperRow> paper;
    for (store::Recordset& row = **rows; !row.eof(); row.moveNext()) {
        // The id and number are read as text and converted; text that is not a whole number
        // becomes 0.
        paper.push_back({row.text(QStringLiteral("zjid")).toLongLong(),
                         row.text(QStringLiteral("zjname")),
                         row.text(QStringLiteral("SJS")).toLongLong()});
    }
    return paper;
}

store::Result<int> PaperSize(store::Database& db) {
    auto rows = db.query(QStringLiteral("select * from CTMB"));
    if (!rows) return store::Fail(rows.error());
    return (*rows)->recordCount();
}

store::Done EmptyPaper(store::Database& db) {
    return db.execute(QStringLiteral("delete * from CTMB"));
}

store::Done AddToPaper(store::Database& db, const std::vector<PaperRow>& rows) {
    // An empty recordset (where 0) is opened once and reused for every appended row.
    auto paper = db.query(QStringLiteral("select * from CTMB where 0"));
    if (!paper) return store::Fail(paper.error());
    store::Recordset& added = **paper;
    for (const PaperRow& row : rows) {
        // The chapter name is a bound value, whatever it holds.
        added.addNew();
        added.setValue(QStringLiteral("SJS"), row.number);
        added.setValue(QStringLiteral("zjid"), row.chapterId);
        added.setValue(QStringLiteral("zjname"), row.chapterName);
        // The first failing update ends the loop with its error; rows updated before it are not
        // undone here.
        if (!added.update()) return store::Fail(store::Failure::OfEngine(added.lastError()));
    }
    return {};
}

}  // namespace bank
