#include "bank/search.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <tuple>

#include "bank/learning.h"
#include "store/store.h"

namespace bank {
namespace {

// The scrambled fields searched, in the order the body of the index joins them.
const char* const kFields[] = {"TMStra", "XXA", "XXB", "XXC", "XXD", "XXE", "STJX"};
constexpr int kFieldCount = 7;

QString bodyExpression() {
    QStringList parts;
    for (const char* field : kFields)
        parts << QStringLiteral("ifnull(%1,'')").arg(QLatin1String(field));
    return parts.join(QStringLiteral(" || char(10) || "));
}

// The plain text around the first place the scrambled needle occurs.
QString excerptOf(const QString& scrambledField, qsizetype at, qsizetype length) {
    constexpr qsizetype kBefore = 8, kAfter = 24;
    const qsizetype from = std::max<qsizetype>(0, at - kBefore);
    const qsizetype to = std::min(scrambledField.size(), at + length + kAfter);
    QString text = store::Scramble(scrambledField.mid(from, to - from));
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    return (from > 0 ? QStringLiteral("…") : QString()) + text +
           (to < scrambledField.size() ? QStringLiteral("…") : QString());
}

}  // namespace

QString FoundLine(const Found& found) {
    return QStringLiteral("%1 第%2题 %3")
        .arg(found.chapterName)
        .arg(found.number)
        .arg(found.excerpt);
}

QStringList SearchResults::lines() const {
    QStringList result;
    for (const Found& found : shown) result << FoundLine(found);
    return result;
}

QString SearchResults::totalText() const {
    if (total > kMaxSearchResults) {
        return QStringLiteral("共 %1 题，显示前 %2 题").arg(total).arg(kMaxSearchResults);
    }
    return QStringLiteral("共 %1 题").arg(total);
}

namespace {

// Whether nothing waits for the index.
store::Result<bool> queueEmpty(store::Connection& connection) {
    bool empty = false;
    auto done =
        connection.forEachRow(QStringLiteral("select not exists (select 1 from search_queue)"), {},
                              [&empty](const store::Row& row) { empty = row.integer(0) != 0; });
    if (!done) return store::Fail(done.error());
    return empty;
}

// Takes up to `limit` queued questions into the index, inside the caller's
// transaction: the new texts of those still there are added (a changed or
// removed question's old entries stay behind, harmless: every candidate is
// checked against the texts), and they leave the queue.
store::Result<int> indexQueued(store::Connection& connection, int limit) {
    const QString queued =
        QStringLiteral("select question_rowid from search_queue order by question_rowid limit ?");
    int taken = 0;
    store::Done done =
        connection.forEachRow(QStringLiteral("select count(*) from (") + queued + u')', {limit},
                              [&taken](const store::Row& row) { taken = int(row.integer(0)); });
    if (done && taken > 0) {
        done = connection.execute(
            QStringLiteral("insert into question_search (rowid, body) select rowid, ") +
                bodyExpression() + QStringLiteral(" from TMinfo where rowid in (") + queued + u')',
            {limit});
    }
    if (done && taken > 0) {
        done = connection.execute(
            QStringLiteral("delete from search_queue where question_rowid in (") + queued + u')',
            {limit});
    }
    if (!done) return store::Fail(done.error());
    return taken;
}

}  // namespace

store::Result<bool> SearchIndexComplete(store::Database& db) {
    if (!LearningAidsAvailable(db)) return false;
    auto connection = db.connection();
    if (!connection) return store::Fail(connection.error());
    return queueEmpty(**connection);
}

store::Done UpdateSearchIndex(store::Database& db, int limit) {
    if (!LearningAidsAvailable(db)) return {};
    auto connection = db.connection();
    if (!connection) return store::Fail(connection.error());
    auto transaction = store::Transaction::Begin(*connection);
    if (!transaction) return store::Fail(transaction.error());
    auto taken = indexQueued(**connection, limit);
    if (!taken) return store::Fail(taken.error());
    return transaction->commit();
}

store::Result<int> IndexQueuedOn(const std::shared_ptr<store::Connection>& connection, int limit) {
    // A look first, without the write lock: an empty queue costs a read.
    const auto empty = queueEmpty(*connection);
    if (!empty) return store::Fail(empty.error());
    if (*empty) return 0;
    auto transaction = store::Transaction::Begin(connection);
    if (!transaction) return store::Fail(transaction.error());
    auto taken = indexQueued(*connection, limit);
    if (!taken) return taken;
    if (auto committed = transaction->commit(); !committed) return store::Fail(committed.error());
    return taken;
}

namespace {

// A question that holds the needle: where, and in which field at which place.
struct Hit {
    qint64 chapterId = 0;
    qint64 number = 0;
    qint64 rowid = 0;
    int field = 0;
    qsizetype at = 0;
    bool operator<(const Hit& other) const {
        return std::tie(chapterId, number, rowid) <
               std::tie(other.chapterId, other.number, other.rowid);
    }
};

// More queued questions than this are read in one pass over the bank rather
// than looked up one by one.
constexpr qint64 kQueuedToLookUp = 5000;

}  // namespace

store::Result<SearchResults> SearchQuestions(store::Database& db, const QString& needle) {
    SearchResults results;
    if (needle.isEmpty()) return results;
    const QString scrambled = store::Scramble(needle);
    // The index holds the texts as the engine converts them for it: a unit
    // that scrambles to half of a surrogate pair (Hangul syllables do) is not
    // kept as it is, so such needles are matched by reading the questions.
    const bool convertible = std::none_of(scrambled.begin(), scrambled.end(),
                                          [](QChar unit) { return unit.isSurrogate(); });
    bool indexed = needle.size() >= 3 && convertible && LearningAidsAvailable(db);
    if (indexed) {
        qint64 queued = 0;
        auto counted = db.forEachRow(QStringLiteral("select count(*) from search_queue"), {},
                                     [&queued](const store::Row& row) { queued = row.integer(0); });
        if (!counted) return store::Fail(counted.error());
        indexed = queued <= kQueuedToLookUp;
    }
    QString sql = QStringLiteral("select rowid, zjid, TMNum");
    for (const char* field : kFields) sql += QStringLiteral(", %1").arg(QLatin1String(field));
    sql += QStringLiteral(" from TMinfo");
    QVariantList values;
    if (indexed) {
        // A phrase of the index: the needle in double quotes, its own doubled.
        QString phrase = scrambled;
        phrase.replace(u'"', QStringLiteral("\"\""));
        // The index's candidates, and the questions it has yet to take in
        // (changed or added since, by whichever program), read as they are.
        sql += QStringLiteral(
            " where rowid in (select rowid from question_search where "
            "question_search match ? union select question_rowid from search_queue)");
        values << (u'"' + phrase + u'"');
    }
    // One pass in stored order; the texts are looked at where the engine
    // holds them, without copies, and only the place of each match is kept.
    std::vector<Hit> hits;
    auto done = db.forEachRow(sql, values, [&](const store::Row& row) {
        // The index finds candidates; the match is checked on the fields
        // themselves (exact, and never across two fields).
        for (int field = 0; field < kFieldCount; ++field) {
            const qsizetype at = row.view(3 + field).indexOf(scrambled);
            if (at < 0) continue;
            hits.push_back({row.integer(1), row.integer(2), row.integer(0), field, at});
            break;
        }
    });
    if (!done) return store::Fail(done.error());
    results.total = int(hits.size());
    const size_t shown = std::min(hits.size(), size_t(kMaxSearchResults));
    std::partial_sort(hits.begin(), hits.begin() + qsizetype(shown), hits.end());
    hits.resize(shown);

    // The shown ones' chapter names and excerpts.
    QHash<qint64, QString> chapterNames;
    done = db.forEachRow(QStringLiteral("select zjid, zjname from zjinfo order by rowid desc"), {},
                         [&chapterNames](const store::Row& row) {
                             chapterNames.insert(row.integer(0), row.text(1));
                         });
    for (size_t i = 0; done && i < hits.size(); ++i) {
        const Hit& hit = hits[i];
        done = db.forEachRow(QStringLiteral("select %1 from TMinfo where rowid = ?")
                                 .arg(QLatin1String(kFields[hit.field])),
                             {hit.rowid}, [&](const store::Row& row) {
                                 results.shown.push_back(
                                     {hit.chapterId, chapterNames.value(hit.chapterId), hit.number,
                                      excerptOf(row.text(0), hit.at, scrambled.size())});
                             });
    }
    if (!done) return store::Fail(done.error());
    return results;
}

}  // namespace bank
