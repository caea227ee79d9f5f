#pragma once
// The share of the window's width and height the 3D scene is drawn at (the
// UI is always drawn at the window's own size), and whether it may be
// multisampled. Fixed, or adaptive: fed the time of each frame, it steps
// down while frames run past the budget and back up once the next step up
// would fit.
//
// The steps: the scene at full size, then smaller, multisampled; then
// without multisampling, then smaller still. A software driver pays about
// twice for a multisampled pixel, so below 0.7 the samples cost more than
// the scale would give back.
//
// Adaptive algorithm: frame times are gathered in windows of kWindowFrames
// (the first kSettleFrames after a change are left out: the new targets and
// the driver's caches settle). At the end of a window its median decides:
// over the budget, one step down; a step up is taken only when the median,
// carried to the next step up, still fits under kRiseShare of the budget:
// the medians of this step and the one below give the frame's fixed part
// and its cost per pixel; without the one below, the whole frame is taken as
// pixels (the guess errs high). A step up
// that has to be taken back soon doubles the wait before the next try, so a
// load at the edge between two steps does not make the scale swing.

#include <array>
#include <vector>

namespace engine {

class RenderScale {
public:
    struct Step {
        float scale;
        bool multisampled;
        float cost;  // a frame's pixel cost relative to the whole window without samples
    };
    static constexpr float kMultisampleCost = 2.2f;
    static constexpr std::array<Step, 6> kSteps{{{1.0f, true, kMultisampleCost},
                                                 {0.85f, true, 0.85f * 0.85f * kMultisampleCost},
                                                 {0.7f, true, 0.7f * 0.7f * kMultisampleCost},
                                                 {0.7f, false, 0.7f * 0.7f},
                                                 {0.6f, false, 0.6f * 0.6f},
                                                 {0.5f, false, 0.5f * 0.5f}}};
    static constexpr float kLowest = kSteps.back().scale;
    static constexpr double kBudgetSeconds = 1.0 / 60.0;
    static constexpr int kSettleFrames = 4;
    static constexpr int kWindowFrames = 15;
    static constexpr double kRiseShare = 0.9;

    // A scale that never changes, clamped to [kLowest, 1], multisampled when the back end is.
    static RenderScale Fixed(float scale);
    // Starts at the lowest step, the cheapest first frames (no multisampled
    // targets to fill, a quarter of the pixels), and follows the frame times.
    static RenderScale Adaptive();

    float value() const { return m_value; }
    bool multisampled() const { return m_multisampled; }
    bool adaptive() const { return m_adaptive; }
    // Notes how long one whole frame took (seconds); may change value().
    void NoteFrame(double seconds);

private:
    RenderScale(float value, bool adaptive) : m_value(value), m_adaptive(adaptive) {}
    void Decide(double median);
    double Predicted(int step, double median) const;
    void StepTo(int step);

    float m_value = 1.0f;
    bool m_multisampled = true;
    bool m_adaptive = false;
    int m_step = 0;
    int m_framesSinceChange = 0;
    int m_windowsSinceRise = -1;     // windows since the last step up; -1: none pending
    int m_riseWaitWindows = 1;       // windows to wait after a change before a step up
    int m_windowsSinceChange = 0;
    std::vector<double> m_window;
    std::array<double, kSteps.size()> m_medianAt{};  // the last median seen at each step; 0: none
};

}  // namespace engine
