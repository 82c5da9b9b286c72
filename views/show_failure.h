#pragma once

#include <QString>

#include "store/failure.h"

class QWidget;

namespace services {
class Dialogs;
}

namespace views {

// Shows a failure in the box its kind calls for: a failed statement (a busy
// bank included) as its status, in a plain box; anything else in
// "错误提示" with the critical icon, followed by `consequence` (what the
// failure left as it was).
void ShowFailure(services::Dialogs& dialogs, QWidget* parent, const store::Failure& failure,
                 const QString& consequence = QString());

}  // namespace views
