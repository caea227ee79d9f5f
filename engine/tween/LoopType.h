#pragma once
// How a looping tween starts its next loop.

namespace engine {

enum class LoopType {
    Restart,      // back to the start value, then forward again
    Yoyo,         // forward, then backward, and so on
    Incremental,  // each loop continues from where the last one ended (adds the change again)
};

}  // namespace engine
