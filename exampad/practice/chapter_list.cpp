#include "exampad/practice/chapter_list.h"

#include <QHash>

#include "store/store.h"

namespace exampad {

QString ProgressEntry(int answered, int total) {
    return QString::number(answered) + u'/' + QString::number(total);
}

QString ChapterEntry(const QString& name, int answered, int total) {
    return name + QStringLiteral("  ") + ProgressEntry(answered, total);
}

ChapterListLoad LoadChapterList() {
    ChapterListLoad load;
    QString status;
    auto chapters = store::RunSql(QStringLiteral("select * from zjinfo"), status);
    if (store::IsFailure(status)) {
        load.failure = status;
        return load;
    }
    for (; !chapters->eof(); chapters->moveNext()) {
        load.chapters.push_back(ChapterLine{chapters->text(QStringLiteral("zjid")),
                                            chapters->text(QStringLiteral("zjname"))});
    }

    // All chapters are counted in one pass over the questions: a question counts
    // as answered when it has a stored answer ("88888" included) and is not a
    // short-answer question.
    auto counts = store::RunSql(
        QStringLiteral("select zjid, count(*) as total, "
                       "sum(case when ifnull(TMType,'')<>'") +
            store::kShortAnswer +
            QStringLiteral("' and ifnull(TMZD,'')<>'' then 1 else 0 end) as answered "
                           "from TMinfo group by zjid"),
        status);
    if (store::IsFailure(status)) {
        load.failure = status;
        return load;
    }
    QHash<QString, std::pair<int, int>> countsByChapter;
    for (; !counts->eof(); counts->moveNext()) {
        countsByChapter.insert(counts->text(QStringLiteral("zjid")),
                               {counts->text(QStringLiteral("total")).toInt(),
                                counts->text(QStringLiteral("answered")).toInt()});
    }
    for (ChapterLine& chapter : load.chapters) {
        const auto [total, answered] = countsByChapter.value(chapter.id);
        chapter.total = total;
        chapter.answered = answered;
    }
    load.counted = true;
    return load;
}

}  // namespace exampad
