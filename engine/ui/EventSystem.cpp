#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

namespace {

template <class H>
bool handles(const Component& c) {
    auto* h = dynamic_cast<const H*>(&c);
    return h && c.isActiveAndEnabled() && h->AcceptsPointerEvents();
}

// The nearest object from `start` upwards with a live handler of kind H.
template <class H>
GameObject* find_handler(GameObject* start) {
    for (GameObject* go = start; go; go = go->parentObject()) {
        if (!go->activeInHierarchy()) continue;
        for (auto& c : go->components())
            if (handles<H>(*c)) return go;
    }
    return nullptr;
}

// Calls `call` on every live handler of kind H on the object; true when one ran.
template <class H, class F>
bool execute(const Ref<GameObject>& target, F&& call) {
    GameObject* go = target.Get();
    if (!go || !go->activeInHierarchy()) return false;
    std::vector<Ref<Component>> handlers;
    for (auto& c : go->components())
        if (handles<H>(*c)) handlers.emplace_back(c.get());
    for (auto& ref : handlers) {
        Component* c = ref.Get();
        if (!c || !handles<H>(*c)) continue;  // a previous handler may have disabled it
        call(*dynamic_cast<H*>(c));
    }
    return !handlers.empty();
}

}  // namespace

void EventSystem::Process(const std::vector<PointerEvent>& events) {
    for (const PointerEvent& e : events) Process(e);
}

void EventSystem::Process(const PointerEvent& e) {
    switch (e.type) {
        case PointerEvent::Type::Down: return Down(e);
        case PointerEvent::Type::Move: return Move(e);
        case PointerEvent::Type::Up: return Up(e);
    }
}

void EventSystem::Down(const PointerEvent& e) {
    if (m_pointers.count(e.pointerId)) Up(e);  // a lost release: close the old press first
    PointerState& s = m_pointers[e.pointerId];
    s.data = {};
    s.data.position = e.position;
    s.data.pressPosition = e.position;
    s.data.pointerId = e.pointerId;
    GameObject* hit = m_raycast(e.position);
    s.hit = hit;
    s.data.pointerCurrentRaycast = hit;
    s.click = find_handler<IPointerClickHandler>(hit);
    s.drag = find_handler<IDragHandler>(hit);
    s.press = find_handler<IPointerDownHandler>(hit);
    s.eligibleForClick = true;
    Ref<GameObject> downTarget = s.press;
    if (!s.press) s.press = s.click;
    PointerEventData data = s.data;
    execute<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(const PointerEvent& e) {
    auto it = m_pointers.find(e.pointerId);
    if (it == m_pointers.end()) return;  // hover: no UI events
    PointerState& s = it->second;
    s.data.delta = e.position - s.data.position;
    s.data.position = e.position;
    s.data.pointerCurrentRaycast = nullptr;
    if (!s.drag) return;
    if (!s.data.dragging && glm::length(e.position - s.data.pressPosition) >= dragThreshold) {
        s.data.dragging = true;
        PointerEventData data = s.data;
        execute<IBeginDragHandler>(s.drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        if (s.press && s.press != s.drag) {
            execute<IPointerUpHandler>(s.press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            s.eligibleForClick = false;
            s.press = nullptr;
        }
    }
    if (s.data.dragging) {
        PointerEventData data = s.data;
        execute<IDragHandler>(s.drag, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::Up(const PointerEvent& e) {
    auto it = m_pointers.find(e.pointerId);
    if (it == m_pointers.end()) return;
    PointerState s = it->second;
    m_pointers.erase(it);
    s.data.delta = e.position - s.data.position;
    s.data.position = e.position;
    GameObject* hit = m_raycast(e.position);
    s.data.pointerCurrentRaycast = hit;
    Ref<GameObject> clickUnder = find_handler<IPointerClickHandler>(hit);
    PointerEventData data = s.data;
    execute<IPointerUpHandler>(s.press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (s.eligibleForClick && s.click && s.click == clickUnder)
        execute<IPointerClickHandler>(s.click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (s.data.dragging) execute<IEndDragHandler>(s.drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void EventSystem::CancelAll() {
    auto pointers = std::move(m_pointers);
    m_pointers.clear();
    for (auto& [id, s] : pointers) {
        PointerEventData data = s.data;
        execute<IPointerUpHandler>(s.press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        if (s.data.dragging) execute<IEndDragHandler>(s.drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it != m_pointers.end() && it->second.hit;
}

}  // namespace engine
