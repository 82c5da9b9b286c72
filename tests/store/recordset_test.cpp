/*
 * Tests the Recordset that runSql returns for a query. Fields are found by name in any case, and
 * nulls and unknown fields read as empty text. Update writes the current row at once, addNew takes
 * the engine's automatic id, and update is refused when the rows do not come from a plain table.
 * The last test checks that Transaction rolls back on scope exit unless commit was called, and
 * that an inner one commits or rolls back only within the outer.
 */
#include <gtest/gtest.h>

#include "store/store.h"
#include "tests/support/temp_bank.h"

using namespace store;
using testing_support::MakeQuestion;
using testing_support::TempBank;

namespace {

// Records a failed status as a test failure but still returns the rows, which may be null.
std::unique_ptr<Recordset> query(store::Database& db, const QString& sql) {
    QString status;
    auto rows = db.runSql(sql, status);
    EXPECT_FALSE(IsFailure(status)) << status.toStdString();
    return rows;
}

}  // namespace

TEST(Recordset, FieldsByNameWithoutCaseAndNullAsEmpty) {
    TempBank bank;
    bank.exec(
        QStringLiteral("insert into TMinfo (zjid, TMNum, TMType, TMDA) values (4, 2, '单选', 2)"));
    auto rows = query(bank.db(), QStringLiteral("select * from tminfo"));
    for (const char* name : {"TMType", "tmtype", "TMTYPE", "TMtype"}) {
        // Passes only if kSingleChoice is the text '单选' inserted above.
        EXPECT_EQ(rows->text(QString::fromLatin1(name)), kSingleChoice) << name;
    }
    EXPECT_EQ(rows->text(QStringLiteral("ZJID")), QStringLiteral("4"));
    EXPECT_EQ(rows->text(QStringLiteral("TMDA")), QStringLiteral("2"));  // a number stored as text
    EXPECT_EQ(rows->text(QStringLiteral("TMZD")), QString());            // Null
    // value() gives an invalid QVariant for a null field; text() turns that into empty text, as it
    // does for a field that does not exist.
    EXPECT_FALSE(rows->value(QStringLiteral("TMZD")).isValid());
    EXPECT_EQ(rows->text(QStringLiteral("nosuchfield")), QString());
    auto book = query(bank.db(), QStringLiteral("select errnum from errinfo"));
    // The blank bank's errinfo has no rows, so the recordset is at its end from the start.
    EXPECT_TRUE(book->eof());
    EXPECT_EQ(book->text(QStringLiteral("errnum")), QString());  // no current row
}

TEST(Recordset, UpdateWritesAtOnce) {
    TempBank bank;
    const qint64 chapter = bank.addChapter(QStringLiteral("第一章"));
    bank.addQuestion(MakeQuestion(chapter, 1, kSingleChoice, "2"));
    bank.addQuestion(MakeQuestion(chapter, 2, kMultipleChoice, "08288"));
    auto rows = query(
        bank.db(), QStringLiteral("select * from TMinfo where zjid=%1 and TMNum=2").arg(chapter));
    ASSERT_EQ(rows->recordCount(), 1);
    // The lower-case name reaches the TMZD field, as lookup ignores case.
    rows->setValue(QStringLiteral("tmzd"), QStringLiteral("08238"));
    ASSERT_TRUE(rows->update());
    EXPECT_EQ(rows->text(QStringLiteral("TMZD")), QStringLiteral("08238"));

    // A fresh query reads what the file now holds: question 1 still has no TMZD, and question 2
    // has the new value.
    auto again =
        query(bank.db(),
              QStringLiteral("select * from TMinfo where zjid=%1 order by tmnum").arg(chapter));
    EXPECT_EQ(again->text(QStringLiteral("TMZD")), QString());
    again->moveNext();
    EXPECT_EQ(again->text(QStringLiteral("TMZD")), QStringLiteral("08238"));
    // The multiple-choice answer is stored scrambled and never equals the plain pattern.
    EXPECT_NE(again->text(QStringLiteral("TMDA")), QStringLiteral("08288"));
    // ReadQuestion gives back the plain pattern that addQuestion stored.
    EXPECT_EQ(ReadQuestion(*again).answer, QStringLiteral("08288"));

    // A number given to a text field reads back as its text.
    again->setValue(QStringLiteral("TMZD"), 3);
    ASSERT_TRUE(again->update());
    EXPECT_EQ(again->value(QStringLiteral("TMZD")).toString(), QStringLiteral("3"));
}

TEST(Recordset, AddNewGivesTheAutomaticChapterId) {
    TempBank bank;
    auto chapters = query(bank.db(), QStringLiteral("select * from zjinfo"));
    QList<qint64> ids;
    // Each addNew and update inserts one row; the id read back is the one the engine gave it, 1, 2
    // and 3 in a blank bank.
    for (const char16_t* name : {u"第一章", u"第二章", u"第三章"}) {
        chapters->addNew();
        chapters->setValue(QStringLiteral("zjname"), QString::fromUtf16(name));
        ASSERT_TRUE(chapters->update()) << chapters->lastError().toStdString();
        ids << chapters->text(QStringLiteral("zjid")).toLongLong();
        EXPECT_EQ(chapters->text(QStringLiteral("zjname")), QString::fromUtf16(name));
    }
    EXPECT_EQ(ids, (QList<qint64>{1, 2, 3}));
    // The recordset holds the three rows it added, as a fresh query of the file does.
    EXPECT_EQ(chapters->recordCount(), 3);
    EXPECT_EQ(query(bank.db(), QStringLiteral("select * from zjinfo"))->recordCount(), 3);
}

TEST(Recordset, OnlyPlainSelectAllIsUpdatable) {
    TempBank bank;
    bank.addChapter(QStringLiteral("第一章"));
    auto counted = query(bank.db(), QStringLiteral("select count(*) as n from zjinfo"));
    EXPECT_EQ(counted->text(QStringLiteral("N")), QStringLiteral("1"));
    counted->setValue(QStringLiteral("n"), 5);
    // A count has no table row behind it, so update fails and leaves a message in lastError.
    EXPECT_FALSE(counted->update());
    EXPECT_FALSE(counted->lastError().isEmpty());
}

TEST(Transaction, RollsBackUnlessCommitted) {
    TempBank bank;
    {
        // The outer transaction is never committed, so leaving this block rolls back both
        // chapters, the inner one's commit included.
        auto transaction = Transaction::Begin(bank.db());
        ASSERT_TRUE(transaction) << transaction.error().text.toStdString();
        bank.addChapter(QStringLiteral("未提交"));
        {
            auto inner = Transaction::Begin(bank.db());
            bank.addChapter(QStringLiteral("内层"));
            ASSERT_TRUE(inner->commit());
        }
    }
    EXPECT_EQ(query(bank.db(), QStringLiteral("select * from zjinfo"))->recordCount(), 0);
    {
        // This time only the uncommitted inner transaction rolls back; the outer commit keeps its
        // one chapter.
        auto transaction = Transaction::Begin(bank.db());
        bank.addChapter(QStringLiteral("已提交"));
        {
            auto inner = Transaction::Begin(bank.db());  // rolled back on its own
            bank.addChapter(QStringLiteral("内层"));
        }
        ASSERT_TRUE(transaction->commit());
    }
    auto chapters = query(bank.db(), QStringLiteral("select * from zjinfo"));
    ASSERT_EQ(chapters->recordCount(), 1);
    EXPECT_EQ(chapters->text(QStringLiteral("zjname")), QStringLiteral("已提交"));
}
