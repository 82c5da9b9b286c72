#pragma once

#include <QString>

#include "store/failure.h"

class QWidget;

namespace services {
class Dialogs;
}

namespace exampad {

// Shows a failed load of the paper: a failed statement as it is (no icon), a
// missing question in "错误提示" followed by `consequence`.
void ReportPaperFailure(services::Dialogs& dialogs, QWidget* parent, const store::Failure& failure,
                        const QString& consequence = QString());

}  // namespace exampad
