/*
 * Gives read-only access to the members of a zip archive through libzip. Open creates the handle
 * and the destructor discards it. read checks a member's declared sizes against the limits before
 * expanding it, then makes sure the bytes read match the declaration. Each failure returns nothing
 * and puts its reason in the caller's error string.
 */
#include "bankpad/import/zip_archive.h"

#include <zip.h>

#include <QFile>

namespace bankpad {
namespace {

// The header keeps the handle as void*, which keeps zip.h out of it; this casts it back.
zip_t* archive(void* handle) { return static_cast<zip_t*>(handle); }

}  // namespace

std::unique_ptr<ZipArchive> ZipArchive::Open(const QString& path, QString* error) {
    int code = 0;
    // ZIP_CHECKCONS asks libzip for extra consistency checks when opening; on failure `code`
    // receives the libzip error code.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        *error = QStringLiteral("压缩包无法打开（%1），文件可能不完整或已损坏")
                     .arg(QString::fromUtf8(zip_error_strerror(&reason)));
        zip_error_fini(&reason);
        return nullptr;
    }
    return std::unique_ptr<ZipArchive>(new ZipArchive(zip));
}

ZipArchive::~ZipArchive() { zip_discard(archive(zip_)); }

bool ZipArchive::contains(const QString& name) const {
    return zip_name_locate(archive(zip_), name.toUtf8().constData(), 0) >= 0;
}

std::optional<QByteArray> ZipArchive::read(const QString& name, QString* error,
                                           qint64 maxSize) const {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // A part whose sizes are not both known counts as missing, because the limits below need both.
    if (zip_stat(archive(zip_), name.toUtf8().constData(), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE)) {
        *error = QStringLiteral("缺少部件 %1").arg(name);
        return std::nullopt;
    }
    const qint64 size = qint64(stat.size);
    const qint64 packed = qint64(stat.comp_size);
    const auto tooLarge = [&] {
        return QStringLiteral(
                   "部件 %1 解压后有 %2 字节（压缩时 %3 字节），超出允许的大小，"
                   "为安全起见不予读取")
            .arg(name)
            .arg(size)
            .arg(packed);
    };
    // Example: 5 MiB packed into 20 KiB is more than 100 × 20 KiB and is refused. Parts of up to 1
    // MiB skip the ratio test, and max(packed, 1) stops a zero packed size from allowing nothing.
    if (size > std::min(maxSize, kMaxPartSize) ||
        (size > kRatioFreeSize && size > kMaxRatio * std::max<qint64>(packed, 1))) {
        *error = tooLarge();
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen(archive(zip_), name.toUtf8().constData(), 0);
    if (!file) {
        *error = QStringLiteral("部件 %1 无法打开：%2")
                     .arg(name, QString::fromUtf8(zip_strerror(archive(zip_))));
        return std::nullopt;
    }
    // Read no more than the declared size plus one byte: a part that holds
    // more than its header says is refused rather than expanded.
    QByteArray bytes;
    bytes.resize(size + 1);
    qint64 total = 0;
    // Reads until one byte past the declared size is reached or the stream ends.
    while (total <= size) {
        const zip_int64_t got =
            zip_fread(file, bytes.data() + total, zip_uint64_t(size + 1 - total));
        if (got < 0) {
            *error = QStringLiteral("部件 %1 解压失败：%2")
                         .arg(name, QString::fromUtf8(zip_file_strerror(file)));
            zip_fclose(file);
            return std::nullopt;
        }
        if (got == 0) break;
        total += got;
    }
    zip_fclose(file);
    // Both a short part and one with an extra byte end up here.
    if (total != size) {
        *error = QStringLiteral("部件 %1 的长度与记录不符，文件可能已损坏").arg(name);
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace bankpad
