// bankpad: the question-bank editor. Works on the tk.mdb beside the program.
#include <QApplication>

#include "bankpad/main_window.h"
#include "bankpad/single_instance.h"
#include "services/services.h"
#include "store/connection.h"
#include "widgets/translations.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bankpad"));
    widgets::LoadChineseTranslation();
    store::SetFolderPrefix(bankpad::ProgramFolder(QCoreApplication::applicationDirPath()));
    bankpad::SingleInstance instance(store::ConnString());
    if (!instance.acquire()) return 0;  // another editor is running on this bank

    services::MessageBoxDialogs dialogs(QStringLiteral("bankpad"));
    services::SystemClock clock;
    services::SystemRandom random;
    services::Services services{dialogs, clock, random};
    bankpad::Main window(services);
    window.show();
    return app.exec();
}
