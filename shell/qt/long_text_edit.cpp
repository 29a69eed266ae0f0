#include "shell/qt/long_text_edit.h"

#include <QEvent>

namespace klyuchik::qt {

LongTextEdit::LongTextEdit(QWidget* parent) : QLineEdit(parent) {
    // The line control is the box's own child object; it gets the blink timer's events. Its
    // other timer serves keypad navigation only, which desktop builds of Qt leave out.
    for (QObject* child : children()) {
        if (child->inherits("QWidgetLineControl")) {
            control_ = child;
            control_->installEventFilter(this);
            break;
        }
    }
}

// A blink that is not delivered leaves the caret as the last key, click or focus left it: on.
bool LongTextEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == control_ && event->type() == QEvent::Timer && !CaretBlinks())
        return true;
    return QLineEdit::eventFilter(watched, event);
}

}  // namespace klyuchik::qt
