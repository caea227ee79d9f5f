#pragma once
// A board as data, for the scene builder: the tray (tinted with the level's
// board colour), the home compartments in board order (index i = kind index
// i), the walls, the board-level drop points (the first N are the targets of
// returning strays), the surface below and the tube's landing point.
//
// Coordinates: x to the right of the screen, z away from the camera, y up;
// the tray's floor top is at y = 0.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/playfield/BoxDefinition.h"
#include "game/playfield/DividerDefinition.h"
#include "game/playfield/HomeCompartmentDefinition.h"

namespace engine {
class JsonReader;
}  // namespace engine

struct BoardDefinition {
    std::string name;
    BoxDefinition tray;         // the visible tray
    // The tray's solid body: same top as the tray, reaching deeper, so a flat
    // ball released fast from the tube cannot pass through the floor within
    // one physics step. Absent from the file: the tray itself.
    BoxDefinition trayCollider;
    float cornerRadius = 0.0f;  // rounding of the tray's and walls' edges
    std::vector<HomeCompartmentDefinition> homeCompartments;
    std::vector<DividerDefinition> dividers;
    std::vector<glm::vec3> DropPoints;  // at least one per compartment
    BoxDefinition surface;              // the ground; a solid box
    BoxDefinition surfaceTrigger;       // sends balls that reach it back
    glm::vec3 magTubeStartPosition{0.0f};

    int CompartmentCount() const { return static_cast<int>(homeCompartments.size()); }
    // Reads one board file; faults are recorded in the reader's errors.
    static BoardDefinition FromJson(engine::JsonReader& reader);
};
