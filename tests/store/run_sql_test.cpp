/*
 * Tests Database::runSql and its neighbours. runSql sets a status text and returns rows only for a
 * select; a failure puts the engine's message after a fixed prefix, and a missing file is
 * reported, not created. Other tests check four things: each Database keeps to its own file
 * whatever the working directory, any UTF-16 units survive a write and a fresh read, execute,
 * query and forEachRow bind values without changing the statement, and Quote keeps a quoted value
 * whole.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "store/store.h"
#include "tests/support/raw_file.h"
#include "tests/support/temp_bank.h"

using namespace store;
using testing_support::CountRows;
using testing_support::TempBank;

// A select gives the row count in the status, e.g. "查询到1 条记录 " with its trailing blank. Any other
// statement gives its first word as written, followed by " query successful".
TEST(RunSql, StatusTextsFollowTheFirstWord) {
    TempBank bank;
    bank.exec(QStringLiteral("insert into mybook (RQ, NR, SJS) values ('a', 'b', '1')"));
    // The "delete * from" form succeeds and really deletes, as the empty mybook after the loop
    // shows.
    const struct {
        const char16_t* sql;
        const char16_t* status;
        bool returnsRows;
    } cases[] = {
        {u"select * from zjinfo", u"查询到0 条记录 ", true},
        {u"select * from mybook", u"查询到1 条记录 ", true},
        {u"select * from mybook   ", u"查询到1 条记录 ", true},
        {u"delete * from mybook", u"delete query successful", false},
        {u"DELETE * from TMINFO", u"DELETE query successful", false},
        {u"update TMinfo set TMZD='' where zjid=1", u"update query successful", false},
        {u"Insert into kcname (KCName) values ('x')", u"Insert query successful", false},
        {u"UpDaTe kcname set KCName='y'", u"UpDaTe query successful", false},
        // A leading blank leaves an empty first word: run as an action, no rows.
        {u" select * from zjinfo", u" query successful", false},
    };
    for (const auto& c : cases) {
        const QString sql = QString::fromUtf16(c.sql);
        // Seeded with a value no case expects, so a status left unchanged fails the check.
        QString status = QStringLiteral("stale");
        auto rows = bank.db().runSql(sql, status);
        EXPECT_EQ(status, QString::fromUtf16(c.status)) << sql.toStdString();
        EXPECT_EQ(rows != nullptr, c.returnsRows) << sql.toStdString();
    }
    QString status;
    // Left by the loop: the delete emptied mybook, and kcname holds the row inserted as 'x' and
    // then updated to 'y'.
    EXPECT_EQ(bank.db().runSql(QStringLiteral("select * from mybook"), status)->recordCount(), 0);
    EXPECT_EQ(bank.db()
                  .runSql(QStringLiteral("select * from kcname"), status)
                  ->text(QStringLiteral("kcname")),
              QStringLiteral("y"));
}

TEST(RunSql, FailuresCarryTheEngineMessage) {
    TempBank bank;
    // An unknown table, an unknown field, two syntax errors, and two statements in one string,
    // which is refused as well.
    const char16_t* broken[] = {u"select * from nosuchtable", u"select nosuchfield from zjinfo",
                                u"update zjinfo set = 3", u"selec * from zjinfo",
                                u"select * from zjinfo; delete from zjinfo"};
    for (const char16_t* sql : broken) {
        QString status;
        bank.db().runSql(QString::fromUtf16(sql), status);
        EXPECT_TRUE(status.startsWith(QStringLiteral("查询错误: "))) << status.toStdString();
        // The prefix is six characters, so a longer status carries some of the engine's message.
        EXPECT_GT(status.size(), 6);
        EXPECT_TRUE(IsFailure(status));
    }
    // The connection recovers after a failure.
    QString status;
    bank.db().runSql(QStringLiteral("select * from zjinfo"), status);
    EXPECT_EQ(status, QStringLiteral("查询到0 条记录 "));
}

TEST(RunSql, MissingBankIsReportedAndNotCreated) {
    QTemporaryDir empty;
    // A path in an empty temporary folder, so no bank file exists there.
    Database missing(empty.filePath(QStringLiteral("tk.mdb")));
    QString status;
    EXPECT_EQ(missing.runSql(QStringLiteral("select * from zjinfo"), status), nullptr);
    EXPECT_TRUE(status.startsWith(QStringLiteral("查询错误: "))) << status.toStdString();
    missing.runSql(QStringLiteral("delete * from mybook"), status);
    EXPECT_TRUE(IsFailure(status));
    // Neither the failed select nor the failed deletion made the file.
    EXPECT_FALSE(QFile::exists(missing.path()));
}

TEST(RunSql, EachProgramWorksOnTheBankItWasGiven) {
    TempBank first;
    TempBank second;
    first.addCourse(QStringLiteral("甲"));
    second.addCourse(QStringLiteral("乙"));
    // Two banks open side by side, whatever the working directory.
    const QString previous = QDir::currentPath();
    // Both banks are named tk.mdb. From the second bank's folder, a relative name would open that
    // bank, yet runSql must still read the first bank's course.
    QDir::setCurrent(second.folder());
    QString status;
    auto course = first.db().runSql(QStringLiteral("select * from kcname"), status);
    QDir::setCurrent(previous);
    ASSERT_NE(course, nullptr) << status.toStdString();
    EXPECT_EQ(course->text(QStringLiteral("KCName")), QStringLiteral("甲"));
    EXPECT_EQ(first.db().folder(), first.folder());
}

TEST(RunSql, ScrambledTextSurvivesUnitForUnit) {
    TempBank bank;
    // Lone surrogates cannot be encoded in UTF-8, so this text comes back intact only if the units
    // themselves are stored. back is therefore compared unit by unit, not as a string.
    QString awkward = QStringLiteral("题");
    awkward.append(QChar(char16_t(0)));       // what the key's unit scrambles to
    awkward.append(QChar(char16_t(0xD800)));  // lone high surrogate
    awkward.append(QStringLiteral("中"));
    awkward.append(QChar(char16_t(0xDC00)));  // lone low surrogate
    awkward.append(QChar(char16_t(0xFFFE)));
    // Scrambled Chinese text and the scrambled key, which is a single zero unit.
    const QString texts[] = {awkward, Scramble(QStringLiteral("世界上第一台电子计算机")),
                             Scramble(QString(QChar(char16_t(kScrambleKey))))};
    for (const QString& text : texts) {
        QString status;
        bank.db().runSql(QStringLiteral("delete * from mybook"), status);
        auto book = bank.db().runSql(QStringLiteral("select * from mybook"), status);
        book->addNew();
        book->setValue(QStringLiteral("NR"), text);
        ASSERT_TRUE(book->update()) << book->lastError().toStdString();
        bank.db().close();  // read it back through a new connection
        auto again = bank.db().runSql(QStringLiteral("select * from mybook"), status);
        ASSERT_EQ(again->recordCount(), 1);
        const QString back = again->text(QStringLiteral("nr"));
        ASSERT_EQ(back.size(), text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            EXPECT_EQ(back[i].unicode(), text[i].unicode()) << "unit " << i;
        }
    }
}

TEST(BoundValues, GoInAsTheyAreAndCannotChangeTheStatement) {
    TempBank bank;
    // A value shaped like a condition; bound, it must stay plain text.
    const QString hostile = QStringLiteral("x' or '1'='1");
    // QString() is bound as empty text and QVariant() as null, which the select below tells apart
    // with NR = '' and SJS is null.
    ASSERT_TRUE(
        bank.db().execute(QStringLiteral("insert into mybook (RQ, NR, SJS) values (?, ?, ?)"),
                          {hostile, QString(), QVariant()}));
    // ?1 used twice binds "other" to both RQ and NR; ?2 binds 2.5 to SJS.
    ASSERT_TRUE(
        bank.db().execute(QStringLiteral("insert into mybook (RQ, NR, SJS) values (?1, ?1, ?2)"),
                          {QStringLiteral("other"), 2.5}));
    // Empty text stays text (a field compared with '' finds it), null stays null.
    auto rows = bank.db().query(
        QStringLiteral("select * from mybook where RQ = ? and NR = '' and SJS is null"), {hostile});
    ASSERT_TRUE(rows) << rows.error().text.toStdString();
    EXPECT_EQ((*rows)->recordCount(), 1);
    QStringList read;
    // No values are bound. The callback runs once per row, and the null SJS reads as empty text,
    // hence the bare '|' after the hostile text.
    ASSERT_TRUE(bank.db().forEachRow(
        QStringLiteral("select RQ, SJS from mybook order by rowid"), {},
        [&read](const Row& row) { read << row.text(0) + u'|' + row.text(1); }));
    EXPECT_EQ(read, QStringList({hostile + u'|', QStringLiteral("other|2.5")}));
    // A value cannot widen a deletion.
    ASSERT_TRUE(bank.db().execute(QStringLiteral("delete * from mybook where RQ = ?"),
                                  {QStringLiteral("y' or '1'='1")}));
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("mybook")), 2);
    // A failure carries the engine's words, and the next statement works.
    const Done failed = bank.db().execute(QStringLiteral("insert into nowhere values (?)"), {1});
    ASSERT_FALSE(failed);
    // The error text has the same prefix as runSql's status, followed by the engine's words.
    EXPECT_TRUE(failed.error().text.startsWith(QStringLiteral("查询错误: no such table")));
    // The double 2.5 matches the SJS stored from 2.5, so only that row goes.
    EXPECT_TRUE(bank.db().execute(QStringLiteral("delete from mybook where SJS = ?"), {2.5}));
    EXPECT_EQ(CountRows(bank.file(), QStringLiteral("mybook")), 1);
}

TEST(Quote, DoublesSingleQuotesSoTextStaysOneValue) {
    TempBank bank;
    const QString name = QStringLiteral("O'Brien's 第'一章");
    // Each ' becomes '', e.g. "O'Brien" becomes "O''Brien", so inside quotes the engine reads the
    // name back with its single quotes.
    EXPECT_EQ(Quote(name), QStringLiteral("O''Brien''s 第''一章"));
    bank.exec(QStringLiteral("insert into zjinfo (zjname) values ('") + Quote(name) +
              QStringLiteral("')"));
    bank.exec(QStringLiteral("insert into zjinfo (zjname) values ('other')"));
    QString status;
    auto found = bank.db().runSql(
        QStringLiteral("select * from zjinfo where zjname='") + Quote(name) + QStringLiteral("'"),
        status);
    ASSERT_EQ(found->recordCount(), 1);
    EXPECT_EQ(found->text(QStringLiteral("zjname")), name);
    // A quote in a value cannot widen a deletion.
    bank.db().runSql(QStringLiteral("delete * from zjinfo where zjname='") +
                         Quote(QStringLiteral("x' or '1'='1")) + QStringLiteral("'"),
                     status);
    EXPECT_EQ(bank.db().runSql(QStringLiteral("select * from zjinfo"), status)->recordCount(), 2);
}
