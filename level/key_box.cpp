#include "level/key_box.h"

namespace klyuchik {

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

// The rules of the box land with the number reader.
void KeyBox::Edit1KeyDown(std::uint16_t&, ShiftState) {}
void KeyBox::Edit1KeyPress(char32_t&) {}
void KeyBox::Edit1MouseMove(ShiftState, std::int32_t, std::int32_t) {}
void KeyBox::CheckKeyBox() {}

}  // namespace klyuchik
