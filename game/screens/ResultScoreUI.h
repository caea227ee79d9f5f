#pragma once
// A score display of the failure screen: the running score, the best score
// and the new-record badge.

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ResultScoreUI : public engine::Behaviour {
public:
    // Fills the texts from the game flow and the profile.
    void Refresh();

    // authored configuration
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::GameObject> NewRecord;
    engine::Ref<engine::Text> BestScoreText;
};
