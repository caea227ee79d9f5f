#include "game/playfield/BoardDefinition.h"

#include <fmt/format.h>

#include "game/playfield/ContentJson.h"

namespace {

// The in-game screen has panels of up to eight colour buttons.
constexpr int kMaxCompartments = 8;
// Drop points may sit on the compartment's edge, not beyond it.
constexpr float kDropPointMargin = 0.05f;
// Sane world positions and sizes (units).
constexpr engine::NumberRange kPosition{-1000.0, 1000.0};
constexpr engine::NumberRange kSize = engine::NumberRange::AtMost(1000.0);

HomeCompartmentDefinition read_compartment(engine::JsonReader& reader) {
    HomeCompartmentDefinition home;
    home.area = ContentJson::Box(reader, "area");
    home.floor = ContentJson::Box(reader, "floor");
    home.trigger = ContentJson::Box(reader, "trigger");
    home.dropPoints = ContentJson::Vec3Array(reader, "dropPoints");
    home.labelPosition = ContentJson::Vec3(reader, "labelPosition", home.labelPosition, true, kPosition);
    if (home.dropPoints.empty()) reader.Error("dropPoints", "needs at least one drop point");
    for (std::size_t i = 0; i < home.dropPoints.size(); ++i) {
        if (!home.area.ContainsXZ(home.dropPoints[i], kDropPointMargin))
            reader.Error(fmt::format("dropPoints[{}]", i), "lies outside the compartment's area");
    }
    return home;
}

DividerDefinition read_divider(engine::JsonReader& reader) {
    DividerDefinition divider;
    divider.box.center = ContentJson::Vec3(reader, "center", divider.box.center, true, kPosition);
    divider.box.size = ContentJson::Vec3(reader, "size", divider.box.size, true, kSize);
    if (divider.box.size.x <= 0.0f || divider.box.size.y <= 0.0f || divider.box.size.z <= 0.0f)
        reader.Error("size", "every side must be above 0");
    divider.transparent = reader.Bool("transparent", false);
    return divider;
}

}  // namespace

BoardDefinition BoardDefinition::FromJson(engine::JsonReader& reader) {
    BoardDefinition board;
    board.name = reader.String("name");
    board.tray = ContentJson::Box(reader, "tray");
    board.trayCollider = reader.Has("trayCollider") ? ContentJson::Box(reader, "trayCollider") : board.tray;
    board.cornerRadius = reader.Float("cornerRadius", 0.0f, engine::NumberRange{0.0, 100.0});
    for (engine::JsonReader& home : reader.Objects("homeCompartments")) {
        board.homeCompartments.push_back(read_compartment(home));
    }
    const int count = board.CompartmentCount();
    if (count < 1 || count > kMaxCompartments)
        reader.Error("homeCompartments", fmt::format("needs 1 to {} compartments, has {}", kMaxCompartments, count));
    for (engine::JsonReader& divider : reader.Objects("dividers")) {
        board.dividers.push_back(read_divider(divider));
    }
    board.DropPoints = ContentJson::Vec3Array(reader, "DropPoints");
    if (static_cast<int>(board.DropPoints.size()) < count)
        reader.Error("DropPoints", fmt::format("needs at least one per compartment ({}), has {}", count,
                                               board.DropPoints.size()));
    board.surface = ContentJson::Box(reader, "surface");
    board.surfaceTrigger = ContentJson::Box(reader, "surfaceTrigger");
    board.magTubeStartPosition = ContentJson::Vec3(reader, "magTubeStartPosition", board.magTubeStartPosition, true,
                                                   kPosition);
    return board;
}
