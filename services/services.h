#pragma once

#include "services/clock.h"
#include "services/dialogs.h"
#include "services/random.h"

namespace store {
class Database;
}

namespace services {

// What every window is given: message boxes, time, chance, and the bank the
// program works on (opened once by the program and handed down).
struct Services {
    Dialogs& dialogs;
    Clock& clock;
    Random& random;
    store::Database& db;
};

}  // namespace services
