/*
 * Lets a view check whether the learning aids can be used: it returns true when the bank allows
 * them, otherwise it shows the reason in an information box and returns false.
 */
#include "views/learning_aids_notice.h"

#include "bank/learning.h"
#include "services/services.h"

namespace views {

bool LearningAidsOrNotice(services::Services& services, QWidget* parent) {
    if (bank::LearningAidsAvailable(services.db)) return true;
    services.dialogs.show(parent, bank::LearningAidsOffText(), QStringLiteral("消息提示"),
                          services::Icon::Information, services::Buttons::Ok);
    return false;
}

}  // namespace views
