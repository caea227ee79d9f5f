#include "game/foundation/TestEvent.h"

#include "engine/core/Log.h"

void TestEvent::Run() { engine::Debug::Log("test"); }
