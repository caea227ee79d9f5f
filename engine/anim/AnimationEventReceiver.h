#pragma once
// How a behaviour exposes named operations to animation events. Derive from
// it next to Behaviour and register the operations once (in the constructor
// or Awake):
//
//   class CoinReward : public Behaviour, public AnimationEventReceiver {
//       CoinReward() { RegisterAnimationEvent("OnCoinFlyAnimEnd", [this] { OnCoinFlyAnimEnd(); }); }
//   };
//
// An event reaches every receiver on the animated object that registered its name.

#include <functional>
#include <map>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimationEventReceiver {
public:
    using Operation = std::function<void(const AnimEventDef&)>;

    virtual ~AnimationEventReceiver() = default;

    void RegisterAnimationEvent(std::string name, Operation operation) { m_operations[std::move(name)] = std::move(operation); }
    void RegisterAnimationEvent(std::string name, std::function<void()> operation) {
        m_operations[std::move(name)] = [op = std::move(operation)](const AnimEventDef&) { op(); };
    }
    // Runs the operation registered under the event's name; false when there is none.
    bool ReceiveAnimationEvent(const AnimEventDef& event) {
        auto it = m_operations.find(event.functionName);
        if (it == m_operations.end()) return false;
        auto op = it->second;  // the operation may re-register
        op(event);
        return true;
    }

private:
    std::map<std::string, Operation> m_operations;
};

}  // namespace engine
