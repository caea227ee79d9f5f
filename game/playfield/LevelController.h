#pragma once
// The level definition as a component: the root of an instantiated level
// template carries one, with the template's values.

#include "engine/scene/Component.h"
#include "game/playfield/LevelDefinition.h"

class LevelController : public engine::Component, public LevelDefinition {
public:
    LevelController() = default;
    explicit LevelController(const LevelDefinition& definition) : LevelDefinition(definition) {}
};
