#pragma once

#include <QString>
#include <vector>

#include "store/failure.h"

namespace store {
class Database;
}

namespace bank {

// One exam's score record (a KSCJ row), in plain text.
struct ScoreRecord {
    QString questions;  // CTS
    QString name;       // XM
    QString length;     // KSSJ, minutes + "分钟"
    QString total;      // JMF
    QString obtained;   // DF
    QString score;      // BFB
    QString handedIn;   // JJSJ
    QString tag;        // SJS
};

// Every record in stored order.
store::Result<std::vector<ScoreRecord>> ScoreRecords(store::Database& db);
store::Done AppendScoreRecord(store::Database& db, const ScoreRecord& record);

}  // namespace bank
