#include "rules/chapter_list.h"

#include "bank/chapters.h"

namespace exampad {

QString ProgressEntry(int answered, int total) {
    return QString::number(answered) + u'/' + QString::number(total);
}

QString ChapterEntry(const QString& name, int answered, int total) {
    return name + QStringLiteral("  ") + ProgressEntry(answered, total);
}

store::Done RecountChapters(std::vector<ChapterLine>& chapters) {
    auto counts = bank::CountChapters();
    if (!counts) return store::Fail(counts.error());
    for (ChapterLine& chapter : chapters) {
        const bank::ChapterCount count = counts->value(chapter.id);
        chapter.total = count.total;
        chapter.answered = count.answered;
    }
    return {};
}

store::Result<bool> RecountIfChanged(std::vector<ChapterLine>& chapters,
                                     store::BankVersion& countedAt) {
    auto version = store::CurrentBankVersion();
    if (!version) return store::Fail(version.error());
    if (*version == countedAt) return false;
    if (auto counted = RecountChapters(chapters); !counted) return store::Fail(counted.error());
    countedAt = *version;
    return true;
}

ChapterListLoad LoadChapterList() {
    ChapterListLoad load;
    auto chapters = bank::AllChapters();
    if (!chapters) {
        load.failure = chapters.error();
        return load;
    }
    for (const bank::Chapter& chapter : *chapters) {
        load.chapters.push_back(ChapterLine{chapter.id, chapter.name});
    }
    // Read before counting, so a change made meanwhile shows at the next look.
    if (auto version = store::CurrentBankVersion()) load.countedAt = *version;
    if (auto counted = RecountChapters(load.chapters); !counted) {
        load.failure = counted.error();
        return load;
    }
    load.counted = true;
    return load;
}

}  // namespace exampad
