#pragma once
// The content library loaded on a helper thread, so that reading and checking
// the content files runs beside the window's opening. Its log lines (the
// content's faults) are held and written by Take, where the library would
// have been loaded on the main thread: the log reads the same either way.

#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "game/playfield/ContentLibrary.h"

class ContentPreload {
public:
    // Starts loading through `source` (the assets folder in use by default).
    explicit ContentPreload(ContentLibrary::TextSource source = ContentLibrary::ResourcesSource());
    ~ContentPreload();
    ContentPreload(const ContentPreload&) = delete;
    ContentPreload& operator=(const ContentPreload&) = delete;

    // Waits for the load, writes its held log lines and gives the library
    // (once; an empty library after that).
    ContentLibrary Take();

private:
    ContentLibrary m_library;
    std::vector<engine::LogEntry> m_lines;
    std::thread m_thread;
};
