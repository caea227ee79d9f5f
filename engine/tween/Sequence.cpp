#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenRegistry.h"
#include "engine/tween/TweenState.h"

namespace engine {

namespace {
void report_inert(const char* what) {
    Debug::LogError(std::string("Sequence: ") + what + " ignored: the tween is not active in this sequence's manager");
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    TweenRegistry* r = Registry();
    if (!r) return *this;
    if (TweenState* child = LiveOf(tween)) {
        r->Insert(*Live(), Live()->duration, *child);
    } else {
        report_inert("Append");
    }
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    TweenRegistry* r = Registry();
    if (!r) return *this;
    if (TweenState* child = LiveOf(tween)) {
        r->Prepend(*Live(), *child);
    } else {
        report_inert("Prepend");
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    TweenRegistry* r = Registry();
    if (!r) return *this;
    if (TweenState* child = LiveOf(tween)) {
        r->Insert(*Live(), Live()->lastInsertAt, *child);
    } else {
        report_inert("Join");
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    TweenRegistry* r = Registry();
    if (!r) return *this;
    if (TweenState* child = LiveOf(tween)) {
        r->Insert(*Live(), atSeconds, *child);
    } else {
        report_inert("Insert");
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenRegistry* r = Registry()) r->AppendInterval(*Live(), seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenRegistry* r = Registry()) r->PrependInterval(*Live(), seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenRegistry* r = Registry()) r->InsertCallback(*Live(), Live()->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (TweenRegistry* r = Registry()) r->InsertCallback(*Live(), atSeconds, std::move(callback));
    return *this;
}

}  // namespace engine
