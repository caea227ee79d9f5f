#pragma once
// Base of the popup screens: a behaviour created from a template under the
// screen manager's popup container.

#include "engine/scene/Behaviour.h"

class UIScreen : public engine::Behaviour {};
