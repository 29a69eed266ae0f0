#include "common/error_text.h"

namespace klyuchik {

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    // In UTF-8 the last byte of any character beyond ASCII is a continuation byte (0x80 and
    // above), so comparing the last byte decides exactly as comparing the last character's code.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

}  // namespace klyuchik
