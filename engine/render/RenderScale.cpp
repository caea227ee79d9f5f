#include "engine/render/RenderScale.h"

#include <algorithm>

namespace engine {
namespace {

// A rise taken back within this many windows counts as a failed try.
constexpr int kFailedRiseWindows = 4;
constexpr int kLongestRiseWait = 64;

}  // namespace

RenderScale RenderScale::Fixed(float scale) { return RenderScale(std::clamp(scale, kLowest, 1.0f), false); }

RenderScale RenderScale::Adaptive() {
    RenderScale scale(1.0f, true);
    scale.StepTo(static_cast<int>(kSteps.size()) - 1);
    return scale;
}

void RenderScale::NoteFrame(double seconds) {
    if (!m_adaptive) return;
    if (++m_framesSinceChange <= kSettleFrames) return;
    m_window.push_back(seconds);
    if (static_cast<int>(m_window.size()) < kWindowFrames) return;
    auto middle = m_window.begin() + static_cast<std::ptrdiff_t>(m_window.size() / 2);
    std::nth_element(m_window.begin(), middle, m_window.end());
    const double median = *middle;
    m_window.clear();
    Decide(median);
}

// A frame's time at `step`, from this step's median. With the step below
// measured too, the two give the frame's fixed part and its cost per pixel;
// without, the whole frame is taken as pixels.
double RenderScale::Predicted(int step, double median) const {
    const double cost = kSteps[m_step].cost;
    const double proportional = median * kSteps[step].cost / cost;
    const int below = m_step + 1;
    if (below >= static_cast<int>(kSteps.size()) || m_medianAt[below] <= 0.0) return proportional;
    const double perCost = (median - m_medianAt[below]) / (cost - kSteps[below].cost);
    const double fixed = median - perCost * cost;
    if (perCost <= 0.0 || fixed < 0.0) return proportional;
    return fixed + perCost * kSteps[step].cost;
}

void RenderScale::Decide(double median) {
    m_medianAt[m_step] = median;
    ++m_windowsSinceChange;
    if (m_windowsSinceRise >= 0) ++m_windowsSinceRise;
    const int last = static_cast<int>(kSteps.size()) - 1;
    if (median > kBudgetSeconds) {
        if (m_step == last) return;
        const bool riseFailed = m_windowsSinceRise >= 0 && m_windowsSinceRise <= kFailedRiseWindows;
        m_riseWaitWindows = riseFailed ? std::min(m_riseWaitWindows * 2, kLongestRiseWait) : m_riseWaitWindows;
        m_windowsSinceRise = -1;
        StepTo(m_step + 1);
        return;
    }
    if (m_step == 0 || m_windowsSinceChange < m_riseWaitWindows) return;
    if (Predicted(m_step - 1, median) >= kBudgetSeconds * kRiseShare) return;
    m_windowsSinceRise = 0;
    StepTo(m_step - 1);
}

void RenderScale::StepTo(int step) {
    m_step = step;
    m_value = kSteps[step].scale;
    m_multisampled = kSteps[step].multisampled;
    m_framesSinceChange = 0;
    m_windowsSinceChange = 0;
}

}  // namespace engine
