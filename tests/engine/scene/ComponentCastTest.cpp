// Type look-ups through the remembered casts answer as dynamic_cast does:
// base classes, interfaces at an offset, interfaces behind a virtual base,
// and types that do not match, for several objects of each type, also when
// more types pass than the table has room for.

#include "engine/scene/ComponentCast.h"

#include <gtest/gtest.h>

#include <utility>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Tagged {
    virtual ~Tagged() = default;
    int tagValue = 7;
};
struct Shared {
    virtual ~Shared() = default;
};
struct Left : virtual Shared {
    int left = 1;
};
struct Right : virtual Shared {
    int right = 2;
};

class Plain : public Behaviour {};
class WithTag : public Behaviour, public Tagged {};
// Members before the bases' parts so the interfaces sit at other offsets.
class Diamond : public Component, public Left, public Right {
public:
    double padding[3] = {};
};

// Many distinct types: every other one carries the interface, after a member
// so that it sits at an offset.
template <int N>
class Numbered : public Behaviour {};
template <int N>
class NumberedTagged : public Behaviour, public Tagged {
public:
    int before[N % 3 + 1] = {};
};

template <int... N>
void add_numbered(GameObject& go, std::integer_sequence<int, N...>) {
    ((N % 2 ? static_cast<void>(go.AddComponent<NumberedTagged<N>>()) : static_cast<void>(go.AddComponent<Numbered<N>>())),
     ...);
}

using ComponentCastTest = testsupport::EngineFixture;

TEST_F(ComponentCastTest, AnswersAsDynamicCastWhenMoreTypesPassThanTheTableHolds) {
    GameObject& go = scene().CreateGameObject("Many");
    add_numbered(go, std::make_integer_sequence<int, 160>{});
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : go.components()) {
            ASSERT_EQ(ComponentCast<Tagged>(c.get()), dynamic_cast<Tagged*>(c.get()));
            ASSERT_EQ(ComponentCast<Behaviour>(c.get()), dynamic_cast<Behaviour*>(c.get()));
        }
    }
    EXPECT_EQ(go.GetComponents<Tagged>().size(), 80u);
}

TEST_F(ComponentCastTest, AnswersAsDynamicCastForEveryObjectOfEveryType) {
    for (int i = 0; i < 3; ++i) {
        GameObject& go = scene().CreateGameObject("Go" + std::to_string(i));
        auto& plain = go.AddComponent<Plain>();
        auto& tagged = go.AddComponent<WithTag>();
        auto& diamond = go.AddComponent<Diamond>();
        for (const auto& c : go.components()) {
            EXPECT_EQ(ComponentCast<Tagged>(c.get()), dynamic_cast<Tagged*>(c.get()));
            EXPECT_EQ(ComponentCast<Shared>(c.get()), dynamic_cast<Shared*>(c.get()));
            EXPECT_EQ(ComponentCast<Right>(c.get()), dynamic_cast<Right*>(c.get()));
            EXPECT_EQ(ComponentCast<Behaviour>(c.get()), dynamic_cast<Behaviour*>(c.get()));
        }
        EXPECT_EQ(go.GetComponent<Tagged>(), static_cast<Tagged*>(&tagged));
        EXPECT_EQ(go.GetComponent<Tagged>()->tagValue, 7);
        EXPECT_EQ(go.GetComponent<Right>(), static_cast<Right*>(&diamond));
        EXPECT_EQ(go.GetComponent<Right>()->right, 2);
        EXPECT_EQ(go.GetComponent<Shared>(), static_cast<Shared*>(static_cast<Left*>(&diamond)));
        EXPECT_EQ(go.GetComponent<Behaviour>(), &plain);
        EXPECT_EQ(go.GetComponents<Behaviour>().size(), 2u);
        EXPECT_EQ(go.GetComponent<Transform>(), &go.transform());
    }
    EXPECT_EQ(scene().FindObjectsOfType<Diamond>().size(), 3u);
    EXPECT_EQ(ComponentCast<Plain>(nullptr), nullptr);
}

}  // namespace
