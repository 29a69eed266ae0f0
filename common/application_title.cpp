/*
 * Derives a title from a path by narrowing one view, then joining two pieces.
 */
#include "common/application_title.h"

#include "common/text.h"

namespace klyuchik {

std::string ApplicationTitle(std::string_view executable_path) {
    std::string_view name = executable_path;
    if (const auto slash = name.find_last_of("/\\"); slash != std::string_view::npos) {
        name.remove_prefix(slash + 1);
    }
    // The directory must already be gone: in "/opt/app.d/Quest" this cut would otherwise leave
    // "/opt/app".
    if (const auto dot = name.find('.'); dot != std::string_view::npos) {
        name = name.substr(0, dot);
    }
    const std::string first = TextPiece(name, 1, 1);
    return first + LowerCaseText(name.substr(first.size()));
}

}  // namespace klyuchik
