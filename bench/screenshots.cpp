// Pictures of the learning aids as a learner sees them, for the project's
// notes: run under a virtual X server on a copy of the demo bank,
//   xvfb-run -a -s "-screen 0 1366x768x24" build/bench/screenshots build/bin/tk.mdb
//   docs/screenshots
// Some answers are given first (practice, redo) so the windows show content.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "bank/learning.h"
#include "bank/questions.h"
#include "bank/wrong_book.h"
#include "bench/bench_support.h"
#include "exampad/aids/redo_window.h"
#include "exampad/aids/stats_window.h"
#include "exampad/practice/practice_window.h"
#include "store/store.h"
#include "widgets/translations.h"

namespace {

void save(QWidget& window, const QString& folder, const char* name) {
    window.show();
    window.activateWindow();
    QTest::qWait(300);
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    if (!window.grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: screenshots DEMO_BANK OUTPUT_FOLDER\n");
        return 2;
    }
    widgets::LoadChineseTranslation();
    QTemporaryDir work;
    const QString bankFile = work.filePath(QStringLiteral("tk.mdb"));
    QFile::copy(QString::fromLocal8Bit(argv[1]), bankFile);
    QFile(bankFile).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    bench::UseBank(bankFile);
    QDir().mkpath(QString::fromLocal8Bit(argv[2]));
    const QString out = QString::fromLocal8Bit(argv[2]);
    bench::BenchServices env;

    // A practice session: every question of the first two chapters answered,
    // about one in three wrongly, a few on earlier days; then the hand-in's
    // collection of the wrong ones.
    const QDateTime now = QDateTime::currentDateTime();
    int n = 0;
    for (qint64 chapter : {1, 2, 3}) {
        for (qint64 number = 1; number <= 7; ++number) {
            auto found = bank::FindQuestion(bench::Db(), chapter, number);
            if (!found || !*found) continue;
            const bool right = (++n % 3) != 0;
            const QString answer = right ? (*found)->question.answer : QStringLiteral("3");
            if (!bank::StoreLoggedAnswer(bench::Db(), **found, answer, bank::AnswerSource::Practice,
                                         right, now.addDays(-(n % 12))))
                qFatal("the practice answers could not be stored");
        }
    }
    if (!bank::CollectWrongAnswers(bench::Db())) qFatal("the wrong answers could not be collected");
    // Some exam results for the score line.
    for (const char* score : {"62", "71", "68", "85", "90"}) {
        bench::Run(
            QStringLiteral("insert into KSCJ (CTS, XM, KSSJ, JMF, DF, BFB, JJSJ, SJS) values "
                           "('20', '考生', '60分钟', '40', '30', '%1', '', '')")
                .arg(QLatin1String(score)));
    }

    exampad::RedoWindow redo(env.services);
    redo.resize(800, 560);
    redo.show();
    QTest::qWait(200);
    // An answer, to show the verdict: a multiple choice is submitted.
    QTest::keyClick(&redo, Qt::Key_A);
    QTest::keyClick(&redo, Qt::Key_B);
    QTest::keyClick(&redo, Qt::Key_Return);
    save(redo, out, "redo_window.png");
    redo.close();

    exampad::StatsWindow stats(env.services);
    save(stats, out, "stats_window.png");
    stats.close();

    exampad::PracticeWindow practice(env.services);
    practice.show();
    QTest::qWait(300);
    auto* box = practice.findChild<QLineEdit*>(QStringLiteral("SearchBox"));
    box->setText(QStringLiteral("操作系统"));
    QTest::qWait(600);
    save(practice, out, "search_results.png");
    return 0;
}
