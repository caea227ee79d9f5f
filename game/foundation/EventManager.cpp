#include "game/foundation/EventManager.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/foundation/GEventClassTable.h"

namespace {

void log_failure(const std::string& type, const char* what) {
    engine::Debug::LogError(fmt::format("EventManager.Send(\"{}\"): {}", type, what));
}

// Runs one receiver; a failure is logged and swallowed.
template <class Fn>
void contain(const std::string& type, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        log_failure(type, e.what());
    } catch (...) {
        log_failure(type, "unknown failure");
    }
}

}  // namespace

EventManager::EventManager() { Init(); }

std::map<std::string, std::vector<EventListener>>& EventManager::Listeners() {
    static std::map<std::string, std::vector<EventListener>> listeners;
    return listeners;
}

void EventManager::Init() {
    m_allEvents.clear();
    Listeners().clear();
    for (const GEventClassEntry& entry : GEventClassTable::Framework()) {
        for (const GEventAttribute& mark : entry.marks) {
            std::shared_ptr<IEvent> instance = entry.create();
            if (instance) {
                RegisterEvent(mark.Type, std::move(instance));
            } else {
                engine::Debug::LogError(entry.className + " 没有继承IEvent");
            }
        }
    }
}

void EventManager::RegisterEvent(const std::string& eventType, std::shared_ptr<IEvent> e) {
    auto& list = m_allEvents[eventType];
    if (std::find(list.begin(), list.end(), e) == list.end()) list.push_back(std::move(e));
}

void EventManager::AddListener(EventListener listener, int paramNum) {
    auto& list = Listeners()[listener.type];
    const bool known = std::any_of(list.begin(), list.end(),
                                   [&](const EventListener& l) { return l.IsEqual(listener, paramNum); });
    if (!known) list.push_back(std::move(listener));
}

void EventManager::Unregister(const void* obj) {
    for (auto& [type, list] : Listeners()) {
        std::erase_if(list, [obj](const EventListener& l) { return l.obj.id == obj || l.obj.IsMissing(); });
    }
}

void EventManager::Send(const std::string& type) {
    if (const auto it = m_allEvents.find(type); it != m_allEvents.end()) {
        const auto events = it->second;
        for (const auto& e : events) {
            if (e) contain(type, [&] { e->Handle(); });
        }
    }
    if (const auto it = Listeners().find(type); it != Listeners().end()) {
        const auto list = it->second;
        for (const EventListener& l : list) {
            if (l.obj.IsMissing()) continue;
            contain(type, [&] {
                if (!l.funcDelegate) throw std::invalid_argument(fmt::format("listener {} takes an argument", l.methodName));
                l.funcDelegate();
            });
        }
    }
}

void EventManager::SendWithArgument(const std::string& type, const std::any& a) {
    if (const auto it = m_allEvents.find(type); it != m_allEvents.end()) {
        const auto events = it->second;
        for (const auto& e : events) {
            if (e) contain(type, [&] { e->Handle(a); });
        }
    }
    if (const auto it = Listeners().find(type); it != Listeners().end()) {
        const auto list = it->second;
        for (const EventListener& l : list) {
            if (l.obj.IsMissing()) continue;
            contain(type, [&] {
                if (!l.funcOneParamDelegate) {
                    throw std::invalid_argument(fmt::format("listener {} takes no argument", l.methodName));
                }
                l.funcOneParamDelegate(a);
            });
        }
    }
}
