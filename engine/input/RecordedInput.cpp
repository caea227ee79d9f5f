#include "engine/input/RecordedInput.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

RecordedInput::RecordedInput(const nlohmann::json& changes, int frames, std::string file) : m_frames(frames) {
    int last = 0;
    for (std::size_t i = 0; changes.is_array() && i < changes.size(); ++i) {
        const nlohmann::json& c = changes[i];
        const bool framed = c.is_object() && c.contains("f") && c["f"].is_number_integer();
        const int frame = framed ? c["f"].get<int>() : -1;
        if (!framed || frame < last || frame >= frames) {
            Debug::LogError(fmt::format("{}: input {}: field 'f': must be a frame number, in order, below {}", file, i,
                                        frames));
            continue;
        }
        last = frame;
        m_changes.push_back({frame, i, c});
    }
    Input::AddSource(this);
    m_file = std::move(file);
}

RecordedInput::~RecordedInput() { Input::RemoveSource(this); }

void RecordedInput::Poll() {
    if (m_frame >= m_frames) return;
    for (; m_next < m_changes.size() && m_changes[m_next].frame == m_frame; ++m_next)
        if (!Input::QueueRecorded(m_changes[m_next].change))
            Debug::LogError(fmt::format("{}: input {}: not an input change: {}", m_file, m_changes[m_next].index,
                                        m_changes[m_next].change.dump()));
    ++m_frame;
}

}  // namespace engine
