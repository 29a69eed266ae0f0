#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace klyuchik::fuzz {

// Reads a fuzzer's input front to back. Past the end every read gives zero, so any byte string
// decodes to something.
class ByteReader {
  public:
    ByteReader(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}

    bool AtEnd() const { return at_ >= bytes_.size(); }
    std::uint8_t Byte() { return AtEnd() ? 0 : bytes_[at_++]; }
    std::int16_t Int16() {
        const auto low = Byte();
        const auto high = Byte();
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | low));
    }
    // Up to `count` raw bytes.
    std::string Bytes(std::size_t count) {
        const std::size_t taken = std::min(count, bytes_.size() - std::min(at_, bytes_.size()));
        std::string out(reinterpret_cast<const char*>(bytes_.data() + at_), taken);
        at_ += taken;
        return out;
    }
    std::string Rest() { return Bytes(bytes_.size()); }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace klyuchik::fuzz
