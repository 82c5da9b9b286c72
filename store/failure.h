#pragma once

#include <QString>
#include <expected>

namespace store {

// Why a store or bank operation failed: the text the windows show, built here
// once. Where it is shown, and in which box, the caller decides.
struct Failure {
    QString text;
    bool ofEngine = false;  // a statement failed (the box shows the status as it is)
    // The bank was held by another program's work longer than this program
    // waits: trying again later will do.
    bool busy = false;

    // A failure of the engine, as the status text of RunSql gives it:
    // "查询错误: " followed by the engine's description.
    static Failure OfEngine(const QString& description);
    // The same from a status text RunSql gave ("查询错误: " and the description).
    static Failure OfStatus(const QString& status);
    // A failure that is its own message (a replaced bank, a paused write …).
    static Failure Because(const QString& message) { return Failure{message, false}; }
};

// A value or the failure that prevented it.
template <typename T>
using Result = std::expected<T, Failure>;
// Work that gives no value.
using Done = std::expected<void, Failure>;

inline std::unexpected<Failure> Fail(Failure failure) {
    return std::unexpected<Failure>(std::move(failure));
}

}  // namespace store
