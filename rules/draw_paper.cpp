/*
 * Draws a new exam paper in two phases. First, every row's count is capped and summed without
 * touching the bank, so a total that is too large is refused early. Then one transaction resets
 * the obtained points, empties the old paper, picks distinct positions in each chapter and writes
 * all drawn rows at once. Every failure returns before commit() is reached.
 */
#include "rules/draw_paper.h"

#include <cmath>
#include <limits>

#include "bank/questions.h"
#include "rules/exam_rules.h"
#include "store/transaction.h"
#include "store/values.h"

namespace rules {

std::expected<DrawnPaper, DrawFailure> DrawPaper(store::Database& db,
                                                 const std::vector<DrawRequest>& rows,
                                                 services::Random& random) {
    using Step = DrawFailure::Step;
    const auto fail = [](Step step, store::Failure failure) {
        return std::unexpected(DrawFailure{step, std::move(failure)});
    };
    DrawnPaper drawn;
    // The counts and the total first: a refusal writes nothing.
    double total = 0;
    for (const DrawRequest& row : rows) {
        // A row with no chapter has zero available, so whatever was typed into it is capped to 0.
        const double available = row.chapter ? double(row.chapter->total) : 0;
        const double asked = std::min(row.asked, available);
        drawn.counts.push_back(asked);
        // The sum is rounded after each addition, halves to even: counts of 2.5 and 2.5 give 2 and
        // then 4.
        total = store::RoundHalfEven(total + asked, 0);
        if (total > std::numeric_limits<qint16>::max() ||
            total < std::numeric_limits<qint16>::min()) {
            return fail(Step::TooMany,
                        store::Failure::Because(QStringLiteral(
                            "抽题总数超过 32767 题，无法抽题，请减少各章节的抽题数量！")));
        }
    }
    drawn.total = int(total);

    // The whole draw is one piece of work: the scores reset, the old paper
    // gone, the new paper written.
    auto transaction = store::Transaction::Begin(db);
    if (!transaction) return fail(Step::Start, transaction.error());
    if (auto reset = bank::ClearPointsObtained(db); !reset)
        return fail(Step::ResetScores, reset.error());
    if (auto emptied = bank::EmptyPaper(db); !emptied) return fail(Step::Draw, emptied.error());
    for (size_t i = 0; i < rows.size(); ++i) {
        // The stored count is floored only here, so a row showing 2.5 draws two questions.
        const int draws = DrawsAskedFor(drawn.counts[i]);
        if (!rows[i].chapter || draws == 0) continue;
        // Distinct questions among the numbers the chapter really has.
        const DrawChapter& chapter = *rows[i].chapter;
        // The chapter's size is read inside the transaction, not taken from the row's total, so
        // the picked positions stay within what the chapter holds now.
        const auto size = bank::ChapterSize(db, chapter.id);
        if (!size) return fail(Step::Draw, size.error());
        // DrawDistinct picks the positions, and QuestionNumbersAt maps them to question numbers.
        auto numbers = bank::QuestionNumbersAt(db, chapter.id, DrawDistinct(*size, draws, random));
        if (!numbers) return fail(Step::Draw, numbers.error());
        for (qint64 number : *numbers) drawn.rows.push_back({chapter.id, chapter.name, number});
    }
    if (auto added = bank::AddToPaper(db, drawn.rows); !added)
        return fail(Step::Draw, added.error());
    if (auto committed = transaction->commit(); !committed)
        return fail(Step::Commit, committed.error());
    return drawn;
}

}  // namespace rules
