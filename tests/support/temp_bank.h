#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "store/database.h"
#include "store/question.h"
#include "tests/support/qt_printers.h"

namespace testing_support {

// A fresh copy of the blank bank in a temporary folder, with the program's
// handle on it (opened at its first use).
class TempBank {
public:
    TempBank();
    ~TempBank();

    QString folder() const { return dir_.path(); }
    QString file() const { return dir_.filePath(QStringLiteral("tk.mdb")); }
    store::Database& db() { return db_; }

    // Runs a statement and fails the test when it fails.
    void exec(const QString& sql);
    qint64 addChapter(const QString& name);
    void addQuestion(const store::Question& question);
    void addCourse(const QString& name);
    // Runs `rows` (fixture writes) in one transaction: one durable write for
    // the lot instead of one per row.
    void fill(const std::function<void()>& rows);

private:
    QTemporaryDir dir_;
    store::Database db_;
};

// The blank bank the build makes.
QString BlankBankPath();

// A question with the fields tests usually leave alone filled in.
store::Question MakeQuestion(qint64 chapterId, qint64 number, const QString& type,
                             const QString& answer, const QString& chosen = QString());

}  // namespace testing_support
