#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace bankpad {

// Runs `read` in a child process and hands back the bytes it returned, so a
// reader that crashes on a damaged file (FreeXL does on some) ends the child,
// never the editor. Nothing when the child did not finish: `error` then says
// so in Chinese.
std::optional<QByteArray> ReadContained(const std::function<QByteArray()>& read, QString* error);

}  // namespace bankpad
