/*
 * Decides which bank file the program opens and, when none exists yet, creates one from the blank
 * bank shipped with the program. ChooseBank tries the command-line argument first, then tk.mdb in
 * the usual folder, then exampad/tk.mdb under the data home; it builds that last one if needed and
 * adds the import templates. ShippedPlaces finds the shipped blank bank and templates from the
 * program's folder. AnnounceNewBank tells the user where a new bank was created.
 */
#include "services/bank_location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "services/dialogs.h"

namespace services {

BankChoice ChooseBank(const BankPlaces& places) {
    // An argument is used as given, without checking that the file exists.
    if (!places.argument.isEmpty())
        return BankChoice::At(QFileInfo(places.argument).absoluteFilePath());
    const QString usual = QDir(places.usualFolder).filePath(QStringLiteral("tk.mdb"));
    if (QFileInfo::exists(usual)) return BankChoice::At(QFileInfo(usual).absoluteFilePath());

    const QString folder = QDir(places.dataHome).filePath(QStringLiteral("exampad"));
    const QString bank = QDir(folder).filePath(QStringLiteral("tk.mdb"));
    if (QFileInfo::exists(bank)) return BankChoice::At(bank);
    const auto failed = [&](const QString& why) {
        // A failed choice still carries the bank's path beside the error.
        BankChoice choice = BankChoice::At(bank);
        choice.error =
            QStringLiteral("无法在“%1”建立题库：%2").arg(QDir::toNativeSeparators(folder), why);
        return choice;
    };
    if (!QDir().mkpath(folder)) return failed(QStringLiteral("无法建立这个文件夹。"));
    if (!QFileInfo::exists(places.blankBank)) {
        return failed(QStringLiteral("找不到随程序安装的空白题库“%1”。")
                          .arg(QDir::toNativeSeparators(places.blankBank)));
    }
    // Copied under a temporary name first, so a half-copied bank never stands
    // under the bank's name.
    const QString partial = bank + QStringLiteral(".part");
    // A part file left from an earlier attempt is removed first, because QFile::copy does not
    // overwrite an existing file.
    QFile::remove(partial);
    if (!QFile::copy(places.blankBank, partial) ||
        !QFile(partial).setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        !QFile::rename(partial, bank)) {
        QFile::remove(partial);
        return failed(QStringLiteral("无法写入这个文件夹。"));
    }
    // A template already in the folder is kept, and one that cannot be copied is skipped without
    // failing the choice.
    for (const QString& sample : places.templates) {
        const QString copy = QDir(folder).filePath(QFileInfo(sample).fileName());
        if (QFileInfo::exists(sample) && !QFileInfo::exists(copy) && QFile::copy(sample, copy)) {
            QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    BankChoice choice = BankChoice::At(bank);
    choice.created = true;
    return choice;
}

BankPlaces ShippedPlaces(const QString& programFolder) {
    const QDir beside(programFolder);
    const QString installed = beside.filePath(QStringLiteral("../share/exampad"));
    const QString template_ = QStringLiteral("试题批量导入模板.xls");
    BankPlaces places;
    // A blank bank beside the program is used as found; otherwise the installed layout under
    // ../share/exampad is assumed.
    if (QFileInfo::exists(beside.filePath(QStringLiteral("blank/tk.mdb")))) {
        places.blankBank = beside.filePath(QStringLiteral("blank/tk.mdb"));
        places.templates = {beside.filePath(template_)};
    } else {
        places.blankBank = QDir(installed).filePath(QStringLiteral("blank/tk.mdb"));
        places.templates = {QDir(installed).filePath(QStringLiteral("templates/") + template_)};
    }
    // cleanPath folds the "..", so the path named in a failure message reads without it.
    places.blankBank = QDir::cleanPath(places.blankBank);
    for (QString& sample : places.templates) sample = QDir::cleanPath(sample);
    places.dataHome = DataHome();
    return places;
}

void AnnounceNewBank(Dialogs& dialogs, const QString& path) {
    dialogs.show(
        nullptr,
        QStringLiteral("已为您建立一个新的空白题库：\n%1\n\n考试软件和题库编辑器都使用这个题库。"
                       "请先用题库编辑器导入题目（题库旁边有一份试题批量导入模板）。")
            .arg(QDir::toNativeSeparators(path)),
        QStringLiteral("消息提示"), Icon::Information, Buttons::Ok);
}

QString DataHome() {
    // $XDG_DATA_HOME, else ~/.local/share.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

}  // namespace services
