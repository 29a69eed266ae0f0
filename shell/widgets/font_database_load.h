#pragma once

namespace klyuchik::qt {

// The font database loaded in a thread of its own, ahead of the first text a handler is about to
// need: fontconfig reads its configuration and font caches, which costs more than anything else
// the first text does, while the handler goes on with work that waits for the window manager.
// Qt's font database is thread-safe; whatever measures a text meanwhile waits for the load.
class FontDatabaseLoad {
  public:
    // Starts the load, once; nothing after that.
    static void Start();
    // Returns once a load started has ended.
    static void Finish();
};

}  // namespace klyuchik::qt
