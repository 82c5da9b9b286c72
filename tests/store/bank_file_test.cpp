// The bank file under faults: logs left by a crash beside a replaced file, a
// file moved away while open, files that are not banks, writes while a long
// job lets the windows repaint.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "store/store.h"
#include "tests/support/raw_file.h"
#include "tests/support/temp_bank.h"

using namespace store;
using namespace testing_support;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void copyBlankOver(const QString& bank) {
    ASSERT_TRUE(QFile::remove(bank));
    ASSERT_TRUE(QFile::copy(BlankBankPath(), bank));
    QFile(bank).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

int notes(store::Database& db) {
    QString status;
    auto rows = db.runSql(QStringLiteral("select * from mybook"), status);
    EXPECT_FALSE(IsFailure(status)) << status.toStdString();
    return rows ? rows->recordCount() : -1;
}

// What a crash in the middle of a write leaves beside a bank: the log of the
// write, taken while the write was open on a raw connection, then the write
// abandoned. `mode` is "DELETE" (rollback journal) or "WAL".
QByteArray logOfAnInterruptedWrite(const QString& bank, const char* mode, const QString& logPath) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(bank.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray setUp = QByteArray("PRAGMA journal_mode=") + mode +
                             "; PRAGMA cache_size=5; PRAGMA wal_autocheckpoint=0;";
    sqlite3_exec(db, setUp.constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(
        db,
        "BEGIN; with recursive n(i) as (select 1 union all select i + 1 from n where i < 400) "
        "insert into mybook (RQ, NR, SJS) select 'r', hex(randomblob(300)), i from n;",
        nullptr, nullptr, nullptr);
    if (QByteArray(mode) == "WAL") sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const QByteArray log = bytesOf(logPath);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    return log;
}

}  // namespace

TEST(BankFile, CommitsLeaveNoLogBesideTheBank) {
    TempBank bank;
    bank.exec(QStringLiteral("insert into mybook (RQ, NR, SJS) values ('a', 'b', '1')"));
    EXPECT_FALSE(QFile::exists(bank.file() + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(bank.file() + QStringLiteral("-journal")));
    // A bank an older copy left in write-ahead mode is turned back.
    bank.db().close();
    ASSERT_EQ(ExecOn(bank.file(), QStringLiteral("PRAGMA journal_mode=WAL")), QString());
    EXPECT_EQ(notes(bank.db()), 1);
    bank.exec(QStringLiteral("insert into mybook (RQ, NR, SJS) values ('c', 'd', '2')"));
    bank.db().close();
    EXPECT_EQ(bytesOf(bank.file()).mid(18, 2), QByteArray("\x01\x01", 2));
    EXPECT_FALSE(QFile::exists(bank.file() + QStringLiteral("-wal")));
    EXPECT_EQ(IntegrityCheck(bank.file()), QStringLiteral("ok"));
}

TEST(BankFile, ALogOfAnotherFileIsNeverReplayedIntoABlankCopy) {
    for (const char* mode : {"DELETE", "WAL"}) {
        TempBank bank;
        bank.db().close();
        const QString logPath =
            bank.file() +
            (QByteArray(mode) == "WAL" ? QStringLiteral("-wal") : QStringLiteral("-journal"));
        ASSERT_EQ(
            ExecOn(bank.file(),
                   QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                                  "where i < 400) insert into mybook (RQ, NR, SJS) "
                                  "select 'old', hex(randomblob(300)), i from n")),
            QString());
        const QByteArray log = logOfAnInterruptedWrite(bank.file(), mode, logPath);
        ASSERT_GT(log.size(), 0) << mode;

        // The user empties the bank the documented way; the crash's log stays.
        copyBlankOver(bank.file());
        QFile saved(logPath);
        ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
        saved.write(log);
        saved.close();
        const QByteArray blank = bytesOf(bank.file());

        QString status;
        EXPECT_EQ(bank.db().runSql(QStringLiteral("select * from mybook"), status), nullptr)
            << mode;
        EXPECT_TRUE(IsFailure(status));
        EXPECT_TRUE(status.contains(QDir::toNativeSeparators(bank.file()))) << status.toStdString();
        EXPECT_TRUE(status.contains(QDir::toNativeSeparators(logPath))) << status.toStdString();
        EXPECT_EQ(bytesOf(bank.file()), blank) << mode;
        EXPECT_EQ(bytesOf(logPath), log) << mode;

        // Once the log is deleted, as the message says, the blank bank opens empty.
        ASSERT_TRUE(QFile::remove(logPath));
        EXPECT_EQ(notes(bank.db()), 0) << mode;
        bank.db().close();
        EXPECT_EQ(IntegrityCheck(bank.file()), QStringLiteral("ok")) << mode;
    }
}

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

quint32 bigEndianAt(const QByteArray& bytes, int at) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

}  // namespace

// Real journals of writes cut off half way (taken while the write was open,
// with pages already spilled into the file): one whose first record is page 1
// (the write begins with a schema change) and one whose first record is
// another page. Each is replayed into the bank it belongs to, and refused
// beside a smaller, an equal-sized and a larger other bank and beside the same
// bank two commits later, leaving both files as they are.
TEST(BankFile, AJournalIsReplayedOnlyIntoTheBankItBelongsTo) {
    for (const bool pageOneFirst : {true, false}) {
        TempBank bank;
        for (int n = 0; n < 10; ++n)
            bank.exec(QStringLiteral("insert into mybook (RQ, NR, SJS) values ('a', 'b', '1')"));
        bank.db().close();
        const QByteArray before = bytesOf(bank.file());
        ASSERT_NE(bigEndianAt(before, 68), 0u) << "the bank got its id when first opened";

        const QString journalPath = bank.file() + QStringLiteral("-journal");
        sqlite3* db = nullptr;
        ASSERT_EQ(
            sqlite3_open_v2(bank.file().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
        sqlite3_exec(db, "PRAGMA cache_size=5; BEGIN", nullptr, nullptr, nullptr);
        if (pageOneFirst) sqlite3_exec(db, "CREATE TABLE t (x)", nullptr, nullptr, nullptr);
        sqlite3_exec(db,
                     "with recursive n(i) as (select 1 union all select i + 1 from n where i < 400)"
                     " insert into mybook (RQ, NR, SJS) select 'r', hex(randomblob(300)), i from n",
                     nullptr, nullptr, nullptr);
        const QByteArray journal = bytesOf(journalPath);
        const QByteArray cutOff = bytesOf(bank.file());
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
        ASSERT_GT(journal.size(), 0);
        ASSERT_NE(cutOff, before) << "pages of the write reached the file";
        const quint32 firstPage = bigEndianAt(journal, int(bigEndianAt(journal, 20)));
        EXPECT_EQ(firstPage == 1, pageOneFirst) << "first record: page " << firstPage;

        // Other files put at the bank's path.
        const QString scratch = bank.folder() + QStringLiteral("/other.mdb");
        auto otherBank = [&](const QByteArray& start, const QStringList& statements) {
            writeFile(scratch, start);
            for (const QString& sql : statements) EXPECT_EQ(ExecOn(scratch, sql), QString());
            return bytesOf(scratch);
        };
        const QString newId = QStringLiteral("PRAGMA application_id = 4242");
        const QString rows = QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000)"
            " insert into mybook (RQ, NR, SJS) select 'big', hex(randomblob(200)), i from n");
        const QString oneNote =
            QStringLiteral("insert into mybook (RQ, NR, SJS) values ('c', 'd', '2')");
        const struct {
            const char* what;
            QByteArray file;
        } replacements[] = {
            {"smaller (blank)", bytesOf(BlankBankPath())},
            {"equal size", otherBank(before, {newId})},
            {"larger", otherBank(before, {rows, newId})},
            {"same bank, two commits on", otherBank(before, {oneNote, oneNote})},
        };
        for (const auto& replacement : replacements) {
            if (QByteArray(replacement.what) == "equal size") {
                ASSERT_EQ(replacement.file.size(), before.size());
            }
            writeFile(bank.file(), replacement.file);
            writeFile(journalPath, journal);
            QString status;
            EXPECT_EQ(bank.db().runSql(QStringLiteral("select * from mybook"), status), nullptr)
                << replacement.what;
            EXPECT_TRUE(status.contains(QDir::toNativeSeparators(journalPath)))
                << replacement.what << status.toStdString();
            EXPECT_EQ(bytesOf(bank.file()), replacement.file) << replacement.what;
            EXPECT_EQ(bytesOf(journalPath), journal) << replacement.what;
            bank.db().close();
        }

        // Beside its own bank, as the crash left it, the journal is replayed.
        writeFile(bank.file(), cutOff);
        writeFile(journalPath, journal);
        EXPECT_EQ(notes(bank.db()), 10) << pageOneFirst;
        bank.db().close();
        EXPECT_FALSE(QFile::exists(journalPath));
        EXPECT_EQ(IntegrityCheck(bank.file()), QStringLiteral("ok"));
    }
}

TEST(BankFile, TheLogOfAWriteInProgressIsNoObstacle) {
    TempBank bank;
    bank.db().close();
    sqlite3* other = nullptr;  // the editor, say, in the middle of a small write
    sqlite3_open_v2(bank.file().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(other, "BEGIN; insert into mybook (RQ, NR, SJS) values ('x', 'y', '1');", nullptr,
                 nullptr, nullptr);
    ASSERT_TRUE(QFile::exists(bank.file() + QStringLiteral("-journal")));
    EXPECT_EQ(notes(bank.db()), 0);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(other);
    EXPECT_EQ(notes(bank.db()), 1);
}

TEST(BankFile, ABankReplacedWhileOpenIsNoticed) {
    TempBank bank;
    bank.exec(QStringLiteral("insert into mybook (RQ, NR, SJS) values ('old', '1', '1')"));
    auto held = [&bank] {
        QString status;
        return bank.db().runSql(QStringLiteral("select * from mybook"), status);
    }();
    const QString moved = bank.folder() + QStringLiteral("/moved.mdb");

    // Moved away and a blank bank put in its place: the next write reaches the new file.
    ASSERT_TRUE(QFile::rename(bank.file(), moved));
    ASSERT_TRUE(QFile::copy(BlankBankPath(), bank.file()));
    QFile(bank.file()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    bank.exec(QStringLiteral("insert into mybook (RQ, NR, SJS) values ('new', '2', '2')"));
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("mybook")), 1);
    EXPECT_EQ(CountRows(moved, QStringLiteral("mybook")), 1);

    // A recordset of the old file cannot write into it any more.
    held->setValue(QStringLiteral("NR"), QStringLiteral("changed"));
    EXPECT_FALSE(held->update());
    EXPECT_TRUE(held->lastError().contains(QStringLiteral("被移走或替换")))
        << held->lastError().toStdString();

    // A transaction begun on a file that is then replaced fails as a whole.
    {
        auto transaction = Transaction::Begin(bank.db());
        ASSERT_TRUE(transaction);
        bank.exec(QStringLiteral("insert into mybook (RQ, NR, SJS) values ('in', '3', '3')"));
        ASSERT_TRUE(QFile::rename(bank.file(), bank.folder() + QStringLiteral("/second.mdb")));
        ASSERT_TRUE(QFile::copy(BlankBankPath(), bank.file()));
        QString status;
        bank.db().runSql(QStringLiteral("insert into mybook (RQ, NR, SJS) values ('in', '4', '4')"),
                         status);
        EXPECT_TRUE(status.contains(QStringLiteral("被移走或替换"))) << status.toStdString();
        const Done committed = transaction->commit();
        ASSERT_FALSE(committed);
        EXPECT_TRUE(committed.error().text.contains(QStringLiteral("被移走或替换")));
        EXPECT_EQ(committed.error().kind, FailureKind::Replaced);
    }
    bank.db().close();
    EXPECT_EQ(CountRows(bank.folder() + QStringLiteral("/second.mdb"), QStringLiteral("mybook")),
              1);
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("mybook")), 0);
    for (const QString& file : {bank.file(), moved, bank.folder() + QStringLiteral("/second.mdb")})
        EXPECT_EQ(IntegrityCheck(file), QStringLiteral("ok")) << file.toStdString();
}

TEST(BankFile, FilesThatAreNotBanksAreNamedAndLeftAlone) {
    TempBank bank;
    bank.db().close();
    const QString path = QDir::toNativeSeparators(bank.file());
    const struct {
        QByteArray content;
        QString message;
    } cases[] = {
        {QByteArray(), QStringLiteral("题库文件“%1”是空文件，不是有效的题库。").arg(path)},
        {QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(2000, 'j'),
         QStringLiteral("题库文件“%1”是旧版（Access）格式的题库，本软件无法读取。"
                        "请用题库编辑程序从电子表格模板导入题目，建立新的题库。")
             .arg(path)},
        {QByteArray("\0\1\0\0Standard ACE DB\0", 20) + QByteArray(2000, 'a'),
         QStringLiteral("题库文件“%1”是旧版（Access）格式的题库，本软件无法读取。"
                        "请用题库编辑程序从电子表格模板导入题目，建立新的题库。")
             .arg(path)},
        {QByteArray(3000, 'x'), QStringLiteral("题库文件“%1”无法打开：").arg(path)},
    };
    for (const auto& c : cases) {
        QFile file(bank.file());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        QString status;
        EXPECT_EQ(bank.db().runSql(QStringLiteral("select * from zjinfo"), status), nullptr);
        EXPECT_TRUE(status.startsWith(QStringLiteral("查询错误: ") + c.message))
            << status.toStdString();
        bank.db().runSql(QStringLiteral("delete * from mybook"), status);
        EXPECT_TRUE(IsFailure(status));
        EXPECT_EQ(bytesOf(bank.file()), c.content);
    }
}

// An SQLite database that is not a bank (here one table of somebody else's)
// is refused before anything is written into it: no migration, no index.
TEST(BankFile, ADatabaseWithoutTheBanksTablesIsRefusedUnchanged) {
    QTemporaryDir folder;
    const QString other = folder.filePath(QStringLiteral("other.db"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('x');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const QByteArray before = bytesOf(other);
    const auto opened = Connection::Open(other, 0);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().text, QStringLiteral("查询错误: 题库文件“%1”不是考试软件的题库文件。")
                                       .arg(QDir::toNativeSeparators(other)));
    EXPECT_EQ(bytesOf(other), before);
}

TEST(BankFile, NoWriteBeginsWhileALongJobRepaints) {
    TempBank bank;
    bank.exec(QStringLiteral("insert into mybook (RQ, NR, SJS) values ('a', 'b', '1')"));
    QString status;
    auto rows = bank.db().runSql(QStringLiteral("select * from mybook"), status);
    {
        WritesPaused paused(bank.db());
        bank.db().runSql(QStringLiteral("delete * from mybook"), status);
        EXPECT_EQ(status, QStringLiteral("查询错误: ") + PausedWriteMessage());
        rows->setValue(QStringLiteral("NR"), QStringLiteral("x"));
        EXPECT_FALSE(rows->update());
        EXPECT_EQ(rows->lastError(), PausedWriteMessage());
        EXPECT_FALSE(Transaction::Begin(bank.db()));
        // Reading goes on.
        EXPECT_EQ(bank.db().runSql(QStringLiteral("select * from mybook"), status)->recordCount(),
                  1);
    }
    EXPECT_EQ(notes(bank.db()), 1);
    bank.exec(QStringLiteral("delete * from mybook"));
    EXPECT_EQ(notes(bank.db()), 0);
}

TEST(BankFile, AnOlderBankGetsTheIndexOfThePointsWhenOpened) {
    TempBank bank;
    bank.db().close();
    ASSERT_EQ(ExecOn(bank.file(), QStringLiteral("drop index TMinfo_points; "
                                                 "update suite_version set version = 4")),
              QString());
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("sqlite_master where name='TMinfo_points'")),
              0);
    EXPECT_EQ(notes(bank.db()), 0);  // any statement opens the bank
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("sqlite_master where name='TMinfo_points'")),
              1);
}
