#include "shell/frames/client_placement.h"

#include <QWidget>

#include "shell/frames/window_frame_view.h"
#include "shell/x11/x11_connection.h"
#include "shell/x11/x11_native_geometry.h"

namespace klyuchik::qt {

Qt::WindowFlags FlagsFor(BorderStyle style) {
    if (style == BorderStyle::bsNone)
        return Qt::Window | Qt::FramelessWindowHint;
    // A title bar without any button; the hints written afterwards say the rest.
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

std::array<FrameEdges, 6> ExpectedMargins() {
    std::array<FrameEdges, 6> margins{};
    for (BorderStyle style :
         {BorderStyle::bsSingle, BorderStyle::bsDialog, BorderStyle::bsToolWindow}) {
        margins[static_cast<std::size_t>(style)] = {1, 20, 1, 1};
    }
    for (BorderStyle style : {BorderStyle::bsSizeable, BorderStyle::bsSizeToolWin})
        margins[static_cast<std::size_t>(style)] = {1, 20, 1, 5};
    return margins;
}

void PinSize(QWidget* window, BorderStyle style, const QSize& client_size) {
    if (IsSizeable(style)) {
        // Under a scale factor the least size is given explicitly, so that the layout does not
        // set one of its own when the menu bar comes: Qt would write its size hints again, with
        // its resize increment of whole logical pixels, and the window manager would take the
        // odd device pixel off the client.
        const int least = window->devicePixelRatioF() == 1 ? 0 : 1;
        window->setMinimumSize(least, least);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // The window manager refuses the player's resizing; the program still resizes it here.
        window->setFixedSize(client_size);
    }
}

void PlaceClientWindow(QWidget* window, BorderStyle style, const QRect& device_client,
                       bool keeps_size) {
    const qreal scale = window->devicePixelRatioF();
    const QRect logical = Scaled(device_client, 1 / scale);
    // A shown window that only moves (the trembling): a configure with a size would carry the
    // size the program last knew, and undo a resize of the player's that the manager has made
    // but not yet reported. Its place alone is asked for, also where Qt believes it stands
    // there already: the program's moves bypass Qt, so Qt holds the place last reported.
    if (OnX11() && scale == 1 && !window->isHidden() && keeps_size &&
        window->geometry().size() == logical.size()) {
        MoveNativeClient(window, device_client.topLeft());
        return;
    }
    // Qt's geometry in whole logical pixels loses the odd device pixel under a scale factor:
    // the client is placed in device pixels then, and Qt learns the place from the X server. So
    // is a shown window Qt believes to stand there already: a notice of an older place may have
    // told it so, and Qt would ask for nothing.
    const bool native =
        OnX11() && (scale != 1 || (!window->isHidden() && window->geometry() == logical));
    PinSize(window, style, logical.size());
    if (!native || window->isHidden())
        window->setGeometry(logical);
    if (native)
        PlaceNativeClient(window, device_client, !IsSizeable(style));
}

}  // namespace klyuchik::qt
