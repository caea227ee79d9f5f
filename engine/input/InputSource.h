#pragma once
// Something that produces raw input once per frame: the window's event pump
// or a scripted event list. Input polls every registered source at the start
// of its frame phase; sources report through Input::Queue* calls.

namespace engine {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Reports whatever happened since the last poll.
    virtual void Poll() = 0;
};

}  // namespace engine
