#pragma once
// Plays a recorded run's input back (--script with a file --record wrote):
// each frame gets exactly the changes the recorded run queued for it, in
// order. The run itself stops after as many frames as the recorded one had.

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/InputSource.h"

namespace engine {

class RecordedInput : public InputSource {
public:
    // `changes` as Input::RecordedChanges wrote them; `frames` is how many
    // frames the recorded run had. A change that is not one is reported with
    // `file`, its index and what is wrong, and left out.
    RecordedInput(const nlohmann::json& changes, int frames, std::string file);
    ~RecordedInput() override;
    RecordedInput(const RecordedInput&) = delete;
    RecordedInput& operator=(const RecordedInput&) = delete;

    void Poll() override;
    bool finished() const { return m_frame >= m_frames; }

private:
    struct Change {
        int frame;
        std::size_t index;  // in the recording, for messages
        nlohmann::json change;
    };
    std::vector<Change> m_changes;  // in the recorded order
    std::size_t m_next = 0;
    int m_frames = 0;
    int m_frame = 0;  // polls so far: the frame being fed
    std::string m_file;
};

}  // namespace engine
