// What the learner's operations cost with the windows shown, repaint included,
// each beside its floor measured in the same run: the least the operation's
// work can cost (its statements, the same window's repaint).
//
// The argument of a benchmark is a bank (see kBanks): 1,000, 50,000 and
// 200,000 questions in 500 chapters, and 50,000 questions in chapters of 5,000
// and in one chapter of 50,000.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include "bank/learning.h"
#include "bank/questions.h"
#include "bank/search.h"
#include "bank/wrong_book.h"
#include "bench/bench_support.h"
#include "exampad/aids/stats_window.h"
#include "exampad/aids/wrong_book_window.h"
#include "exampad/exam/draw_dialog.h"
#include "exampad/exam/exam_window.h"
#include "exampad/practice/practice_window.h"
#include "store/store.h"
#include "widgets/choice_list.h"
#include "widgets/picture_button.h"

namespace {

struct BankShape {
    const char* folder;
    int chapters;
    int questions;
};

constexpr BankShape kBanks[] = {
    {"exam_suite_cost_1k", 500, 1000},         {"exam_suite_cost_50k", 500, 50000},
    {"exam_suite_cost_200k", 500, 200000},     {"exam_suite_cost_5000_per_chapter", 10, 50000},
    {"exam_suite_cost_one_chapter", 1, 50000},
};

void useBank(int index) {
    const BankShape& shape = kBanks[index];
    bench::UseLargeBank(QString::fromLatin1(shape.folder), shape.chapters, shape.questions);
}

// Shows a window as on a desktop: shown, active, every pending paint done.
void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    QApplication::processEvents();
}

// The practice window on one bank, shown, with its first chapter chosen; made
// again when a benchmark asks for another bank.
struct ShownPractice {
    explicit ShownPractice(int bank) : bank(bank) {
        useBank(bank);
        form = std::make_unique<exampad::PracticeWindow>(env.services);
        chapters = form->findChild<widgets::ChoiceList*>(QStringLiteral("List4"));
        showActive(*form);
        choose(0);
    }
    void choose(int row) {
        chapters->setCurrentRow(row);
        emit chapters->chosen(row);
    }
    widgets::PictureButton* button(const QString& name) const {
        return form->findChild<widgets::PictureButton*>(name);
    }
    int bank;
    bench::BenchServices env;
    std::unique_ptr<exampad::PracticeWindow> form;
    widgets::ChoiceList* chapters = nullptr;
};

ShownPractice& practiceOn(int bank) {
    static std::unique_ptr<ShownPractice> shown;
    if (!shown || shown->bank != bank) {
        shown.reset();
        shown = std::make_unique<ShownPractice>(bank);
    }
    return *shown;
}

// One 3-row page query and the window's repaint.
void BM_PageFloor(benchmark::State& state) {
    auto& p = practiceOn(int(state.range(0)));
    int first = 1;
    for (auto _ : state) {
        first = first == 1 ? 4 : 1;
        auto page = bank::ChapterPage(bench::Db(), 1, first, 3);
        benchmark::DoNotOptimize(page);
        p.form->repaint();
    }
}

// Turns the first chapter's pages forth and back, each turn repainted.
void turnPages(benchmark::State& state, ShownPractice& p) {
    p.choose(0);
    auto* next = p.button(QStringLiteral("Image58(3)"));
    auto* previous = p.button(QStringLiteral("Image58(2)"));
    bool forward = false;
    for (auto _ : state) {
        forward = !forward;
        emit(forward ? next : previous)->clicked();
        p.form->repaint();
    }
}

void BM_PageTurn(benchmark::State& state) { turnPages(state, practiceOn(int(state.range(0)))); }

void BM_ChapterChoice(benchmark::State& state) {
    auto& p = practiceOn(int(state.range(0)));
    const int rows = p.chapters->count();
    int row = 0;
    for (auto _ : state) {
        row = rows > 1 ? 1 - row : 0;
        p.choose(row);
        p.form->repaint();
    }
}

// The first question of the first chapter as an unanswered single choice.
void makeFirstQuestionOpen() {
    bench::Run(
        QStringLiteral("update TMinfo set TMType='单选', TMDA='1', TMZD='' "
                       "where zjid=1 and TMNum=1"));
}

// The answer benchmarks time the click up to the end of the paint it causes.
void BM_FirstAnswer(benchmark::State& state) {
    auto& p = practiceOn(int(state.range(0)));
    auto* a = p.button(QStringLiteral("Image2(0)"));
    for (auto _ : state) {
        state.PauseTiming();
        makeFirstQuestionOpen();
        p.choose(0);
        QApplication::processEvents();
        state.ResumeTiming();
        emit a->clicked();
        QApplication::processEvents();  // the paint that follows the click
    }
}

void BM_ReAnswer(benchmark::State& state) {
    auto& p = practiceOn(int(state.range(0)));
    makeFirstQuestionOpen();
    p.choose(0);
    auto* a = p.button(QStringLiteral("Image2(0)"));
    auto* b = p.button(QStringLiteral("Image2(1)"));
    emit a->clicked();
    bool useA = false;
    for (auto _ : state) {
        useA = !useA;
        emit(useA ? b : a)->clicked();
        QApplication::processEvents();  // the paint that follows the click
    }
}

// Half of the questions answered, nearly all of them wrongly; an empty book.
void answerHalf() {
    bench::Run(QStringLiteral("delete * from errinfo"));
    bench::Run(
        QStringLiteral("update TMinfo set TMZD=case when rowid % 2 = 0 then '2' else '' end"));
}

// The set-based hand-in: the wrong answers into the book with one insert, every
// answer emptied with one update, one transaction.
void BM_PracticeHandInFloor(benchmark::State& state) {
    useBank(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        answerHalf();
        state.ResumeTiming();
        auto transaction = store::Transaction::Begin(bench::Db());
        bench::Run(QStringLiteral(
            "insert into errinfo (zjid, TMZD, zjname, tmtype, tmnum, errnum) "
            "select q.zjid, q.TMZD, z.zjname, q.TMType, q.TMNum, 1 from TMinfo q "
            "join zjinfo z on z.zjid = q.zjid where q.TMZD <> '' and q.TMZD <> q.TMDA"));
        bench::Run(QStringLiteral("update TMinfo set TMZD='' where TMZD<>''"));
        if (!transaction->commit()) state.SkipWithError("the hand-in could not be stored");
    }
}

void BM_PracticeHandIn(benchmark::State& state) {
    const int bank = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        answerHalf();
        auto p = std::make_unique<ShownPractice>(bank);
        auto* handIn = p->button(QStringLiteral("Image55(3)"));
        state.ResumeTiming();
        emit handIn->clicked();
        QApplication::processEvents();
        state.PauseTiming();
        for (QWidget* window : QApplication::topLevelWidgets()) window->close();
        p.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["book"] = double(bank::BookEntries(bench::Db())->size());
}

// A book of 10,000 entries: every fifth question.
void fillBook() {
    bench::Run(QStringLiteral("delete * from errinfo"));
    bench::Run(
        QStringLiteral("insert into errinfo (zjid, zjname, tmnum, tmtype, TMZD, errnum) "
                       "select TMinfo.zjid, zjinfo.zjname, TMNum, TMType, '2', 1 from TMinfo "
                       "join zjinfo on zjinfo.zjid = TMinfo.zjid where TMinfo.rowid % 5 = 0"));
}

// The book's query and its list filled in one batch, shown and painted.
void BM_OpenBookFloor(benchmark::State& state) {
    useBank(int(state.range(0)));
    fillBook();
    QWidget window;
    window.resize(1000, 600);
    auto* list = new QListWidget(&window);
    list->setUniformItemSizes(true);
    list->setGeometry(0, 0, 400, 600);
    showActive(window);
    for (auto _ : state) {
        auto entries = bank::BookEntries(bench::Db());
        QStringList lines;
        for (const bank::BookEntry& entry : *entries) {
            lines << entry.chapterName + entry.timesWrong + entry.type +
                         QString::number(entry.number);
        }
        list->clear();
        list->addItems(lines);
        window.repaint();
    }
}

void BM_BookQuery(benchmark::State& state) {
    useBank(int(state.range(0)));
    fillBook();
    for (auto _ : state) benchmark::DoNotOptimize(bank::BookEntries(bench::Db()));
}
BENCHMARK(BM_BookQuery)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OpenBook(benchmark::State& state) {
    useBank(int(state.range(0)));
    fillBook();
    bench::BenchServices env;
    for (auto _ : state) {
        exampad::WrongBookWindow book(env.services);
        showActive(book);
        book.repaint();
        state.PauseTiming();
        book.close();
        state.ResumeTiming();
    }
    state.counters["entries"] = double(bank::BookEntries(bench::Db())->size());
}

// A paper of `count` questions: the first ones of each chapter.
void writePaper(int count) {
    bench::Run(QStringLiteral("delete * from CTMB"));
    bench::Run(QStringLiteral(
                   "insert into CTMB (zjid, zjname, SJS) select zjid, 'chapter', TMNum from TMinfo "
                   "where TMNum <= 2 order by zjid, TMNum limit %1")
                   .arg(count));
}

void BM_Draw100(benchmark::State& state) {
    useBank(int(state.range(0)));
    bench::BenchServices env;
    // Cancel at the draw's confirmation.
    env.dialogs.answer = [](const QString& text, services::Buttons) {
        return text.startsWith(QStringLiteral("恭喜")) ? services::Answer::Cancel
                                                       : services::Answer::Ok;
    };
    std::vector<rules::DrawChapter> chapters;
    for (int i = 1; i <= exampad::DrawDialog::kRows; ++i) {
        chapters.push_back({i, QStringLiteral("第%1章").arg(i), QStringLiteral("0/2"), 2});
    }
    exampad::DrawDialog drawing(env.services, chapters, nullptr);
    for (int row = 0; row < 50; ++row) {
        drawing.findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(row))
            ->setText(QStringLiteral("2"));
    }
    showActive(drawing);
    for (auto _ : state) {
        state.PauseTiming();
        // Points of an earlier exam to reset.
        bench::Run(QStringLiteral("update TMinfo set TMDF='x' where TMNum = 2 and zjid <= 50"));
        state.ResumeTiming();
        drawing.draw();
        drawing.repaint();
    }
}

void BM_ExamWindowOf200(benchmark::State& state) {
    useBank(int(state.range(0)));
    writePaper(200);
    bench::BenchServices env;
    exampad::ExamContext context;
    context.candidateName = QStringLiteral("考生");
    context.minutesText = QStringLiteral("60");
    for (auto _ : state) {
        exampad::ExamWindow exam(env.services, context);
        showActive(exam);
        exam.repaint();
        state.PauseTiming();
        exam.hide();
        state.ResumeTiming();
    }
}

// The exam hand-in of a 200-question paper, half of it right, up to the
// results window shown; state.range(1) score records stored beforehand.
void BM_ExamHandInOf200(benchmark::State& state) {
    useBank(int(state.range(0)));
    writePaper(200);
    bench::Run(QStringLiteral("update TMinfo set TMDF=TMFS where TMNum = 1"));
    bench::Run(QStringLiteral("delete * from KSCJ"));
    const int scores = int(state.range(1));
    for (int i = 0; i < scores; i += 1000) {
        bench::Run(
            QStringLiteral("insert into KSCJ (CTS, XM, KSSJ, JMF, DF, BFB, JJSJ, SJS) "
                           "select '200', '考生', '60', '100', '50', '50%', "
                           "'2026-12-01 10:00:00', '2026-12-01 09:00:00' "
                           "from TMinfo limit 1000"));
    }
    bench::BenchServices env;
    exampad::ExamContext context;
    context.minutesText = QStringLiteral("60");
    for (auto _ : state) {
        state.PauseTiming();
        bench::Run(QStringLiteral("delete from KSCJ where rowid > %1").arg(scores));
        auto exam = std::make_unique<exampad::ExamWindow>(env.services, context);
        showActive(*exam);
        auto* handIn = exam->findChild<QPushButton*>(QStringLiteral("Command2"));
        // The results window is painted once shown, then left through its exit.
        QTimer::singleShot(0, [] {
            if (QWidget* results = QApplication::activeModalWidget()) {
                results->repaint();
                results->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
            }
        });
        state.ResumeTiming();
        handIn->click();
        state.PauseTiming();
        exam.reset();
        state.ResumeTiming();
    }
}

// A needle from the middle of a stored stem, `length` characters long.
QString needleOf(int length) {
    auto question = bank::FindQuestion(bench::Db(), 7, 3);
    return (*question)->question.stem.mid(10, length);
}

void BM_Search(benchmark::State& state) {
    useBank(int(state.range(0)));
    const QString needle = needleOf(int(state.range(1)));
    if (!bank::UpdateSearchIndex(bench::Db()))
        state.SkipWithError("the search index could not be built");
    int total = 0;
    for (auto _ : state) total = bank::SearchQuestions(bench::Db(), needle)->total;
    state.counters["found"] = total;
}

// Puts every question of the bank back into the search index's queue, as an
// older bank's upgrade or a whole new import leaves it; the bank as it was
// comes back when the object goes (building the index again takes minutes).
struct EveryQuestionQueued {
    EveryQuestionQueued() {
        bench::Db().close();
        QFile::remove(saved());
        QFile::copy(QStringLiteral("tk.mdb"), saved());
        bench::Run(
            QStringLiteral("insert into question_search (question_search) values ('delete-all')"));
        bench::Run(QStringLiteral("insert or ignore into search_queue select rowid from TMinfo"));
    }
    ~EveryQuestionQueued() {
        bench::Db().close();
        QFile::remove(QStringLiteral("tk.mdb"));
        QFile::rename(saved(), QStringLiteral("tk.mdb"));
    }
    static QString saved() { return QStringLiteral("tk.mdb.indexed"); }
};

// A 3+ character search while every question waits for the index: the
// queued questions are read.
void BM_SearchWhileQueued(benchmark::State& state) {
    useBank(int(state.range(0)));
    const QString needle = needleOf(int(state.range(1)));
    const EveryQuestionQueued queued;
    int total = 0;
    for (auto _ : state) total = bank::SearchQuestions(bench::Db(), needle)->total;
    state.counters["found"] = total;
}

// Page turns while the window's own indexing thread builds the index,
// beside BM_PageTurn on the same bank (the index complete).
void BM_PageTurnWhileIndexing(benchmark::State& state) {
    auto& p = practiceOn(int(state.range(0)));
    const EveryQuestionQueued queued;
    QThread::msleep(1500);  // the thread finds the queue
    turnPages(state, p);
    const auto complete = bank::SearchIndexComplete(bench::Db());
    state.counters["still_queued"] = complete && !*complete;
}

// The answer click's statements alone: the answer stored, with and without
// its line in the log.
void BM_StoreAnswer(benchmark::State& state) {
    useBank(int(state.range(0)));
    const auto question = **bank::FindQuestion(bench::Db(), 1, 1);
    const bool logged = state.range(1) != 0;
    const QDateTime now = QDateTime::currentDateTime();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        const QString answer = flip ? QStringLiteral("1") : QStringLiteral("2");
        const bool stored = logged
                                ? bank::StoreLoggedAnswer(bench::Db(), question, answer,
                                                          bank::AnswerSource::Practice, flip, now)
                                      .has_value()
                                : bank::StoreAnswer(bench::Db(), question.row, answer).has_value();
        if (!stored) {
            state.SkipWithError("the answer could not be stored");
            break;
        }
    }
}

// The statistics window with 100,000 logged answers, shown and painted.
void BM_StatsWindow(benchmark::State& state) {
    useBank(int(state.range(0)));
    bench::Run(QStringLiteral("delete from answer_log"));
    bench::Run(QStringLiteral(
        "insert into answer_log (zjid, tmnum, source, answer, is_right, answered_at) "
        "select zjid, TMNum, '练习', '1', rowid % 3 = 0, "
        "'2026-12-' || printf('%02d', 1 + rowid % 12) || ' 10:00:00' from TMinfo limit 100000"));
    bench::BenchServices env;
    for (auto _ : state) {
        exampad::StatsWindow window(env.services);
        showActive(window);
        window.repaint();
    }
}

void AllBanks(benchmark::internal::Benchmark* b) {
    for (int bank = 0; bank < int(std::size(kBanks)); ++bank) b->Arg(bank);
}

void SmallestAndLargest(benchmark::internal::Benchmark* b) { b->Arg(0)->Arg(2); }

BENCHMARK(BM_PageFloor)->Apply(AllBanks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageTurn)->Apply(AllBanks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChapterChoice)->Apply(AllBanks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstAnswer)->Apply(AllBanks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReAnswer)->Apply(AllBanks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PracticeHandInFloor)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PracticeHandIn)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenBookFloor)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBook)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw100)->Apply(SmallestAndLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExamWindowOf200)->Apply(SmallestAndLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search)->Args({2, 1})->Args({2, 2})->Args({2, 3})->Args({2, 6})->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_SearchWhileQueued)->Args({2, 3})->Args({2, 6})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageTurnWhileIndexing)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreAnswer)->Args({2, 0})->Args({2, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsWindow)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExamHandInOf200)
    ->Args({0, 0})
    ->Args({2, 0})
    ->Args({1, 0})
    ->Args({1, 20000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
