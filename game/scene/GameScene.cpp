#include "game/scene/GameScene.h"

// The one game scene, assembled in the order the game's start-up relies on:
// content, camera and light, the play field (its controller's creation step
// notes the tube's start position), the screens, then the managers in their
// creation-step order — game flow, audio, haptics, ads, analytics. Objects
// whose authored references must be in place before their creation step are
// built inactive, wired, then activated.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsHost.h"
#include "game/ads/InstallAds.h"
#include "game/analytics/InstallAnalytics.h"
#include "game/desktop/DesktopComponents.h"
#include "game/flow/GamePlay.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/DeviceUtil.h"
#include "game/foundation/IStorePageOpener.h"
#include "game/foundation/RateEvent.h"
#include "game/foundation/VibratorAndroid.h"
#include "game/playfield/ContentLibrary.h"
#include "game/playfield/ContentPreload.h"
#include "game/playfield/GameManager.h"
#include "game/playfield/PlayfieldBuilder.h"
#include "game/playfield/CameraShake.h"
#include "game/scene/BoardFraming.h"
#include "game/scene/Scenery.h"
#include "game/scene/SurfaceBackdrop.h"
#include "game/screens/ScreensBuilder.h"
#include "game/screens/ShopAndSettingsBuilder.h"
#include "game/screens/UIBanner.h"
#include "game/screens/UIManager.h"
#include "services/Services.h"

namespace homeward {

namespace {

// The sounds the game plays by name; others are loaded on first use.
const char* const kAudioClips[] = {"level_complete", "coin_reward_open", "car_reward_get",
                                   "car_select", "skin_unlock_select", "按钮"};

// The win's camera shake: degrees of yaw at its start, and its duration measure (about 0.8 s).
constexpr float kWinShakeDegrees = 0.8f;
constexpr float kWinShakeDuration = 1.0f;

void build_light(engine::Scene& scene) {
    engine::GameObject& go = scene.CreateGameObject("Directional Light");
    // From the upper left behind the camera, down onto the board.
    go.transform().SetEulerAngles(glm::vec3(50.0f, 30.0f, 0.0f));
    go.AddComponent<engine::Light>();
}

// The win confetti, above the middle of the board.
engine::ParticleSystem& build_result_particle(engine::Scene& scene) {
    engine::GameObject& go = scene.CreateGameObject("ResultParticle");
    go.transform().SetPosition(glm::vec3(0.0f, 4.0f, 0.0f));
    auto& particles = go.AddComponent<engine::ParticleSystem>();
    particles.burstCount = 160;
    particles.startSpeed = {6.0f, 11.0f};
    particles.startSize = {0.15f, 0.3f};
    particles.startLifetime = {1.2f, 2.2f};
    particles.coneAngle = 40.0f;
    particles.gravityModifier = 0.6f;
    particles.colors = {{1.0f, 0.35f, 0.4f, 1.0f}, {1.0f, 0.82f, 0.25f, 1.0f}, {0.35f, 0.8f, 1.0f, 1.0f},
                        {0.5f, 0.9f, 0.45f, 1.0f}, {0.8f, 0.5f, 1.0f, 1.0f}};
    return particles;
}

// The HUD's texts, images and colour-button panels the play field drives.
void wire_hud_into_playfield(GameManager& gm, const ScreensBuilder::Built& ui) {
    gm.uiButtonConfigs = ui.uiButtonConfigs;
    gm.WinTexts = ui.WinTexts;
    gm.WinText = ui.WinText;
    gm.RewardCoinText = ui.RewardCoinText;
    gm.TapToStartText = ui.TapToStartText;
    gm.TapToStartImage = ui.TapToStartImage;
    gm.GoldStars = ui.GoldStars;
    gm.BigStar = ui.BigStar;
    ScreensBuilder::BindColorButtons(ui);
}

// The tuned camera frames the board in a portrait window; other shapes move it (BoardFraming).
void build_board_framing(engine::Camera& camera, const ScreensBuilder::Built& ui, const Tuning& tuning) {
    auto& framing = camera.gameObject().AddComponent<BoardFraming>();
    framing.Hud = ui.hudLayout;
    framing.boardLayer = tuning.Layer("Board");
    camera.gameObject().AddComponent<SurfaceBackdrop>();
    // A short nod of the view when a level is won (GameManager calls ShakeIt).
    auto& shake = camera.gameObject().AddComponent<CameraShake>();
    shake.shakeAmount = kWinShakeDegrees;
    shake.shakeDuration = kWinShakeDuration;
}

engine::Ref<UIBanner> build_banner(const ScreensBuilder::Built& ui) {
    if (!ui.bannerRect) return nullptr;
    engine::GameObject& holder = ui.bannerRect->gameObject();
    UIBanner* banner = holder.GetComponent<UIBanner>();
    return banner ? banner : &holder.AddComponent<UIBanner>();
}

void build_game_play(engine::Scene& scene, GameManager* gm, engine::Ref<UIBanner> banner,
                   engine::ParticleSystem& particle) {
    engine::GameObject& go = scene.CreateGameObject("GamePlay");
    go.SetActive(false);
    auto& flow = go.AddComponent<GamePlay>();
    flow.GameManager = gm;
    flow.UIBanner = banner;
    flow.ResultParticle = &particle;
    go.SetActive(true);  // creation step
}

void build_audio(engine::Scene& scene) {
    engine::GameObject& go = scene.CreateGameObject("AudioManager");
    go.SetActive(false);
    auto& audio = go.AddComponent<AudioManager>();
    for (const char* name : kAudioClips) {
        if (engine::AudioClipPtr clip = engine::AudioClip::Load(audio.clipResourcePath + "/" + name))
            audio.audioClips.push_back(clip);
        else
            engine::Debug::LogError(std::string("AudioClip/") + name + ": the sound is missing; it stays silent");
    }
    go.SetActive(true);
    // Every button press clicks (silent while the sound switch holds the master volume at 0).
    engine::Button::onAnyClick = [] {
        if (AudioManager::Instance) AudioManager::Instance->PlayButtonSound();
    };
}

// What the ad layer reads from the game flow.
void wire_ads_host() {
    AdsHost::currentLevel = [] { return GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 0; };
    AdsHost::isDebug = [] { return GamePlay::DEBUG; };
    AdsHost::bannerLayout = []() -> IBannerLayout* {
        return GamePlay::Instance ? GamePlay::Instance->UIBanner.Get() : nullptr;
    };
}

// The store page opens through the phone bridge, which builds the address
// from the configured package identifier.
class BridgeStorePageOpener : public IStorePageOpener {
public:
    void OpenStorePage(const std::string&) override {
        if (services::Services* hub = services::Services::Current()) hub->bridge().OpenStorePage();
    }
};

// Device checks and the store page read the phone bridge of the running services.
void wire_platform() {
    services::Services* hub = services::Services::Current();
    if (!hub) return;
    DeviceUtil::SetDeviceSource([] {
        services::Services* current = services::Services::Current();
        return current ? current->bridge().Device() : services::DeviceInfo{};
    });
    RateEvent::Configure(std::make_shared<BridgeStorePageOpener>(), hub->config().String("device.packageId"));
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const StepMark& mark, ContentPreload* preload) {
    const auto step = [&mark](const char* name) {
        if (mark) mark(name);
    };
    wire_platform();
    // Every fault is logged naming file and field; the valid rest is kept.
    ContentLibrary content;
    if (preload) content = preload->Take();
    else content.Load();
    step("content");

    engine::Camera& camera = PlayfieldBuilder::BuildCamera(scene, content.tuning);
    build_light(scene);
    Scenery::Build(scene);
    PlayfieldObjects playfield = PlayfieldBuilder::Build(scene, content);
    step("playfield");
    ScreensBuilder::Built ui = ScreensBuilder::Build(scene);
    step("screens");
    build_board_framing(camera, ui, content.tuning);
    ShopAndSettingsBuilder::Attach(ui);
    if (GameManager* gm = playfield.gameManager.Get()) wire_hud_into_playfield(*gm, ui);
    engine::Ref<UIBanner> banner = build_banner(ui);
    if (UIManager* manager = ui.uiManager.Get()) manager->UIBanner = banner;

    engine::ParticleSystem& confetti = build_result_particle(scene);
    wire_ads_host();
    build_game_play(scene, playfield.gameManager.Get(), banner, confetti);
    build_audio(scene);
    scene.CreateGameObject("VibratorAndroid").AddComponent<VibratorAndroid>();
    InstallAds(scene);
    InstallAnalytics(scene);
    InstallDesktopComponents(scene);
}

}  // namespace homeward
