// Practice on a chapter of 5,000 questions: choosing it (first page shown) and
// one answer click.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>

#include "bench/bench_support.h"
#include "exampad/practice/practice_window.h"
#include "services/services.h"
#include "store/store.h"
#include "widgets/choice_list.h"
#include "widgets/picture_button.h"

namespace {

// Setup shared by both benchmarks: the bank, the services, the window and its chapter list.
struct PracticeOnLargeChapters {
    PracticeOnLargeChapters() {
        bench::UseLargeBank(QStringLiteral("exam_suite_bench_5000_per_chapter"), 10, 50000);
        form = std::make_unique<exampad::PracticeWindow>(env.services);
        chapters = form->findChild<widgets::ChoiceList*>(QStringLiteral("List4"));
    }
    bench::BenchServices env;
    std::unique_ptr<exampad::PracticeWindow> form;
    widgets::ChoiceList* chapters = nullptr;
};

PracticeOnLargeChapters& practice() {
    // A function-local static built on first use, so both benchmarks act on the same window and
    // bank.
    static PracticeOnLargeChapters instance;
    return instance;
}

void BM_ChooseChapterOf5000(benchmark::State& state) {
    auto& p = practice();
    int row = 0;
    for (auto _ : state) {
        // The row alternates 0, 1, 0 … so each iteration switches to the other chapter instead of
        // choosing the same one again.
        row = 1 - row;
        p.chapters->setCurrentRow(row);
        // The signal is emitted directly, so the chosen handler runs without any mouse input.
        emit p.chapters->chosen(row);
    }
}
BENCHMARK(BM_ChooseChapterOf5000)->Unit(benchmark::kMillisecond);

void BM_AnswerClick(benchmark::State& state) {
    auto& p = practice();
    // The first question of the fourth chapter becomes a single choice, so every
    // click stores an answer and shows a verdict.
    QString status;
    store::RunSql(QStringLiteral("update TMinfo set TMType='单选' where zjid=4 and TMNum=1"),
                  status);
    // The window switches to that chapter before the timed clicks, so its first question is the
    // one shown.
    p.chapters->setCurrentRow(3);
    emit p.chapters->chosen(3);
    auto* a = p.form->findChild<widgets::PictureButton*>(QStringLiteral("Image2(0)"));
    auto* b = p.form->findChild<widgets::PictureButton*>(QStringLiteral("Image2(1)"));
    bool useA = false;
    for (auto _ : state) {
        // The clicks alternate between the two buttons, so consecutive answers differ.
        useA = !useA;
        emit(useA ? a : b)->clicked();
    }
}
BENCHMARK(BM_AnswerClick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
