#pragma once

namespace klyuchik {

// The one place of the rule "assigning the current value does nothing": every setter of the
// surface reads the live value, and the backend hears of the assignment only on a real change.
template <typename T, typename Apply>
void AssignIfChanged(const T& current, const T& wanted, Apply&& apply) {
    if (!(current == wanted)) {
        apply(wanted);
    }
}

}  // namespace klyuchik
