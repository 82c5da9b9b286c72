/*
 * Picks the box for a store failure: an engine failure shows as plain text, any other as an error
 * with the consequence appended.
 */
#include "views/show_failure.h"

#include "services/dialogs.h"

namespace views {

void ShowFailure(services::Dialogs& dialogs, QWidget* parent, const store::Failure& failure,
                 const QString& consequence) {
    if (failure.ofEngine()) {
        dialogs.plain(parent, failure.text);
    } else {
        dialogs.error(parent, failure.text + consequence);
    }
}

}  // namespace views
