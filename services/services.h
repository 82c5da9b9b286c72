#pragma once

#include "services/clock.h"
#include "services/dialogs.h"
#include "services/random.h"

namespace services {

// What every window is given: message boxes, time and chance.
struct Services {
    Dialogs& dialogs;
    Clock& clock;
    Random& random;
};

}  // namespace services
