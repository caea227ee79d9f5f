#pragma once
// The mark of a listener method: the event name it listens to.
//
// A listener class lists its marked methods in a static table:
//
//   static std::vector<GEventMethod<Shop>> EventMethods() {
//       return {{"OnCoins", &Shop::OnCoins, {{EventName::CoinChanged}}},
//               {"OnSkin", &Shop::OnSkin, {{EventName::OnSkinChanged}, {EventName::Test}}}};
//   }
//
// A method takes no argument or one `const std::any&`.

#include <any>
#include <string>
#include <variant>
#include <vector>

struct GEventMethodAttribute {
    std::string Type;
};

template <class T>
struct GEventMethod {
    using NoParam = void (T::*)();
    using OneParam = void (T::*)(const std::any&);

    // Names the method, so that registering an object twice is recognised.
    std::string name;
    std::variant<NoParam, OneParam> method;
    std::vector<GEventMethodAttribute> marks;
};
