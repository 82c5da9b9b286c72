#include "bank/search.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "bank/learning.h"
#include "store/statement.h"

#include <sqlite3.h>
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

// Runs a statement with bound values on `db`, each row to `each`; the
// engine's message on failure.
store::Done runOn(sqlite3* db, const QString& sql, const QVariantList& values,
                  const std::function<void(store::Statement&)>& each = {}) {
    store::Statement statement(db, sql);
    for (int i = 0; i < values.size(); ++i) statement.bind(i + 1, values[i]);
    while (statement.ok() && statement.step()) {
        if (each) each(statement);
    }
    if (!statement.ok()) return store::Fail(store::Failure::OfEngine(statement.error()));
    return {};
}

// The same on the program's connection to the bank.
store::Done run(const QString& sql, const QVariantList& values,
                const std::function<void(store::Statement&)>& each = {}) {
    QString error;
    auto connection = store::Connection::ForFile(store::ConnString(), &error);
    if (!connection) return store::Fail(store::Failure::OfEngine(error));
    return runOn(connection->handle(), sql, values, each);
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

// Takes up to `limit` queued questions into the index, on `db`, inside the
// caller's transaction: the new texts of those still there are added (a
// changed or removed question's old entries stay behind, harmless: every
// candidate is checked against the texts), and they leave the queue.
store::Done indexQueued(sqlite3* db, int limit, int* taken) {
    const QString queued =
        QStringLiteral("select question_rowid from search_queue order by question_rowid limit ?");
    store::Done done = runOn(db, QStringLiteral("select count(*) from (") + queued + u')', {limit},
                             [taken](store::Statement& s) { *taken = s.column(0).toInt(); });
    if (done && *taken > 0) {
        done = runOn(db,
                     QStringLiteral("insert into question_search (rowid, body) select rowid, ") +
                         bodyExpression() + QStringLiteral(" from TMinfo where rowid in (") +
                         queued + u')',
                     {limit});
    }
    if (done && *taken > 0) {
        done = runOn(
            db,
            QStringLiteral("delete from search_queue where question_rowid in (") + queued + u')',
            {limit});
    }
    return done;
}

}  // namespace

store::Result<bool> SearchIndexComplete() {
    if (!LearningAidsAvailable()) return false;
    bool empty = false;
    auto done = run(QStringLiteral("select not exists (select 1 from search_queue)"), {},
                    [&empty](store::Statement& s) { empty = s.column(0).toBool(); });
    if (!done) return store::Fail(done.error());
    return empty;
}

store::Done UpdateSearchIndex(int limit) {
    if (!LearningAidsAvailable()) return {};
    QString error;
    auto connection = store::Connection::ForFile(store::ConnString(), &error);
    if (!connection) return store::Fail(store::Failure::OfEngine(error));
    store::Transaction transaction;
    if (!transaction.ok()) return store::Fail(store::Failure::OfEngine(transaction.error()));
    int taken = 0;
    store::Done done = indexQueued(connection->handle(), limit, &taken);
    if (done && !transaction.commit())
        done = store::Fail(store::Failure::OfEngine(transaction.error()));
    return done;
}

store::Result<int> IndexQueuedOn(sqlite3* db, int limit) {
    // A look first, without the write lock: an empty queue costs a read.
    bool empty = false;
    auto looked = runOn(db, QStringLiteral("select not exists (select 1 from search_queue)"), {},
                        [&empty](store::Statement& s) { empty = s.column(0).toBool(); });
    if (!looked) return store::Fail(looked.error());
    if (empty) return 0;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return store::Fail(store::Failure::OfEngine(QString::fromUtf8(sqlite3_errmsg(db))));
    int taken = 0;
    store::Done done = indexQueued(db, limit, &taken);
    if (done && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        done = store::Fail(store::Failure::OfEngine(QString::fromUtf8(sqlite3_errmsg(db))));
    if (!done) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return store::Fail(done.error());
    }
    return taken;
}

store::Result<SearchResults> SearchQuestions(const QString& needle) {
    SearchResults results;
    if (needle.isEmpty()) return results;
    const QString scrambled = store::Scramble(needle);
    // The index holds the texts as the engine converts them for it: a unit
    // that scrambles to half of a surrogate pair (Hangul syllables do) is not
    // kept as it is, so such needles are matched by reading the questions.
    const bool convertible = std::none_of(scrambled.begin(), scrambled.end(),
                                          [](QChar unit) { return unit.isSurrogate(); });
    const bool indexed = needle.size() >= 3 && convertible && LearningAidsAvailable();
    QString fields;
    for (const char* field : kFields) fields += QStringLiteral(", q.%1").arg(QLatin1String(field));
    QString sql = QStringLiteral("select q.zjid, q.TMNum, z.zjname") + fields +
                  QStringLiteral(" from TMinfo q left join zjinfo z on z.zjid = q.zjid ");
    QVariantList values;
    if (indexed) {
        // A phrase of the index: the needle in double quotes, its own doubled.
        QString phrase = scrambled;
        phrase.replace(u'"', QStringLiteral("\"\""));
        // The index's candidates, and the questions it has yet to take in
        // (changed or added since, by whichever program), read as they are.
        sql += QStringLiteral(
            "where q.rowid in (select rowid from question_search where "
            "question_search match ? union select question_rowid from search_queue) ");
        values << (u'"' + phrase + u'"');
    }
    // Short needles read every question; the texts are looked at where the
    // engine holds them, without copies.
    sql += QStringLiteral("order by q.zjid, q.TMNum, q.rowid");
    auto done = run(sql, values, [&](store::Statement& row) {
        // The index finds candidates; the match is checked on the fields
        // themselves (exact, and never across two fields).
        for (int field = 0; field < kFieldCount; ++field) {
            const QStringView text = row.textView(3 + field);
            const qsizetype at = text.indexOf(scrambled);
            if (at < 0) continue;
            ++results.total;
            if (int(results.shown.size()) < kMaxSearchResults) {
                results.shown.push_back({row.column(0).toLongLong(), row.column(2).toString(),
                                         row.column(1).toLongLong(),
                                         excerptOf(text.toString(), at, scrambled.size())});
            }
            break;
        }
    });
    if (!done) return store::Fail(done.error());
    return results;
}

}  // namespace bank
