#pragma once
// The game in a browser page: one frame per animation frame of the page
// (the browser calls back before each repaint, and not while the tab is
// hidden). The run is set up as a windowed desktop run is, on the page's
// canvas and its saved data folder.

#include "app/CommandLine.h"

namespace homeward {

class WebRun {
public:
    // Sets the run up and hands the frame loop to the browser; the status of
    // a run that cannot start (printed on the page's console) otherwise.
    static int Start(const Options& options);

private:
    static void Frame();
    static void End(int status);
};

}  // namespace homeward
