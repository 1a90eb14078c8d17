/*
 * Retrieves the listed packs one after another in a routine and moves each one that opens into
 * _openBundles, where OpenLevelPack and GetPrefabFromPack look it up. Progress is kept as a number
 * and also written to a text if there is one. A pack that fails is logged and noted, and the loop
 * goes on to the next.
 */
#include "shell/pad_loader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "platform/services.h"
#include "shell/level_pack.h"

namespace shine {

void PAD_Loader::Reflect(eng::TypeBuilder<PAD_Loader>& t) {
    t.Field(ENG_FIELD(PAD_Loader, packsToPreload))
        .Field(ENG_FIELD(PAD_Loader, padProgressText))
        .Field(ENG_FIELD(PAD_Loader, progressFormat))
        .Field(ENG_FIELD(PAD_Loader, hasLoadedAllPacks));
}

void PAD_Loader::OnCreate() {
    // A second loader destroys its whole object, not just this component, and leaves Instance on
    // the first.
    if (PAD_Loader* first = Instance.Get(); first && first != this) {
        eng::Engine::Get().Destroy(&object());
        return;
    }
    Instance = this;
    if (!object().parent()) eng::Engine::Get().KeepAcrossScenes(&object());
}

void PAD_Loader::OnFirstFrame() {
    // Keeps a duplicate from starting a second retrieval.
    if (Instance.Get() != this) return;
    if (!packsToPreload.empty()) {
        eng::StartRoutine(this, PrefetchAllWithProgress());
    } else {
        hasLoadedAllPacks = true;
        SetPadProgressUI(100);
    }
}

void PAD_Loader::SetPadProgressUI(float percent) {
    // Stored before the text is checked, so progressPercent is right even with no text to show it.
    percent_ = percent;
    eng::ui::Text* t = padProgressText.Get();
    if (!t) return;
    t->SetText(eng::ui::FormatPercentHalfEven(percent, progressFormat));
}

eng::Routine PAD_Loader::PrefetchAllWithProgress() {
    const size_t total = packsToPreload.size();
    platform::AssetPackDelivery* delivery = platform::Get().packs;
    for (size_t i = 0; i < total; ++i) {
        const std::string name = packsToPreload[i];
        std::shared_ptr<platform::PackRequest> req;
        // Without a delivery service the request stays null, the wait is skipped and the pack is
        // recorded as failed.
        if (delivery) req = delivery->RetrieveAssetPack(name);
        while (req && !req->isDone()) {
            // Each pack has an equal share: with two packs, the second at progress 0.5 gives (0.5
            // + 1) / 2 * 100 = 75.
            float pct = (req->progress + static_cast<float>(i)) / static_cast<float>(total) * 100.0f;
            // 100 % is shown only once every pack has opened.
            SetPadProgressUI(std::min(pct, 99.0f));
            co_await eng::NextFrame();
        }
        if (!req || req->error != platform::PackError::NoError || !req->pack) {
            std::string code = req ? platform::PackErrorName(req->error) : "no delivery service";
            // A request can finish without an error and still bring no pack; that counts as a
            // failure too.
            if (req && req->error == platform::PackError::NoError) code = "no bundle";
            eng::log::Error("[PAD] Error loading '" + name + "': " + code);
            failed_.push_back(name);
        } else {
            // Moves the pack out of the request, replacing any pack already held under that name.
            _openBundles.insert_or_assign(name, std::move(*req->pack));
            eng::log::Info("[PAD] Pack Loaded: " + name);
        }
    }
    // Means that every retrieval has ended, not that every pack opened; failedPacks tells the
    // difference.
    hasLoadedAllPacks = true;
    if (failed_.empty()) {
        SetPadProgressUI(100);
    } else {
        // The share that really opened, never 100 while a pack is missing.
        float opened = static_cast<float>(total - failed_.size()) / static_cast<float>(total) * 100.0f;
        // With one of three packs failed this shows about 66.7; with all failed, 0.
        SetPadProgressUI(std::min(opened, 99.0f));
    }
}

std::optional<nlohmann::ordered_json> PAD_Loader::GetPrefabFromPack(const std::string& packName,
                                                                    const std::string& prefabName) {
    auto it = _openBundles.find(packName);
    if (it == _openBundles.end()) {
        eng::log::Warning("[PAD] Pack " + packName + " not found!");
        return std::nullopt;
    }
    // An entry missing from an open pack gives nothing without a log line, unlike a pack that is
    // not open.
    if (!it->second.Has(prefabName)) return std::nullopt;
    std::string error;
    auto doc = LoadPackDocument(it->second, prefabName, error);
    if (!doc) eng::log::Error("[PAD] " + error);
    return doc;
}

}  // namespace shine
