// Build step: the demo bank beside the programs, made the way an author makes a
// bank: the blank bank, the sample template imported into it, a course name.
//   make_demo_bank <blank tk.mdb> <template.xls> <output folder>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "bank/course.h"
#include "bankpad/import/bank_import.h"
#include "store/store.h"

namespace {

class Quiet : public bankpad::ImportProgress {
public:
    void report(const QString&, int, int) override {}
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: make_demo_bank <blank tk.mdb> <template.xls> <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[3]));
    const QString target = folder.filePath(QStringLiteral("tk.mdb"));
    QFile::remove(target);
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), target)) {
        std::fprintf(stderr, "cannot copy the blank bank to %s\n", qPrintable(target));
        return 1;
    }
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                 QFile::ReadOther);
    store::Database db(target);

    Quiet quiet;
    const auto imported = bankpad::ImportTemplate(db, QString::fromLocal8Bit(argv[2]), quiet);
    if (!imported) {
        std::fprintf(stderr, "cannot import the sample template: %s\n",
                     qPrintable(imported.error().text));
        return 1;
    }
    const auto course = bank::SaveCourseName(db, QStringLiteral("计算机应用基础"));
    if (!course || *course != bank::CourseSave::Added) {
        std::fprintf(
            stderr, "cannot name the course: %s\n",
            course ? "the bank already has course names" : qPrintable(course.error().text));
        return 1;
    }
    std::printf("demo bank: %d questions imported\n", imported->rowsRead);
    return 0;
}
