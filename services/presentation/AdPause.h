#pragma once
// Pauses the game while a full-screen ad covers it: game time stops
// (engine::Time::timeScale = 0) and the master volume is muted
// (engine::AudioListener::volume = 0).
//
// The rule for giving the values back, one value at a time:
//   - Begin remembers the value that was there before the ad and writes 0.
//   - End writes the remembered value back only if the value still reads the
//     0 written at Begin. If the game changed it meanwhile (a screen set the
//     time scale, the player's sound switch set the volume), the game's value
//     is newer than ours and stays.
// A game write of 0 during the ad cannot be told apart from ours; the value
// from before the ad is restored then.
//
// Application::SetPaused is not used: it stands for "the application went to
// the background" (behaviours hear OnApplicationPause and the window's focus
// handler drives it), which an ad is not.

namespace services {

class AdPause {
public:
    ~AdPause();

    void Begin();
    void End();
    bool active() const { return m_active; }

    // The values to give back at End (for tests and the log).
    float savedTimeScale() const { return m_savedTimeScale; }
    float savedVolume() const { return m_savedVolume; }

private:
    bool m_active = false;
    float m_savedTimeScale = 1.0f;
    float m_savedVolume = 1.0f;
};

}  // namespace services
