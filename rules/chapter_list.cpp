/*
 * Builds and refreshes the practice window's chapter list. LoadChapterList reads the names and
 * then counts them. RecountChapters fills each line from one bank-wide count. RecountIfChanged
 * compares the bank's change marks with those noted at the last count and counts again only when
 * they differ. The marks are read before counting, so the noted marks are never newer than the
 * counts they label.
 */
#include "rules/chapter_list.h"

#include "bank/chapters.h"

namespace rules {

QString ProgressEntry(int answered, int total) {
    return QString::number(answered) + u'/' + QString::number(total);
}

QString ChapterEntry(const QString& name, int answered, int total) {
    return name + QStringLiteral("  ") + ProgressEntry(answered, total);
}

store::Done RecountChapters(store::Database& db, std::vector<ChapterLine>& chapters) {
    auto counts = bank::CountChapters(db);
    if (!counts) return store::Fail(counts.error());
    for (ChapterLine& chapter : chapters) {
        // Lines are matched to counts by chapter id, not by position.
        const bank::ChapterCount count = counts->value(chapter.id);
        chapter.total = count.total;
        chapter.answered = count.answered;
    }
    return {};
}

namespace {

// The bank's marks of change now, read before counting, so a change made
// meanwhile shows at the next look.
store::Result<CountedAt> marksNow(store::Database& db) {
    auto changes = bank::QuestionChanges(db);
    if (!changes) return store::Fail(changes.error());
    CountedAt now{*changes, {}};
    // Only a bank without a change count reads its version. Otherwise the version stays default,
    // and the comparison rests on the change count alone.
    if (*changes < 0) {
        auto version = store::CurrentBankVersion(db);
        if (!version) return store::Fail(version.error());
        now.version = *version;
    }
    return now;
}

}  // namespace

store::Done RecountChapters(store::Database& db, std::vector<ChapterLine>& chapters,
                            CountedAt& countedAt) {
    auto now = marksNow(db);
    if (!now) return store::Fail(now.error());
    // countedAt moves only after a successful count, so after a failure the next RecountIfChanged
    // still sees a difference and tries again.
    if (auto counted = RecountChapters(db, chapters); !counted) return counted;
    countedAt = *now;
    return {};
}

store::Result<bool> RecountIfChanged(store::Database& db, std::vector<ChapterLine>& chapters,
                                     CountedAt& countedAt) {
    auto now = marksNow(db);
    if (!now) return store::Fail(now.error());
    if (now->questionChanges == countedAt.questionChanges && now->version == countedAt.version)
        return false;
    if (auto counted = RecountChapters(db, chapters); !counted) return store::Fail(counted.error());
    countedAt = *now;
    return true;
}

ChapterListLoad LoadChapterList(store::Database& db) {
    ChapterListLoad load;
    auto chapters = bank::AllChapters(db);
    if (!chapters) {
        load.failure = chapters.error();
        return load;
    }
    for (const bank::Chapter& chapter : *chapters) {
        load.chapters.push_back(ChapterLine{chapter.id, chapter.name});
    }
    // If counting fails, the names remain in load.chapters with zero counts.
    if (auto counted = RecountChapters(db, load.chapters, load.countedAt); !counted) {
        load.failure = counted.error();
        return load;
    }
    load.counted = true;
    return load;
}

}  // namespace rules
