#pragma once

class QWidget;

namespace klyuchik::qt {

// Returns once the window manager has handled what the program sent it before the call: a
// request it answers is sent through it and the answer waited for. A window just unmapped is
// then one the manager has let go of, and has handed the focus on from as it does. Takes a
// hidden window of its own beside `owner` (destroyed with it) to ask about, so that no shown
// window's frame extents change. Returns at once off X11 or where the manager answers no such
// request; a manager that lists the request and never answers it is waited for until a
// fallback deadline.
void AwaitWindowManager(QWidget* owner);

}  // namespace klyuchik::qt
