#pragma once

#include <QString>
#include <QStringList>

namespace services {

// Which bank a program works on, and how it came to it.
struct BankChoice {
    QString path;          // the bank file to open
    bool created = false;  // a new user bank was made from the blank copy
    QString error;         // the user bank could not be made: say so and end

    static BankChoice At(const QString& path) {
        BankChoice choice;
        choice.path = path;
        return choice;
    }
};

// Where a program looks for its bank.
struct BankPlaces {
    QString argument;       // the optional BANK argument
    QString usualFolder;    // the working folder (client) or program folder (editor)
    QString dataHome;       // $XDG_DATA_HOME, or ~/.local/share when unset
    QString blankBank;      // the blank bank shipped with the programs
    QStringList templates;  // sample templates copied beside a new user bank
};

// An argument names the bank. Otherwise a tk.mdb in the usual folder is used,
// as the programs always did; failing that (an installed program), both
// programs share one user bank, <data home>/exampad/tk.mdb, made from the
// blank copy, with the sample templates beside it, the first time.
BankChoice ChooseBank(const BankPlaces& places);

// The blank bank and the sample templates that ship with a program: beside it
// in the build tree, under ../share/exampad when installed.
BankPlaces ShippedPlaces(const QString& programFolder);

// $XDG_DATA_HOME, or ~/.local/share when it is unset or empty.
QString DataHome();

class Dialogs;
// Tells the user where the new bank was made and what to do next.
void AnnounceNewBank(Dialogs& dialogs, const QString& path);

}  // namespace services
