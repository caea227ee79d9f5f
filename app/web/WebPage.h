#pragma once
// What the game tells the page it runs in (web/glue.js): the first frame is
// drawn, a frame is over (the data folder is saved if it was written), the
// run has ended. Each is a call into the page's script.

namespace homeward {

class WebPage {
public:
    // The first frame is on the canvas: the page hides its loading bar.
    static void FirstFrameDrawn();
    // After every frame: whatever the frame wrote to the data folder (the
    // store, the log, analytics) is one batch, saved to the browser's storage.
    static void FrameEnded();
    // The game has stopped (the built-in player won its levels, or it quit);
    // the data folder was saved for the last time.
    static void RunEnded(int status);
};

}  // namespace homeward
