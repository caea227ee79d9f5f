#include "game/playfield/BallPool.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/playfield/BallController.h"
#include "game/playfield/BallTemplate.h"

void BallPool::Park(BallController& ball, const BallTemplate* ballTemplate) {
    engine::GameObject& go = ball.gameObject();
    // Out of the world at once, as a destroyed ball would be by the end of the frame.
    go.SetActive(false);
    if (!reuse || !ballTemplate || !ballTemplate->reset) {
        engine::Destroy(go);
        return;
    }
    ball.StopAllCoroutines();
    ball.CancelInvoke();
    engine::Tweens::KillTweensOf(ball);
    engine::Tweens::KillTweensOf(go.transform());
    go.transform().SetParent(nullptr, false);
    ShelfOf(*ballTemplate).balls.emplace_back(ball);
}

engine::GameObject& BallPool::Take(engine::Scene& scene, const BallTemplate& ballTemplate) {
    Shelf& shelf = ShelfOf(ballTemplate);
    while (!shelf.balls.empty()) {
        engine::Ref<BallController> ball = shelf.balls.front();
        shelf.balls.pop_front();
        if (!ball) continue;  // destroyed while parked (the scene's end)
        engine::GameObject& go = ball->gameObject();
        (*ballTemplate.reset)(go);
        go.SetActive(true);
        ++m_reused;
        return go;
    }
    return engine::Instantiate(scene, ballTemplate.objectTemplate, nullptr);
}

void BallPool::Trim(std::size_t keep) {
    std::size_t parked = parkedCount();
    for (Shelf& shelf : m_shelves) {
        while (parked > keep && !shelf.balls.empty()) {
            if (BallController* ball = shelf.balls.back().Get()) {
                engine::Destroy(ball->gameObject());
                --parked;
            }
            shelf.balls.pop_back();
        }
    }
}

std::size_t BallPool::parkedCount() const {
    std::size_t n = 0;
    for (const Shelf& shelf : m_shelves)
        n += static_cast<std::size_t>(std::count_if(shelf.balls.begin(), shelf.balls.end(),
                                                    [](const engine::Ref<BallController>& b) { return b; }));
    return n;
}

BallPool::Shelf& BallPool::ShelfOf(const BallTemplate& ballTemplate) {
    const void* identity = ballTemplate.reset.get();
    for (Shelf& shelf : m_shelves)
        if (shelf.templateReset == identity) return shelf;
    m_shelves.push_back({identity, {}});
    return m_shelves.back();
}
