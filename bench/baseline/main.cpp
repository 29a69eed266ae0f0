// The floor the game is measured against: an empty frameless main window of the game's client
// size, centred, with the game's 50 ms precise timer switched on at activation and a slot that
// does nothing. With --fall a second precise timer at 20 ms runs beside it, as the fastest
// falling picture's timer does. With --text the client also holds, hidden as the game's controls
// are at the start, a label sized to a caption and an edit box in an 11-pixel sans font: what
// the toolkit's first text costs (fontconfig, the font database, FreeType, HarfBuzz). With
// --picture the 20 ms timer moves a 350 x 50 picture down by 10 px on each step, from the top
// to 400 px and again, as the falling picture moves. With --reframe the first key pressed in
// the window hides it, gives it the window manager's ordinary frame and shows it again: what the
// toolkit alone takes to change a shown window's frame.
#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstring>

namespace {

constexpr int kClientWidth = 387;
constexpr int kClientHeight = 361;

class Window : public QMainWindow {
  public:
    bool reframe = false;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        QMainWindow::keyPressEvent(event);
        if (!reframe)
            return;
        reframe = false;
        hide();
        setWindowFlags(Qt::Window);
        show();
    }
};

void StartPrecise(QTimer& timer, int milliseconds) {
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(milliseconds);
    timer.start();
}

}  // namespace

int main(int argc, char** argv) {
    bool fall = false;
    bool text = false;
    bool picture = false;
    bool reframe = false;
    for (int i = 1; i < argc; ++i) {
        picture = picture || std::strcmp(argv[i], "--picture") == 0;
        fall = fall || picture || std::strcmp(argv[i], "--fall") == 0;
        text = text || std::strcmp(argv[i], "--text") == 0;
        reframe = reframe || std::strcmp(argv[i], "--reframe") == 0;
    }
    QApplication app(argc, argv);

    Window window;
    window.reframe = reframe;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    if (text) {
        QFont font(QStringLiteral("Sans Serif"));
        font.setPixelSize(11);
        auto* label = new QLabel(client);
        label->setFont(font);
        label->setTextFormat(Qt::PlainText);
        label->setText(QStringLiteral("Теперь появились некоторые настройки"));
        label->adjustSize();
        label->hide();
        auto* edit = new QLineEdit(client);
        edit->setFont(font);
        edit->setText(QStringLiteral("Edit1"));
        edit->hide();
    }
    QLabel* falling_picture = nullptr;
    if (picture) {
        QPixmap pixels(350, 50);
        pixels.fill(Qt::darkBlue);
        falling_picture = new QLabel(client);
        falling_picture->setPixmap(pixels);
        falling_picture->setGeometry(32, 0, 350, 50);
    }
    window.resize(kClientWidth, kClientHeight);
    const QRect screen = window.screen()->geometry();
    window.move(screen.x() + (screen.width() - kClientWidth) / 2,
                screen.y() + (screen.height() - kClientHeight) / 2);

    QTimer staging;
    QTimer falling;
    QObject::connect(&staging, &QTimer::timeout, [] {});
    QObject::connect(&falling, &QTimer::timeout, [&] {
        if (!falling_picture)
            return;
        const int top = falling_picture->y() + 10;
        falling_picture->move(falling_picture->x(), top <= 400 ? top : 0);
    });
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, [&](Qt::ApplicationState s) {
        if (s != Qt::ApplicationActive)
            return;
        StartPrecise(staging, 50);
        if (fall)
            StartPrecise(falling, 20);
    });

    window.show();
    return QApplication::exec();
}
