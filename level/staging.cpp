/*
 * Dresses the main window for the current level on each timer tick. Each branch writes just what
 * its level changes, and the rest stays as earlier levels left it until a later branch or the
 * level-0 reset writes it again. Level 10 ends the cycle by switching off the clock that drives
 * it.
 */
#include "level/staging.h"

#include <string>

namespace klyuchik {

// The surface is kept as a copy; state and random are held by reference and must outlive this
// object.
Staging::Staging(GameState& state, const Form1Surface& form1, RandomGenerator& random)
    : state_(state), form1_(form1), random_(random) {}

void Staging::Timer1Timer() {
    form1_.N11.SetCaption(std::to_string(state_.GameLevel));

    Form& form = form1_.Form1;
    if (state_.GameLevel == 0) {
        ResetLook();
    }
    if (state_.GameLevel == 1) {
        form.SetText("Пока только первый уровень");
        form.SetBorderStyle(BorderStyle::bsToolWindow);
        form.SetCursor(Cursor::crArrow);
    }
    if (state_.GameLevel == 2) {
        form.SetBorderStyle(BorderStyle::bsSizeToolWin);
    }
    if (state_.GameLevel == 3) {
        form.SetBorderStyle(BorderStyle::bsDialog);
        form.SetText("Это окно");
        form1_.Edit1.SetVisible(true);
    }
    if (state_.GameLevel == 4) {
        form.SetHeight(500);
        form.SetWidth(700);
        form1_.Edit2.SetWidth(680);
        form1_.StatusBar1.SetVisible(true);
    }
    // Unlike level 4, this writes no size, so a resize by the player lasts.
    if (state_.GameLevel == 5) {
        form.SetBorderStyle(BorderStyle::bsSizeable);
        form.SetText("Типа, окно, в натуре!");
    }
    // With the window 500 high, Edit2 lands at 500 - 75 = 425.
    if (state_.GameLevel == 6) {
        form1_.Label1.SetVisible(true);
        form1_.Edit2.SetVisible(true);
        // Follows the window's live outer height, so the line moves when the player resizes.
        form1_.Edit2.SetTop(form.Height() - 75);
    }
    if (state_.GameLevel == 7) {
        form1_.N1.SetVisible(true);
        form1_.Edit1.SetVisible(false);
        // The tremor: two draws per tick, the top first.
        form.SetTop(random_.RandomBelow(10) + 100);
        // A draw of 7 gives 207; the fixed base keeps the shaking from drifting.
        form.SetLeft(random_.RandomBelow(10) + 200);
    }
    if (state_.GameLevel == 8) {
        form1_.N3.SetVisible(true);
    }
    if (state_.GameLevel == 9) {
        form1_.Label1.SetText("Вы делаете успехи");
    }
    if (state_.GameLevel == 10) {
        form1_.Timer1.SetEnabled(false);
    }
}

void Staging::ResetLook() {
    Form& form = form1_.Form1;
    form.SetBorderStyle(BorderStyle::bsSingle);
    form.SetCursor(Cursor::crNone);
    form.SetHeight(400);
    form.SetWidth(400);
    form.SetText("");
    form1_.Edit1.SetVisible(false);
    form1_.Button1.SetVisible(false);
    form1_.StatusBar1.SetVisible(false);
}

}  // namespace klyuchik
