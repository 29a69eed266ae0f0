#pragma once

#include <QLineEdit>

namespace klyuchik::qt {

// The game's one-line edit boxes (the key box and both command lines), which take texts of any
// length. QLineEdit lays out and shapes its whole text again for every paint, so with a few
// megabytes in a focused box each blink of the caret cost a quarter of a second or more and
// the program never rested. While the box holds a long text its caret stays on instead of
// blinking, and the box paints only when something really changed.
class LongTextEdit final : public QLineEdit {
  public:
    // From this many characters on the caret stands still.
    static constexpr qsizetype kSteadyCaretCharacters = 16384;

    explicit LongTextEdit(QWidget* parent = nullptr);

    // Whether the caret blinks now.
    bool CaretBlinks() const { return text().size() < kSteadyCaretCharacters; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Qt's editing control inside the box: it owns the blink timer.
    QObject* control_ = nullptr;
};

}  // namespace klyuchik::qt
