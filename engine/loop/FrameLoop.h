#pragma once
// Drives an Application one frame at a time until the run is over: Quit was
// called, a frame or clock-seconds limit is reached, or an outside check says
// stop. Step() never waits: it ticks one frame (or none once the run is over)
// and returns, so a browser's animation-frame callback can call it. Run()
// steps until the end, which is the desktop's loop: its pacing is the frame's
// own present (the swap waits for vsync), nothing here sleeps.

#include <functional>
#include <optional>

namespace engine {

class Application;

struct FrameLoopLimits {
    std::optional<int> frames;     // stop after this many frames
    std::optional<double> seconds;  // stop once the clock has run this long since the first step
    std::function<bool()> stop;     // stop as soon as this says so (signals, a closed page)
};

class FrameLoop {
public:
    FrameLoop(Application& app, FrameLoopLimits limits);

    // One frame when the run goes on: true when it ticked, false (and no
    // frame) once the run is over, for good.
    bool Step();
    // Steps until the run is over.
    void Run();

    bool over() const;
    int frames() const { return m_frames; }

private:
    Application& m_app;
    FrameLoopLimits m_limits;
    std::optional<double> m_start;  // the clock at the first step
    int m_frames = 0;
    bool m_over = false;
};

}  // namespace engine
