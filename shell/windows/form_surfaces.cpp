/*
 * Binds the widgets of the two windows to the surface objects that the game's rules work on. Each
 * backend copies the window's deferred handles together with the designed visibility, so building
 * it does not by itself call for the controls, and Surface() then hands out its members by name.
 */
#include "shell/windows/form_surfaces.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include "shell/widgets/client_scroller.h"
#include "surface/form_designs.h"

namespace klyuchik::qt {

// The callbacks keep a reference to the window, so it must outlive this backend. N1 and N3 head
// the menu bar and make it follow their visibility; N11 sits in the popup menu and needs no
// callback.
Form1Backend::Form1Backend(Form1Window& window)
    : Form1(window.window, window.client, design::kForm1.Form1.border_style,
            [&window](BorderStyle style) {
                // Under the sizeable frames the status bar shows its size grip and the client
                // scrolls.
                window.SetSizeGripEnabled(IsSizeable(style));
                // The scroller exists from the window's construction, while the grip setting is
                // remembered until the status bar is made.
                window.scroller->SetAutoScroll(IsSizeable(style));
            }),
      Image1(window.Image1),
      Label1(window.Label1, design::kForm1.Label1.visible),
      Edit1(window.Edit1, design::kForm1.Edit1.visible),
      StatusBar1(window.StatusBar1, design::kForm1.StatusBar1.visible),
      Edit2(window.Edit2, design::kForm1.Edit2.visible),
      Button1(window.Button1, design::kForm1.Button1.visible),
      StatusPanel1(window.StatusPanel1),
      Timer1(design::kForm1.Timer1.interval),
      Reaction(design::kForm1.Reaction.interval),
      N11(window.N11),
      N1(window.N1, [&window] { window.UpdateMenuBarVisibility(); }),
      N3(window.N3, [&window] { window.UpdateMenuBarVisibility(); }) {}

Form1Surface Form1Backend::Surface() {
    return {.Form1 = Form1,
            .Image1 = Image1,
            .Label1 = Label1,
            .Edit1 = Edit1,
            .StatusBar1 = StatusBar1,
            .Edit2 = Edit2,
            .Button1 = Button1,
            .StatusPanel1 = StatusPanel1,
            .Timer1 = Timer1,
            .Reaction = Reaction,
            .N11 = N11,
            .N1 = N1,
            .N3 = N3};
}

Form4Backend::Form4Backend(Form4Window& window)
    : Form4(window.window, window.client, design::kForm4.Form4.border_style),
      Label1(window.Label1, design::kForm4.Label1.visible),
      Edit1(window.Edit1, design::kForm4.Edit1.visible) {}

Form4Surface Form4Backend::Surface() {
    return {.Form4 = Form4, .Label1 = Label1, .Edit1 = Edit1};
}

}  // namespace klyuchik::qt
