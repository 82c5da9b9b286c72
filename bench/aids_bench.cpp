// The practice hand-in on 50,000 questions with half of them answered, and the
// wrong-question book opened with 10,000 entries.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>

#include "bench/large_bank.h"
#include "exampad/aids/form3.h"
#include "exampad/practice/form1.h"
#include "exampad/ui/picture_button.h"
#include "services/services.h"
#include "store/store.h"

namespace {

class AnswerOk : public services::Dialogs {
public:
    services::Answer show(QWidget*, const QString&, const QString&, services::Icon,
                          services::Buttons) override {
        return services::Answer::Ok;
    }
    void beep() override {}
};

struct Bench {
    AnswerOk dialogs;
    services::SystemClock clock;
    services::SystemRandom random;
    services::Services services{dialogs, clock, random};
};

void useBank() {
    static const QString folder = bench::MakeLargeBank(
        QDir::temp().filePath(QStringLiteral("exam_suite_bench_hand_in")), 500, 50000);
    QDir::setCurrent(folder);
    store::SetFolderPrefix(QString());
}

void run(const QString& sql) {
    QString status;
    store::RunSql(sql, status);
}

void BM_PracticeHandIn(benchmark::State& state) {
    useBank();
    Bench bench;
    for (auto _ : state) {
        state.PauseTiming();
        // Half of the questions answered, nearly all of them wrongly.
        run(QStringLiteral("delete * from errinfo"));
        run(QStringLiteral("update TMinfo set TMZD=case when rowid % 2 = 0 then '2' else '' end"));
        auto form = std::make_unique<exampad::Form1>(bench.services);
        auto* handIn = form->findChild<exampad::PictureButton*>(QStringLiteral("Image55(3)"));
        state.ResumeTiming();
        emit handIn->clicked();
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    QString status;
    state.counters["collected"] =
        double(store::RunSql(QStringLiteral("select * from errinfo"), status)->recordCount());
}
BENCHMARK(BM_PracticeHandIn)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenBookOf10000(benchmark::State& state) {
    useBank();
    run(QStringLiteral("delete * from errinfo"));
    run(QStringLiteral("insert into errinfo (zjid, zjname, tmnum, tmtype, TMZD, errnum) "
                       "select TMinfo.zjid, zjinfo.zjname, TMNum, TMType, '2', 1 from TMinfo "
                       "join zjinfo on zjinfo.zjid = TMinfo.zjid where TMinfo.rowid % 5 = 0"));
    Bench bench;
    for (auto _ : state) {
        exampad::Form3 book(bench.services);
        benchmark::DoNotOptimize(&book);
    }
    QString status;
    state.counters["entries"] =
        double(store::RunSql(QStringLiteral("select * from errinfo"), status)->recordCount());
}
BENCHMARK(BM_OpenBookOf10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
