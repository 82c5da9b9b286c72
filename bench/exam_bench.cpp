// The mock exam on the 50,000-question bank: a draw of 100 questions (with the
// reset of every score), loading the exam window on a 200-question paper, and
// the hand-in of that paper.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "bench/bench_support.h"
#include "exampad/exam/draw_dialog.h"
#include "exampad/exam/exam_window.h"
#include "services/services.h"
#include "store/store.h"

namespace {

void useBank() { bench::UseLargeBank(QStringLiteral("exam_suite_bench_exam"), 500, 50000); }

// Cancel at the draw's confirmation; OK (exit) in the results window.
void cancelTheExam(bench::BenchServices& env) {
    env.dialogs.answer = [](const QString& text, services::Buttons) {
        return text.startsWith(QStringLiteral("恭喜")) ? services::Answer::Cancel
                                                       : services::Answer::Ok;
    };
}

std::vector<exampad::DrawChapter> chapters() {
    std::vector<exampad::DrawChapter> result;
    for (int i = 1; i <= 54; ++i) {
        result.push_back({QString::number(i), QStringLiteral("第%1章").arg(i),
                          QStringLiteral("0/100"), QStringLiteral("100")});
    }
    return result;
}

// A paper of `count` questions: two from each chapter from the first on.
void writePaper(int count) {
    bench::Run(QStringLiteral("delete * from CTMB"));
    bench::Run(QStringLiteral(
                   "insert into CTMB (zjid, zjname, SJS) select zjid, 'chapter', TMNum from TMinfo "
                   "where TMNum <= 2 order by zjid, TMNum limit %1")
                   .arg(count));
}

void BM_Draw100(benchmark::State& state) {
    useBank();
    bench::BenchServices env;
    cancelTheExam(env);
    exampad::DrawDialog drawing(env.services, chapters(), nullptr);
    for (int row = 0; row < 10; ++row) {
        drawing.findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(row))
            ->setText(QStringLiteral("10"));
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Scores of an earlier exam to reset.
        bench::Run(QStringLiteral("update TMinfo set TMDF='x' where rowid % 500 = 0"));
        state.ResumeTiming();
        drawing.draw();
    }
}
BENCHMARK(BM_Draw100)->Unit(benchmark::kMillisecond);

void BM_LoadExamOf200(benchmark::State& state) {
    useBank();
    writePaper(200);
    bench::BenchServices env;
    exampad::ExamContext context;
    context.candidateName = QStringLiteral("考生");
    context.minutesText = QStringLiteral("60");
    for (auto _ : state) {
        exampad::ExamWindow exam(env.services, context);
        benchmark::DoNotOptimize(&exam);
    }
}
BENCHMARK(BM_LoadExamOf200)->Unit(benchmark::kMillisecond);

void BM_HandInOf200(benchmark::State& state) {
    useBank();
    writePaper(200);
    // Half of the paper answered right.
    bench::Run(QStringLiteral("update TMinfo set TMDF=TMFS where TMNum = 1"));
    bench::BenchServices env;
    exampad::ExamContext context;
    context.minutesText = QStringLiteral("60");
    for (auto _ : state) {
        state.PauseTiming();
        auto exam = std::make_unique<exampad::ExamWindow>(env.services, context);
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

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
