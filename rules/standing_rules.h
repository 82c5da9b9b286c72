#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "bank/learning.h"

namespace rules {

// "75.0%", or "—" when nothing was answered.
QString AccuracyText(int right, int logged);

// The chapters with logged answers, weakest (lowest accuracy) first; ties in
// the bank's order.
std::vector<const bank::ChapterStanding*> WeakestFirst(
    const std::vector<bank::ChapterStanding>& standings);

// "最近 7 天：作答 X 次，答对 Y 次，正确率 Z" and the same for 30 days, over
// every chapter.
QString RecentText(const std::vector<bank::ChapterStanding>& standings);

}  // namespace rules
