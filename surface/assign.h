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

// The same rule where the backend compares the live value with the wanted one in place (`same`):
// a text read whole would be a copy, and a heap allocation on every tick that re-asserts it.
template <typename T, typename Apply>
void AssignUnlessSame(bool same, const T& wanted, Apply&& apply) {
    if (!same) {
        apply(wanted);
    }
}

}  // namespace klyuchik
