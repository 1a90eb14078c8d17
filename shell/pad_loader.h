#pragma once
// PAD_Loader: the persistent service that retrieves the on-demand level packs at launch (one at a time, in
// list order), shows the overall progress and later hands out templates from the open packs.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/io/pack.h"

namespace eng::ui {
class Text;
}

namespace shine {

class PAD_Loader : public eng::Component {
    ENG_COMPONENT(PAD_Loader, eng::Component)
public:
    static inline eng::Ref<PAD_Loader> Instance;

    std::vector<std::string> packsToPreload;
    eng::Ref<eng::ui::Text> padProgressText;
    std::string progressFormat = "{0}%";
    std::map<std::string, eng::io::AssetPack> _openBundles;
    bool hasLoadedAllPacks = false;

    void OnCreate() override;
    void OnFirstFrame() override;

    // The template `prefabName` of the open pack `packName`, or nothing.
    std::optional<nlohmann::ordered_json> GetPrefabFromPack(const std::string& packName,
                                                            const std::string& prefabName);
    void SetPadProgressUI(float percent);
    eng::Routine PrefetchAllWithProgress();

    bool IsPackOpen(const std::string& name) const { return _openBundles.count(name) != 0; }
    // The last percentage reported (shown or not), for whoever waits on the packs elsewhere.
    float progressPercent() const { return percent_; }
    // Packs whose retrieval failed this launch.
    const std::vector<std::string>& failedPacks() const { return failed_; }

    static void Reflect(eng::TypeBuilder<PAD_Loader>& t);

private:
    std::vector<std::string> failed_;
    float percent_ = 0;
};

}  // namespace shine
