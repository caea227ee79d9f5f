#pragma once
// A holder of one instance per type, made on request. A type whose
// constructor is not public befriends GGame::Singleton<T>.

#include <memory>

namespace GGame {

template <class T>
class Singleton {
public:
    // Makes a new T with its parameterless constructor, replacing any earlier
    // instance (whoever still holds the earlier one keeps it).
    static void Create() { Holder() = std::shared_ptr<T>(new T()); }

    // The stored instance, or null before Create.
    static std::shared_ptr<T> Instance() { return Holder(); }

    static void Destroy() { Holder().reset(); }

private:
    static std::shared_ptr<T>& Holder() {
        static std::shared_ptr<T> instance;
        return instance;
    }
};

}  // namespace GGame
