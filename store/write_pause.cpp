/*
 * Counts WritesPaused guards on a Database: each adds one when made and removes it when destroyed.
 */
#include "store/write_pause.h"

#include "store/database.h"

namespace store {

WritesPaused::WritesPaused(Database& db) : db_(db) { db_.pauseWrites(+1); }

WritesPaused::~WritesPaused() { db_.pauseWrites(-1); }

QString PausedWriteMessage() {
    return QStringLiteral("程序正在导入题目或交卷，请等它完成后再保存。这次没有写入任何内容。");
}

}  // namespace store
