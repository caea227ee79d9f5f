#pragma once
// A popup screen that may exist only once: while a screen of class T is alive
// it is published in T's static Instance.
//
// Instance is set in Awake, which runs inside the instantiation call, so the
// caller of a show operation can use Instance as soon as it returns. It is
// cleared in OnDestroy; a subclass that overrides OnDestroy calls this base
// step first. A destroyed screen also reads as null through the Ref.

#include "engine/core/Ref.h"
#include "game/screens/UIScreen.h"

template <class T>
class UISingletonScreen : public UIScreen {
public:
    void Awake() override { Instance = static_cast<T*>(this); }
    void OnDestroy() override {
        if (Instance.Get() == static_cast<T*>(this)) Instance = nullptr;
    }

    // The live screen of class T, or null.
    static inline engine::Ref<T> Instance;
};
