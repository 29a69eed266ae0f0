/*
 * Builds the forms' widget trees afresh in each test and compares what Qt reports about them with
 * literal design values. Tests of fixed properties read the widgets of a window that was never
 * shown, while tests of layout show or resize the window and run the event loop once, since Qt
 * lays widgets out through events. Make() gives the plain widget pointer where a test has to pass
 * one on, and the arrow reaches the same widget directly. Two tests use bare Qt widgets instead of
 * a form and pin down Qt defaults that the forms have to work around.
 */
#include "shell/windows/form_windows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSizeGrip>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace klyuchik::qt {
namespace {

// One row of expected values. The name goes into the failure trace, as the loop's own expectations
// would not say which control failed, and the bounds are relative to the client area.
struct ControlCase {
    const char* name;
    QRect bounds;
    bool hidden;
};

// The window is never shown, so isVisible() would be false for each child whatever its own state.
// isHidden() reads the control's own flag, which is what the design sets.
TEST(Form1WindowTest, ControlsStandAtTheirDesignPlacesAllHidden) {
    Form1Window form;
    const std::pair<QWidget*, ControlCase> cases[] = {
        {form.Image1, {"Image1", QRect(32, 0, 350, 50), true}},
        {form.Edit1.Make(), {"Edit1", QRect(128, 112, 73, 21), true}},
        {form.StatusBar1.Make(), {"StatusBar1", QRect(0, 342, 387, 19), true}},
        {form.Edit2.Make(), {"Edit2", QRect(0, 320, 121, 21), true}},
        {form.Button1.Make(), {"Button1", QRect(200, 168, 99, 25), true}},
    };
    for (const auto& [widget, expected] : cases) {
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(widget->parentWidget(), form.client);
        EXPECT_EQ(widget->geometry(), expected.bounds);
        EXPECT_EQ(widget->isHidden(), expected.hidden);
    }
    // Only the label's position is compared here, because its size follows from the font and the
    // caption.
    EXPECT_EQ(form.Label1->pos(), QPoint(88, 80));
    EXPECT_TRUE(form.Label1->isHidden());
    // The button starts disabled as well as hidden, so showing it does not yet make it clickable.
    EXPECT_FALSE(form.Button1->isEnabled());
}

// A QLabel left at its default format guesses whether a text is markup. The label and the panel
// must therefore be set to plain text, or a caption with tags would be rendered instead of shown.
TEST(Form1WindowTest, DesignTextsArePlain) {
    Form1Window form;
    EXPECT_EQ(form.Label1->text(), QString::fromUtf8("Теперь появились некоторые настройки"));
    EXPECT_EQ(form.Label1->textFormat(), Qt::PlainText);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("Edit1"));
    EXPECT_EQ(form.Edit2->text(), QString());
    EXPECT_EQ(form.Button1->text(), QString::fromUtf8("Просто кнопка"));
    EXPECT_EQ(form.StatusPanel1->text(), QString());
    EXPECT_EQ(form.StatusPanel1->textFormat(), Qt::PlainText);
    EXPECT_EQ(form.window->windowTitle(), QString());
}

TEST(Form1WindowTest, BareWindowIsOnlyTheClientArea) {
    Form1Window form;
    form.window->show();
    QApplication::processEvents();
    EXPECT_TRUE(form.MainMenu1->isHidden());
    // With no frame and no menu bar, client and window have the same size. Its height also fits
    // the status bar's design place: top 342 plus height 19 gives 361.
    EXPECT_EQ(form.client->size(), QSize(387, 361));
    EXPECT_EQ(form.window->size(), QSize(387, 361));
    EXPECT_TRUE(form.window->windowFlags() & Qt::FramelessWindowHint);
}

TEST(Form1WindowTest, LabelSizesItselfToItsCaptionFromItsLeftEdge) {
    Form1Window form;
    const QRect design = form.Label1->geometry();
    EXPECT_GT(design.width(), 100);  // the whole caption, not a default width
    EXPECT_EQ(design.width(), form.Label1->sizeHint().width());
    // A label does not paint its background by default, and its own Window colour would then have
    // no effect.
    EXPECT_TRUE(form.Label1->autoFillBackground());
}

// The next widget in the focus chain that Tab can reach.
QWidget* NextTabStop(QWidget* from) {
    QWidget* next = from->nextInFocusChain();
    // The focus chain is a ring, so coming back to the start ends the walk, and a widget with no
    // other tab stop gets itself back. The bit test also accepts StrongFocus and WheelFocus, which
    // include TabFocus, but not ClickFocus. Hidden and disabled widgets count too, which lets the
    // order be checked on an unshown form.
    while (next != from && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

TEST(Form1WindowTest, TabOrderRunsEdit1Edit2Button1) {
    Form1Window form;
    EXPECT_EQ(NextTabStop(form.Edit1.Make()), form.Edit2.Make());
    EXPECT_EQ(NextTabStop(form.Edit2.Make()), form.Button1.Make());
    // The step back to Edit1 closes the ring, which shows that there is no fourth tab stop.
    EXPECT_EQ(NextTabStop(form.Button1.Make()), form.Edit1.Make());
    // The form itself can hold the focus but is no tab stop.
    EXPECT_EQ(form.client->focusPolicy(), Qt::NoFocus);
}

// Records what Qt does: later children are drawn over earlier ones.
TEST(Form1WindowTest, StackingPutsLabelsBeneathWindowedControls) {
    Form1Window form;
    const QObjectList& children = form.client->children();
    const auto at = [&](QObject* child) { return children.indexOf(child); };
    // Later children are drawn over earlier ones.
    EXPECT_LT(at(form.Image1), at(form.Label1.Make()));
    // The casts give the braced list a single element type; with mixed pointer types the loop
    // would not compile.
    for (QWidget* windowed :
         {static_cast<QWidget*>(form.Edit1.Make()), static_cast<QWidget*>(form.StatusBar1.Make()),
          static_cast<QWidget*>(form.Edit2.Make()), static_cast<QWidget*>(form.Button1.Make())}) {
        EXPECT_LT(at(form.Label1.Make()), at(windowed));
    }
}

TEST(Form1WindowTest, ColoursFollowTheSystemRoles) {
    Form1Window form;
    const QPalette app = QApplication::palette();
    EXPECT_EQ(form.client->palette().color(QPalette::Window), app.color(QPalette::Button));
    EXPECT_TRUE(form.client->autoFillBackground());
    // Edit2 does not use the usual field colours: its background is the text colour of menus,
    // asked for by class name because a style may give menus a palette of their own, and its text
    // is the normal field background.
    EXPECT_EQ(form.Edit2->palette().color(QPalette::Base),
              QApplication::palette("QMenu").color(QPalette::WindowText));
    EXPECT_EQ(form.Edit2->palette().color(QPalette::Text), app.color(QPalette::Base));
    EXPECT_EQ(form.Label1->palette().color(QPalette::Window), app.color(QPalette::Button));
}

TEST(Form1WindowTest, FontIsTheDesignFaceAtElevenPixels) {
    Form1Window form;
    for (QWidget* control :
         {static_cast<QWidget*>(form.Label1.Make()), static_cast<QWidget*>(form.Edit1.Make()),
          static_cast<QWidget*>(form.Edit2.Make()), static_cast<QWidget*>(form.Button1.Make())}) {
        // family() returns the name that was asked for, even where no such font is installed. That
        // is why the substitutes are checked separately below: they are what Qt falls back to.
        EXPECT_EQ(control->font().family(), QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(control->font().pixelSize(), 11);
    }
    EXPECT_FALSE(QFont::substitutes(QStringLiteral("MS Sans Serif")).isEmpty());
}

// An action's visible flag is its own, so N2 reads as visible although N1, whose menu holds it,
// does not.
TEST(Form1WindowTest, MenusAsDesigned) {
    Form1Window form;
    const struct {
        QAction* item;
        const char* caption;
        bool visible;
    } cases[] = {
        {form.N11, "1", true},
        {form.N1, "Главная", false},
        {form.N2, "Выход", true},
        {form.N3, "Настройки", false},
        {form.N4, "Командная строка", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.item->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(c.item->isVisible(), c.visible);
    }
    // Comparing whole lists also fixes the order and rules out extra entries such as separators.
    EXPECT_EQ(form.N1->menu()->actions(), QList<QAction*>{form.N2});
    EXPECT_EQ(form.N3->menu()->actions(), QList<QAction*>{form.N4});
    EXPECT_EQ(form.PopupMenu1->actions(), QList<QAction*>{form.N11});
}

TEST(Form1WindowTest, MenuBarShowsWhileAnyTopLevelItemDoes) {
    Form1Window form;
    form.window->show();
    // N1 is hidden by design, so N3 alone decides here whether the bar has anything to show.
    form.N3->setVisible(true);
    form.UpdateMenuBarVisibility();
    EXPECT_FALSE(form.MainMenu1->isHidden());
    form.N3->setVisible(false);
    form.UpdateMenuBarVisibility();
    EXPECT_TRUE(form.MainMenu1->isHidden());
}

TEST(Form1WindowTest, PictureIsDrawnAtNaturalSizeFromTheTopLeft) {
    Form1Window form;
    EXPECT_EQ(form.Image1->pixmap().size(), QSize(350, 50));
    EXPECT_FALSE(form.Image1->hasScaledContents());
    // A QLabel centres its content vertically by default, so the top alignment has to be set
    // explicitly.
    EXPECT_EQ(form.Image1->alignment(), Qt::AlignLeft | Qt::AlignTop);
}

// Records what Qt does: a child without a pointer of its own shows its parent's, a line edit
// sets its own.
TEST(Form1WindowTest, ButtonAndStatusBarKeepTheArrowOverABlankForm) {
    Form1Window form;
    form.client->setCursor(Qt::BlankCursor);
    // Neither widget class sets a pointer itself, so the form must give both an arrow, or they
    // would go blank with the client.
    EXPECT_EQ(form.Button1->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(form.StatusBar1->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(form.Edit1->cursor().shape(), Qt::IBeamCursor);
    EXPECT_EQ(form.Image1->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(form.Label1->cursor().shape(), Qt::BlankCursor);
}

TEST(Form1WindowTest, StatusBarFollowsTheBottomEdgeOverTheFullWidth) {
    Form1Window form;
    form.window->show();
    form.StatusBar1->show();
    form.window->resize(700, 500);
    QApplication::processEvents();
    // The new top is 500 - 19 = 481, and the width is that of the window, since there is no frame
    // to subtract.
    EXPECT_EQ(form.StatusBar1->geometry(), QRect(0, 500 - 19, 700, 19));
    EXPECT_EQ(form.StatusPanel0->width(), 50);
    EXPECT_EQ(form.StatusPanel0->frameShadow(), QFrame::Raised);
    EXPECT_EQ(form.StatusPanel1->frameShadow(), QFrame::Sunken);
}

TEST(Form1WindowTest, StatusPanelsFillTheBarWithAndWithoutTheSizeGrip) {
    Form1Window form;
    form.window->show();
    form.StatusBar1->show();
    for (const bool grip : {false, true}) {
        SCOPED_TRACE(grip ? "with the size grip" : "without the size grip");
        form.StatusBar1->setSizeGripEnabled(grip);
        // The design size, a larger one and a much narrower one. At a width of 120 the second
        // panel still gets 120 - 50 = 70 pixels.
        for (const QSize size : {QSize(387, 361), QSize(700, 500), QSize(120, 80)}) {
            form.window->resize(size);
            QApplication::processEvents();
            const int width = form.client->width();
            ASSERT_EQ(form.StatusBar1->size(), QSize(width, 19));
            // Panel 0 from the left end, panel 1 from there to the right end, both full height.
            EXPECT_EQ(form.StatusPanel0->geometry(), QRect(0, 0, 50, 19));
            EXPECT_EQ(form.StatusPanel1->geometry(), QRect(50, 0, width - 50, 19));
            auto* size_grip = form.StatusBar1->findChild<QSizeGrip*>();
            // With the grip off, a missing grip and a hidden one are both accepted.
            ASSERT_EQ(size_grip != nullptr && size_grip->isVisible(), grip);
            if (grip) {
                // At the bar's right end, drawn over the last panel.
                EXPECT_EQ(size_grip->geometry().right(), width - 1);
                EXPECT_GT(form.StatusBar1->children().indexOf(size_grip),
                          form.StatusBar1->children().indexOf(form.StatusPanel1));
            }
        }
    }
}

// Records what Qt does: its status bar lays its items out with margins, so a panel added to it
// comes out shorter than the bar; the game's bar places its panels itself.
TEST(QtAssumptionTest, StatusBarItemsComeOutShorterThanTheBar) {
    QWidget parent;
    auto* bar = new QStatusBar(&parent);
    auto* panel = new QLabel(bar);
    bar->addWidget(panel, 1);
    bar->setGeometry(0, 0, 387, 19);
    parent.show();
    QApplication::processEvents();
    EXPECT_LT(panel->height(), 19);
}

// Records what Qt does: a line edit cuts its text at 32767 characters unless told otherwise.
TEST(QtAssumptionTest, LineEditCutsALongTextByDefault) {
    QLineEdit edit;
    // 40000 is above the limit, so the cut shows in the length.
    edit.setText(QString(40000, QLatin1Char('x')));
    EXPECT_EQ(edit.text().size(), 32767);
}

TEST(FormWindowsTest, EditBoxesTakeAnyLengthOfText) {
    Form1Window form1;
    Form4Window form4;
    const QString long_text(100000, QLatin1Char('7'));
    for (QLineEdit* edit : {form1.Edit1.Make(), form1.Edit2.Make(), form4.Edit1.Make()}) {
        // insert() replaces the selection, so the design text goes and the box must hold exactly
        // the new text. Its 100000 characters are far beyond Qt's default limit, which applies to
        // insertion as well.
        edit->selectAll();
        edit->insert(long_text);  // as a paste does
        EXPECT_EQ(edit->text(), long_text);
    }
}

TEST(Form4WindowTest, ControlsAsDesigned) {
    Form4Window form;
    EXPECT_TRUE(form.window->isHidden());
    EXPECT_EQ(form.window->size(), QSize(302, 153));  // no menu bar: the client is the window
    EXPECT_EQ(form.Label1->pos(), QPoint(72, 64));
    EXPECT_EQ(form.Label1->text(), QString::fromUtf8("Второе окно"));
    EXPECT_FALSE(form.Label1->isHidden());
    // The box is 305 wide in a window of 302, so its last three pixels lie beyond the right edge.
    EXPECT_EQ(form.Edit1->geometry(), QRect(0, 128, 305, 21));
    EXPECT_EQ(form.Edit1->text(), QString::fromUtf8("сюды тоже можно команды вводить"));
    EXPECT_FALSE(form.Edit1->isHidden());
    const QPalette app = QApplication::palette();
    // The colours are inverted: the normal text colour is the background, and the palette's Light
    // role is the text.
    EXPECT_EQ(form.Edit1->palette().color(QPalette::Base), app.color(QPalette::Text));
    EXPECT_EQ(form.Edit1->palette().color(QPalette::Text), app.color(QPalette::Light));
}

}  // namespace
}  // namespace klyuchik::qt
