#include "rules/standing_rules.h"

#include <algorithm>

namespace rules {

QString AccuracyText(int right, int logged) {
    if (logged <= 0) return QStringLiteral("—");
    // One decimal place: 3 right out of 4 gives "75.0%", and 2 out of 3 gives "66.7%".
    return QString::number(100.0 * right / logged, 'f', 1) + u'%';
}

std::vector<const bank::ChapterStanding*> WeakestFirst(
    const std::vector<bank::ChapterStanding>& standings) {
    std::vector<const bank::ChapterStanding*> answered;
    for (const bank::ChapterStanding& standing : standings) {
        // The pointers point into the caller's vector and hold only while it lives unchanged;
        // chapters never answered are left out.
        if (standing.logged > 0) answered.push_back(&standing);
    }
    std::stable_sort(answered.begin(), answered.end(),
                     [](const auto* a, const auto* b) { return *a->accuracy() < *b->accuracy(); });
    return answered;
}

QString RecentText(const std::vector<bank::ChapterStanding>& standings) {
    int logged7 = 0, right7 = 0, logged30 = 0, right30 = 0;
    // The counts of all chapters are summed before any percentage is taken, so each chapter weighs
    // by how many answers it logged.
    for (const bank::ChapterStanding& s : standings) {
        logged7 += s.logged7;
        right7 += s.right7;
        logged30 += s.logged30;
        right30 += s.right30;
    }
    const auto period = [](int days, int logged, int right) {
        return QStringLiteral("最近 %1 天：作答 %2 次，答对 %3 次，正确率 %4")
            .arg(days)
            .arg(logged)
            .arg(right)
            .arg(AccuracyText(right, logged));
    };
    // The two periods are joined by a full-width semicolon.
    return period(7, logged7, right7) + QStringLiteral("；") + period(30, logged30, right30);
}

}  // namespace rules
