/*
 * Reads and appends KSCJ exam score records, driving both directions from one table that maps each
 * column name to a ScoreRecord member through a pointer to member. Columns flagged scrambled pass
 * through store::Scramble on read and on write, while JJSJ and SJS are kept as they are.
 */
#include "bank/score_records.h"

#include <array>

#include "store/store.h"

namespace bank {
namespace {

// The fields of a record and whether they are stored scrambled, in one list
// for reading and writing alike.
struct Field {
    const char16_t* name;
    QString ScoreRecord::*member;
    bool scrambled;
};
// A column added here is read and written with no other change, as long as the array size matches
// the number of entries.
const std::array<Field, 8> kFields = {{
    {u"CTS", &ScoreRecord::questions, true},
    {u"XM", &ScoreRecord::name, true},
    {u"KSSJ", &ScoreRecord::length, true},
    {u"JMF", &ScoreRecord::total, true},
    {u"DF", &ScoreRecord::obtained, true},
    {u"BFB", &ScoreRecord::score, true},
    {u"JJSJ", &ScoreRecord::handedIn, false},
    {u"SJS", &ScoreRecord::tag, false},
}};

}  // namespace

store::Result<std::vector<ScoreRecord>> ScoreRecords(store::Database& db) {
    auto rows = db.query(QStringLiteral("select * from KSCJ"));
    if (!rows) return store::Fail(rows.error());
    std::vector<ScoreRecord> records;
    records.reserve(size_t((*rows)->recordCount()));
    for (store::Recordset& row = **rows; !row.eof(); row.moveNext()) {
        ScoreRecord record;
        for (const Field& field : kFields) {
            const QString text = row.text(QString::fromUtf16(field.name));
            record.*field.member = field.scrambled ? store::Scramble(text) : text;
        }
        records.push_back(std::move(record));
    }
    return records;
}

store::Done AppendScoreRecord(store::Database& db, const ScoreRecord& record) {
    // where 0 opens an empty KSCJ recordset, to which one row is added with all eight columns set
    // before the single update.
    auto rows = db.query(QStringLiteral("select * from KSCJ where 0"));
    if (!rows) return store::Fail(rows.error());
    store::Recordset& added = **rows;
    added.addNew();
    for (const Field& field : kFields) {
        const QString& text = record.*field.member;
        added.setValue(QString::fromUtf16(field.name),
                       field.scrambled ? store::Scramble(text) : text);
    }
    if (!added.update()) return store::Fail(store::Failure::OfEngine(added.lastError()));
    return {};
}

}  // namespace bank
