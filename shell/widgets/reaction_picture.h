#pragma once

#include <QImage>

namespace klyuchik::qt {

// The picture of Image1: 350 x 50 pixels, the word РЕАКЦИЯ in thin hand-drawn magenta capitals
// spread over the full width on white. Drawn without antialiasing, so that only those two colours
// occur in it.
QImage DrawReactionPicture();

// The same picture put together from its pixels as the build drew them with DrawReactionPicture:
// the program makes it without a painter, so that start-up touches no stroker, no maths library
// and none of their code for a picture that shows only once a fall starts.
QImage ReactionPicture();

}  // namespace klyuchik::qt
