#pragma once

#include <memory>

#include "services/bank_file_lock.h"
#include "services/services.h"

namespace exampad {

// Claims the bank at the path `bank` for this client. Two clients on one bank would wipe each
// other's exam points, so when another client has it open this says so and
// returns null: the program then ends.
std::unique_ptr<services::BankFileLock> ClaimBank(services::Dialogs& dialogs, const QString& bank);

}  // namespace exampad
