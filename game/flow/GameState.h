#pragma once
// The three states of the game flow. The member names double as texts.

#include <cstdint>

enum class GameState : std::int32_t {
    Hall = 0,
    Gaming = 1,
    Result = 2,
};
