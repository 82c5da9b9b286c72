/*
 * Tests how ChooseBank picks the bank file. An argument wins, made absolute against the working
 * folder. Next comes a tk.mdb in the usual folder. Otherwise a user bank under dataHome/exampad is
 * made from the blank copy, with the templates copied beside it. A user bank that cannot be made
 * yields an error text. DataHome follows XDG_DATA_HOME or falls back to ~/.local/share. The touch
 * and bytesOf helpers write and read the files that these checks compare.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "services/bank_location.h"
#include "tests/support/temp_bank.h"

using services::BankPlaces;
using services::ChooseBank;

namespace {

// Parent folders are made first, so a file can be put at a path whose folders do not exist yet; a
// failed ASSERT here ends only this helper, not the calling test.
void touch(const QString& path, const QByteArray& content = "bank") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so a missing file never matches
    // non-empty expected content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(BankChoice, ArgumentThenUsualFolderThenTheUserBank) {
    QTemporaryDir root;
    const QString usual = root.filePath(QStringLiteral("usual"));
    const QString home = root.filePath(QStringLiteral("data"));
    const QString sample = root.filePath(QStringLiteral("share/试题批量导入模板.xls"));
    touch(sample, "template");
    BankPlaces places;
    places.usualFolder = usual;
    places.dataHome = home;
    places.blankBank = testing_support::BlankBankPath();
    places.templates = {sample};
    const QString userBank = home + QStringLiteral("/exampad/tk.mdb");

    // Nothing in the usual folder: the user bank is made from the blank copy,
    // with the sample template beside it.
    auto choice = ChooseBank(places);
    EXPECT_TRUE(choice.error.isEmpty()) << choice.error.toStdString();
    EXPECT_EQ(choice.path, userBank);
    EXPECT_TRUE(choice.created);
    EXPECT_EQ(bytesOf(userBank), bytesOf(places.blankBank));
    EXPECT_EQ(bytesOf(home + QStringLiteral("/exampad/试题批量导入模板.xls")), "template");
    // After the bank is made, no file with the .part suffix is left beside it.
    EXPECT_FALSE(QFile::exists(userBank + QStringLiteral(".part")));

    // Made once: afterwards it is used as it is.
    touch(userBank, "the learner's bank");
    choice = ChooseBank(places);
    EXPECT_EQ(choice.path, userBank);
    EXPECT_FALSE(choice.created);
    EXPECT_EQ(bytesOf(userBank), "the learner's bank");

    // A tk.mdb in the usual folder (working folder or program folder) wins.
    touch(usual + QStringLiteral("/tk.mdb"));
    choice = ChooseBank(places);
    EXPECT_EQ(choice.path, QDir(usual).filePath(QStringLiteral("tk.mdb")));
    EXPECT_FALSE(choice.created);

    // An argument wins over both, made absolute.
    places.argument = QStringLiteral("relative/course.mdb");
    choice = ChooseBank(places);
    // The relative argument is resolved against the current working folder, not the usual folder
    // or data home.
    EXPECT_EQ(choice.path, QDir::current().absoluteFilePath(QStringLiteral("relative/course.mdb")));
}

TEST(BankChoice, AUserBankThatCannotBeMadeIsExplained) {
    QTemporaryDir root;
    const QString notAFolder = root.filePath(QStringLiteral("data"));
    // A plain file sits where the data folder should be, so making the exampad folder under it
    // fails.
    touch(notAFolder, "a file where the data folder should be");
    BankPlaces places;
    places.usualFolder = root.filePath(QStringLiteral("usual"));
    places.dataHome = notAFolder;
    places.blankBank = testing_support::BlankBankPath();
    const auto choice = ChooseBank(places);
    EXPECT_FALSE(choice.created);
    EXPECT_EQ(choice.error,
              QStringLiteral("无法在“%1/exampad”建立题库：无法建立这个文件夹。").arg(notAFolder));

    // Without the blank copy nothing is made either.
    places.dataHome = root.filePath(QStringLiteral("fresh"));
    places.blankBank = root.filePath(QStringLiteral("missing/tk.mdb"));
    EXPECT_TRUE(ChooseBank(places).error.contains(QStringLiteral("找不到随程序安装的空白题库")));
    // A failed choice leaves no user bank file behind.
    EXPECT_FALSE(QFile::exists(places.dataHome + QStringLiteral("/exampad/tk.mdb")));
}

TEST(BankChoice, DataHomeFollowsTheVariable) {
    // The variable is saved and restored afterwards; isNull tells an unset variable from an empty
    // one, so one that was unset stays unset.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/somewhere/data");
    EXPECT_EQ(services::DataHome(), QStringLiteral("/somewhere/data"));
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(services::DataHome(), QDir::homePath() + QStringLiteral("/.local/share"));
    if (!saved.isNull()) qputenv("XDG_DATA_HOME", saved);
}
