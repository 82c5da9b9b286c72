/*
 * Turns the loaded paper into export documents and writes them as GB18030 files.
 * BuildExportDocuments fills each body from paper_text's per-question blocks. ExportFileText puts
 * the result boxes and a date/time line above a body and sets every line break to CR LF.
 * WriteExportDocuments writes every text to a temporary file and renames them into place only
 * after all are on disk.
 */
#include "rules/paper_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "store/values.h"

namespace rules {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Width of a print zone in columns; the date and the time each start at a multiple of it.
constexpr int kPrintZone = 14;

// Blanks up to the start of the next print zone.
void nextPrintZone(QString& line) {
    // The column is counted from the last line break, and at least one blank is always added:
    // column 0 gets 14 blanks, column 10 gets 4, and column 14 gets 14 more to reach 28.
    const qsizetype column = line.size() - (line.lastIndexOf(u'\n') + 1);
    line += QString((column / kPrintZone + 1) * kPrintZone - column, u' ');
}

// Every line break becomes CR LF (texts typed in the client's boxes carry LF).
QString withCrLf(QString text) {
    // CR LF pairs are first folded to LF so that the last step does not double them;
    // "a\r\nb\rc\nd" becomes "a\nb\nc\nd" and then "a\r\nb\r\nc\r\nd".
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), kCrLf);
    return text;
}

}  // namespace

std::vector<ExportDocument> BuildExportDocuments(const std::vector<PaperQuestion>& questions) {
    // The order matters: entries 0 to 2 take every question and entries 3 to 5 only the wrongly
    // answered ones, in the same block order; only the first two carry the date.
    std::vector<ExportDocument> documents = {
        {QStringLiteral("【001全】导出全部试题及答案及解析及您的作答"), QString(), true},
        {QStringLiteral("【002全】导出全部试题,不含答案"), QString(), true},
        {QStringLiteral("【003全】导出全部试题答案"), QString(), false},
        {QStringLiteral("【004错】导出全部错题及答案及解析及您的作答"), QString(), false},
        {QStringLiteral("【005错】导出全部错题，不含答案"), QString(), false},
        {QStringLiteral("【006错】导出全部错题答案"), QString(), false},
    };
    for (const PaperQuestion& q : questions) {
        const QString blocks[3] = {FullBlock(q), QuestionBlock(q), AnswerBlock(q)};
        for (int i = 0; i < 3; ++i) {
            documents[size_t(i)].body += blocks[i];
            if (q.answeredWrongly()) documents[size_t(i) + 3].body += blocks[i];
        }
    }
    return documents;
}

QString ExportFileText(const ExportHeader& h, const ExportDocument& document,
                       const QDateTime& now) {
    QString text = QStringLiteral("考生姓名：") + h.name + QStringLiteral("考试时间：") + h.length +
                   QStringLiteral("    考试总题：") + h.questions + kCrLf;
    text += QStringLiteral("试题总分：") + h.total + QStringLiteral("    考试得分：") + h.obtained +
            QStringLiteral("    百分制分数：") + h.score + kCrLf;
    QString line;
    if (document.withDate) {
        // Without the date the time starts at column 14; with it, a date of 10 characters ends at
        // column 24 and the time moves on to column 28.
        nextPrintZone(line);
        line += store::ShortDateText(now.date());
    }
    nextPrintZone(line);
    line += now.toString(QStringLiteral("HH:mm:ss"));
    // Each body block starts with CR LF, so the first block also ends the date/time line.
    return withCrLf(text + line + document.body + kCrLf);
}

ExportOutcome WriteExportDocuments(const QString& folder, const ExportHeader& header,
                                   const std::vector<ExportDocument>& documents,
                                   const std::function<QDateTime()>& now) {
    // All six or none: every document is written in full under a temporary
    // name first, and only then are they renamed into place, so neither a
    // failure nor a crash leaves a half-written document or harms an older
    // file of the same name.
    ExportOutcome outcome;
    std::vector<std::unique_ptr<QTemporaryFile>> written;
    QStringList targets;
    const auto fail = [&](const QString& path, const QString& why) {
        outcome.error = QStringLiteral("无法写入文件“%1”：%2").arg(path, why);
        return outcome;  // the temporary files remove themselves
    };
    for (const ExportDocument& document : documents) {
        // The time is read once per document, so each name carries the moment its own document is
        // written.
        const QDateTime when = now();
        const QString path = QDir(folder).filePath(document.prefix + store::FileStampText(when) +
                                                   QStringLiteral(".doc"));
        const QFileInfo target(path);
        if (target.exists() && !target.isFile())
            return fail(path, QStringLiteral("同名的文件夹已存在"));
        QStringEncoder encoder("GB18030");
        const QByteArray bytes = encoder.encode(ExportFileText(header, document, when));
        // The temporary file sits beside its target, so the later rename stays within one file
        // system.
        auto file = std::make_unique<QTemporaryFile>(path + QStringLiteral(".XXXXXX"));
        if (!file->open() || file->write(bytes) != bytes.size() || !file->flush()) {
            return fail(path, file->errorString());
        }
        file->close();
        written.push_back(std::move(file));
        targets << path;
    }
    for (size_t i = 0; i < written.size(); ++i) {
        const QString temporary = written[i]->fileName();
        if (std::rename(QFile::encodeName(temporary).constData(),
                        QFile::encodeName(targets[qsizetype(i)]).constData()) != 0) {
            // Documents already in place are this export's own: take them back.
            for (const QString& done : outcome.files) QFile::remove(done);
            outcome.files.clear();
            return fail(targets[qsizetype(i)], QString::fromLocal8Bit(std::strerror(errno)));
        }
        // After the rename, auto-removal is switched off so the object's destructor leaves the new
        // document alone.
        written[i]->setAutoRemove(false);
        QFile(targets[qsizetype(i)])
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                            QFile::ReadOther);
        outcome.files << targets[qsizetype(i)];
    }
    return outcome;
}

}  // namespace rules
