#pragma once

#include <QString>
#include <functional>

#include "store/failure.h"

class QWidget;

namespace services {
class Dialogs;
}

namespace exampad {

// Asks `question` ("询问提示", OK and Cancel) and runs the deletion; reports a
// failure ("错误提示") or "删除成功！". True when everything was deleted.
bool ConfirmAndDeleteAll(services::Dialogs& dialogs, QWidget* parent, const QString& question,
                         const std::function<store::Done()>& deletion);

}  // namespace exampad
