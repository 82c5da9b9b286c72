/*
 * Keeps one process-wide Database that all benchmark helpers share, replaces it when a benchmark
 * switches banks, and runs the registered benchmarks inside a QApplication.
 */
#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>

#include "bench/large_bank.h"
#include "store/store.h"

namespace bench {

namespace {
// Made on first use on tk.mdb in the temporary folder; UseBank replaces it, so references from
// Db(), such as BenchServices holds, must be taken after the switch.
std::unique_ptr<store::Database>& current() {
    static std::unique_ptr<store::Database> db =
        std::make_unique<store::Database>(QDir::temp().filePath(QStringLiteral("tk.mdb")));
    return db;
}
}  // namespace

store::Database& Db() { return *current(); }

void UseBank(const QString& file) { current() = std::make_unique<store::Database>(file); }

void UseLargeBank(const QString& name, int chapters, int questions) {
    const QString folder = MakeLargeBank(QDir::temp().filePath(name), chapters, questions);
    UseBank(QDir(folder).filePath(QStringLiteral("tk.mdb")));
}

void Run(const QString& sql) {
    QString status;
    Db().runSql(sql, status);
}

int RunBenchmarks(int argc, char** argv) {
    // Only set when unset, so a platform chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
