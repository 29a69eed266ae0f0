#include "shell/widgets/long_text_edit.h"

#include <QEvent>
#include <QFont>

namespace klyuchik::qt {

LongTextEdit::LongTextEdit(QWidget* parent) : QLineEdit(parent) {
    LeaveOutNeedlessShaping();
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

// Whoever sets the box's font, it keeps the strategy; setting it again changes nothing more.
void LongTextEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        LeaveOutNeedlessShaping();
}

void LongTextEdit::LeaveOutNeedlessShaping() {
    QFont box_font = font();
    if (box_font.styleStrategy() & QFont::PreferNoShaping)
        return;
    box_font.setStyleStrategy(
        static_cast<QFont::StyleStrategy>(box_font.styleStrategy() | QFont::PreferNoShaping));
    setFont(box_font);
}

}  // namespace klyuchik::qt
