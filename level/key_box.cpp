#include "level/key_box.h"

#include "common/decimal_number.h"
#include "common/text.h"
#include "surface/virtual_keys.h"

namespace klyuchik {
namespace {

// The word key of level 3.
constexpr std::string_view kWordKey = "velkur";
constexpr std::string_view kHint = "вводите цифровой код";

bool IsDigit(char32_t character) {
    return character >= U'0' && character <= U'9';
}

}  // namespace

KeyBox::KeyBox(GameState& state, Form& Form1, Control& Edit1, StatusPanel& StatusPanel1,
               RandomGenerator& random, const UtcClock& clock, PictureFall& picture,
               std::string decimal_separator)
    : state_(state),
      Form1_(Form1),
      Edit1_(Edit1),
      StatusPanel1_(StatusPanel1),
      random_(random),
      clock_(clock),
      picture_(picture),
      decimal_separator_(std::move(decimal_separator)) {}

void KeyBox::Edit1KeyDown(std::uint16_t& Key, ShiftState) {
    if (Key != vk::kReturn)
        return;
    if (state_.GameLevel != 3 && state_.GameLevel != 4)
        return;
    state_.KeyBoxText = Edit1_.Text();
    CheckKeyBox();
}

void KeyBox::CheckKeyBox() {
    // Every submission restarts the generator from the time of day, so each guess meets a fresh
    // draw.
    random_.ReseedRandom(static_cast<std::uint32_t>(clock_.MillisecondsSinceMidnight()));
    if (state_.GameLevel == 4) {
        // A text that is no number throws here: nothing is drawn and the level stays.
        const long double number = TextToNumber(state_.KeyBoxText, decimal_separator_);
        const std::int32_t drawn = random_.RandomBelow(10);
        if (number == static_cast<long double>(drawn)) {
            state_.GameLevel = 5;
            picture_.StartPictureFall();
        }
    }
    // Tested after the code, on the level as it then stands: a correct word is never read as a
    // code, and a correct code never reaches the word test.
    if (state_.GameLevel == 3 && TextEquals(state_.KeyBoxText, kWordKey)) {
        state_.GameLevel = 4;
        Form1_.SetTop(130);
        Form1_.SetLeft(100);
    }
}

void KeyBox::Edit1KeyPress(char32_t& Key) {
    // The character is not withdrawn: the box applies it to the emptied text as usual.
    if (state_.GameLevel == 4 && !IsDigit(Key))
        Edit1_.SetText("");
}

void KeyBox::Edit1MouseMove(ShiftState, std::int32_t, std::int32_t) {
    if (state_.GameLevel == 4)
        StatusPanel1_.SetText(kHint);
}

}  // namespace klyuchik
