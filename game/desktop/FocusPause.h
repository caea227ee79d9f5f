#pragma once
// Silences the game while the application is in the background (the window
// lost focus or was minimised). Game time already stops with the pause (the
// engine's Application::SetPaused); this mutes the master volume and gives it
// back when the game returns. During a level it also lets go of the tube and
// shows the pause overlay, which takes the touches until it is tapped away.
//
// The volume given back is the one from before the pause, exactly, unless
// something else set it meanwhile (the player's sound switch, the ad layer):
// a value other than the 0 written here is newer and stays.

#include "engine/scene/Behaviour.h"

class FocusPause : public engine::Behaviour {
public:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    bool muted() const { return m_muted; }
    float savedVolume() const { return m_savedVolume; }

private:
    void Restore();
    void ShowPauseOverlay();

    bool m_muted = false;
    float m_savedVolume = 1.0f;
};
