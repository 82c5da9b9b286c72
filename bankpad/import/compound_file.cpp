// The compound document format: a FAT of sectors, a directory of streams, and
// a mini stream of 64-byte sectors for the small ones.
#include "bankpad/import/compound_file.h"

#include <QtEndian>
#include <algorithm>
#include <vector>

namespace bankpad {
namespace {

// Both values end a chain in chain(). A start sector of kNoStream yields no bytes.
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kNoStream = 0xFFFFFFFF;

quint32 u32At(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
quint16 u16At(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

class CompoundFile {
public:
    explicit CompoundFile(const QByteArray& file) : file_(file) {}

    bool open(QString* error) {
        // The whole 512-byte header must be present before any fixed offset below is read.
        if (file_.size() < 512 || !file_.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
            return fail(error, QStringLiteral("不是 Excel 97-2003 工作簿"));
        // A sector shift of 9 gives 512-byte sectors and 12 gives 4096. The mini-sector shift at
        // 0x20 must be 6, which matches the 64-byte steps in miniChain.
        const quint16 shift = u16At(file_, 0x1E);
        if ((shift != 9 && shift != 12) || u16At(file_, 0x20) != 6)
            return fail(error, QStringLiteral("文件头已损坏"));
        sectorSize_ = qsizetype(1) << shift;
        // Whole sectors only: a short last one is never read.
        sectorCount_ = std::max<qsizetype>(0, (file_.size() - sectorSize_) / sectorSize_);
        miniCutoff_ = u32At(file_, 0x38);

        // The FAT's own sectors: 109 in the header, the rest in a chain of
        // DIFAT sectors.
        std::vector<quint32> fatSectors;
        const quint32 fatCount = u32At(file_, 0x2C);
        // Bounds the FAT sector list by the file's own sector count before any allocation.
        if (fatCount > quint32(sectorCount_)) return fail(error, QStringLiteral("扇区表过大"));
        for (int i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(u32At(file_, 0x4C + 4 * i));
        quint32 difat = u32At(file_, 0x44);
        // hops is bounded by the sector count, so a DIFAT chain that loops back ends with an
        // error.
        for (qsizetype hops = 0; fatSectors.size() < fatCount; ++hops) {
            if (difat >= quint32(sectorCount_) || hops > sectorCount_)
                return fail(error, QStringLiteral("扇区表的链已损坏"));
            const qsizetype at = sectorOffset(difat);
            // The last 4 bytes of a DIFAT sector point to the next one, so a 512-byte sector holds
            // 127 FAT sector numbers.
            const qsizetype entries = sectorSize_ / 4 - 1;
            for (qsizetype i = 0; i < entries && fatSectors.size() < fatCount; ++i)
                fatSectors.push_back(u32At(file_, at + 4 * i));
            difat = u32At(file_, at + 4 * entries);
        }
        // Each FAT sector gives sectorSize_ / 4 next-sector entries, which is 128 for 512-byte
        // sectors.
        fat_.reserve(fatSectors.size() * size_t(sectorSize_ / 4));
        for (quint32 sector : fatSectors) {
            if (sector >= quint32(sectorCount_))
                return fail(error, QStringLiteral("扇区表超出文件范围"));
            const qsizetype at = sectorOffset(sector);
            for (qsizetype i = 0; i < sectorSize_ / 4; ++i)
                fat_.push_back(u32At(file_, at + 4 * i));
        }
        const auto directory = chain(u32At(file_, 0x30), -1, error);
        if (!directory) return false;
        directory_ = *directory;
        // Directory entries are 128 bytes each. The first must be the root entry, of type 5.
        if (directory_.size() < 128 || directory_[66] != 5)
            return fail(error, QStringLiteral("目录已损坏"));
        const auto mini = chain(u32At(file_, 0x3C), -1, error);
        if (!mini) return false;
        // The mini FAT is read as a regular chain from 0x3C. Trailing bytes short of 4 are
        // ignored.
        for (qsizetype at = 0; at + 4 <= mini->size(); at += 4)
            miniFat_.push_back(u32At(*mini, at));
        return true;
    }

    std::optional<QByteArray> stream(const QString& name, QString* error) {
        for (qsizetype at = 0; at + 128 <= directory_.size(); at += 128) {
            // The stored name length counts bytes including the closing null. It is capped at the
            // 64-byte name field. "Workbook" stores 18, giving 18 / 2 - 1 = 8 characters, and 0
            // gives an empty name.
            const quint16 nameBytes = std::min<quint16>(u16At(directory_, at + 64), 64);
            const QString entryName =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(directory_.constData() + at),
                                   std::max(0, nameBytes / 2 - 1));
            // Type 2 marks a stream. Storages and the root are skipped.
            if (directory_[at + 66] != 2 || entryName.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const quint32 start = u32At(directory_, at + 116);
            const qsizetype size = u32At(directory_, at + 120);
            // Streams at or over the cutoff read from the header live in full sectors. Smaller
            // ones live in the mini stream.
            if (size >= miniCutoff_) return chain(start, size, error);
            return miniChain(start, size, error);
        }
        // A name that is not found leaves `error` untouched.
        return std::nullopt;
    }

private:
    static bool fail(QString* error, const QString& why) {
        *error = why;
        return false;
    }
    // The + 1 skips the header, which takes one sector's worth of bytes.
    qsizetype sectorOffset(quint32 sector) const { return (qsizetype(sector) + 1) * sectorSize_; }

    // The bytes of a chain of sectors; `size` < 0 for the whole chain.
    std::optional<QByteArray> chain(quint32 sector, qsizetype size, QString* error) const {
        QByteArray bytes;
        // Checked before reserve, so a recorded size larger than the file never allocates.
        if (size > file_.size()) {
            fail(error, QStringLiteral("数据流的长度超出文件范围"));
            return std::nullopt;
        }
        if (size >= 0) bytes.reserve(size);
        for (qsizetype hops = 0; sector != kEndOfChain && sector != kNoStream; ++hops) {
            // Checking against fat_.size() guards the fat_[sector] lookup below. The hops bound
            // stops looping chains.
            if (sector >= quint32(sectorCount_) || sector >= fat_.size() || hops > sectorCount_) {
                fail(error, QStringLiteral("扇区链已损坏"));
                return std::nullopt;
            }
            const qsizetype at = sectorOffset(sector);
            bytes.append(file_.constData() + at, sectorSize_);
            // Once `size` bytes are gathered the chain's later links are not followed.
            if (size >= 0 && bytes.size() >= size) break;
            sector = fat_[sector];
        }
        if (size >= 0) {
            if (bytes.size() < size) {
                fail(error, QStringLiteral("数据流比记录的短"));
                return std::nullopt;
            }
            bytes.truncate(size);
        }
        return bytes;
    }

    std::optional<QByteArray> miniChain(quint32 sector, qsizetype size, QString* error) {
        if (!miniStream_) {
            // The mini stream is the root entry's chain (entry 0 at offset 0). It is read once and
            // kept in miniStream_.
            const qsizetype rootSize = u32At(directory_, 120);
            miniStream_ = chain(u32At(directory_, 116), rootSize, error);
            if (!miniStream_) return std::nullopt;
        }
        QByteArray bytes;
        bytes.reserve(size);
        // For size 0 the loop does not run and an empty array comes back.
        for (qsizetype hops = 0; bytes.size() < size; ++hops) {
            // Mini sector n sits at n * 64 within the mini stream: sector 3 covers bytes 192..255.
            const qsizetype at = qsizetype(sector) * 64;
            if (sector >= miniFat_.size() || at + 64 > miniStream_->size() ||
                hops > qsizetype(miniFat_.size())) {
                fail(error, QStringLiteral("小扇区链已损坏"));
                return std::nullopt;
            }
            bytes.append(miniStream_->constData() + at, 64);
            sector = miniFat_[sector];
        }
        bytes.truncate(size);
        return bytes;
    }

    // Only a reference is held: the QByteArray must outlive the object, as it does within
    // ReadCompoundStream.
    const QByteArray& file_;
    qsizetype sectorSize_ = 512;
    qsizetype sectorCount_ = 0;
    qsizetype miniCutoff_ = 4096;
    std::vector<quint32> fat_;
    std::vector<quint32> miniFat_;
    QByteArray directory_;
    std::optional<QByteArray> miniStream_;
};

}  // namespace

// Each call parses the header, FAT and directory again before finding the stream.
std::optional<QByteArray> ReadCompoundStream(const QByteArray& file, const QString& name,
                                             QString* error) {
    CompoundFile compound(file);
    if (!compound.open(error)) return std::nullopt;
    return compound.stream(name, error);
}

}  // namespace bankpad
