#include "bank/wrong_book.h"

#include <QHash>

#include "store/store.h"

namespace bank {
namespace {

QString number(qint64 value) { return QString::number(value); }

BookEntry entryAt(const store::Recordset& row) {
    return {row.text(QStringLiteral("ZJID")).toLongLong(),
            row.text(QStringLiteral("zjname")),
            row.text(QStringLiteral("tmnum")).toLongLong(),
            row.text(QStringLiteral("tmtype")),
            row.text(QStringLiteral("TMZD")),
            row.text(QStringLiteral("errnum"))};
}

}  // namespace

store::Result<std::vector<BookEntry>> BookEntries() {
    auto rows = store::Query(QStringLiteral("select * from errinfo"));
    if (!rows) return store::Fail(rows.error());
    std::vector<BookEntry> entries;
    entries.reserve(size_t((*rows)->recordCount()));
    for (store::Recordset& row = **rows; !row.eof(); row.moveNext())
        entries.push_back(entryAt(row));
    return entries;
}

store::Result<std::optional<BookEntry>> FindBookEntry(qint64 chapterId, qint64 tmnum) {
    auto rows = store::Query(QStringLiteral("select * from errinfo where zjid=") +
                             number(chapterId) + QStringLiteral(" and tmnum=") + number(tmnum));
    if (!rows) return store::Fail(rows.error());
    if ((*rows)->eof()) return std::optional<BookEntry>();
    return std::optional<BookEntry>(entryAt(**rows));
}

store::Done DeleteBookEntry(qint64 chapterId, qint64 tmnum) {
    return store::Execute(QStringLiteral("delete * from errinfo where zjid=") + number(chapterId) +
                          QStringLiteral(" and tmnum=") + number(tmnum));
}

store::Done DeleteAllBookEntries() {
    return store::Execute(QStringLiteral("delete * from errinfo"));
}

store::Done RecordWrongAnswers(qint64 chapterId, const QString& chapterName,
                               const std::vector<WrongAnswer>& wrong) {
    if (wrong.empty()) return {};
    // The chapter's entries, read once: row by number (the first row of a
    // number, as a lookup by number would find it).
    auto rows =
        store::Query(QStringLiteral("select * from errinfo where zjid=") + number(chapterId));
    if (!rows) return store::Fail(rows.error());
    store::Recordset& book = **rows;
    QHash<qint64, int> entryOf;
    for (int row = book.recordCount(); row >= 1; --row) {
        book.setAbsolutePosition(row);
        entryOf.insert(book.text(QStringLiteral("tmnum")).toLongLong(), row);
    }
    for (const WrongAnswer& answer : wrong) {
        const int row = entryOf.value(answer.number, 0);
        double timesWrong = 0;
        if (row > 0) {
            book.setAbsolutePosition(row);
            timesWrong = store::NumericValue(book.text(QStringLiteral("errnum")));
        } else {
            book.addNew();
        }
        book.setValue(QStringLiteral("zjid"), chapterId);
        book.setValue(QStringLiteral("TMZD"), answer.chosen);
        book.setValue(QStringLiteral("zjname"), chapterName);
        book.setValue(QStringLiteral("tmtype"), answer.type);
        book.setValue(QStringLiteral("tmnum"), answer.number);
        book.setValue(QStringLiteral("errnum"), timesWrong + 1);
        if (!book.update()) return store::Fail(store::Failure::OfEngine(book.lastError()));
        if (row == 0) entryOf.insert(answer.number, book.absolutePosition());
    }
    return {};
}

}  // namespace bank
