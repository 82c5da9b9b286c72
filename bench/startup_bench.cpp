// The client's start-up and single statements on a bank of 50,000 questions.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include "bench/bench_support.h"
#include "exampad/practice/practice_window.h"
#include "services/services.h"
#include "store/store.h"

namespace {

// 50,000 questions in 500 chapters, kept in its own folder.
void useLargeBank() { bench::UseLargeBank(QStringLiteral("exam_suite_bench_50000"), 500, 50000); }

void BM_Form1Load(benchmark::State& state) {
    useLargeBank();
    bench::BenchServices env;
    // Each iteration builds the whole window and destroys it at the end of the loop body.
    for (auto _ : state) {
        exampad::PracticeWindow form(env.services);
        benchmark::DoNotOptimize(&form);
    }
}
BENCHMARK(BM_Form1Load)->Unit(benchmark::kMillisecond);

void BM_RunSqlOneRowSelect(benchmark::State& state) {
    useLargeBank();
    QString status;
    int number = 0;
    for (auto _ : state) {
        // The question number cycles 1 to 100 and then wraps, e.g. 100 becomes 1, so successive
        // selects fetch different rows.
        number = number % 100 + 1;
        auto row = bench::Db().runSql(
            QStringLiteral("select * from TMinfo where zjid=250 and TMNum=%1").arg(number), status);
        benchmark::DoNotOptimize(row.get());
    }
}
BENCHMARK(BM_RunSqlOneRowSelect)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
