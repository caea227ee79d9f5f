#pragma once
// What every visible component shares: a material (shared by default; an own
// copy on request), whether it casts a contact shadow, and its world bounds.
// A renderer draws while it is enabled and its object is active.

#include "engine/geometry/BoundsMath.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer : public Component {
public:
    // The renderer's own material: on first use a copy of sharedMaterial (or a
    // new white material) that replaces it; later calls return the same copy
    // as long as sharedMaterial still holds it.
    MaterialPtr material();
    // Box around what this renderer draws, in world space.
    virtual Bounds worldBounds() const = 0;

    MaterialPtr sharedMaterial;
    // Draws a soft contact shadow under the renderer (balls, the tube).
    bool castShadows = false;
    // Transparent items with a higher order draw later (on top) at equal depth.
    int sortingOrder = 0;

private:
    MaterialPtr m_ownMaterial;
};

}  // namespace engine
