#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace bankpad {

// A zip archive read part by part, for the parts of an .xlsx workbook. A part
// is expanded only when its declared size is within the limits, and reading
// stops as soon as it exceeds them, whatever its header claimed: a crafted
// archive cannot make the editor expand gigabytes.
class ZipArchive {
public:
    static constexpr qint64 kMaxPartSize = 200LL * 1024 * 1024;
    static constexpr qint64 kMaxRatio = 100;
    // Parts up to this size may be packed any number of times smaller.
    static constexpr qint64 kRatioFreeSize = 1024 * 1024;

    // Null with the reason in `error` when the file is not a readable zip.
    static std::unique_ptr<ZipArchive> Open(const QString& path, QString* error);
    ~ZipArchive();

    bool contains(const QString& name) const;
    // The expanded part, or nothing with the reason in `error` (also when it
    // expands to more than `maxSize` bytes).
    std::optional<QByteArray> read(const QString& name, QString* error,
                                   qint64 maxSize = kMaxPartSize) const;

private:
    explicit ZipArchive(void* zip) : zip_(zip) {}
    void* zip_;
};

}  // namespace bankpad
