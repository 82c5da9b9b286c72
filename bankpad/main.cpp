// bankpad: the question-bank editor. Works on the bank given as its argument,
// else on the tk.mdb beside the program, else on the user's own bank.
#include <QApplication>

#include "bankpad/editor_window.h"
#include "bankpad/single_instance.h"
#include "services/bank_location.h"
#include "services/command_line.h"
#include "services/services.h"
#include "store/database.h"
#include "widgets/message_box_dialogs.h"
#include "widgets/translations.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    const auto argument = services::BankArgument(
        argc, argv, QStringLiteral("bankpad"),
        QStringLiteral("题库编辑器：从电子表格模板导入题目，设置课程名称。"), &exitCode);
    if (!argument) return exitCode;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bankpad"));
    QApplication::setApplicationVersion(QStringLiteral(SUITE_VERSION));
    widgets::LoadChineseTranslation();
    widgets::MessageBoxDialogs dialogs(widgets::kEditorTitle);

    services::BankPlaces places = services::ShippedPlaces(QCoreApplication::applicationDirPath());
    places.argument = *argument;
    places.usualFolder = QCoreApplication::applicationDirPath();
    const services::BankChoice choice = services::ChooseBank(places);
    if (!choice.error.isEmpty()) {
        dialogs.error(nullptr, choice.error);
        return 1;
    }
    store::Database db(choice.path);
    bankpad::SingleInstance instance(db.path());
    if (!instance.acquire()) return 0;  // another editor is running on this bank
    if (choice.created) services::AnnounceNewBank(dialogs, choice.path);

    services::SystemClock clock;
    services::SystemRandom random;
    services::Services services{dialogs, clock, random, db};
    bankpad::EditorWindow window(services);
    window.show();
    return app.exec();
}
