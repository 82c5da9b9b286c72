#include "bank/search.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "bank/learning.h"
#include "store/statement.h"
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

// Runs a statement with bound values, each row to `each`; the engine's message
// on failure.
store::Done run(const QString& sql, const QVariantList& values,
                const std::function<void(store::Statement&)>& each = {}) {
    QString error;
    auto connection = store::Connection::ForFile(store::ConnString(), &error);
    if (!connection) return store::Fail(store::Failure::OfEngine(error));
    store::Statement statement(connection->handle(), sql);
    for (int i = 0; i < values.size(); ++i) statement.bind(i + 1, values[i]);
    while (statement.ok() && statement.step()) {
        if (each) each(statement);
    }
    if (!statement.ok()) return store::Fail(store::Failure::OfEngine(statement.error()));
    return {};
}

qint64 single(const QString& sql, store::Done* failed) {
    qint64 value = 0;
    *failed = run(sql, {}, [&value](store::Statement& s) { value = s.column(0).toLongLong(); });
    return value;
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

// The bank's version when the index was last found complete: while nobody
// else writes, this program keeps it complete itself and nothing is counted.
std::optional<store::BankVersion>& completeAt() {
    static std::optional<store::BankVersion> version;
    return version;
}

struct IndexState {
    qint64 indexed = 0;        // questions the index holds
    qint64 indexedUpTo = 0;    // up to this rowid
    qint64 questionsUpTo = 0;  // questions up to that rowid now
    qint64 newest = 0;         // the newest question's rowid
    bool complete() const { return indexed == questionsUpTo && newest == indexedUpTo; }
    bool outOfStep() const { return indexed != questionsUpTo; }
};

store::Result<IndexState> indexState() {
    IndexState state;
    store::Done failed;
    state.indexedUpTo =
        single(QStringLiteral("select ifnull(max(indexed_up_to), 0) from search_state"), &failed);
    if (failed) {
        state.indexed = single(
            QStringLiteral("select ifnull(max(indexed_rows), 0) from search_state"), &failed);
    }
    if (failed) {
        state.questionsUpTo = single(
            QStringLiteral("select count(*) from TMinfo where rowid <= %1").arg(state.indexedUpTo),
            &failed);
    }
    if (failed) {
        state.newest = single(QStringLiteral("select ifnull(max(rowid), 0) from TMinfo"), &failed);
    }
    if (!failed) return store::Fail(failed.error());
    return state;
}

}  // namespace

store::Result<bool> SearchIndexComplete() {
    if (!LearningAidsAvailable()) return false;
    const auto version = store::CurrentBankVersion();
    if (!version) return store::Fail(version.error());
    if (completeAt() == *version) return true;
    auto state = indexState();
    if (!state) return store::Fail(state.error());
    if (state->complete()) completeAt() = *version;
    return state->complete();
}

store::Done UpdateSearchIndex(qint64 limit) {
    auto complete = SearchIndexComplete();
    if (!complete) return store::Fail(complete.error());
    if (*complete || !LearningAidsAvailable()) return {};
    const auto version = store::CurrentBankVersion();
    if (!version) return store::Fail(version.error());
    auto state = indexState();
    if (!state) return store::Fail(state.error());

    store::Transaction transaction;
    if (!transaction.ok()) return store::Fail(store::Failure::OfEngine(transaction.error()));
    store::Done done;
    qint64 from = state->indexedUpTo;
    qint64 kept = state->indexed;
    // Questions removed (or the index out of step): built again.
    if (state->outOfStep()) {
        done = run(
            QStringLiteral("insert into question_search (question_search) values ('delete-all')"),
            {});
        from = 0;
        kept = 0;
    }
    qint64 total = 0;
    if (done) {
        total =
            single(QStringLiteral("select count(*) from TMinfo where rowid > %1").arg(from), &done);
    }
    const qint64 wanted = std::min(total, limit);
    constexpr qint64 kStep = 4000;
    qint64 count = 0;
    for (; done && count < wanted; count += kStep) {
        qint64 last = from;
        done =
            run(QStringLiteral("select max(rowid) from (select rowid from TMinfo where rowid > ? "
                               "order by rowid limit ?)"),
                {from, std::min(kStep, wanted - count)},
                [&last](store::Statement& s) { last = s.column(0).toLongLong(); });
        if (done) {
            done = run(QStringLiteral("insert into question_search (rowid, body) select rowid, ") +
                           bodyExpression() +
                           QStringLiteral(" from TMinfo where rowid > ? and rowid <= ?"),
                       {from, last});
        }
        from = last;
    }
    count = std::min(count, wanted);
    if (done) {
        done = run(QStringLiteral("update search_state set indexed_rows = ?, indexed_up_to = ?"),
                   {QVariant(kept + count), QVariant(from)});
    }
    if (done && !transaction.commit()) {
        done = store::Fail(store::Failure::OfEngine(transaction.error()));
    }
    if (done && count == total) completeAt() = *version;
    return done;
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
    bool indexed = needle.size() >= 3 && convertible;
    if (indexed) {
        // An index still being built (a bank from before it, or changed by
        // an older copy of the programs) is not used: the questions are read.
        auto complete = SearchIndexComplete();
        if (!complete) return store::Fail(complete.error());
        indexed = *complete;
    }
    QString fields;
    for (const char* field : kFields) fields += QStringLiteral(", q.%1").arg(QLatin1String(field));
    QString sql = QStringLiteral("select q.zjid, q.TMNum, z.zjname") + fields +
                  QStringLiteral(" from TMinfo q left join zjinfo z on z.zjid = q.zjid ");
    QVariantList values;
    if (indexed) {
        // A phrase of the index: the needle in double quotes, its own doubled.
        QString phrase = scrambled;
        phrase.replace(u'"', QStringLiteral("\"\""));
        sql += QStringLiteral(
            "where q.rowid in (select rowid from question_search where "
            "question_search match ?) ");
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
