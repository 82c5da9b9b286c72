// The mock exam on the 50,000-question bank: a draw of 100 questions (with the
// reset of every score), loading the exam window on a 200-question paper, and
// the hand-in of that paper.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "bench/large_bank.h"
#include "exampad/exam/form17.h"
#include "exampad/exam/form18.h"
#include "services/services.h"
#include "store/store.h"

namespace {

// Cancel at the draw's confirmation; OK (exit) in the results window.
class Dialogs : public services::Dialogs {
public:
    services::Answer show(QWidget*, const QString& text, const QString&, services::Icon,
                          services::Buttons) override {
        return text.startsWith(QStringLiteral("恭喜")) ? services::Answer::Cancel : services::Answer::Ok;
    }
    void beep() override {}
};

struct Bench {
    Dialogs dialogs;
    services::SystemClock clock;
    services::SystemRandom random;
    services::Services services{dialogs, clock, random};
};

void useBank() {
    static const QString folder = bench::MakeLargeBank(
        QDir::temp().filePath(QStringLiteral("exam_suite_bench_exam")), 500, 50000);
    QDir::setCurrent(folder);
    store::SetFolderPrefix(QString());
}

std::vector<exampad::DrawChapter> chapters() {
    std::vector<exampad::DrawChapter> result;
    for (int i = 1; i <= 54; ++i) {
        result.push_back({QString::number(i), QStringLiteral("第%1章").arg(i), QStringLiteral("0/100"),
                          QStringLiteral("100")});
    }
    return result;
}

void run(const QString& sql) {
    QString status;
    store::RunSql(sql, status);
}

// A paper of `count` questions: two from each chapter from the first on.
void writePaper(int count) {
    run(QStringLiteral("delete * from CTMB"));
    run(QStringLiteral("insert into CTMB (zjid, zjname, SJS) select zjid, 'chapter', TMNum from TMinfo "
                       "where TMNum <= 2 order by zjid, TMNum limit %1").arg(count));
}

void BM_Draw100(benchmark::State& state) {
    useBank();
    Bench bench;
    exampad::Form17 drawing(bench.services, chapters(), nullptr);
    for (int row = 0; row < 10; ++row) {
        drawing.findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(row))->setText(QStringLiteral("10"));
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Scores of an earlier exam to reset.
        run(QStringLiteral("update TMinfo set TMDF='x' where rowid % 500 = 0"));
        state.ResumeTiming();
        drawing.draw();
    }
}
BENCHMARK(BM_Draw100)->Unit(benchmark::kMillisecond);

void BM_LoadExamOf200(benchmark::State& state) {
    useBank();
    writePaper(200);
    Bench bench;
    exampad::ExamContext context;
    context.candidateName = QStringLiteral("考生");
    context.minutesText = QStringLiteral("60");
    for (auto _ : state) {
        exampad::Form18 exam(bench.services, context);
        benchmark::DoNotOptimize(&exam);
    }
}
BENCHMARK(BM_LoadExamOf200)->Unit(benchmark::kMillisecond);

void BM_HandInOf200(benchmark::State& state) {
    useBank();
    writePaper(200);
    // Half of the paper answered right.
    run(QStringLiteral("update TMinfo set TMDF=TMFS where TMNum = 1"));
    Bench bench;
    exampad::ExamContext context;
    context.minutesText = QStringLiteral("60");
    for (auto _ : state) {
        state.PauseTiming();
        auto exam = std::make_unique<exampad::Form18>(bench.services, context);
        auto* handIn = exam->findChild<QPushButton*>(QStringLiteral("Command2"));
        // The results window is left through its exit as soon as it shows.
        QTimer::singleShot(0, [] {
            if (QWidget* results = QApplication::activeModalWidget()) {
                results->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
            }
        });
        state.ResumeTiming();
        handIn->click();
    }
}
BENCHMARK(BM_HandInOf200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
