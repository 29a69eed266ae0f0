/*
 * Builds the game's two windows at fixed pixel positions and gives out pointers to their controls.
 * Each constructor makes a FormWindow, puts a ClientArea inside it and places the controls on that
 * area; the first window shows it through a ClientScroller, the second makes it the central widget
 * directly. Qt parenting owns the controls, while Form1Window and Form4Window own their windows.
 * ClientArea keeps the status bar at the bottom of its visible part through moves and resizes, and
 * opens the popup menu. A window does not close itself on request but hands the request to a
 * callback.
 */
#include "shell/qt/form_windows.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QStringList>

#include "shell/qt/client_scroller.h"
#include "shell/qt/reaction_picture.h"

namespace klyuchik::qt {
namespace {

constexpr int kStatusBarHeight = 19;

// The system colours of the design, by their role in the desktop's palette.
QColor BtnFace() {
    // The colour is read while a window is being built and then stored in a widget's palette, so
    // it stays as it was if the desktop's palette changes later.
    return QApplication::palette().color(QPalette::Button);
}
QColor WindowColour() {
    return QApplication::palette().color(QPalette::Base);
}
QColor WindowTextColour() {
    return QApplication::palette().color(QPalette::Text);
}
QColor MenuTextColour() {
    return QApplication::palette("QMenu").color(QPalette::WindowText);
}
QColor Light3D() {
    return QApplication::palette().color(QPalette::Light);
}

// A form's client area: opaque, painted in the face colour of 3-D elements.
void PaintInFormColour(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, BtnFace());
    widget->setPalette(palette);
    // Without this a plain child widget paints no background of its own, and the colour set above
    // would not show.
    widget->setAutoFillBackground(true);
}

void SetEditColours(QLineEdit* edit, const QColor& background, const QColor& text) {
    QPalette palette = edit->palette();
    // Given without a colour group, a colour applies to the active, inactive and disabled states
    // alike, so the box looks the same when its window loses the focus.
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    edit->setPalette(palette);
}

QLabel* MakeLabel(QWidget* parent, const char* caption, int left, int top) {
    auto* label = new QLabel(parent);
    label->setFont(FormFont());
    label->setTextFormat(Qt::PlainText);
    label->setMargin(0);
    label->setIndent(0);
    label->setText(QString::fromUtf8(caption));
    label->move(left, top);
    // The label takes the size of its caption in the form font, so the font and text must be set
    // before this.
    label->adjustSize();
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* text, const QRect& bounds) {
    auto* edit = new QLineEdit(parent);
    edit->setFont(FormFont());
    edit->setText(QString::fromUtf8(text));
    edit->setGeometry(bounds);
    return edit;
}

QLabel* MakeStatusPanel(QStatusBar* bar, QFrame::Shadow bevel) {
    auto* panel = new QLabel(bar);
    panel->setTextFormat(Qt::PlainText);
    panel->setFrameStyle(QFrame::Panel | bevel);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return panel;
}

void BuildClient(FormWindow& window, ClientArea*& client) {
    client = new ClientArea(&window);
    PaintInFormColour(client);
    window.setCentralWidget(client);
}

// The client seen through a view that can scroll it, its scroll bars off for now.
void BuildScrolledClient(FormWindow& window, ClientScroller*& scroller, ClientArea*& client) {
    client = new ClientArea(&window);  // the view takes it over
    PaintInFormColour(client);
    scroller = new ClientScroller(&window, client);
    window.setCentralWidget(scroller);
}

}  // namespace

QFont FormFont() {
    // The initialiser of a static local runs once, on the first call, so the substitutes are
    // registered before the first font is made here and not again for each label or box.
    static const bool substituted = [] {
        QFont::insertSubstitutions(
            QStringLiteral("MS Sans Serif"),
            {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
             QStringLiteral("Arial"), QStringLiteral("Sans Serif")});
        return true;
    }();
    (void)substituted;
    QFont font(QStringLiteral("MS Sans Serif"));
    // A size in pixels keeps the text in step with the fixed pixel geometry of the controls; a
    // size in points would vary with the screen's resolution.
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

void FormWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (close_request_)
        close_request_();
}

QRect ClientArea::VisibleRect() const {
    const QWidget* parent = parentWidget();
    if (!parent)
        return rect();
    // The parent's area in the client's own coordinates, cut to the client. A 387x361 client
    // scrolled to (0, -40) in a 387x321 view gives a rectangle at (0, 40), 387x321.
    return QRect(-pos(), parent->size()) & rect();
}

void ClientArea::AlignBottomBar() {
    if (!bottom_bar_)
        return;
    const QRect visible = VisibleRect();
    // With a visible part that starts at 40 and is 321 high, the bar's top is 40 + 321 - 19 = 342,
    // so it ends exactly at the visible bottom.
    bottom_bar_->setGeometry(visible.left(), visible.top() + visible.height() - kStatusBarHeight,
                             visible.width(), kStatusBarHeight);
}

void ClientArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    AlignBottomBar();
}

void ClientArea::moveEvent(QMoveEvent* event) {
    // Scrolling moves the client in its view; the bar stays at the view's bottom edge.
    QWidget::moveEvent(event);
    AlignBottomBar();
}

void ClientArea::contextMenuEvent(QContextMenuEvent* event) {
    // The edit boxes accept the event for their own edit menu; everything else reaching the
    // client area (the bare area, the picture, the labels, the button) opens the form's menu.
    if (!popup_menu_) {
        // Ignoring the event lets Qt offer it to the parent widget. The second window takes this
        // path, as its constructor sets no popup menu.
        event->ignore();
        return;
    }
    event->accept();
    // popup() returns at once, unlike exec(), so the chosen action arrives later through the event
    // loop.
    popup_menu_->popup(event->globalPos());
}

Form1Window::Form1Window() : window(std::make_unique<FormWindow>()) {
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    BuildScrolledClient(*window, scroller, client);

    // Creation order is stacking order: Image1 lowest, Label1 over it, the windowed controls
    // above both.
    Image1 = new QLabel(client);
    Image1->setPixmap(QPixmap::fromImage(DrawReactionPicture()));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setScaledContents(false);
    Image1->setGeometry(32, 0, 350, 50);
    // An explicit hide() is remembered: showing the window leaves this control hidden until it is
    // shown itself. The same holds for the other controls hidden below.
    Image1->hide();

    Label1 = MakeLabel(client, "Теперь появились некоторые настройки", 88, 80);
    Label1->setAutoFillBackground(true);  // opaque, in the form colour it inherits
    Label1->hide();

    Edit1 = MakeEdit(client, "Edit1", QRect(128, 112, 73, 21));
    Edit1->hide();

    StatusBar1 = new QStatusBar(client);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setCursor(Qt::ArrowCursor);
    StatusPanel0 = MakeStatusPanel(StatusBar1, QFrame::Raised);
    StatusPanel0->setFixedWidth(50);
    StatusPanel1 = MakeStatusPanel(StatusBar1, QFrame::Sunken);
    StatusBar1->addWidget(StatusPanel0);
    // The stretch factor gives this panel the width left over by the first one, which is fixed at
    // 50.
    StatusBar1->addWidget(StatusPanel1, 1);
    StatusBar1->setGeometry(0, 342, 387, 19);
    StatusBar1->hide();
    // From here on the client places the bar itself on a move or resize; the geometry above is its
    // place in an unscrolled client 361 high, as 342 + 19 = 361.
    client->SetBottomBar(StatusBar1);

    Edit2 = MakeEdit(client, "", QRect(0, 320, 121, 21));
    // The box is drawn inverted: the menu's text colour is its background, and the usual
    // background of edit boxes is its text colour.
    SetEditColours(Edit2, MenuTextColour(), WindowColour());
    Edit2->hide();

    Button1 = new QPushButton(client);
    Button1->setFont(FormFont());
    Button1->setText(QString::fromUtf8("Просто кнопка"));
    Button1->setGeometry(200, 168, 99, 25);
    Button1->setCursor(Qt::ArrowCursor);  // it would inherit the form's blank pointer otherwise
    Button1->setAutoDefault(false);
    // Disabled as well as hidden, so showing the button is not enough to make it clickable.
    Button1->setEnabled(false);
    Button1->hide();

    QWidget::setTabOrder(Edit1, Edit2);
    QWidget::setTabOrder(Edit2, Button1);

    PopupMenu1 = new QMenu(window.get());
    N11 = PopupMenu1->addAction(QStringLiteral("1"));
    client->SetPopupMenu(PopupMenu1);

    MainMenu1 = new QMenuBar(window.get());
    QMenu* main_menu = MainMenu1->addMenu(QString::fromUtf8("Главная"));
    // A menu's own action is its title in the bar, so hiding N1 or N3 removes that whole menu from
    // view.
    N1 = main_menu->menuAction();
    N2 = main_menu->addAction(QString::fromUtf8("Выход"));
    QMenu* settings_menu = MainMenu1->addMenu(QString::fromUtf8("Настройки"));
    N3 = settings_menu->menuAction();
    N4 = settings_menu->addAction(QString::fromUtf8("Командная строка"));
    N1->setVisible(false);
    N3->setVisible(false);
    window->setMenuBar(MainMenu1);
    // Comes after both titles are hidden, so the bar starts out hidden and takes no height from
    // the client.
    UpdateMenuBarVisibility();

    window->setGeometry(420, 271, 387, 361);
}

// Destroying the window also deletes the widgets and menus under it, so pointers obtained from
// Widgets() must not be used after this.
Form1Window::~Form1Window() = default;

void Form1Window::UpdateMenuBarVisibility() {
    // An action's isVisible() reports its own setting, whether or not the window is on screen. The
    // bar does not follow the titles by itself, so call this after changing N1 or N3.
    const bool any_item = N1->isVisible() || N3->isVisible();
    MainMenu1->setVisible(any_item);
}

Form1Widgets Form1Window::Widgets() const {
    Form1Widgets widgets;
    widgets.window = window.get();
    widgets.client = client;
    widgets.Image1 = Image1;
    widgets.Label1 = Label1;
    widgets.Edit1 = Edit1;
    widgets.StatusBar1 = StatusBar1;
    widgets.Edit2 = Edit2;
    widgets.Button1 = Button1;
    widgets.PopupMenu1 = PopupMenu1;
    return widgets;
}

Form4Window::Form4Window() : window(std::make_unique<FormWindow>()) {
    // CustomizeWindowHint drops the default decorations and only the title is asked for again, so
    // no close, minimise or maximise button is requested.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    BuildClient(*window, client);

    Label1 = MakeLabel(client, "Второе окно", 72, 64);
    // Three pixels wider than the client area: its right edge is cut off.
    Edit1 = MakeEdit(client, "сюды тоже можно команды вводить", QRect(0, 128, 305, 21));
    SetEditColours(Edit1, WindowTextColour(), Light3D());

    // The outer corner; the form's frame is laid around the client from here.
    window->setGeometry(442, 209, 302, 153);
}

Form4Window::~Form4Window() = default;

Form4Widgets Form4Window::Widgets() const {
    Form4Widgets widgets;
    widgets.window = window.get();
    widgets.client = client;
    widgets.Label1 = Label1;
    widgets.Edit1 = Edit1;
    return widgets;
}

}  // namespace klyuchik::qt
