#include "level/gestures.h"

#include "surface/virtual_keys.h"

namespace klyuchik {

Gestures::Gestures(GameState& state, Form& Form1, Control& Edit2, PictureFall& picture)
    : state_(state), Form1_(Form1), Edit2_(Edit2), picture_(picture) {}

void Gestures::FormMouseMove(ShiftState Shift, std::int32_t X, std::int32_t Y) {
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

void Gestures::FormKeyDown(std::uint16_t& Key, ShiftState Shift) {
    if (Key == vk::Letter('L') && state_.GameLevel == 1) {
        state_.GameLevel = 2;
        picture_.StartPictureFall();
    }
    // Shift+Alt+C jumps to level 6 from anywhere and brings that level's frame at once.
    if (Shift.Has(ssShift) && Shift.Has(ssAlt) && Key == vk::Letter('C')) {
        state_.GameLevel = 6;
        Edit2_.SetVisible(true);
        Form1_.SetBorderStyle(BorderStyle::bsSizeable);
        Form1_.SetCursor(Cursor::crArrow);
    }
    if (state_.GameLevel == 7 && Shift.Has(ssShift) && Key == vk::kOem3) {
        state_.GameLevel = 8;
        picture_.StartPictureFall();
    }
    if (state_.GameLevel == 9 && state_.MiddleButtonMark == 'a' && Key == vk::kScroll &&
        Shift.Has(ssAlt)) {
        state_.GameLevel = 10;
    }
    if (Key == vk::kDown) {
        Edit2_.SetVisible(false);
    }
    if (Key == vk::kUp && state_.GameLevel >= 6) {
        Edit2_.SetVisible(true);
    }
}

}  // namespace klyuchik
