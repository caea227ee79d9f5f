#pragma once
// Base classes of event objects. AEvent<> answers sends without an argument
// through Run(); AEvent<T> answers sends with an argument of type T through
// Run(T). The other kind of send fails with a not-implemented error.

#include <any>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "game/foundation/IEvent.h"

// The failure of a handler kind an event class does not offer.
class NotImplementedError : public std::logic_error {
public:
    NotImplementedError() : std::logic_error("The method or operation is not implemented.") {}
};

template <class T = void>
class AEvent : public IEvent {
public:
    void Handle() override { throw NotImplementedError(); }

    // An empty argument passes as a default T (null for pointer types); an
    // argument of another type fails with an invalid-conversion error.
    void Handle(const std::any& a) override {
        if (!a.has_value()) {
            Run(T{});
            return;
        }
        const T* value = std::any_cast<T>(&a);
        if (!value) {
            throw std::invalid_argument(std::string("Invalid conversion: an argument of type ") + a.type().name() +
                                        " cannot be converted to " + typeid(T).name());
        }
        Run(*value);
    }

protected:
    virtual void Run(T) {}
};

template <>
class AEvent<void> : public IEvent {
public:
    void Handle() override { Run(); }
    void Handle(const std::any&) override { throw NotImplementedError(); }

protected:
    virtual void Run() {}
};
