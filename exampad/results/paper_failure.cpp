/*
 * Engine failures show their text plainly; any other failure shows as an error with `consequence`
 * appended.
 */
#include "exampad/results/paper_failure.h"

#include "services/dialogs.h"

namespace exampad {

void ReportPaperFailure(services::Dialogs& dialogs, QWidget* parent, const store::Failure& failure,
                        const QString& consequence) {
    if (failure.ofEngine) {
        dialogs.plain(parent, failure.text);
    } else {
        dialogs.error(parent, failure.text + consequence);
    }
}

}  // namespace exampad
