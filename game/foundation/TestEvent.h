#pragma once
// The framework's own sample event: logs "test".

#include "game/foundation/AEvent.h"

class TestEvent : public AEvent<> {
protected:
    void Run() override;
};
