// The client's start-up and single statements on a bank of 50,000 questions.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include "bench/large_bank.h"
#include "exampad/practice/form1.h"
#include "services/services.h"
#include "store/store.h"

namespace {

class SilentDialogs : public services::Dialogs {
public:
    services::Answer show(QWidget*, const QString&, const QString&, services::Icon,
                          services::Buttons) override {
        return services::Answer::Ok;
    }
    void beep() override {}
};

void useLargeBank() {
    static const QString folder = bench::MakeLargeBank(
        QDir::temp().filePath(QStringLiteral("exam_suite_bench_50000")), 500, 50000);
    QDir::setCurrent(folder);
    store::SetFolderPrefix(QString());
}

void BM_Form1Load(benchmark::State& state) {
    useLargeBank();
    SilentDialogs dialogs;
    services::SystemClock clock;
    services::SystemRandom random;
    services::Services services{dialogs, clock, random};
    for (auto _ : state) {
        exampad::Form1 form(services);
        benchmark::DoNotOptimize(&form);
    }
}
BENCHMARK(BM_Form1Load)->Unit(benchmark::kMillisecond);

void BM_RunSqlOneRowSelect(benchmark::State& state) {
    useLargeBank();
    QString status;
    int number = 0;
    for (auto _ : state) {
        number = number % 100 + 1;
        auto row = store::RunSql(
            QStringLiteral("select * from TMinfo where zjid=250 and TMNum=%1").arg(number), status);
        benchmark::DoNotOptimize(row.get());
    }
}
BENCHMARK(BM_RunSqlOneRowSelect)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
