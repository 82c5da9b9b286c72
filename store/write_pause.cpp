#include "store/write_pause.h"

namespace store {
namespace {
int pauses = 0;
}

WritesPaused::WritesPaused() { ++pauses; }
WritesPaused::~WritesPaused() { --pauses; }

bool WritesArePaused() { return pauses > 0; }

QString PausedWriteMessage() {
    return QStringLiteral("程序正在导入题目或交卷，请等它完成后再保存。这次没有写入任何内容。");
}

}  // namespace store
