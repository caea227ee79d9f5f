#pragma once

#include <functional>
// A hidden tab (another tab in front, the browser minimised, a phone's
// screen off) pauses the game as a phone app sent to the background does;
// showing it again resumes.

namespace homeward {

class WebVisibility {
public:
    // Starts following the page's visibility; changes reach the game through
    // the input, as a desktop window's focus changes do, and `runFrame` is
    // called at once so the change is played though no animation frame comes.
    static void Follow(std::function<void()> runFrame);

private:
    static inline std::function<void()> s_runFrame;
};

}  // namespace homeward
