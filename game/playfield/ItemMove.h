#pragma once
// Moves a scenery item back and forth between two points at a steady speed,
// turning round at each end. Works on world positions in the item's own
// horizontal plane: at start both points are brought to its height.

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

class ItemMove : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    // authored configuration
    bool Move = true;
    engine::Ref<engine::Transform> StartPoint;
    engine::Ref<engine::Transform> EndPoint;
    float Speed = 1.0f;  // world units per second

    // run-time state: heading for EndPoint (true) or StartPoint
    bool Forward = true;

private:
    bool HasPoints() const;
};
