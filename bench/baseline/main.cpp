// The floor the game is measured against: an empty frameless main window of the game's client
// size, centred, with the game's 50 ms precise timer switched on at activation and a slot that
// does nothing. With --fall a second precise timer at 20 ms runs beside it, as the fastest
// falling picture's timer does. With --text the client also holds, hidden as the game's controls
// are at the start, a label sized to a caption and an edit box in an 11-pixel sans font: what
// the toolkit's first text costs (fontconfig, the font database, FreeType, HarfBuzz).
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstring>

namespace {

constexpr int kClientWidth = 387;
constexpr int kClientHeight = 361;

void StartPrecise(QTimer& timer, int milliseconds) {
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(milliseconds);
    timer.start();
}

}  // namespace

int main(int argc, char** argv) {
    bool fall = false;
    bool text = false;
    for (int i = 1; i < argc; ++i) {
        fall = fall || std::strcmp(argv[i], "--fall") == 0;
        text = text || std::strcmp(argv[i], "--text") == 0;
    }
    QApplication app(argc, argv);

    QMainWindow window;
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
    window.resize(kClientWidth, kClientHeight);
    const QRect screen = window.screen()->geometry();
    window.move(screen.x() + (screen.width() - kClientWidth) / 2,
                screen.y() + (screen.height() - kClientHeight) / 2);

    QTimer staging;
    QTimer falling;
    QObject::connect(&staging, &QTimer::timeout, [] {});
    QObject::connect(&falling, &QTimer::timeout, [] {});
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
