#include "shell/windows/message_box.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

#include "shell/widgets/deferred_widget.h"
#include "shell/windows/window_restore.h"
#include "shell/x11/manager_round_trip.h"
#include "shell/x11/x11_frame_hints.h"

namespace klyuchik::qt {
namespace {

constexpr int kFrameWaitMs = 1000;
// How long a framed box must stand centred before it is left alone: longer than the window
// manager takes to answer a move.
constexpr int kCentredSettleMs = 250;

// The text as the box shows it: whole, or cut after kShownCharacters (never inside a surrogate
// pair) with an ellipsis.
QString ShownText(const QString& text) {
    if (text.size() <= PlainMessageBox::kShownCharacters)
        return text;
    qsizetype cut = PlainMessageBox::kShownCharacters;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

QPointer<QWidget>& MainBoxOwner() {
    static QPointer<QWidget> main_window;
    return main_window;
}

// The top-level window the widget stands in: for a box, the window it belongs to.
QWidget* TopLevelOwner(QWidget* widget) {
    while (widget && widget->parentWidget())
        widget = widget->parentWidget()->window();
    return widget;
}

}  // namespace

QWidget* BoxOwner() {
    QWidget* active = TopLevelOwner(QApplication::activeWindow());
    if (active && active->isVisible())
        return active;
    QWidget* main_window = MainBoxOwner();
    return main_window && main_window->isVisible() ? main_window : nullptr;
}

void SetMainBoxOwner(QWidget* main_window) {
    MainBoxOwner() = main_window;
}

PlainMessageBox::PlainMessageBox(QMessageBox::Icon icon, const QString& caption,
                                 const QString& text, int wrap_width, QWidget* owner)
    : QMessageBox(icon, caption, ShownText(text), QMessageBox::Ok, owner),
      full_text_(text),
      wrap_width_(wrap_width) {
    // Never rich text: a QMessageBox would otherwise render markup and load <img src> files.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
    frame_watch_.setInterval(5);
    connect(&frame_watch_, &QTimer::timeout, this, &PlainMessageBox::CentreOnceFramed);
    // A manager that minimises the box anyway (its hints ask it not to) gives it back as soon as
    // the player activates any window of the game: the box is modal, nothing else takes input.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
        if (isVisible() && isMinimized())
            RestoreRaiseActivate(this);
    });
}

// Ctrl+C reaches the box from the OK button, which does not take it; a selection in the text
// is copied by the text itself.
void PlainMessageBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(full_text_);
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void PlainMessageBox::showEvent(QShowEvent* event) {
    // The native window is made and not yet mapped.
    WriteMessageBoxHints(this);
    FitLabelToScreen();
    // QMessageBox sizes itself here, from the label's width limits set just above.
    QMessageBox::showEvent(event);
    CentreOnScreen();
    // The window manager adds the frame a few milliseconds after the box is mapped, and Qt
    // announces its margins with no event: look for them, then centre the outer frame again.
    since_shown_.start();
    centred_since_.invalidate();
    frame_watch_.start();
}

// Qt's frame geometry of a box just framed can be stale for a few milliseconds (its size still
// 1 x 1, the margins half read, the client's corner taken for the frame's), and a move computed
// from it lands off. So the box is checked against its centre until it has stood there a while,
// and moved back whenever it is off by more than a pixel.
void PlainMessageBox::CentreOnceFramed() {
    const QWindow* window = windowHandle();
    if (!window || since_shown_.hasExpired(kFrameWaitMs)) {
        frame_watch_.stop();  // no frame came: centred by the client area already
        return;
    }
    const QMargins margins = window->frameMargins();
    if (margins.isNull())
        return;
    const QPoint target = CentredCorner(size().grownBy(margins));
    const QPoint off = window->framePosition() - target;
    if (std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1) {
        if (!centred_since_.isValid())
            centred_since_.start();
        else if (centred_since_.hasExpired(kCentredSettleMs))
            frame_watch_.stop();
        return;
    }
    centred_since_.invalidate();
    move(target);
}

int PlainMessageBox::WrapWidth() const {
    return wrap_width_ > 0 ? wrap_width_ : screen()->availableGeometry().width() / 2;
}

void PlainMessageBox::FitLabelToScreen() {
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    const int wrap_width = WrapWidth();
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& line : text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // A little slack: QLabel lays text out in a document whose margins take a few pixels.
    const int width = std::min(widest + 2 * metrics.averageCharWidth(), wrap_width);
    label->setWordWrap(true);
    label->setMinimumWidth(width);
    label->setMaximumWidth(wrap_width);
}

// The corner that puts an outer frame of that size, title bar included, in the middle of the
// screen's available area.
QPoint PlainMessageBox::CentredCorner(QSize outer) const {
    const QRect available = screen()->availableGeometry();
    return {available.left() + std::max(0, (available.width() - outer.width()) / 2),
            available.top() + std::max(0, (available.height() - outer.height()) / 2)};
}

void PlainMessageBox::CentreOnScreen() {
    move(CentredCorner(frameGeometry().size()));
}

void ShowPlainMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text) {
    const QPointer<QWidget> owner = BoxOwner();
    {
        const WidgetGroup::OwnEventLoop loop;
        PlainMessageBox box(icon, caption, text, 0, owner);
        box.exec();
    }
    if (owner && owner->isVisible()) {
        // The manager hands the focus on from the box as it handles the box's unmapping, and
        // the program's request to activate the owner is to come after that: handled before,
        // it finds the manager still taking the window under the pointer for the focused one
        // (xfwm4), and is dropped, while the focus goes to the window the manager prefers.
        AwaitWindowManager(owner);
        RestoreRaiseActivate(owner);
    }
}

}  // namespace klyuchik::qt
