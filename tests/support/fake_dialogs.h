#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "services/services.h"

namespace testing_support {

// Records every message box instead of showing it and answers from a script
// (OK once the script is used up).
class FakeDialogs : public services::Dialogs {
public:
    struct Box {
        QString text;
        QString title;
        services::Icon icon;
        services::Buttons buttons;
    };

    services::Answer show(QWidget*, const QString& text, const QString& title, services::Icon icon,
                          services::Buttons buttons) override {
        boxes.push_back(Box{text, title, icon, buttons});
        if (onShow) onShow(boxes.back());
        if (answers.empty()) return services::Answer::Ok;
        const services::Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void beep() override { ++beeps; }

    // Recorded like a question box, with the tick box's text and name; the
    // tick is left as `tickAnswer` says (as offered when it is empty).
    services::Answer askWithTick(QWidget* parent, const QString& text, const QString& title,
                                 const QString& tickText, const QString& tickName,
                                 bool& ticked) override {
        ticks.push_back({tickText, tickName, ticked});
        if (tickAnswer) ticked = *tickAnswer;
        return show(parent, text, title, services::Icon::Question, services::Buttons::OkCancel);
    }
    struct Tick {
        QString text;
        QString name;
        bool offeredTicked;
    };
    std::vector<Tick> ticks;
    std::optional<bool> tickAnswer;

    std::vector<Box> boxes;
    std::deque<services::Answer> answers;
    // Runs while a box is up, as the user could act then (tests change the bank).
    std::function<void(const Box&)> onShow;
    int beeps = 0;
};

// A clock that stands still until a test moves it.
class FixedClock : public services::Clock {
public:
    QDateTime now() const override { return time; }
    QDateTime time = QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3));
};

// Chance that repeats a given sequence of numbers (clamped to the range asked).
class ScriptedRandom : public services::Random {
public:
    int between(int low, int high) override {
        const int value = values.empty() ? low : values[next++ % values.size()];
        return std::clamp(value, low, high);
    }
    std::vector<int> values;
    size_t next = 0;
};

// The services a window under test is given.
struct TestServices {
    explicit TestServices(store::Database& db) : services{dialogs, clock, random, db} {}
    FakeDialogs dialogs;
    FixedClock clock;
    ScriptedRandom random;
    services::Services services;
};

}  // namespace testing_support
