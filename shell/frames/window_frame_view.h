#pragma once

#include <QMargins>
#include <QRect>
#include <optional>

#include "frame/frame_model.h"
#include "shell/frames/frame_settle.h"

class QWidget;
class QWindow;

namespace klyuchik::qt {

QMargins ToQMargins(const FrameEdges& edges);
FrameEdges ToEdges(const QMargins& margins);
QRect ToRect(const Bounds& bounds);
Bounds ToBounds(const QRect& rect);
// Rounded as Qt rounds its own conversions between device and logical pixels.
QRect Scaled(const QRect& rect, qreal factor);

// A top-level window as Qt and the X server have it now, seen through its frame model: the
// frame margins in the model are whole device pixels (the window manager's), Qt's geometry is in
// logical ones. Reads only, for the moments the window system has changed something.
class WindowFrameView {
  public:
    WindowFrameView(QWidget* window, const FrameModel& model) : window_(window), model_(model) {}

    qreal Scale() const;  // device pixels per logical pixel
    // The margins the bounds are computed with, in device pixels.
    QMargins Margins() const { return ToQMargins(model_.Margins()); }
    // Margins Qt reports, in device pixels: the window manager's exact extents when Qt's margins
    // are those rounded, else Qt's scaled.
    QMargins DeviceMargins(const QMargins& logical) const;
    // Device margins rounded to logical pixels, as Qt rounds them.
    QMargins LogicalMargins(const QMargins& device) const;
    // The client window's rectangle in device pixels, as Qt or the X server has it now.
    QRect DeviceClient() const;
    // The outer rectangle, in logical pixels, of the client window as it stands now.
    QRect CurrentOuter() const;
    // The outer rectangle, in logical pixels, of a client rectangle in device pixels.
    std::optional<Bounds> OuterOf(const std::optional<QRect>& device_client) const;
    // The client rectangle, in device pixels, of the outer rectangle `outer` in logical ones.
    QRect DeviceClientOf(const QRect& outer) const;

    // The margins the mapped window reports, if they tell of its frame, in logical pixels as Qt
    // has them.
    std::optional<QMargins> ReportedMargins() const;
    // What the window tells of its frame now; `stale`: the margins of the frame before a
    // rebuild.
    FrameReport Report(std::optional<QMargins> stale) const;
    // The shadow of the frame the mapped window has now, read off its pixels; none until the
    // frame is drawn.
    std::optional<FrameEdges> ReadShadow() const;

  private:
    // The margins Qt reports for the native window, less a shadow the player does not see.
    QMargins VisibleMargins(const QWindow& handle) const;

    QWidget* window_;
    const FrameModel& model_;
};

}  // namespace klyuchik::qt
