#pragma once
// The two callback shapes of the event bus: without an argument, and with one
// argument of any type (empty when the sender passed none).

#include <any>
#include <functional>

using EventDelegate = std::function<void()>;
using EventOneParamDelegate = std::function<void(const std::any& eventData)>;
