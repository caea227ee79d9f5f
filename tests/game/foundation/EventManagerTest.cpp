// The event bus: framework registrations at Init, dispatch order, failure
// containment, duplicate registration and Unregister.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/foundation/AEvent.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/EventName.h"
#include "game/foundation/GEventClassTable.h"
#include "game/foundation/GotoShopEvent.h"
#include "game/foundation/RateEvent.h"
#include "game/foundation/ShowRankEvent.h"
#include "game/foundation/StartGameSoloEvent.h"
#include "game/foundation/StartGameVersusEvent.h"

namespace {

std::vector<std::string> g_calls;

class RecordingEvent : public AEvent<> {
public:
    explicit RecordingEvent(std::string tag = "event") : m_tag(std::move(tag)) {}

protected:
    void Run() override { g_calls.push_back(m_tag); }

private:
    std::string m_tag;
};

class IntEvent : public AEvent<int> {
protected:
    void Run(int a) override { g_calls.push_back("int:" + std::to_string(a)); }
};

class FailingEvent : public AEvent<> {
protected:
    void Run() override { throw std::runtime_error("boom"); }
};

class Listener {
public:
    explicit Listener(std::string tag) : m_tag(std::move(tag)) {}

    static std::vector<GEventMethod<Listener>> EventMethods() {
        return {{"OnCoins", &Listener::OnCoins, {{EventName::CoinChanged}, {EventName::GoldChanged}}},
                {"OnSkin", &Listener::OnSkin, {{EventName::OnSkinChanged}}}};
    }

private:
    void OnCoins() { g_calls.push_back(m_tag + ".coins"); }
    void OnSkin(const std::any& a) {
        g_calls.push_back(m_tag + ".skin:" + (a.has_value() ? std::to_string(std::any_cast<int>(a)) : "empty"));
    }

    std::string m_tag;
};

class RecordingOpener : public IStorePageOpener {
public:
    void OpenStorePage(const std::string& address) override { opened.push_back(address); }
    std::vector<std::string> opened;
};

class NotAnEvent {};

// Accepts both kinds of send.
class AnyRecorder : public IEvent {
public:
    void Handle() override { g_calls.push_back("after"); }
    void Handle(const std::any&) override { g_calls.push_back("after"); }
};

// A listener that, when reached, unregisters itself and registers a newcomer.
class Remover {
public:
    static std::vector<GEventMethod<Remover>> EventMethods() {
        return {{"OnCoins", &Remover::OnCoins, {{EventName::CoinChanged}}}};
    }
    EventManager* bus = nullptr;
    std::shared_ptr<Listener> newcomer;

private:
    void OnCoins() {
        g_calls.push_back("remover");
        bus->Unregister(this);
        bus->Register(newcomer);
    }
};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    void TearDown() override { RateEvent::Configure(nullptr, ""); }
};

TEST_F(EventManagerTest, InitRegistersOnlyTheFrameworkTestEventUnderItsLiteralMark) {
    engine::ScopedLogCapture log;
    EventManager bus;
    ASSERT_EQ(bus.allEvents().size(), 1u);
    ASSERT_EQ(bus.allEvents().count("EventName.Test"), 1u);
    EXPECT_EQ(bus.allEvents().count(EventName::Test), 0u);
    for (const char* command : {"StartGameSolo", "StartGameVersus", "GotoShop", "Rate", "ShowRank"}) {
        EXPECT_EQ(bus.allEvents().count(command), 0u) << command;
    }
    bus.Send("EventName.Test");
    EXPECT_TRUE(log->ContainsLevel(engine::LogLevel::Info, "test"));
}

TEST_F(EventManagerTest, MarkedClassWithoutIEventIsReportedAndSkipped) {
    auto& table = GEventClassTable::Framework();
    table.push_back(MarkEventClass<NotAnEvent>("NotAnEvent", {{"Plain"}}));
    engine::ScopedLogCapture log;
    EventManager bus;
    table.pop_back();
    EXPECT_TRUE(log->ContainsLevel(engine::LogLevel::Error, "NotAnEvent 没有继承IEvent"));
    EXPECT_EQ(bus.allEvents().count("Plain"), 0u);
    EXPECT_EQ(bus.allEvents().count("EventName.Test"), 1u);
}

TEST_F(EventManagerTest, EventObjectsRunBeforeListenersEachInRegistrationOrder) {
    EventManager bus;
    auto a = std::make_shared<Listener>("a");
    auto b = std::make_shared<Listener>("b");
    bus.Register(a);
    bus.RegisterEvent(EventName::CoinChanged, std::make_shared<RecordingEvent>("e1"));
    bus.Register(b);
    bus.RegisterEvent(EventName::CoinChanged, std::make_shared<RecordingEvent>("e2"));

    bus.Send(EventName::CoinChanged);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"e1", "e2", "a.coins", "b.coins"}));

    g_calls.clear();
    bus.Send(EventName::GoldChanged);  // the second mark of the same method
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.coins", "b.coins"}));
}

TEST_F(EventManagerTest, ArgumentReachesOneArgumentReceivers) {
    EventManager bus;
    auto a = std::make_shared<Listener>("a");
    bus.Register(a);
    bus.RegisterEvent(EventName::OnSkinChanged, std::make_shared<IntEvent>());
    bus.Send(EventName::OnSkinChanged, 3);
    bus.Send(EventName::OnSkinChanged, std::any{});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"int:3", "a.skin:3", "int:0", "a.skin:empty"}));
}

TEST_F(EventManagerTest, FailingReceiversAreLoggedAndDispatchGoesOn) {
    struct Case {
        const char* name;
        std::shared_ptr<IEvent> first;
        bool withArgument;
        const char* expectedError;
    };
    const std::vector<Case> cases = {
        {"run throws", std::make_shared<FailingEvent>(), false, "EventManager.Send(\"Relive\"): boom"},
        {"argument to a no-argument event", std::make_shared<RecordingEvent>("x"), true,
         "EventManager.Send(\"Relive\"): The method or operation is not implemented."},
        {"no argument to a typed event", std::make_shared<IntEvent>(), false,
         "EventManager.Send(\"Relive\"): The method or operation is not implemented."},
        {"argument of another type", std::make_shared<IntEvent>(), true, "Invalid conversion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        engine::ScopedLogCapture log;
        EventManager bus;
        bus.RegisterEvent(EventName::Relive, c.first);
        bus.RegisterEvent(EventName::Relive, std::make_shared<AnyRecorder>());
        if (c.withArgument) {
            bus.Send(EventName::Relive, std::string("text"));
        } else {
            bus.Send(EventName::Relive);
        }
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 1);
        bool found = false;
        for (const auto& e : log->Entries()) found = found || e.message.find(c.expectedError) != std::string::npos;
        EXPECT_TRUE(found) << c.expectedError;
        ASSERT_FALSE(g_calls.empty());
        EXPECT_EQ(g_calls.back(), "after");
    }
}

TEST_F(EventManagerTest, ListenerOfTheOtherKindFailsAloneAndOthersStillRun) {
    engine::ScopedLogCapture log;
    EventManager bus;
    auto a = std::make_shared<Listener>("a");
    bus.Register(a);
    bus.Send(EventName::OnSkinChanged);  // OnSkin takes an argument
    bus.Send(EventName::CoinChanged, 1);  // OnCoins takes none
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(log->Contains("EventManager.Send(\"OnSkinChanged\"): listener OnSkin takes an argument"));
    EXPECT_TRUE(log->Contains("EventManager.Send(\"CoinChanged\"): listener OnCoins takes no argument"));
}

TEST_F(EventManagerTest, RegisteringTwiceAddsNothing) {
    EventManager bus;
    auto a = std::make_shared<Listener>("a");
    bus.Register(a);
    bus.Register(a);
    EXPECT_EQ(EventManager::listeners().at(EventName::CoinChanged).size(), 1u);
    EXPECT_EQ(EventManager::listeners().at(EventName::OnSkinChanged).size(), 1u);

    auto e = std::make_shared<RecordingEvent>();
    bus.RegisterEvent(EventName::Test, e);
    bus.RegisterEvent(EventName::Test, e);
    EXPECT_EQ(bus.allEvents().at(EventName::Test).size(), 1u);
}

TEST_F(EventManagerTest, UnregisterRemovesOneOwnerUnderEveryName) {
    EventManager bus;
    auto a = std::make_shared<Listener>("a");
    auto b = std::make_shared<Listener>("b");
    bus.Register(a);
    bus.Register(b);
    bus.Unregister(a);
    bus.Send(EventName::CoinChanged);
    bus.Send(EventName::OnSkinChanged, 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.coins", "b.skin:1"}));
}

TEST_F(EventManagerTest, ListenerWhoseOwnerIsGoneIsSkippedAndDropped) {
    EventManager bus;
    auto a = std::make_shared<Listener>("a");
    auto b = std::make_shared<Listener>("b");
    bus.Register(a);
    bus.Register(b);
    a.reset();
    bus.Send(EventName::CoinChanged);
    EXPECT_EQ(g_calls, std::vector<std::string>{"b.coins"});
    bus.Unregister(b);
    EXPECT_TRUE(EventManager::listeners().at(EventName::CoinChanged).empty());
}

TEST_F(EventManagerTest, ListenerMayChangeRegistrationsDuringDispatch) {
    EventManager bus;
    auto remover = std::make_shared<Remover>();
    auto b = std::make_shared<Listener>("b");
    remover->bus = &bus;
    remover->newcomer = std::make_shared<Listener>("new");
    bus.Register(remover);
    bus.Register(b);

    bus.Send(EventName::CoinChanged);  // changes count from the next send
    EXPECT_EQ(g_calls, (std::vector<std::string>{"remover", "b.coins"}));
    g_calls.clear();
    bus.Send(EventName::CoinChanged);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.coins", "new.coins"}));
}

TEST_F(EventManagerTest, RateOpensTheStorePageOnce) {
    auto opener = std::make_shared<RecordingOpener>();
    RateEvent::Configure(opener, "app.homeward.game");
    EventManager bus;
    auto rate = std::make_shared<RateEvent>();
    bus.RegisterEvent(RateEvent::kMark.Type, std::make_shared<StartGameSoloEvent>());
    bus.RegisterEvent(StartGameSoloEvent::kMark.Type, std::make_shared<StartGameSoloEvent>());
    bus.RegisterEvent(StartGameVersusEvent::kMark.Type, std::make_shared<StartGameVersusEvent>());
    bus.RegisterEvent(GotoShopEvent::kMark.Type, std::make_shared<GotoShopEvent>());
    bus.RegisterEvent(ShowRankEvent::kMark.Type, std::make_shared<ShowRankEvent>());
    bus.RegisterEvent(RateEvent::kMark.Type, rate);
    bus.RegisterEvent(RateEvent::kMark.Type, rate);

    bus.Send(EventName::Rate);
    EXPECT_EQ(opener->opened,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=app.homeward.game"});
}

TEST_F(EventManagerTest, StoreAddressEncodesThePackageIdentifier) {
    EXPECT_EQ(RateEvent::StorePageAddress("a.b&c=d e"),
              "https://play.google.com/store/apps/details?id=a.b%26c%3Dd%20e");
}

TEST_F(EventManagerTest, RateWithoutConfigurationIsReported) {
    engine::ScopedLogCapture log;
    EventManager bus;
    bus.RegisterEvent(EventName::Rate, std::make_shared<RateEvent>());
    bus.Send(EventName::Rate);
    EXPECT_TRUE(log->ContainsLevel(
        engine::LogLevel::Error,
        "RateEvent: no store page opener or package identifier is configured; the store page is not opened"));
}

}  // namespace
