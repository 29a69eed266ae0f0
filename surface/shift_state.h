#pragma once

#include <cstdint>
#include <initializer_list>

namespace klyuchik {

// Members of a shift state by bit number: the modifier keys and mouse buttons held during an
// input event.
enum ShiftMember : int {
    ssShift = 0,
    ssAlt = 1,
    ssCtrl = 2,
    ssLeft = 3,
    ssRight = 4,
    ssMiddle = 5,
    ssDouble = 6,
};

class ShiftState {
  public:
    constexpr ShiftState() = default;
    constexpr ShiftState(std::initializer_list<ShiftMember> members) {
        for (ShiftMember member : members)
            bits_ |= Bit(member);
    }

    // A member test for an element outside 0..6 is false.
    constexpr bool Has(int member) const {
        return member >= 0 && member <= 6 && (bits_ & Bit(member));
    }
    constexpr void Add(ShiftMember member) { bits_ |= Bit(member); }
    constexpr std::uint8_t Bits() const { return bits_; }
    friend constexpr bool operator==(ShiftState, ShiftState) = default;

  private:
    static constexpr std::uint8_t Bit(int member) {
        return static_cast<std::uint8_t>(1u << member);
    }
    std::uint8_t bits_ = 0;
};

}  // namespace klyuchik
