// Built only by the test that checks the core's isolation: it must fail to compile, because the
// core library carries no Qt include path.
#include "game/game.h"

#include <QtCore/QString>

int ProbeUsesQt() {
    return QString().size();
}
