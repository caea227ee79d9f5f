#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/ObjectTemplate.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Records every lifecycle call into a shared journal.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& who, const std::string& what) { lines.push_back(who + "." + what); }
};

class Recorder : public Behaviour {
public:
    Recorder(Journal& j, std::string who) : journal(j), who(std::move(who)) {}
    void Awake() override { journal.Add(who, "Awake"); }
    void OnEnable() override { journal.Add(who, "OnEnable"); }
    void Start() override { journal.Add(who, "Start"); }
    void FixedUpdate() override { journal.Add(who, "FixedUpdate"); }
    void Update() override { journal.Add(who, "Update"); }
    void LateUpdate() override { journal.Add(who, "LateUpdate"); }
    void OnDisable() override { journal.Add(who, "OnDisable"); }
    void OnDestroy() override { journal.Add(who, "OnDestroy"); }
    Journal& journal;
    std::string who;
};

// A screen-like component that publishes itself in Awake.
class Screen : public Behaviour {
public:
    static inline Ref<Screen> Instance;
    void Awake() override { Instance = this; }
};

// Physics notifications handled in each way a type can override them.
class StayListener : public Behaviour {
public:
    void OnTriggerStay(Collider&) override {}
};
class InheritedListener : public StayListener {};
class PrivateListener : public Behaviour {
    void OnCollisionEnter(const Collision&) override {}
};

class SceneTest : public testsupport::EngineFixture {
protected:
    // The scene goes first: its objects report to the journal while they are destroyed.
    ~SceneTest() override { app.reset(); }
    Journal j;
};

}  // namespace

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadNullAfter) {
    GameObject& go = scene().CreateGameObject("ball");
    GameObject& child = scene().CreateGameObject("child", &go.transform());
    auto& rec = child.AddComponent<Recorder>(j, "child");
    Ref<GameObject> ref(go);
    Ref<Recorder> recRef(rec);

    Destroy(go);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_TRUE(go.IsDestroying());
    EXPECT_TRUE(child.IsDestroying()) << "the subtree goes with it";
    scene().ProcessDestroyQueue();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(j.lines.back(), "child.OnDestroy");
    EXPECT_EQ(scene().Roots().size(), 0u);
}

TEST_F(SceneTest, DestroyInsideUpdateDoesNotDisturbTheOtherUpdates) {
    struct Killer : Behaviour {
        Ref<GameObject> victim;
        void Update() override {
            if (victim) Destroy(*victim);
        }
    };
    auto& killer = scene().CreateGameObject("killer").AddComponent<Killer>();
    GameObject& victim = scene().CreateGameObject("victim");
    victim.AddComponent<Recorder>(j, "victim");
    killer.victim = victim;
    Frames(2);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "victim.Update"), 0) << "a destroyed object gets no Update";
    EXPECT_FALSE(killer.victim);
}

TEST_F(SceneTest, InstantiateWakesTheWholeTreeInHierarchyOrderBeforeReturning) {
    ObjectTemplate popup("Popup", [&](Scene& s, Transform* parent) -> GameObject& {
        GameObject& root = s.CreateGameObject("Popup", parent);
        root.AddComponent<Recorder>(j, "root");
        GameObject& button = s.CreateGameObject("Button", &root.transform());
        button.AddComponent<Recorder>(j, "button");
        GameObject& hidden = s.CreateGameObject("Hidden", &root.transform());
        hidden.SetActive(false);
        hidden.AddComponent<Recorder>(j, "hidden");
        root.AddComponent<Screen>();
        EXPECT_TRUE(j.lines.empty()) << "nothing wakes while the tree is built";
        return root;
    });
    Screen::Instance = nullptr;
    GameObject& root = Instantiate(scene(), popup);
    EXPECT_TRUE(Screen::Instance) << "Instance is set when Instantiate returns";
    EXPECT_EQ(j.lines, (std::vector<std::string>{"root.Awake", "root.OnEnable", "button.Awake", "button.OnEnable"}));

    j.lines.clear();
    root.transform().Find("Hidden")->gameObject().SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}))
        << "an inactive object wakes when it first becomes active";
}

TEST_F(SceneTest, LifecycleOrderAcrossFrames) {
    scene().CreateGameObject("a").AddComponent<Recorder>(j, "a");
    j.lines.clear();
    Frames(2);
    // 1/60 s per frame: the first fixed step (0.02 s) comes in frame 2.
    std::vector<std::string> expected{"a.Start", "a.Update", "a.LateUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"};
    EXPECT_EQ(j.lines, expected);
}

TEST_F(SceneTest, DeactivatingASubtreeDisablesEveryComponentAndReactivatingEnablesThem) {
    GameObject& parent = scene().CreateGameObject("p");
    GameObject& child = scene().CreateGameObject("c", &parent.transform());
    child.AddComponent<Recorder>(j, "c");
    j.lines.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));

    j.lines.clear();
    child.SetActive(false);
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"c.OnDisable"})) << "a child inactive by itself stays so";
}

TEST_F(SceneTest, DisabledComponentSkipsUpdateButIsAwake) {
    GameObject& go = scene().CreateGameObject("a");
    go.SetActive(false);
    auto& r = go.AddComponent<Recorder>(j, "a");
    r.SetEnabled(false);
    go.SetActive(true);
    Frames(1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Awake"}));
    r.SetEnabled(true);
    Frames(1);
    std::vector<std::string> expected{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"};
    std::vector<std::string> got(j.lines.begin(), j.lines.end());
    got.erase(std::remove(got.begin(), got.end(), "a.FixedUpdate"), got.end());
    EXPECT_EQ(got, expected);
}

TEST_F(SceneTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    GameObject& parent = scene().CreateGameObject("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& ball = scene().CreateGameObject("ball");
    ball.transform().SetPosition({12, 4, 0});

    ball.transform().SetParent(&parent.transform(), true);
    EXPECT_NEAR(glm::distance(ball.transform().position(), glm::vec3(12, 4, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(ball.transform().localPosition(), glm::vec3(1, 2, 0)), 0.0f, 1e-5f);

    parent.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(glm::distance(ball.transform().position(), glm::vec3(2, 4, 0)), 0.0f, 1e-5f) << "rides with its parent";

    ball.transform().SetParent(nullptr, false);
    EXPECT_NEAR(glm::distance(ball.transform().position(), glm::vec3(1, 2, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(scene().Roots().size(), 2u);
}

TEST_F(SceneTest, FindChildrenByNameAndPathAndSiblingOrder) {
    GameObject& root = scene().CreateGameObject("Canvas");
    GameObject& a = scene().CreateGameObject("A", &root.transform());
    scene().CreateGameObject("B", &root.transform());
    scene().CreateGameObject("Deep", &a.transform());
    EXPECT_EQ(root.transform().Find("A/Deep")->gameObject().name, "Deep");
    EXPECT_EQ(root.transform().Find("Deep"), nullptr) << "a plain name looks at direct children only";
    EXPECT_EQ(root.transform().FindDeep("Deep")->gameObject().name, "Deep");
    EXPECT_EQ(scene().Find("Canvas/A/Deep")->name, "Deep");
    a.transform().SetAsLastSibling();
    EXPECT_EQ(root.transform().GetChild(0)->gameObject().name, "B");
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
}

TEST_F(SceneTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    GameObject& go = scene().CreateGameObject("s");
    go.AddComponent<Screen>();
    go.SetActive(false);
    EXPECT_EQ(scene().FindObjectOfType<Screen>(), nullptr);
    EXPECT_NE(scene().FindObjectOfType<Screen>(true), nullptr);
}

// The answer is remembered between changes; every kind of change must show at once.
TEST_F(SceneTest, FindObjectsOfTypeFollowsEveryChangeOfTheScene) {
    const auto names = [&](bool includeInactive = false) {
        std::vector<std::string> out;
        for (Screen* s : scene().FindObjectsOfType<Screen>(includeInactive)) out.push_back(s->gameObject().name);
        return out;
    };
    using Names = std::vector<std::string>;
    GameObject& a = scene().CreateGameObject("a");
    a.AddComponent<Screen>();
    GameObject& parent = scene().CreateGameObject("parent");
    GameObject& b = scene().CreateGameObject("b", &parent.transform());
    EXPECT_EQ(names(), Names({"a"}));

    Screen& onB = b.AddComponent<Screen>();
    EXPECT_EQ(names(), Names({"a", "b"})) << "a component added";
    parent.SetActive(false);
    EXPECT_EQ(names(), Names({"a"})) << "a parent deactivated";
    EXPECT_EQ(names(true), Names({"a", "b"}));
    b.transform().SetParent(nullptr);
    EXPECT_EQ(names(), Names({"a", "b"})) << "moved out from under the inactive parent";
    b.transform().SetParent(&parent.transform());
    EXPECT_EQ(names(), Names({"a"})) << "moved back under it";
    parent.SetActive(true);

    Destroy(onB);
    EXPECT_EQ(names(), Names({"a"})) << "a component destroyed, before the end of the frame";
    GameObject& c = scene().CreateGameObject("c");
    c.AddComponent<Screen>();
    Destroy(a);
    EXPECT_EQ(names(true), Names({"c"})) << "an object destroyed";
    Frames(1);
    EXPECT_EQ(names(true), Names({"c"})) << "after the destroyed ones are freed";
}

TEST_F(SceneTest, DontDestroyOnLoadSurvivesUnload) {
    GameObject& keep = scene().CreateGameObject("GamePlay");
    scene().CreateGameObject("Level");
    DontDestroyOnLoad(keep);
    Ref<GameObject> keepRef(keep);
    scene().UnloadSceneObjects();
    EXPECT_TRUE(keepRef);
    EXPECT_EQ(scene().ObjectCount(), 1);
}

TEST_F(SceneTest, DelayedDestroyHappensAfterItsTime) {
    GameObject& go = scene().CreateGameObject("fx");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    Seconds(0.4f);
    EXPECT_TRUE(ref);
    Seconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, ComponentDestroyRemovesOnlyThatComponent) {
    GameObject& go = scene().CreateGameObject("a");
    auto& r = go.AddComponent<Recorder>(j, "a");
    Destroy(r);
    Frames(1);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(j.lines.back(), "a.OnDestroy");
    ScopedLogCapture log;
    Destroy(go.transform());
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
}

TEST_F(SceneTest, ABehaviourIsToldOnlyOfThePhysicsNotificationsItsTypeOverrides) {
    GameObject& go = scene().CreateGameObject("listeners");
    const Behaviour& none = go.AddComponent<Screen>();
    const Behaviour& stay = go.AddComponent<StayListener>();
    const Behaviour& inherited = go.AddComponent<InheritedListener>();
    const Behaviour& hidden = go.AddComponent<PrivateListener>();
    for (auto message : {Behaviour::kTriggerEnter, Behaviour::kTriggerStay, Behaviour::kTriggerExit,
                         Behaviour::kCollisionEnter}) {
        EXPECT_FALSE(none.Handles(message));
        EXPECT_EQ(stay.Handles(message), message == Behaviour::kTriggerStay);
        EXPECT_EQ(inherited.Handles(message), message == Behaviour::kTriggerStay);
        EXPECT_EQ(hidden.Handles(message), message == Behaviour::kCollisionEnter);
    }
}
