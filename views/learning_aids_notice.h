#pragma once

class QWidget;

namespace services {
struct Services;
}

namespace views {

// Whether the learning aids (redo, archive, statistics) can be used on the
// bank; when not (a bank that cannot be written), says why in a box first.
bool LearningAidsOrNotice(services::Services& services, QWidget* parent);

}  // namespace views
