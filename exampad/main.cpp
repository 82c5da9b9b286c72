// exampad: the learner's client. Opens tk.mdb in the working directory.
#include <QApplication>

#include "exampad/practice/form1.h"
#include "exampad/client_start.h"
#include "services/services.h"
#include "widgets/translations.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("exampad"));
    widgets::LoadChineseTranslation();
    services::MessageBoxDialogs dialogs(QStringLiteral("exampad"));
    services::SystemClock clock;
    services::SystemRandom random;
    services::Services services{dialogs, clock, random};

    const auto claim = exampad::ClaimBank(dialogs);
    if (!claim) return 0;

    exampad::Form1 window(services);
    window.show();
    return app.exec();
}
