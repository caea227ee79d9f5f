#pragma once
// One home compartment of a board as data: the floor that takes the kind's
// material, the trigger volume that counts the balls inside, the points whose
// horizontal position places dropped balls, and where its percentage label
// stands.

#include <vector>

#include <glm/glm.hpp>

#include "game/playfield/BoxDefinition.h"

struct HomeCompartmentDefinition {
    BoxDefinition area;      // the compartment's footprint between dividers
    BoxDefinition floor;     // colour mesh; its colour comes from the kind
    BoxDefinition trigger;   // trigger volume; kept low so carried balls pass over
    std::vector<glm::vec3> dropPoints;  // never empty once loaded; only x and z are used
    glm::vec3 labelPosition{0.0f};      // the TextCount label
};
