// The practice hand-in on 50,000 questions with half of them answered, and the
// wrong-question book opened with 10,000 entries.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>

#include "bench/bench_support.h"
#include "exampad/aids/wrong_book_window.h"
#include "exampad/practice/practice_window.h"
#include "services/services.h"
#include "store/store.h"
#include "widgets/picture_button.h"

namespace {

// Every benchmark here shares one generated bank of 500 chapters and 50,000 questions, made in the
// temporary folder on first use.
void useBank() { bench::UseLargeBank(QStringLiteral("exam_suite_bench_hand_in"), 500, 50000); }

void BM_PracticeHandIn(benchmark::State& state) {
    useBank();
    bench::BenchServices env;
    for (auto _ : state) {
        // Resetting the answers and building the window stay outside the timing, so only the
        // hand-in click is measured.
        state.PauseTiming();
        // Half of the questions answered, nearly all of them wrongly.
        bench::Run(QStringLiteral("delete * from errinfo"));
        bench::Run(
            QStringLiteral("update TMinfo set TMZD=case when rowid % 2 = 0 then '2' else '' end"));
        auto form = std::make_unique<exampad::PracticeWindow>(env.services);
        auto* handIn = form->findChild<widgets::PictureButton*>(QStringLiteral("Image55(3)"));
        state.ResumeTiming();
        emit handIn->clicked();
        state.PauseTiming();
        // The window's teardown is paused as well, keeping destruction out of the measurement.
        form.reset();
        state.ResumeTiming();
    }
    QString status;
    // Read after the loop, so it counts what the last iteration's hand-in stored, since each
    // iteration empties errinfo first.
    state.counters["collected"] =
        double(store::RunSql(QStringLiteral("select * from errinfo"), status)->recordCount());
}
// Fixed at three iterations because each one rewrites half of the bank's answers.
BENCHMARK(BM_PracticeHandIn)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenBookOf10000(benchmark::State& state) {
    useBank();
    bench::Run(QStringLiteral("delete * from errinfo"));
    // Filled once before timing; with rowids 1 to 50,000, every fifth row gives 10,000 entries.
    bench::Run(
        QStringLiteral("insert into errinfo (zjid, zjname, tmnum, tmtype, TMZD, errnum) "
                       "select TMinfo.zjid, zjinfo.zjname, TMNum, TMType, '2', 1 from TMinfo "
                       "join zjinfo on zjinfo.zjid = TMinfo.zjid where TMinfo.rowid % 5 = 0"));
    bench::BenchServices env;
    for (auto _ : state) {
        // Construction and destruction of the window both fall inside each timed iteration.
        exampad::WrongBookWindow book(env.services);
        benchmark::DoNotOptimize(&book);
    }
    QString status;
    state.counters["entries"] =
        double(store::RunSql(QStringLiteral("select * from errinfo"), status)->recordCount());
}
BENCHMARK(BM_OpenBookOf10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
