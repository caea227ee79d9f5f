#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "support/EngineFixture.h"

namespace {

using namespace uitest;
using engine::PointerEvent;

// Records every event it receives as "<object>:<event>".
class Recorder : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    explicit Recorder(std::vector<std::string>& log) : m_log(log) {}
    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("click"); }
    void OnBeginDrag(engine::PointerEventData&) override { Note("begin"); }
    void OnDrag(engine::PointerEventData& e) override { Note("drag " + std::to_string(int(e.delta.x))); }
    void OnEndDrag(engine::PointerEventData&) override { Note("end"); }

private:
    void Note(const std::string& what) { m_log.push_back(gameObject().name + ":" + what); }
    std::vector<std::string>& m_log;
};

class EventSystemTest : public testsupport::EngineFixture {
protected:
    EventSystemTest() {
        canvas = &MakeCanvas(*app, {720, 1280});
        // A full-screen touch surface, a panel on it and a button on the panel.
        pad = &MakeImage(scene(), "Pad", &canvas->transform(), {0, 0}, {1, 1}, {0, 0}).gameObject();
        panel = &MakeImage(scene(), "Panel", &canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}).gameObject();
        button = &MakeImage(scene(), "Button", &panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}).gameObject();
        pad->AddComponent<Recorder>(log);
    }
    ~EventSystemTest() override { app.reset(); }

    void Send(PointerEvent::Type type, glm::vec2 p, int id = 0) {
        scene().GetSystem<engine::UISystem>()->eventSystem().Process(PointerEvent{type, id, p});
    }
    void Tap(glm::vec2 p, int id = 0) {
        Send(PointerEvent::Type::Down, p, id);
        Send(PointerEvent::Type::Up, p, id);
    }

    std::vector<std::string> log;
    engine::GameObject* canvas;
    engine::GameObject* pad;
    engine::GameObject* panel;
    engine::GameObject* button;
    const glm::vec2 kCenter{360, 640};
    const glm::vec2 kOutside{100, 100};
};

TEST_F(EventSystemTest, TopmostTargetWinsAndEventsBubbleToTheNearestHandler) {
    panel->AddComponent<Recorder>(log);
    Tap(kCenter);  // the button has no handler: its panel takes the events
    Tap(kOutside);
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:down", "Panel:up", "Panel:click", "Pad:down", "Pad:up", "Pad:click"}));
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameObject) {
    panel->AddComponent<Recorder>(log);
    Send(PointerEvent::Type::Down, kCenter);
    Send(PointerEvent::Type::Up, kOutside);
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:down", "Panel:up"}));
}

TEST_F(EventSystemTest, DragFollowsTheObjectThatTookThePress) {
    Send(PointerEvent::Type::Down, kOutside);
    Send(PointerEvent::Type::Move, kOutside + glm::vec2(4, 0));   // under the threshold
    Send(PointerEvent::Type::Move, kOutside + glm::vec2(20, 0));  // begins the drag
    Send(PointerEvent::Type::Move, kCenter);                      // over the panel: still the pad's drag
    Send(PointerEvent::Type::Up, kCenter);
    EXPECT_EQ(log, (std::vector<std::string>{"Pad:down", "Pad:begin", "Pad:drag 16", "Pad:drag 240", "Pad:up",
                                             "Pad:end"}));
}

TEST_F(EventSystemTest, DraggingAButtonsParentCancelsTheButtonsClick) {
    int clicks = 0;
    auto& b = button->AddComponent<engine::Button>();
    b.onClick.AddListener([&] { ++clicks; });
    panel->AddComponent<Recorder>(log);  // a draggable panel holding the button
    Tap(kCenter);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());
    Send(PointerEvent::Type::Down, kCenter);
    Send(PointerEvent::Type::Move, kCenter + glm::vec2(30, 0));
    Send(PointerEvent::Type::Up, kCenter);  // back over the button: still no click
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:begin", "Panel:drag 30", "Panel:end"}));
}

TEST_F(EventSystemTest, PopupBlocksWhatLiesUnderItAndAGroupWithoutRaycastsLetsThrough) {
    auto& popup = MakeImage(scene(), "Popup", &canvas->transform(), {0, 0}, {1, 1}, {0, 0}).gameObject();
    popup.AddComponent<Recorder>(log);
    Tap(kOutside);
    EXPECT_EQ(log.front(), "Popup:down");
    log.clear();
    popup.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    Tap(kOutside);
    EXPECT_EQ(log.front(), "Pad:down");
    log.clear();
    popup.SetActive(false);
    popup.GetComponent<engine::CanvasGroup>()->blocksRaycasts = true;
    Tap(kOutside);
    EXPECT_EQ(log.front(), "Pad:down");
}

TEST_F(EventSystemTest, NonInteractableButtonsGetNothingAndTheTapGoesUp) {
    int clicks = 0;
    auto& b = button->AddComponent<engine::Button>();
    b.onClick.AddListener([&] { ++clicks; });
    panel->AddComponent<Recorder>(log);
    b.SetInteractable(false);
    Tap(kCenter);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log.front(), "Panel:down");
    b.SetInteractable(true);
    panel->AddComponent<engine::CanvasGroup>().interactable = false;
    Tap(kCenter);
    EXPECT_EQ(clicks, 0);
    panel->GetComponent<engine::CanvasGroup>()->interactable = true;
    Tap(kCenter);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, SeveralFingersArePressedIndependently) {
    panel->AddComponent<Recorder>(log);
    Send(PointerEvent::Type::Down, kOutside, 1);
    Send(PointerEvent::Type::Down, kCenter, 2);
    Send(PointerEvent::Type::Up, kCenter, 2);
    Send(PointerEvent::Type::Up, kOutside, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Pad:down", "Panel:down", "Panel:up", "Panel:click", "Pad:up",
                                             "Pad:click"}));
}

TEST_F(EventSystemTest, AHandlerMayHideTheObjectItIsOn) {
    int clicks = 0;
    auto& b = button->AddComponent<engine::Button>();
    b.onClick.AddListener([&] { ++clicks; button->SetActive(false); });
    Tap(kCenter);
    Tap(kCenter);  // the button is gone: the panel has no handler, the pad is not under the point
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, FindsANamedObjectsCentreForScriptedTaps) {
    auto* ui = scene().GetSystem<engine::UISystem>();
    auto center = ui->FindObjectCenter("Button");
    ASSERT_TRUE(center);
    EXPECT_NEAR(center->x, 360, 1e-3f);
    EXPECT_NEAR(center->y, 640, 1e-3f);
    button->SetActive(false);
    EXPECT_FALSE(ui->FindObjectCenter("Button"));
    EXPECT_FALSE(ui->FindObjectCenter("Nothing"));
}

}  // namespace
