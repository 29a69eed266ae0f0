/*
 * Converts a top-level window's rectangle between client and outer, and between device and logical
 * pixels, and tells what its frame looks like now. Margins are added or taken off while the
 * rectangle is in device pixels, where the model's margins are whole. A shadow from ReadShadow has
 * to reach the model first: until the model holds one, ReportedMargins returns nothing and Report
 * gives the window as not exposed.
 */
#include "shell/frames/window_frame_view.h"

#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "shell/x11/x11_connection.h"
#include "shell/x11/x11_frame_extents.h"
#include "shell/x11/x11_frame_shadow.h"
#include "shell/x11/x11_native_geometry.h"

namespace klyuchik::qt {

QMargins ToQMargins(const FrameEdges& e) {
    return QMargins(e.left, e.top, e.right, e.bottom);
}

FrameEdges ToEdges(const QMargins& m) {
    return {m.left(), m.top(), m.right(), m.bottom()};
}

QRect ToRect(const Bounds& b) {
    return QRect(b.left, b.top, b.width, b.height);
}

Bounds ToBounds(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

// Position and size are rounded separately, so the far edges can shift by a pixel: at 1.5, x 1 and
// width 1 become 2 and 2, which ends at 4 rather than 3.
QRect Scaled(const QRect& rect, qreal factor) {
    return QRect(qRound(rect.x() * factor), qRound(rect.y() * factor),
                 qRound(rect.width() * factor), qRound(rect.height() * factor));
}

qreal WindowFrameView::Scale() const {
    return window_->devicePixelRatioF();
}

QMargins WindowFrameView::DeviceMargins(const QMargins& logical) const {
    const qreal scale = Scale();
    if (scale == 1 || logical.isNull())
        return logical;
    const std::optional<QMargins> extents = FrameExtents(window_);
    // Scaling rounded margins back up can miss by a pixel: at 1.5, 37 device pixels round to 25
    // logical, which scale to 38. Extents that round to anything else do not match the margins
    // asked about, so those are scaled instead.
    if (extents && LogicalMargins(*extents) == logical)
        return *extents;
    return QMargins(qRound(logical.left() * scale), qRound(logical.top() * scale),
                    qRound(logical.right() * scale), qRound(logical.bottom() * scale));
}

QMargins WindowFrameView::LogicalMargins(const QMargins& device) const {
    const qreal scale = Scale();
    return QMargins(qRound(device.left() / scale), qRound(device.top() / scale),
                    qRound(device.right() / scale), qRound(device.bottom() / scale));
}

QRect WindowFrameView::DeviceClient() const {
    const qreal scale = Scale();
    // At scale 1 Qt's geometry is already in device pixels. At other scales it has been rounded to
    // logical ones, so it serves only when the native rectangle cannot be had.
    if (scale != 1) {
        if (const std::optional<QRect> native = NativeClientRect(window_))
            return *native;
    }
    return Scaled(window_->geometry(), scale);
}

QRect WindowFrameView::CurrentOuter() const {
    return Scaled(DeviceClient().marginsAdded(Margins()), 1 / Scale());
}

std::optional<Bounds> WindowFrameView::OuterOf(const std::optional<QRect>& device_client) const {
    if (!device_client)
        return std::nullopt;
    return ToBounds(Scaled(device_client->marginsAdded(Margins()), 1 / Scale()));
}

QRect WindowFrameView::DeviceClientOf(const QRect& outer) const {
    const QRect device = Scaled(outer, Scale());
    const QMargins m = Margins();
    // An outer rectangle smaller than its margins gives an empty client, not a negative size:
    // width 10 at 1.5 is 15, less 8 on each side is -1, taken as 0.
    return QRect(device.left() + m.left(), device.top() + m.top(),
                 std::max(0, device.width() - m.left() - m.right()),
                 std::max(0, device.height() - m.top() - m.bottom()));
}

std::optional<QMargins> WindowFrameView::ReportedMargins() const {
    if (!window_->isVisible())
        return std::nullopt;
    const QWindow* handle = window_->windowHandle();
    // A frame whose shadow could not be read (weston draws none around a utility window) tells
    // nothing of the window seen: the margins expected stand.
    if (!handle || !handle->isExposed() || !model_.Shadow())
        return std::nullopt;
    const QMargins real = VisibleMargins(*handle);
    // Zero margins are a real answer only for bsNone; with any other style they mean the frame is
    // not around the window yet.
    if (real.isNull() && model_.Style() != BorderStyle::bsNone)
        return std::nullopt;
    return real;
}

QMargins WindowFrameView::VisibleMargins(const QWindow& handle) const {
    const QMargins margins = handle.frameMargins();
    // Not yet reparented into the frame: nothing to take off.
    if (margins.isNull() || !model_.Shadow())
        return margins;
    // The model holds the shadow in device pixels, while Qt's frame margins are logical.
    return margins - LogicalMargins(ToQMargins(*model_.Shadow()));
}

FrameReport WindowFrameView::Report(std::optional<QMargins> stale) const {
    FrameReport report;
    const QWindow* handle = window_->windowHandle();
    // Until the frame's shadow is read, the margins reported say nothing of the window seen.
    report.exposed = handle && handle->isExposed() && model_.Shadow();
    if (report.exposed)
        report.reported = VisibleMargins(*handle);
    report.framed = model_.Style() != BorderStyle::bsNone;
    report.window_manager_frames = OnX11();
    report.expected = LogicalMargins(Margins());
    report.stale = stale;
    return report;
}

std::optional<FrameEdges> WindowFrameView::ReadShadow() const {
    const QWindow* handle = window_->windowHandle();
    if (!handle || !handle->isExposed())
        return std::nullopt;
    const std::optional<QMargins> shadow =
        FrameShadow(window_, model_.Style() != BorderStyle::bsNone);
    return shadow ? std::optional<FrameEdges>(ToEdges(*shadow)) : std::nullopt;
}

}  // namespace klyuchik::qt
