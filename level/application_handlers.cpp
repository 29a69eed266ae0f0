/*
 * Forwards three window and program events directly to the surface objects, without touching the
 * game state.
 */
#include "level/application_handlers.h"

namespace klyuchik {

// Only references are kept, so all three must outlive this object.
ApplicationHandlers::ApplicationHandlers(Form& Form1, Timer& Timer1, Application& application)
    : Form1_(Form1), Timer1_(Timer1), application_(application) {}

void ApplicationHandlers::FormCreate() {
    Form1_.SetCursor(Cursor::crNone);
}

void ApplicationHandlers::N2Click() {
    application_.Terminate();
}

void ApplicationHandlers::ApplicationEvents1Activate() {
    Timer1_.SetEnabled(true);
}

}  // namespace klyuchik
