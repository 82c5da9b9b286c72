/*
 * Builds the practice window's chapter list from the bank. One query reads the chapters of zjinfo
 * in their stored order. A second query groups TMinfo by zjid to count each chapter's questions
 * and answered questions, and the counts are joined to the chapters by identifier text.
 * LoadChapterList calls CountChapters only after the chapter read has succeeded.
 */
#include "exampad/practice/chapter_list.h"

#include "store/store.h"

namespace exampad {

QString ProgressEntry(int answered, int total) {
    // For 3 answered of 10 this gives "3/10".
    return QString::number(answered) + u'/' + QString::number(total);
}

QString ChapterEntry(const QString& name, int answered, int total) {
    // Two spaces separate the name from the progress, so "Algebra" with 3 of 10 becomes "Algebra
    // 3/10".
    return name + QStringLiteral("  ") + ProgressEntry(answered, total);
}

QHash<QString, ChapterCount> CountChapters(QString* failure) {
    // One pass over the questions: a question counts as answered when it has a
    // stored answer ("88888" included) and is not a short-answer question.
    QString status;
    // The ifnull calls make a null type or a null answer count as empty, so a question whose TMZD
    // is null is unanswered.
    auto counts =
        store::RunSql(QStringLiteral("select zjid, count(*) as total, "
                                     "sum(case when ifnull(TMType,'')<>'") +
                          store::kShortAnswer +
                          QStringLiteral("' and ifnull(TMZD,'')<>'' then 1 else 0 end) as answered "
                                         "from TMinfo group by zjid"),
                      status);
    QHash<QString, ChapterCount> byChapter;
    // When the query fails, the caller gets an empty map and the status through `failure`, which
    // must not be null.
    if (store::IsFailure(status)) {
        *failure = status;
        return byChapter;
    }
    for (; !counts->eof(); counts->moveNext()) {
        byChapter.insert(counts->text(QStringLiteral("zjid")),
                         {counts->text(QStringLiteral("total")).toInt(),
                          counts->text(QStringLiteral("answered")).toInt()});
    }
    return byChapter;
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

    // Counting runs only after the names are in, so a counting failure still returns the names,
    // with `counted` left false.
    const QHash<QString, ChapterCount> counts = CountChapters(&load.failure);
    if (!load.failure.isEmpty()) return load;
    for (ChapterLine& chapter : load.chapters) {
        // A chapter without questions has no group row, so value() gives a default count of 0/0.
        const ChapterCount count = counts.value(chapter.id);
        chapter.total = count.total;
        chapter.answered = count.answered;
    }
    load.counted = true;
    return load;
}

}  // namespace exampad
