// exampad: the learner's client. Works on the bank given as its argument, else
// on tk.mdb in the working directory, else on the user's own bank.
#include <QApplication>
#include <QDir>

#include "exampad/client_start.h"
#include "exampad/practice/practice_window.h"
#include "services/bank_location.h"
#include "services/command_line.h"
#include "services/services.h"
#include "store/database.h"
#include "widgets/message_box_dialogs.h"
#include "widgets/translations.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    const auto argument = services::BankArgument(
        argc, argv, QStringLiteral("exampad"),
        QStringLiteral("通用考试软件：章节练习、错题本、模拟考试与成绩记录。"), &exitCode);
    if (!argument) return exitCode;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("exampad"));
    QApplication::setApplicationVersion(QStringLiteral(SUITE_VERSION));
    widgets::LoadChineseTranslation();
    widgets::MessageBoxDialogs dialogs(widgets::kClientTitle);
    services::SystemClock clock;
    services::SystemRandom random;
    services::BankPlaces places = services::ShippedPlaces(QCoreApplication::applicationDirPath());
    places.argument = *argument;
    places.usualFolder = QDir::currentPath();
    const services::BankChoice choice = services::ChooseBank(places);
    if (!choice.error.isEmpty()) {
        dialogs.error(nullptr, choice.error);
        return 1;
    }
    store::Database db(choice.path);
    // The client never freezes waiting for the bank: while another program
    // holds it, the learner's work is kept and stored once it is free.
    db.setBusyTimeout(150);
    const auto claim = exampad::ClaimBank(dialogs, db.path());
    if (!claim) return 0;
    if (choice.created) services::AnnounceNewBank(dialogs, choice.path);

    services::Services services{dialogs, clock, random, db};
    exampad::PracticeWindow window(services);
    window.show();
    return app.exec();
}
