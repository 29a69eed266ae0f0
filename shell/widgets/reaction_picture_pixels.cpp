/*
 * Unpacks the generated one-bit rows into a 32-bit image, choosing the ink or ground colour for
 * each pixel.
 */
#include <QImage>
#include <cstdint>

#include "shell/widgets/reaction_picture.h"
#include "shell/widgets/reaction_picture_bits.h"

namespace klyuchik::qt {

QImage ReactionPicture() {
    namespace bits = reaction_picture_bits;
    QImage picture(bits::kWidth, bits::kHeight, QImage::Format_RGB32);
    for (int y = 0; y < bits::kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // Rows start on whole bytes, so row 2 begins at byte 88 with 44 bytes to a row.
        const std::uint8_t* row = bits::kInkBits.data() + y * bits::kRowBytes;
        for (int x = 0; x < bits::kWidth; ++x)
            line[x] = (row[x / 8] & (0x80u >> (x % 8))) != 0 ? bits::kInk : bits::kGround;
    }
    return picture;
}

}  // namespace klyuchik::qt
