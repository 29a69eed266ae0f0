#include "level/game.h"
#include "shell/surface/virtual_keys.h"

namespace klyuchik {

void Game::FormMouseMove(ShiftState Shift, std::int32_t X, std::int32_t Y) {
    // A drag far up and to the left of the window's client corner.
    if (X <= -100 && Y <= -200 && state_.GameLevel == 0) {
        state_.GameLevel = 1;
    }
    // A drag far down and to the right of it.
    if (X >= 800 && Y >= 600 && state_.GameLevel == 6) {
        state_.GameLevel = 7;
    }
    // Half of the level-9 key: any move with the middle button held.
    if (Shift.Has(ssMiddle) && state_.GameLevel == 9) {
        state_.MiddleButtonMark = 'a';
    }
}

void Game::FormKeyDown(std::uint16_t& Key, ShiftState Shift) {
    if (Key == vk::Letter('L') && state_.GameLevel == 1) {
        state_.GameLevel = 2;
        StartPictureFall();
    }
    // Shift+Alt+C jumps to level 6 from anywhere and brings that level's frame at once.
    if (Shift.Has(ssShift) && Shift.Has(ssAlt) && Key == vk::Letter('C')) {
        state_.GameLevel = 6;
        form1_.Edit2.SetVisible(true);
        form1_.Form1.SetBorderStyle(BorderStyle::bsSizeable);
        form1_.Form1.SetCursor(Cursor::crArrow);
    }
    if (state_.GameLevel == 7 && Shift.Has(ssShift) && Key == vk::kOem3) {
        state_.GameLevel = 8;
        StartPictureFall();
    }
    if (state_.GameLevel == 9 && state_.MiddleButtonMark == 'a' && Key == vk::kScroll &&
        Shift.Has(ssAlt)) {
        state_.GameLevel = 10;
    }
    if (Key == vk::kDown) {
        form1_.Edit2.SetVisible(false);
    }
    if (Key == vk::kUp && state_.GameLevel >= 6) {
        form1_.Edit2.SetVisible(true);
    }
}

void Game::StartPictureFall() {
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
    form1_.Image1.SetTop(0);
    form1_.Image1.SetVisible(true);
    form1_.Reaction.SetInterval(interval);
    form1_.Reaction.SetEnabled(true);
}

}  // namespace klyuchik
