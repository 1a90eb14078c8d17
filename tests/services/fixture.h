#pragma once
// A headless engine with the main-thread pump and the tween driver, fresh stand-ins, a temporary data folder
// and the service statics back at their launch values.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/paths.h"
#include "engine/io/prefs.h"
#include "engine/tween/manager.h"
#include "platform/main_thread.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "services/ad_caller.h"
#include "services/admob.h"
#include "services/ads_ids.h"
#include "services/ads_manager.h"
#include "services/consent.h"
#include "services/firebase.h"
#include "services/register.h"
#include "services/remote_config.h"
#include "services/revenue.h"
#include "services/statics_bridge.h"

namespace svc {

// Each id is different, so a recorded id tells which ad slot was asked for.
inline platform::ServiceSettings TestIds() {
    platform::ServiceSettings s;
    s.mediationInterstitial = "med-inter";
    s.mediationRewarded = "med-reward";
    s.mediationBanner = "med-banner";
    s.mediationMrec = "med-mrec";
    s.fallbackBanner = "fb-banner";
    s.fallbackInterstitial = "fb-inter";
    s.fallbackRewarded = "fb-reward";
    s.fallbackAppOpen = "fb-appopen";
    s.fallbackMrec = "fb-mrec";
    s.privacyPolicyUrl = "https://example.org/privacy";
    s.termsUrl = "https://example.org/terms";
    return s;
}

struct ServiceTest : ::testing::Test {
    void SetUp() override {
        eng::log::SetStderrEnabled(false);
        std::string tmpl = (std::filesystem::temp_directory_path() / "shine-svc-XXXXXX").string();
        // mkdtemp replaces the X's inside the buffer itself, so afterwards tmpl holds the real
        // folder name. If it fails, dir stays empty.
        dir = mkdtemp(tmpl.data()) ? tmpl : std::string();
        eng::io::SetDataDir(dir);
        eng::io::Prefs().DeleteAll();
        platform::SetSettings(TestIds());
        platform::StandInScript s;
        Script(s);
        platform::ResetStandIns(s);
        RemoteManagerGA::ResetStatics();
        AdmobIntilization::ResetStatics();
        // Now is a replaceable function. Setting it back to the real clock keeps one test's
        // substitute out of the next.
        AppOpen_Code::Now = [] { return AppOpen_Code::Clock::now(); };
        services::Shell() = {};
        RegisterServiceTypes();
        engine = std::make_unique<eng::Engine>();
        platform::InstallPump(*engine);
        eng::tween::Manager().KillAll();
        // The tween manager is shared and is not driven by the engine itself. It gets both scaled
        // and unscaled time on every frame.
        engine->AddSystem(eng::FramePhase::Tweens, [] {
            eng::tween::Manager().Update(eng::Time::deltaTime(), eng::Time::unscaledDeltaTime());
        });
    }
    void TearDown() override {
        // Tweens outlive the engine unless they are killed, so they go while the objects they may
        // refer to still exist.
        eng::tween::Manager().KillAll();
        engine.reset();
        platform::ResetStandIns();
        eng::io::SetDataDir({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        eng::log::SetStderrEnabled(true);
    }
    // Tests adjust the stand-in script here before the stand-ins are made.
    virtual void Script(platform::StandInScript&) {}

    template <class T> T* Add(const char* name) { return engine->CreateObject(name)->AddComponent<T>(); }
    // Frames are fixed at 0.02 s, so Run(0.1f) is about five of them.
    void Run(float seconds) { engine->Run(seconds, 0.02f); }
    platform::StandIns& stand() { return platform::Stand(); }
    int Count(const std::vector<std::string>& calls, const std::string& call) {
        int n = 0;
        for (auto& c : calls) n += c == call;
        return n;
    }

    std::string dir;
    eng::LogCapture logs;
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace svc
