#pragma once
// Starts the analytics modules other than the analytics front (the social SDK
// module) and marks analytics as initialised in the service locator. One per
// run: a second copy destroys its object; the first survives scene changes.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/analytics/IAnalysis.h"

class Analysis : public engine::Behaviour {
public:
    // lifecycle hooks the engine calls
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static inline engine::Ref<Analysis> Instance;

    // run-time state: the modules, initialised in order at Start
    std::vector<std::unique_ptr<IAnalysis>> list;
};
