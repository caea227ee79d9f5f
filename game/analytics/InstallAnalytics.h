#pragma once
// Puts the analytics and engagement objects into the game scene: the
// analytics front (started at once: service, test group), the analytics
// modules and the daily reminder (both at their first frame). Each object
// survives scene changes; calling this again adds nothing that stays (the
// copies destroy themselves).

namespace engine {
class Scene;
}

void InstallAnalytics(engine::Scene& scene);
