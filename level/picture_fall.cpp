#include "level/picture_fall.h"

#include <cstdint>

namespace klyuchik {
namespace {

constexpr std::int32_t kStep = 10;
// The fall is missed on the tick that takes the picture's top past this depth.
constexpr std::int32_t kDepthLimit = 400;

}  // namespace

PictureFall::PictureFall(GameState& state, Control& Image1, Timer& Reaction)
    : state_(state), Image1_(Image1), Reaction_(Reaction) {}

void PictureFall::StartPictureFall() {
    std::int32_t interval = 0;
    switch (state_.GameLevel) {
        case 2:
            interval = 50;
            break;
        case 5:
            interval = 35;
            break;
        case 8:
            interval = 20;
            break;
        default:
            return;
    }
    Image1_.SetTop(0);
    Image1_.SetVisible(true);
    // The same interval keeps a running fall's rhythm; another one restarts the period.
    Reaction_.SetInterval(interval);
    Reaction_.SetEnabled(true);
}

void PictureFall::ReactionTimer() {
    const std::int32_t top = Image1_.Top() + kStep;
    Image1_.SetTop(top);
    if (top <= kDepthLimit)
        return;
    // Missed: back to the start, whatever the level is by now.
    Reaction_.SetEnabled(false);
    Image1_.SetVisible(false);
    state_.GameLevel = 0;
}

void PictureFall::Image1Click() {
    Image1_.SetVisible(false);
    Reaction_.SetEnabled(false);
    // Separate tests on the level as it then stands: one click passes one level at most.
    if (state_.GameLevel == 2)
        state_.GameLevel = 3;
    if (state_.GameLevel == 5)
        state_.GameLevel = 6;
    if (state_.GameLevel == 8)
        state_.GameLevel = 9;
}

}  // namespace klyuchik
