#include "store/bank_file.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "store/journal_tag.h"

namespace store {
namespace {

quint32 bigEndian32(const QByteArray& bytes, qsizetype at) {
    if (at + 4 > bytes.size()) return 0;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// Whether the rollback journal beside a bank belongs to the file now at that
// path. A journal our programs wrote carries the bank's id and the change
// counter the bank had when the write began: the file must carry the same id
// and that counter, or the one after it (the write may have reached page 1).
// A journal without the tag (an older copy's) is judged by what SQLite
// records: the size the file had before the interrupted write, and, when its
// first page is page 1, that page's change counter. A journal that fails would
// overwrite the file with pages of another database.
bool journalFits(const QString& bankPath, const QString& journalPath) {
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadOnly)) return true;  // SQLite cannot read it either
    static const QByteArray kMagic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    const QByteArray header = journal.read(kJournalTagOffset + kJournalTagSize);
    if (!header.startsWith(kMagic)) return true;  // not a journal that would be replayed
    const quint32 originalPages = bigEndian32(header, 16);
    const quint32 sectorSize = bigEndian32(header, 20);
    const quint32 pageSize = bigEndian32(header, 24);

    QFile bank(bankPath);
    if (!bank.open(QIODevice::ReadOnly)) return true;
    const QByteArray bankHeader = bank.read(100);
    const quint32 bankId = bigEndian32(bankHeader, 68);
    const quint32 bankCounter = bigEndian32(bankHeader, 24);
    if (JournalTag tag; ReadJournalTag(header, &tag)) {
        if (tag.bankId != bankId) return false;
        if (bankCounter != tag.changeCounter && bankCounter != tag.changeCounter + 1) return false;
        if (tag.bankId != 0) return true;
        // Id 0: the write that gives the bank its id, judged as below.
    }
    const qint64 bankSize = bank.size();
    if (pageSize > 0 && qint64(originalPages) * pageSize > bankSize) return false;

    // The first record: page number, then the page as it was.
    if (sectorSize == 0 || sectorSize > (1u << 16) || !journal.seek(sectorSize)) return true;
    const QByteArray record = journal.read(4 + 28);
    if (record.size() < 32 || bigEndian32(record, 0) != 1) return true;
    const quint32 counterBefore = bigEndian32(record, 4 + 24);
    return bankCounter == counterBefore || bankCounter == counterBefore + 1;
}

QString strayLogMessage(const QString& bank, const QString& log) {
    return QStringLiteral(
               "题库文件“%1”旁边有一个未写完的日志文件“%2”，它不属于这个题库文件"
               "（例如题库文件刚被空白题库替换过）。为了不损坏题库，程序没有打开它，"
               "两个文件都保持原样。如果您刚复制了空白题库，请先关闭考试软件和题库编辑器，"
               "删除“%2”，然后重新启动。")
        .arg(shown(bank), shown(log));
}

}  // namespace

FileIdentity IdentityOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
    return {quint64(info.st_dev), quint64(info.st_ino), true};
}

QString ReasonNotToOpen(const QString& path) {
    QFile file(path);
    if (!file.exists()) return {};  // the engine says so
    if (file.size() == 0) {
        return QStringLiteral("题库文件“%1”是空文件，不是有效的题库。").arg(shown(path));
    }
    QByteArray start;
    if (file.open(QIODevice::ReadOnly)) {
        start = file.read(32);
        if (start.mid(4, 15) == "Standard Jet DB" || start.mid(4, 15) == "Standard ACE DB") {
            return QStringLiteral(
                       "题库文件“%1”是旧版（Access）格式的题库，本软件无法读取。"
                       "请用题库编辑程序从电子表格模板导入题目，建立新的题库。")
                .arg(shown(path));
        }
    }
    // A write-ahead log is replayed into whatever file has its name; it belongs
    // to the file only when that file is itself in write-ahead mode (format
    // bytes 2 and 2), as a bank left by an older copy after a crash would be.
    const QString log = path + QStringLiteral("-wal");
    const bool walBank = start.size() >= 20 && start[18] == 2 && start[19] == 2;
    if (QFileInfo(log).size() > 0 && !walBank) return strayLogMessage(path, log);
    const QString journal = path + QStringLiteral("-journal");
    if (QFile::exists(journal) && !journalFits(path, journal)) {
        return strayLogMessage(path, journal);
    }
    return {};
}

QString NotABankMessage(const QString& path) {
    return QStringLiteral("题库文件“%1”不是考试软件的题库文件。").arg(shown(path));
}

QString CannotOpenMessage(const QString& path, const QString& engineMessage) {
    return QStringLiteral("题库文件“%1”无法打开：%2").arg(shown(path), engineMessage);
}

QString ReplacedBankMessage(const QString& path) {
    return QStringLiteral(
               "题库文件“%1”在程序运行时被移走或替换了，这次写入没有进行。"
               "请关闭窗口后重新操作。")
        .arg(shown(path));
}

}  // namespace store
