#include "game/foundation/EventListener.h"

namespace {

template <class Callback>
bool same_callback(const Callback& a, const Callback& b, const EventListener& la, const EventListener& lb) {
    if (!a && !b) return true;
    if (!a || !b) return false;
    return la.ownerClass == lb.ownerClass && la.methodName == lb.methodName;
}

}  // namespace

bool EventListener::IsEqual(const EventListener& l, int paramNum) const {
    if (obj.id != l.obj.id || obj.IsMissing() || l.obj.IsMissing() || type != l.type) return false;
    switch (paramNum) {
        case 0: return same_callback(funcDelegate, l.funcDelegate, *this, l);
        case 1: return same_callback(funcOneParamDelegate, l.funcOneParamDelegate, *this, l);
        default: return false;
    }
}
