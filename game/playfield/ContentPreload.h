#pragma once
// The content library loaded on a helper thread, so that reading and checking
// the content files runs beside the window's opening. Its log lines (the
// content's faults) are held and written by Take, where the library would
// have been loaded on the main thread: the log reads the same either way.

#include "engine/core/LoggedTask.h"
#include "game/playfield/ContentLibrary.h"

class ContentPreload : public engine::LoggedTask<ContentLibrary> {
public:
    // Starts loading through `source` (the assets folder in use by default).
    explicit ContentPreload(ContentLibrary::TextSource source = ContentLibrary::ResourcesSource());
};
