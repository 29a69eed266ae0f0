// What a very long text costs in a focused line edit: pasted, sitting there with its blinking
// caret, and typed at. Prints "name value" lines for a plain QLineEdit and for the game's own
// edit box side by side, each against the same window with an empty box.
//
//   klyuchik_big_text [--widget plain|game|both] [--text x|words] [--megabytes N]
//                     [--rest SECONDS] [--keys N]
//
// Runs on whatever platform Qt picks (bench/run gives it Xvfb with openbox); QT_QPA_PLATFORM=
// offscreen works too.
#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "shell/widgets/long_text_edit.h"

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Resident memory now, in MiB.
double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return -1;
}

void Print(const char* widget, const char* figure, double value) {
    std::printf("%s.%s %.3f\n", widget, figure, value);
    std::fflush(stdout);
}

// Runs the event loop for a while, sleeping in it as the game does.
void RunFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// About `bytes` of UTF-8: one letter over and over (one word, as a paste of the same letter
// gives), or mixed Latin and Cyrillic words.
QString LongText(std::size_t bytes, bool words) {
    const QString piece = QString::fromUtf8(words ? "ключик key ключ 12345 " : "x");
    QString text;
    const std::size_t piece_bytes = piece.toUtf8().size();
    text.reserve(static_cast<qsizetype>(bytes / piece_bytes + 1) * piece.size());
    for (std::size_t made = 0; made < bytes; made += piece_bytes)
        text += piece;
    return text;
}

struct Options {
    double megabytes = 5;
    int rest_seconds = 5;
    int keys = 20;
};

// One window with one box, focused; the text pasted into it, the rest, the keys.
void Measure(const char* name, std::unique_ptr<QLineEdit> box, const QString& text,
             const Options& options) {
    QMainWindow window;
    QWidget* client = new QWidget;
    window.setCentralWidget(client);
    window.resize(700, 500);
    QLineEdit* edit = box.release();
    // As the game's boxes: no length limit (Qt's default would cut the paste at 32767).
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setParent(client);
    edit->setGeometry(10, 400, 680, 21);
    window.show();
    window.activateWindow();
    edit->setFocus();
    RunFor(300);

    const double resident_before = ResidentMiB();
    // Empty, focused: the floor of the rest and of a key.
    double cpu = CpuSeconds();
    RunFor(options.rest_seconds * 1000);
    const double empty_rest = (CpuSeconds() - cpu) / options.rest_seconds;

    QApplication::clipboard()->setText(text);
    QElapsedTimer paste;
    paste.start();
    edit->selectAll();
    edit->paste();
    QCoreApplication::processEvents();
    edit->repaint();
    Print(name, "paste_ms", static_cast<double>(paste.nsecsElapsed()) / 1e6);
    RunFor(200);

    // At rest with the text in the box, a 50 ms timer like the level clock: how late the loop
    // serves it tells how late any event would be answered.
    std::vector<double> late;
    QElapsedTimer since;
    QTimer clock;
    clock.setTimerType(Qt::PreciseTimer);
    clock.setInterval(50);
    QObject::connect(&clock, &QTimer::timeout, [&] {
        late.push_back(std::max(0.0, static_cast<double>(since.nsecsElapsed()) / 1e6 - 50));
        since.start();
    });
    cpu = CpuSeconds();
    since.start();
    clock.start();
    RunFor(options.rest_seconds * 1000);
    clock.stop();
    const double rest = (CpuSeconds() - cpu) / options.rest_seconds;
    std::sort(late.begin(), late.end());
    if (!late.empty()) {
        Print(name, "rest_timer_late_ms_median", late[late.size() / 2]);
        Print(name, "rest_timer_late_ms_max", late.back());
    }
    Print(name, "rest_cpu_ms_per_s_empty", empty_rest * 1000);
    Print(name, "rest_cpu_ms_per_s", rest * 1000);

    // Keys at the end of the text, each handled and painted before the next.
    edit->end(false);
    std::vector<double> keys;
    for (int i = 0; i < options.keys; ++i) {
        QElapsedTimer key;
        key.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
        QCoreApplication::sendEvent(edit, &press);
        QCoreApplication::sendEvent(edit, &release);
        QCoreApplication::processEvents();
        edit->repaint();
        keys.push_back(static_cast<double>(key.nsecsElapsed()) / 1e6);
    }
    std::sort(keys.begin(), keys.end());
    Print(name, "key_ms_median", keys[keys.size() / 2]);
    Print(name, "key_ms_max", keys.back());
    Print(name, "resident_mib_before", resident_before);
    Print(name, "resident_mib_after", ResidentMiB());
    Print(name, "text_utf8_mib", static_cast<double>(text.toUtf8().size()) / (1024.0 * 1024.0));
    Print(name, "text_held_characters", static_cast<double>(edit->text().size()));
    delete edit;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Options options;
    std::string which = "both";
    bool words = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--megabytes") == 0)
            options.megabytes = std::stod(argv[i + 1]);
        else if (std::strcmp(argv[i], "--rest") == 0)
            options.rest_seconds = std::stoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--keys") == 0)
            options.keys = std::stoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--widget") == 0)
            which = argv[i + 1];
        else if (std::strcmp(argv[i], "--text") == 0)
            words = std::strcmp(argv[i + 1], "words") == 0;
    }
    const QString text = LongText(static_cast<std::size_t>(options.megabytes * 1024 * 1024), words);
    if (which == "both" || which == "plain")
        Measure("plain", std::make_unique<QLineEdit>(), text, options);
    if (which == "both" || which == "game")
        Measure("game", std::make_unique<klyuchik::qt::LongTextEdit>(), text, options);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_resident_mib %.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
