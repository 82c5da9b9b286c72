#include "store/failure.h"

namespace store {

Failure Failure::OfEngine(const QString& description) {
    return Failure{QStringLiteral("查询错误: ") + description, true};
}

}  // namespace store
