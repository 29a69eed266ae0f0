#pragma once

#include <QElapsedTimer>
#include <QMessageBox>
#include <QString>
#include <QTimer>

namespace klyuchik::qt {

// The program's one kind of message box: the caption, the text always as plain text with its
// line breaks, one "OK" that Enter and Esc also press, opened centred on the screen. Lines
// longer than half the screen's available width wrap there (Qt alone stops at about 500 px).
// Ctrl+C copies the whole text on every platform (Qt's own boxes do it only on Windows).
//
// A text longer than a screen can hold (a megabyte pasted into a line, quoted in the error) is
// shown up to kShownCharacters and an ellipsis: laying out all of it takes seconds and shows
// nothing more. Ctrl+C still copies the whole text.
class PlainMessageBox : public QMessageBox {
    Q_OBJECT

  public:
    // wrap_width: where long lines wrap, in pixels; 0 for half the screen's available width.
    // owner: the window the box belongs to (BoxOwner()); the box is transient for it.
    PlainMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                    int wrap_width = 0, QWidget* owner = nullptr);

    int WrapWidth() const;
    // The text the box was given, whole.
    const QString& FullText() const { return full_text_; }

    static constexpr qsizetype kShownCharacters = 10000;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // Gives the text's label the width of its widest line, at most the wrap width.
    void FitLabelToScreen();
    QPoint CentredCorner(QSize outer) const;
    void CentreOnScreen();
    void CentreOnceFramed();

    QString full_text_;
    int wrap_width_;
    QTimer frame_watch_;
    QElapsedTimer since_shown_;
    QElapsedTimer centred_since_;
};

// The window a box opened now belongs to: the game's window that is active, else the main
// window (SetMainBoxOwner), else none when neither is shown.
QWidget* BoxOwner();
void SetMainBoxOwner(QWidget* main_window);

// Opens the box modally, owned by BoxOwner(), and returns once the player has closed it; timers
// keep ticking. The activation and the keys then go back to the owner, whichever window the
// manager would give them to.
void ShowPlainMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text);

}  // namespace klyuchik::qt
