#include "game/playfield/BallTemplateDefinition.h"

#include <array>
#include <string_view>

#include <fmt/format.h>

#include "game/playfield/ContentJson.h"

namespace {

constexpr std::array<std::string_view, 2> kCollisionDetectionModeNames = {"Discrete", "Continuous"};

// Sane ranges of a ball's numbers (world units, kilograms, degrees); the
// lower bounds are the mesh, collider and surface rules' own.
constexpr engine::NumberRange kLength = engine::NumberRange::AtMost(100.0);
constexpr engine::NumberRange kPosition{-100.0, 100.0};
constexpr engine::NumberRange kAngle{-3600.0, 3600.0};
constexpr engine::NumberRange kScale = engine::NumberRange::AtMost(100.0);
constexpr engine::NumberRange kMass = engine::NumberRange::AtMost(1000.0);
constexpr engine::NumberRange kMeshDivisions = engine::NumberRange::AtMost(256.0);
constexpr engine::NumberRange kFriction = engine::NumberRange::AtMost(100.0);
constexpr engine::NumberRange kPartIndex = engine::NumberRange::AtMost(1000.0);

void require_positive(engine::JsonReader& reader, std::string_view field, float value) {
    if (!(value > 0.0f)) reader.Error(field, "must be above 0");
}

void require_positive(engine::JsonReader& reader, std::string_view field, glm::vec3 value) {
    if (!(value.x > 0.0f && value.y > 0.0f && value.z > 0.0f)) reader.Error(field, "every component must be above 0");
}

void read_mesh_parameters(engine::JsonReader& reader, BallPartDefinition& part) {
    part.radius = reader.Float("radius", part.radius, kLength);
    part.height = reader.Float("height", part.height, kLength);
    part.size = ContentJson::Vec3(reader, "size", part.size, false, kLength);
    part.cornerRadius = reader.Float("cornerRadius", part.cornerRadius, kLength);
    part.ringRadius = reader.Float("ringRadius", part.ringRadius, kLength);
    part.tubeRadius = reader.Float("tubeRadius", part.tubeRadius, kLength);
    part.innerRadius = reader.Float("innerRadius", part.innerRadius, kLength);
    part.outerRadius = reader.Float("outerRadius", part.outerRadius, kLength);
    part.thickness = reader.Float("thickness", part.thickness, kLength);
    part.points = reader.Int("points", part.points, kMeshDivisions);
    part.segments = reader.Int("segments", part.segments, kMeshDivisions);
    part.rings = reader.Int("rings", part.rings, kMeshDivisions);
}

// Only the parameters the part's mesh uses are checked.
void check_mesh_parameters(engine::JsonReader& reader, const BallPartDefinition& part) {
    switch (part.mesh) {
    case PrimitiveMesh::Sphere:
        require_positive(reader, "radius", part.radius);
        if (part.segments < 3) reader.Error("segments", "must be at least 3");
        if (part.rings < 2) reader.Error("rings", "must be at least 2");
        break;
    case PrimitiveMesh::Box:
        require_positive(reader, "size", part.size);
        break;
    case PrimitiveMesh::RoundedBox:
        require_positive(reader, "size", part.size);
        if (part.cornerRadius < 0.0f) reader.Error("cornerRadius", "must not be below 0");
        break;
    case PrimitiveMesh::Capsule:
        require_positive(reader, "radius", part.radius);
        if (part.height < 2.0f * part.radius) reader.Error("height", "must be at least twice the radius");
        break;
    case PrimitiveMesh::Cylinder:
        require_positive(reader, "radius", part.radius);
        require_positive(reader, "height", part.height);
        if (part.segments < 3) reader.Error("segments", "must be at least 3");
        break;
    case PrimitiveMesh::Torus:
        require_positive(reader, "ringRadius", part.ringRadius);
        require_positive(reader, "tubeRadius", part.tubeRadius);
        break;
    case PrimitiveMesh::Ring:
        require_positive(reader, "thickness", part.thickness);
        if (!(part.innerRadius > 0.0f && part.innerRadius < part.outerRadius))
            reader.Error("innerRadius", "must be above 0 and below outerRadius");
        break;
    case PrimitiveMesh::Star:
        require_positive(reader, "thickness", part.thickness);
        if (!(part.innerRadius > 0.0f && part.innerRadius < part.outerRadius))
            reader.Error("innerRadius", "must be above 0 and below outerRadius");
        if (part.points < 3) reader.Error("points", "must be at least 3");
        break;
    }
}

// A mesh and its local transform, as parts and collider hulls give them.
BallPartDefinition read_shape(engine::JsonReader& reader) {
    BallPartDefinition shape;
    shape.mesh = ContentJson::Enum<PrimitiveMesh>(reader, "mesh", "PrimitiveMesh", kPrimitiveMeshNames);
    read_mesh_parameters(reader, shape);
    check_mesh_parameters(reader, shape);
    shape.position = ContentJson::Vec3(reader, "position", shape.position, false, kPosition);
    shape.rotation = ContentJson::Vec3(reader, "rotation", shape.rotation, false, kAngle);
    shape.scale = ContentJson::Vec3(reader, "scale", shape.scale, false, kScale);
    require_positive(reader, "scale", shape.scale);
    return shape;
}

BallPartDefinition read_part(engine::JsonReader& reader, const std::string& materialName) {
    BallPartDefinition part = read_shape(reader);
    part.tinted = reader.Bool("tinted", false);
    part.faceted = reader.Bool("faceted", false);
    if (!part.tinted) {
        // An own-coloured part carries its material members inline.
        part.material = engine::Material::Create(reader.String("name", materialName));
        ContentJson::MaterialMembers(reader, *part.material);
        if (!reader.Has("color")) reader.Error("color", "missing (a part that is not tinted needs its own colour)");
    }
    return part;
}

// The collider's "material": every member optional, the engine's defaults otherwise.
engine::PhysicsMaterial read_physics_material(engine::JsonReader& reader) {
    engine::PhysicsMaterial material;
    material.friction = reader.Float("friction", material.friction, kFriction);
    material.bounciness = reader.Float("bounciness", material.bounciness);
    material.rollingFriction = reader.Float("rollingFriction", material.rollingFriction, kFriction);
    material.spinningFriction = reader.Float("spinningFriction", material.spinningFriction, kFriction);
    if (const engine::PhysicsMaterial::Fault fault = material.Check(); fault.field) {
        reader.Error(fault.field, fault.reason);
        material = engine::PhysicsMaterial{};  // the ball still plays, on the default surface
    }
    return material;
}

ColliderDefinition read_collider(engine::JsonReader& reader, std::size_t partCount) {
    ColliderDefinition collider;
    collider.kind = ContentJson::Enum<ColliderKind>(reader, "kind", "ColliderKind", kColliderKindNames);
    collider.center = ContentJson::Vec3(reader, "center", collider.center, false, kPosition);
    collider.radius = reader.Float("radius", collider.radius, kLength);
    collider.height = reader.Float("height", collider.height, kLength);
    collider.size = ContentJson::Vec3(reader, "size", collider.size, false, kLength);
    collider.fromPart = reader.Int("fromPart", collider.fromPart, kPartIndex);
    collider.segments = reader.Int("segments", collider.segments, kMeshDivisions);
    collider.edgeRadius = reader.Float("edgeRadius", collider.edgeRadius, kLength);
    if (reader.Has("material")) {
        engine::JsonReader material = reader.Object("material");
        collider.material = read_physics_material(material);
    }
    switch (collider.kind) {
    case ColliderKind::Sphere:
        require_positive(reader, "radius", collider.radius);
        break;
    case ColliderKind::Box:
        require_positive(reader, "size", collider.size);
        break;
    case ColliderKind::Capsule:
        require_positive(reader, "radius", collider.radius);
        if (collider.height < 2.0f * collider.radius) reader.Error("height", "must be at least twice the radius");
        break;
    case ColliderKind::Cylinder:
        require_positive(reader, "radius", collider.radius);
        require_positive(reader, "height", collider.height);
        break;
    case ColliderKind::Disc:
        require_positive(reader, "radius", collider.radius);
        require_positive(reader, "height", collider.height);
        if (collider.height > 2.0f * collider.radius) reader.Error("height", "must be at most twice the radius");
        if (collider.segments < 3) reader.Error("segments", "must be at least 3");
        if (collider.edgeRadius > 0.5f * collider.height) reader.Error("edgeRadius", "must be at most half the height");
        break;
    case ColliderKind::Convex:
        if (reader.Has("mesh")) {
            collider.hull = read_shape(reader);
        } else if (collider.fromPart < 0 || static_cast<std::size_t>(collider.fromPart) >= partCount)
            reader.Error("fromPart", fmt::format("part {} does not exist ({} parts)", collider.fromPart, partCount));
        break;
    }
    return collider;
}

}  // namespace

BallTemplateDefinition BallTemplateDefinition::FromJson(engine::JsonReader& reader) {
    BallTemplateDefinition definition;
    definition.name = reader.String("name", "");
    definition.ballShape = ContentJson::Enum<BallShape>(reader, "ballShape", "BallShape", kBallShapeNames);
    definition.Height = reader.Float("Height", definition.Height, kLength);
    require_positive(reader, "Height", definition.Height);
    definition.mass = reader.Float("mass", definition.mass, kMass);
    require_positive(reader, "mass", definition.mass);
    definition.localScale = ContentJson::Vec3(reader, "localScale", definition.localScale, false, kScale);
    require_positive(reader, "localScale", definition.localScale);
    definition.customGravity = reader.Bool("customGravity", false);
    definition.collisionDetectionMode =
        ContentJson::Enum<engine::CollisionDetectionMode>(reader, "collisionDetectionMode", "CollisionDetectionMode",
                                                          kCollisionDetectionModeNames, definition.collisionDetectionMode);

    std::vector<engine::JsonReader> parts = reader.Objects("parts");
    for (std::size_t i = 0; i < parts.size(); ++i) {
        definition.parts.push_back(read_part(parts[i], fmt::format("{}/part{}", definition.name, i)));
    }
    if (definition.parts.empty()) reader.Error("parts", "needs at least one part (the ball's main mesh)");

    if (reader.Has("collider")) {
        engine::JsonReader collider = reader.Object("collider");
        definition.collider = read_collider(collider, definition.parts.size());
    } else {
        reader.Error("collider", "missing");
    }
    return definition;
}
