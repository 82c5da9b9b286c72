#pragma once

#include <QString>

namespace store {

class Database;

// While a long job (an import, the practice hand-in) lets the windows repaint
// from inside its open transaction, nothing else may write on its connection:
// a write made then would join the job's transaction and be lost or kept with
// it. A `WritesPaused` guard around the job's event processing makes every
// write that begins meanwhile on the bank's connection fail with
// `PausedWriteMessage()` instead. (Other connections, such as the search
// index's, cannot join the transaction and go on as they would.)
class WritesPaused {
public:
    explicit WritesPaused(Database& db);
    ~WritesPaused();
    WritesPaused(const WritesPaused&) = delete;
    WritesPaused& operator=(const WritesPaused&) = delete;

private:
    Database& db_;
};

QString PausedWriteMessage();

}  // namespace store
