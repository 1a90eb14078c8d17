/*
 * Start-up wiring between the shell and the layers below it. RegisterShellTypes enters the shell's
 * components in the type registry, then has InstallShellHooks fill two tables of callbacks, one
 * for the services and one for the kit. The kit's callbacks look their manager up when they are
 * called, not when they are installed, so they can be set before any manager exists and follow a
 * manager that is later replaced. Where a manager is absent, they do nothing or return a neutral
 * answer.
 */
#include "shell/shell_types.h"

#include "engine/core/reflect.h"
#include "engine/render/renderers.h"
#include "engine/ui/event_system.h"
#include "kit/kit_services.h"
#include "services/statics_bridge.h"
#include "shell/application_config.h"
#include "shell/audio_controller.h"
#include "shell/camera_controller.h"
#include "shell/coins_manager.h"
#include "shell/game_manager.h"
#include "shell/level_data.h"
#include "shell/pad_loader.h"
#include "shell/save_system.h"
#include "shell/statics.h"
#include "shell/ui/loading_manager.h"
#include "shell/ui/splash.h"
#include "shell/ui/ui_manager.h"
#include "shell/vibration_manager.h"

namespace shine {

void RegisterShellTypes() {
    auto& r = eng::TypeRegistry::Instance();
    r.Register<SaveSystem>();
    r.Register<LevelData>();
    // The reference is used before the next Register call, so nothing here depends on entries
    // staying in place as the registry grows.
    eng::TypeInfo& gm = r.Register<GameManager>();
    // One name for the plain home button and the panels' numbered ones (0 pause, 1 completion, 2 failure).
    gm.methods.push_back({"Home", eng::ArgKind::Int, [](eng::Component* self, const eng::MethodArg& a) {
                              // The cast holds because the entry is added to GameManager's own
                              // type info. A call without an argument arrives as monostate and
                              // runs Home(); an argument of 2 runs Home(2).
                              auto* g = static_cast<GameManager*>(self);
                              if (std::holds_alternative<std::monostate>(a)) g->Home();
                              else g->Home(eng::ArgAs<int>(a));
                          }});
    r.Register<CameraController>();
    r.Register<AudioController>();
    r.Register<MusicSource>();
    r.Register<VibrationManager>();
    r.Register<CoinsManager>();
    r.Register<CoinUIText>();
    r.Register<CoinItem>();
    r.Register<ApplicationConfig>();
    r.Register<PAD_Loader>();
    r.Register<LoadingManager>();
    r.Register<Splash>();
    InstallShellHooks();
}

void InstallShellHooks() {
    // Shell() returns a reference, so these assignments fill the services' table in place. The
    // kit's table below is built as a local and handed over whole at the end.
    auto& sh = services::Shell();
    sh.GA_IntEvent_MAX = [] { Statics::GA_IntEvent_MAX(); };
    sh.GA_IntEvent_ADMOB = [] { Statics::GA_IntEvent_ADMOB(); };
    sh.GA_RewardedEventMAX = [] { Statics::GA_RewardedEventMAX(); };
    sh.GA_RewardedEventADMOB = [] { Statics::GA_RewardedEventADMOB(); };
    sh.StopAllDrags = [] { GameManager::instance->StopAllDrags(); };

    KitHooks k;
    k.playSfx = [](int source, const eng::AssetRef& clip, float delay) {
        if (AudioController* a = AudioController::instance.Get()) a->PlayAnySfx(source, clip, delay);
    };
    k.mediumImpact = [] {
        if (VibrationManager* v = VibrationManager::instance.Get()) v->MediumImpact();
    };
    k.lightImpact = [] {
        if (VibrationManager* v = VibrationManager::instance.Get()) v->LightImpact();
    };
    // Without a GameManager the event system's own pointer test answers, so the kit can still tell
    // a touch on the UI from one on the scene.
    k.isOverUI = [] {
        GameManager* g = GameManager::instance.Get();
        return g ? g->isOverUI() : eng::ui::IsPointerOverUI();
    };
    // No GameManager counts as not paused.
    k.isPaused = [] {
        GameManager* g = GameManager::instance.Get();
        return g && g->isPaused;
    };
    k.progressBar = []() -> eng::Component* {
        UI_Manager* ui = UI_Manager::instance.Get();
        return ui ? ui->progressBar.Get() : nullptr;
    };
    k.setProgressBar = [](float value, float duration) {
        if (UI_Manager* ui = UI_Manager::instance.Get()) ui->SetProgressBar(value, duration);
    };
    k.setProgressFill = [](float fill) {
        if (UI_Manager* ui = UI_Manager::instance.Get()) ui->SetProgressBarInstant(fill);
    };
    k.moveCamera = [](eng::Vec3 position, float size, float duration, eng::tween::Ease ease) {
        if (CameraController* c = CameraController::Instance.Get()) c->MoveCamera(position, size, duration, ease);
    };
    k.killCameraPositionTweens = [] {
        if (CameraController* c = CameraController::Instance.Get()) c->KillPositionTweens();
    };
    // The shader reference is set first because the shared material is looked up by its path,
    // which keeps the two in step. An object without a Renderer is left as it is.
    k.plainMaterial = [](eng::Object& sprite) {
        eng::Renderer* rend = sprite.GetComponent<eng::Renderer>();
        if (!rend) return;
        GameManager* g = GameManager::instance.Get();
        rend->shader = g ? g->DefaultMat : eng::AssetRef{};
        rend->SetSharedMaterial(eng::SharedMaterialFor(rend->shader.path));
    };
    // Starting goes through StartVibration; stopping only clears the playVibration flag.
    k.vibrationLoop = [](bool on) {
        VibrationManager* v = VibrationManager::instance.Get();
        if (!v) return;
        if (on) v->StartVibration(HapticType::MediumImpact);
        else v->playVibration = false;
    };
    k.dragHandUI = [](bool on) {
        if (UI_Manager* ui = UI_Manager::instance.Get()) ui->EnableDragHandUI(on);
    };
    k.restoreEffectShader = [] {
        GameManager* g = GameManager::instance.Get();
        return g ? g->restoreEffectShader : eng::AssetRef{};
    };
    InstallKitHooks(std::move(k));
}

}  // namespace shine
