#pragma once

#include <QString>
#include <functional>

#include "services/services.h"
#include "store/database.h"

namespace bench {

// Message boxes answered without showing them: OK unless `answer` says otherwise.
class QuietDialogs : public services::Dialogs {
public:
    std::function<services::Answer(const QString& text, services::Buttons buttons)> answer;

    services::Answer show(QWidget*, const QString& text, const QString&, services::Icon,
                          services::Buttons buttons) override {
        return answer ? answer(text, buttons) : services::Answer::Ok;
    }
    void beep() override {}
};

// The bank the benchmark program works on, as a program's own (see UseBank).
store::Database& Db();

// The services a window under benchmark is given.
struct BenchServices {
    QuietDialogs dialogs;
    services::SystemClock clock;
    services::SystemRandom random;
    services::Services services{dialogs, clock, random, Db()};
};

// Makes the program work on the bank at `file` from now on.
void UseBank(const QString& file);

// Makes the program work on a generated bank in the temporary folder (made on
// first use).
void UseLargeBank(const QString& name, int chapters, int questions);

// Runs one statement, ignoring its status (set-up between measurements).
void Run(const QString& sql);

// main() of a benchmark program: a QApplication on the offscreen platform.
int RunBenchmarks(int argc, char** argv);

}  // namespace bench
