#include "shell/windows/form_windows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <limits>

#include "shell/frames/client_placement.h"
#include "shell/widgets/client_scroller.h"
#include "shell/widgets/long_text_edit.h"
#include "shell/widgets/qt_controls.h"
#include "shell/widgets/reaction_picture.h"
#include "shell/widgets/status_bar.h"
#include "surface/form_designs.h"

namespace klyuchik::qt {
namespace {

using design::kForm1;
using design::kForm4;

// The system colours of the design, by their role in the desktop's palette.
QColor BtnFace() {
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

QString TextOf(std::string_view text) {
    return ToQString(std::string(text));
}

QRect RectOf(const Bounds& bounds) {
    return QRect(bounds.left, bounds.top, bounds.width, bounds.height);
}

// A window as created: hidden, frameless for bsNone, titled otherwise (the surface writes the
// frame of its style on top), its client at the design corner.
std::unique_ptr<FormWindow> MakeWindow(const design::FormDesign& form) {
    auto window = std::make_unique<FormWindow>();
    window->setWindowFlags(FlagsFor(form.border_style));
    window->setWindowTitle(TextOf(form.caption));
    return window;
}

void PlaceClient(FormWindow& window, const design::FormDesign& form) {
    window.setGeometry(form.left, form.top, form.client_width, form.client_height);
}

// A form's client area: opaque, painted in the face colour of 3-D elements.
ClientArea* MakeClient(FormWindow& window) {
    auto* client = new ClientArea(&window);  // a scrolling view takes it over
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, BtnFace());
    client->setPalette(palette);
    client->setAutoFillBackground(true);
    return client;
}

void ApplyDesign(QWidget* control, const design::ControlDesign& control_design) {
    control->setGeometry(RectOf(control_design.bounds));
    control->setEnabled(control_design.enabled);
    control->setVisible(control_design.visible);
}

void SetEditColours(QLineEdit* edit, const QColor& background, const QColor& text) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    edit->setPalette(palette);
}

// A label that sizes itself to its caption from its design corner.
QLabel* MakeLabel(QWidget* parent, const design::ControlDesign& label_design) {
    auto* label = new QLabel(parent);
    label->setFont(FormFont());
    label->setTextFormat(Qt::PlainText);
    label->setMargin(0);
    label->setIndent(0);
    label->setText(TextOf(label_design.text));
    ApplyDesign(label, label_design);
    label->adjustSize();
    return label;
}

// An edit box without a length limit: Qt's default of 32767 characters would cut a long paste.
QLineEdit* MakeEdit(QWidget* parent, const design::ControlDesign& edit_design) {
    auto* edit = new LongTextEdit(parent);
    edit->setFont(FormFont());
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setText(TextOf(edit_design.text));
    ApplyDesign(edit, edit_design);
    return edit;
}

QLabel* MakePicture(QWidget* parent, const design::ControlDesign& picture_design) {
    auto* picture = new QLabel(parent);
    picture->setPixmap(QPixmap::fromImage(ReactionPicture()));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setScaledContents(false);
    ApplyDesign(picture, picture_design);
    return picture;
}

QAction* MakeItem(QMenu* menu, const design::MenuItemDesign& item) {
    QAction* action = menu->addAction(TextOf(item.caption));
    action->setVisible(item.visible);
    return action;
}

// The submenu of a top-level item of the menu bar; its menu action is the item.
QMenu* MakeBarMenu(QWidget* parent, const design::MenuItemDesign& item) {
    auto* menu = new QMenu(TextOf(item.caption), parent);
    menu->menuAction()->setVisible(item.visible);
    return menu;
}

}  // namespace

QFont FormFont() {
    static const bool substituted = [] {
        QFont::insertSubstitutions(
            QStringLiteral("MS Sans Serif"),
            {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
             QStringLiteral("Arial"), QStringLiteral("Sans Serif")});
        return true;
    }();
    (void)substituted;
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

Form1Window::Form1Window()
    : owner_(MakeWindow(kForm1.Form1)),
      controls_([this] { BuildControls(); }),
      menu_bar_([this] { BuildMenuBar(); }) {
    window = owner_.get();
    MainMenu1 = Deferred<QMenuBar>(menu_bar_);
    Label1 = Deferred<QLabel>(controls_);
    Edit1 = Deferred<QLineEdit>(controls_);
    StatusBar1 = Deferred<QStatusBar>(controls_);
    StatusPanel0 = Deferred<QLabel>(controls_);
    StatusPanel1 = Deferred<QLabel>(controls_);
    Edit2 = Deferred<QLineEdit>(controls_);
    Button1 = Deferred<QPushButton>(controls_);
    BuildClient();
    Image1 = MakePicture(client, kForm1.Image1);
    BuildMenus();
    PlaceClient(*window, kForm1.Form1);
}

Form1Window::~Form1Window() = default;

// The client seen through a view that can scroll it, its scroll bars off for now.
void Form1Window::BuildClient() {
    client = MakeClient(*window);
    scroller = new ClientScroller(window, client);
    window->setCentralWidget(scroller);
}

// Creation order is stacking order: Image1 lowest, Label1 over it, the windowed controls above
// both. The picture is made with the window, so the others always come after it.
void Form1Window::BuildControls() {
    auto* label = MakeLabel(client, kForm1.Label1);
    label->setAutoFillBackground(true);  // opaque, in the form colour it inherits
    Label1.Fill(label);

    auto* edit1 = MakeEdit(client, kForm1.Edit1);
    Edit1.Fill(edit1);

    BuildStatusBar();

    auto* edit2 = MakeEdit(client, kForm1.Edit2);
    SetEditColours(edit2, MenuTextColour(), WindowColour());
    Edit2.Fill(edit2);

    auto* button = new QPushButton(client);
    button->setFont(FormFont());
    button->setText(TextOf(kForm1.Button1.text));
    button->setCursor(Qt::ArrowCursor);  // it would inherit the form's blank pointer otherwise
    button->setAutoDefault(false);
    ApplyDesign(button, kForm1.Button1);
    Button1.Fill(button);

    QWidget::setTabOrder(edit1, edit2);
    QWidget::setTabOrder(edit2, button);
}

void Form1Window::BuildStatusBar() {
    auto* bar = new StatusBar(client, kForm1.StatusPanel0, kForm1.StatusPanel1);
    bar->setSizeGripEnabled(size_grip_);
    bar->setCursor(Qt::ArrowCursor);
    ApplyDesign(bar, kForm1.StatusBar1);
    StatusBar1.Fill(bar);
    StatusPanel0.Fill(bar->First());
    StatusPanel1.Fill(bar->Last());
    client->SetBottomBar(bar);
    // The client keeps the bar at its bottom edge on every resize it gets; one it has had already
    // is not repeated for a bar made later.
    if (!client->testAttribute(Qt::WA_PendingResizeEvent))
        client->AlignBottomBar();
}

void Form1Window::SetSizeGripEnabled(bool enabled) {
    size_grip_ = enabled;
    if (QStatusBar* bar = StatusBar1.IfBuilt())
        bar->setSizeGripEnabled(enabled);
}

// The bar's submenus and items are made at once; the bar itself only once an item of it shows:
// Qt's menu bar loads a standard icon, and with it every image format plugin, when it is made.
void Form1Window::BuildMenus() {
    PopupMenu1 = new QMenu(window);
    N11 = MakeItem(PopupMenu1, kForm1.N11);
    client->SetPopupMenu(PopupMenu1);

    main_menu_ = MakeBarMenu(window, kForm1.N1);
    N1 = main_menu_->menuAction();
    N2 = MakeItem(main_menu_, kForm1.N2);
    settings_menu_ = MakeBarMenu(window, kForm1.N3);
    N3 = settings_menu_->menuAction();
    N4 = MakeItem(settings_menu_, kForm1.N4);
}

void Form1Window::BuildMenuBar() {
    auto* bar = new QMenuBar(window);
    for (QMenu* menu : {main_menu_, settings_menu_}) {
        menu->setParent(bar, menu->windowFlags());  // as the bar's own addMenu makes them
        bar->addMenu(menu);
    }
    MainMenu1.Fill(bar);
    window->setMenuBar(bar);
    UpdateMenuBarVisibility();
}

void Form1Window::UpdateMenuBarVisibility() {
    const bool any_item = N1->isVisible() || N3->isVisible();
    if (!any_item && !MainMenu1.IfBuilt())
        return;
    MainMenu1->setVisible(any_item);
}

Form4Window::Form4Window()
    : owner_(MakeWindow(kForm4.Form4)), controls_([this] { BuildControls(); }) {
    window = owner_.get();
    Label1 = Deferred<QLabel>(controls_);
    Edit1 = Deferred<QLineEdit>(controls_);
    client = MakeClient(*window);
    window->setCentralWidget(client);
    window->SetBeforeShow([this] { controls_.Build(); });

    // The outer corner; the form's frame is laid around the client from here.
    PlaceClient(*window, kForm4.Form4);
}

void Form4Window::BuildControls() {
    Label1.Fill(MakeLabel(client, kForm4.Label1));
    auto* edit = MakeEdit(client, kForm4.Edit1);
    SetEditColours(edit, WindowTextColour(), Light3D());
    Edit1.Fill(edit);
}

Form4Window::~Form4Window() = default;

}  // namespace klyuchik::qt
