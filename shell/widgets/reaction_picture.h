#pragma once

#include <QImage>

namespace klyuchik::qt {

// The picture of Image1: 350 x 50 pixels, the word РЕАКЦИЯ in thin hand-drawn magenta capitals
// spread over the full width on white. Drawn without antialiasing, so that only those two colours
// occur in it.
QImage DrawReactionPicture();

}  // namespace klyuchik::qt
