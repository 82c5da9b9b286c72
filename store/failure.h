#pragma once

#include <QString>
#include <expected>

namespace store {

// What kind of failure it is: the box that shows it follows from the kind.
enum class FailureKind {
    Engine,      // a statement failed: its status is shown as it is
    Busy,        // the bank was held by another program's work longer than
                 // this program waits: trying again later will do
    Replaced,    // the bank file was moved or replaced while work on it was open
    NotFound,    // what the work needs is no longer in the bank
    Unreadable,  // a file could not be read as what it should be
    Refused,     // a rule refused the work before anything was written
};

// Why a store or bank operation failed: the text the windows show, built here
// once, and its kind.
struct Failure {
    QString text;
    FailureKind kind = FailureKind::Refused;

    // A statement failed (a busy or replaced bank included).
    bool ofEngine() const {
        return kind == FailureKind::Engine || kind == FailureKind::Busy ||
               kind == FailureKind::Replaced;
    }
    bool busy() const { return kind == FailureKind::Busy; }

    // A failure of the engine, as the status text of runSql gives it:
    // "查询错误: " followed by the engine's description.
    static Failure OfEngine(const QString& description);
    // Work on a bank file that was moved or replaced meanwhile, reported as
    // the engine's failures are.
    static Failure OfReplacedBank(const QString& message);
    // A failure that is its own message.
    static Failure Because(const QString& message, FailureKind kind = FailureKind::Refused) {
        return Failure{message, kind};
    }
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
