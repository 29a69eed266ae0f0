#pragma once

#include <QLineEdit>

namespace klyuchik::qt {

// The game's one-line edit boxes (the key box and both command lines), which take texts of any
// length. QLineEdit lays out and shapes its whole text again for every paint, so with a few
// megabytes in a focused box each blink of the caret cost a quarter of a second or more and
// the program never rested. While the box holds a long text its caret stays on instead of
// blinking, and the box paints only when something really changed. Its font leaves out the
// shaping that Latin and Cyrillic text does not need (kerning), which makes each layout of a long
// text about a third cheaper; scripts that need shaping still get it.
class LongTextEdit final : public QLineEdit {
  public:
    // From this many characters on the caret stands still.
    static constexpr qsizetype kSteadyCaretCharacters = 16384;

    explicit LongTextEdit(QWidget* parent = nullptr);

    // Whether the caret blinks now.
    bool CaretBlinks() const { return text().size() < kSteadyCaretCharacters; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void LeaveOutNeedlessShaping();

    // Qt's editing control inside the box: it owns the blink timer.
    QObject* control_ = nullptr;
};

}  // namespace klyuchik::qt
