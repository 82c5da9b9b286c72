// The client's peak memory on the 200,000-question bank with a 79,000-entry
// wrong-question book open: the practice window shown, a chapter chosen, the
// book opened from the hand-in button (Cancel: the last book). Run it under
// `/usr/bin/time -v` to read the peak resident set; it also prints its own.
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <cstdio>

#include "bench/bench_support.h"
#include "bench/large_bank.h"
#include "exampad/practice/practice_window.h"
#include "store/store.h"
#include "widgets/choice_list.h"
#include "widgets/picture_button.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::UseLargeBank(QStringLiteral("exam_suite_cost_200k"), 500, 200000);
    // About 79,000 entries: two questions of every five.
    bench::Run(QStringLiteral("delete * from errinfo"));
    bench::Run(
        QStringLiteral("insert into errinfo (zjid, zjname, tmnum, tmtype, TMZD, errnum) "
                       "select TMinfo.zjid, zjinfo.zjname, TMNum, TMType, '2', 1 from TMinfo "
                       "join zjinfo on zjinfo.zjid = TMinfo.zjid where TMinfo.rowid % 5 in (0, 1) "
                       "limit 79000"));
    bench::Db().close();

    bench::BenchServices env;
    env.dialogs.answer = [](const QString&, services::Buttons) { return services::Answer::Cancel; };
    exampad::PracticeWindow window(env.services);
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    auto* chapters = window.findChild<widgets::ChoiceList*>(QStringLiteral("List4"));
    chapters->setCurrentRow(0);
    emit chapters->chosen(0);
    emit window.findChild<widgets::PictureButton*>(QStringLiteral("Image55(3)"))->clicked();
    for (int i = 0; i < 10; ++i) QApplication::processEvents();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident set: %ld kB\n", usage.ru_maxrss);
    return 0;
}
