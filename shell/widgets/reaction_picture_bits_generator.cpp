// Run by the build: draws Image1's picture with DrawReactionPicture and writes its pixels as a
// header, one bit per pixel, so that the program puts the picture together from them at
// start-up instead of drawing it (see ReactionPicture). Usage: generator OUTPUT_HEADER
#include <QImage>
#include <cstdio>
#include <fstream>
#include <set>

#include "shell/widgets/reaction_picture.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_HEADER\n", argv[0]);
        return 2;
    }
    const QImage picture = klyuchik::qt::DrawReactionPicture();
    // The corner is sure to be ground: the first letter starts 9 pixels in from the left and the
    // strokes begin about 6 pixels down, further than the pen and the wobble reach.
    const QRgb ground = picture.pixel(0, 0);
    QRgb ink = ground;
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            colours.insert(picture.pixel(x, y));
            if (picture.pixel(x, y) != ground)
                ink = picture.pixel(x, y);
        }
    }
    // One bit can tell just two colours apart, and ink holds the last colour found that was not
    // ground. A blank picture (one colour) or a smoothed one (three or more) stops here, before
    // the output file is opened.
    if (colours.size() != 2) {
        std::fprintf(stderr, "the picture has %zu colours, not two\n", colours.size());
        return 1;
    }

    // Rounded up to whole bytes: 350 pixels take (350 + 7) / 8 = 44 bytes, so 50 rows make 2200.
    const int row_bytes = (picture.width() + 7) / 8;
    std::ofstream out(argv[1]);
    out << "// Written by the build from DrawReactionPicture (reaction_picture_bits_generator).\n"
           "#pragma once\n\n#include <array>\n#include <cstdint>\n\n"
           "namespace klyuchik::qt::reaction_picture_bits {\n\n"
        << "inline constexpr int kWidth = " << picture.width() << ";\n"
        << "inline constexpr int kHeight = " << picture.height() << ";\n"
        << "inline constexpr int kRowBytes = " << row_bytes << ";\n"
        << "inline constexpr std::uint32_t kGround = " << ground << "u;\n"
        << "inline constexpr std::uint32_t kInk = " << ink << "u;\n"
        << "// Row by row, the leftmost pixel in the highest bit of its byte; a set bit is ink.\n"
        << "inline constexpr std::array<std::uint8_t, " << row_bytes * picture.height()
        << "> kInkBits = {\n";
    for (int y = 0; y < picture.height(); ++y) {
        out << "   ";
        for (int byte = 0; byte < row_bytes; ++byte) {
            unsigned bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = byte * 8 + bit;
                // The last byte of a row covers x from 344 to 351, and 350 and 351 lie outside the
                // picture, so their bits stay clear. Elsewhere x = 10 is bit 2 of byte 1, value
                // 32.
                if (x < picture.width() && picture.pixel(x, y) == ink)
                    bits |= 0x80u >> bit;
            }
            out << ' ' << bits << ',';
        }
        out << '\n';
    }
    out << "};\n\n}  // namespace klyuchik::qt::reaction_picture_bits\n";
    return out ? 0 : 1;
}
