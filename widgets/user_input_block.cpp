/*
 * Drops user input while an instance lives: the constructor puts a filter on every event the
 * application delivers and the destructor takes it off, so an instance blocks input for exactly
 * its lifetime.
 */
#include "widgets/user_input_block.h"

#include <QCoreApplication>
#include <QEvent>

namespace widgets {

// A QCoreApplication must exist at construction and still exist at destruction.
UserInputBlocked::UserInputBlocked() { QCoreApplication::instance()->installEventFilter(this); }

UserInputBlocked::~UserInputBlocked() { QCoreApplication::instance()->removeEventFilter(this); }

bool UserInputBlocked::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::Drop:
            return true;
        case QEvent::Close:
            // The window manager's close box; the program's own closes go on.
            return event->spontaneous();
        default:
            return false;
    }
}

}  // namespace widgets
