#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>

#include "bench/large_bank.h"
#include "store/store.h"

namespace bench {

void UseLargeBank(const QString& name, int chapters, int questions) {
    const QString folder = MakeLargeBank(QDir::temp().filePath(name), chapters, questions);
    store::Connection::ForgetAll();
    QDir::setCurrent(folder);
    store::SetFolderPrefix(QString());
}

void Run(const QString& sql) {
    QString status;
    store::RunSql(sql, status);
}

int RunBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
