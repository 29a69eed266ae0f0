#include "shell/widgets/font_database_load.h"

#include <QFontDatabase>
#include <QStringList>
#include <thread>

namespace klyuchik::qt {
namespace {

// Joined on exit too, should the program end between the start and the first text.
struct Loader {
    bool started = false;
    std::thread thread;
    ~Loader() {
        if (thread.joinable())
            thread.join();
    }
};

Loader& TheLoader() {
    static Loader loader;
    return loader;
}

}  // namespace

void FontDatabaseLoad::Start() {
    Loader& loader = TheLoader();
    if (loader.started)
        return;
    loader.started = true;
    loader.thread = std::thread([] { (void)QFontDatabase::families(); });
}

void FontDatabaseLoad::Finish() {
    Loader& loader = TheLoader();
    if (loader.thread.joinable())
        loader.thread.join();
}

}  // namespace klyuchik::qt
