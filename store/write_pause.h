#pragma once

#include <QString>

namespace store {

// While a long job (an import, the practice hand-in, a draw) lets the windows
// repaint from inside its open transaction, nothing else may write: a write
// made then would join the job's transaction and be lost or kept with it. A
// `WritesPaused` guard around the job's event processing makes every write that
// begins meanwhile fail with `PausedWriteMessage()` instead.
class WritesPaused {
public:
    WritesPaused();
    ~WritesPaused();
    WritesPaused(const WritesPaused&) = delete;
    WritesPaused& operator=(const WritesPaused&) = delete;
};

bool WritesArePaused();
QString PausedWriteMessage();

}  // namespace store
