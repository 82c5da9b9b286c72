/*
 * Gives each test its own copy of the blank bank in a temporary folder, with a store Database over
 * it. Helpers add chapters, questions and courses through the store's recordsets. Problems are
 * recorded as gtest failures and the test goes on. On destruction the database is closed and, if
 * the file is still an SQLite database, its integrity is checked.
 */
#include "tests/support/temp_bank.h"

#include <gtest/gtest.h>

#include <QFile>

#include "store/store.h"
#include "tests/support/raw_file.h"

namespace testing_support {

QString BlankBankPath() { return QStringLiteral(BLANK_DB_PATH); }

// db_ is made from dir_'s path, so dir_ has to be constructed first.
TempBank::TempBank() : db_(dir_.filePath(QStringLiteral("tk.mdb"))) {
    const QString target = file();
    if (!QFile::copy(QStringLiteral(BLANK_DB_PATH), target)) {
        ADD_FAILURE() << "cannot copy the blank bank " << BLANK_DB_PATH;
    }
    // Owner read and write, so the store can write to the copy.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

TempBank::~TempBank() {
    db_.close();
    // Whatever a test did to it, a bank that is still a database is intact.
    QFile bank(file());
    // Tests may overwrite the file; only one whose first 16 bytes are the SQLite header is
    // checked.
    if (bank.open(QIODevice::ReadOnly) && bank.read(16) == QByteArray("SQLite format 3\0", 16)) {
        EXPECT_EQ(IntegrityCheck(file()), QStringLiteral("ok"));
    }
}

void TempBank::exec(const QString& sql) {
    QString status;
    db_.runSql(sql, status);
    EXPECT_FALSE(store::IsFailure(status)) << sql.toStdString() << ": " << status.toStdString();
}

void TempBank::fill(const std::function<void()>& rows) {
    auto transaction = store::Transaction::Begin(db_);
    // ASSERT_TRUE leaves fill at once, so rows never runs outside a transaction.
    ASSERT_TRUE(transaction) << transaction.error().text.toStdString();
    rows();
    const store::Done committed = transaction->commit();
    EXPECT_TRUE(committed) << committed.error().text.toStdString();
}

qint64 TempBank::addChapter(const QString& name) {
    QString status;
    // Engine ids start at 1, so zjid=0 selects no row and the recordset starts empty. The id
    // returned is the one update received from the engine.
    auto chapters = db_.runSql(QStringLiteral("select * from zjinfo where zjid=0"), status);
    chapters->addNew();
    chapters->setValue(QStringLiteral("zjname"), name);
    EXPECT_TRUE(chapters->update()) << chapters->lastError().toStdString();
    return chapters->text(QStringLiteral("zjid")).toLongLong();
}

void TempBank::addQuestion(const store::Question& question) {
    QString status;
    // The same with zjid=-1; WriteQuestion fills the new row from question.
    auto questions = db_.runSql(QStringLiteral("select * from TMinfo where zjid=-1"), status);
    questions->addNew();
    store::WriteQuestion(*questions, question);
    EXPECT_TRUE(questions->update()) << questions->lastError().toStdString();
}

void TempBank::addCourse(const QString& name) {
    QString status;
    auto course = db_.runSql(QStringLiteral("select * from kcname"), status);
    course->addNew();
    course->setValue(QStringLiteral("KCName"), name);
    EXPECT_TRUE(course->update()) << course->lastError().toStdString();
}

store::Question MakeQuestion(qint64 chapterId, qint64 number, const QString& type,
                             const QString& answer, const QString& chosen) {
    store::Question question;
    question.chapterId = chapterId;
    question.number = number;
    question.type = type;
    // The stem is numbered from number, e.g. 3 gives "第3题题干". There are four option texts and an
    // empty fifth, and 2 points.
    question.stem = QStringLiteral("第%1题题干").arg(number);
    question.options = {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"),
                        QStringLiteral("丁"), QString()};
    question.answer = answer;
    question.points = QStringLiteral("2");
    question.chosen = chosen;
    return question;
}

}  // namespace testing_support
