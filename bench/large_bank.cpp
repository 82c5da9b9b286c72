/*
 * Builds a bank file for the benchmarks by copying the blank bank and filling it with one course,
 * `chapters` chapters and their questions, all inside one transaction. The text comes from a fixed
 * pool through a fixed-seed engine, so each build of the same counts gives the same contents. An
 * existing tk.mdb in the folder is returned untouched, whatever counts were asked for. Helper
 * `text` draws each character separately from the pool.
 */
#include "bench/large_bank.h"

#include <QDir>
#include <QFile>
#include <random>

#include "store/store.h"

namespace bench {
namespace {

// Chinese-looking text of the given length from a fixed pool of characters.
QString text(std::mt19937& engine, int length) {
    static const QString pool = QStringLiteral(
        "计算机网络操作系统数据结构软件工程程序设计存储器处理器输入输出设备文件管理进程线程"
        "内存地址协议端口路由交换安全加密算法复杂度排序查找链表队列栈树图编译解释");
    // The bounds are inclusive, so every index of the pool can be picked.
    std::uniform_int_distribution<int> pick(0, int(pool.size()) - 1);
    QString result;
    result.reserve(length);
    for (int i = 0; i < length; ++i) result.append(pool[pick(engine)]);
    return result;
}

}  // namespace

QString MakeLargeBank(const QString& folder, int chapters, int questions) {
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("tk.mdb"));
    if (QFile::exists(file)) return folder;
    QFile::copy(QStringLiteral(BLANK_DB_PATH), file);
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    store::Database db(file);

    // The fixed seed gives the same sequence, and so the same bank, on every build.
    std::mt19937 engine(20261212);
    const QString types[] = {store::kSingleChoice, store::kMultipleChoice, store::kTrueFalse,
                             store::kShortAnswer, store::kEssay};
    {
        auto transaction = store::Transaction::Begin(db);
        QString status;
        auto course = db.runSql(QStringLiteral("select * from kcname"), status);
        course->addNew();
        course->setValue(QStringLiteral("KCName"), QStringLiteral("大型题库基准课程"));
        course->update();
        auto chapterRows = db.runSql(QStringLiteral("select * from zjinfo"), status);
        // This query is opened only to append question rows through it.
        auto questionRows = db.runSql(QStringLiteral("select * from TMinfo where zjid=0"), status);
        // Integer division drops any remainder. For example, 50,000 in 500 chapters gives 100
        // each, and 7 in 2 gives 3 each, so 6 in total.
        const int perChapter = questions / chapters;
        for (int c = 0; c < chapters; ++c) {
            chapterRows->addNew();
            chapterRows->setValue(QStringLiteral("zjname"),
                                  QStringLiteral("第%1章 ").arg(c + 1) + text(engine, 8));
            chapterRows->update();
            // The id is read back after update() so the questions point at the id the database
            // assigned.
            const qint64 chapterId = chapterRows->text(QStringLiteral("zjid")).toLongLong();
            for (int n = 1; n <= perChapter; ++n) {
                store::Question question;
                question.chapterId = chapterId;
                question.number = n;
                // engine() % 5 picks one of the five types.
                question.type = types[engine() % 5];
                // Stems are 40 to 119 characters long, options 4 to 19, and analyses below 0 to
                // 119.
                question.stem = text(engine, 40 + int(engine() % 80));
                for (auto& option : question.options) option = text(engine, 4 + int(engine() % 16));
                question.answer = question.type == store::kMultipleChoice ? QStringLiteral("08288")
                                                                          : QStringLiteral("1");
                question.analysis = text(engine, int(engine() % 120));
                question.points = QStringLiteral("2");
                // Roughly every other question gets chosen set to "1".
                if (engine() % 2 == 0) question.chosen = QStringLiteral("1");
                questionRows->addNew();
                store::WriteQuestion(*questionRows, question);
                questionRows->update();
            }
        }
        // A failed commit ends the whole process.
        if (!transaction->commit()) qFatal("the large bank could not be stored");
    }
    return folder;
}

}  // namespace bench
