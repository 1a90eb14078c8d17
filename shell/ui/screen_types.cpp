/*
 * Enters the screens' component types in the engine's one type registry and gives the asset
 * catalog its test for "prefab" names.
 */
#include "shell/ui/screen_types.h"

#include "engine/core/reflect.h"
#include "engine/io/resources.h"
#include "shell/ui/ad_safe_area.h"
#include "shell/ui/carousel_scroller.h"
#include "shell/ui/menu_manager.h"
#include "shell/ui/pause_manager.h"
#include "shell/ui/rating.h"
#include "shell/ui/screen_preview.h"
#include "shell/ui/toast_manager.h"
#include "shell/ui/ui_confetti.h"
#include "shell/ui/ui_manager.h"

namespace shine {

void RegisterScreenTypes() {
    auto& r = eng::TypeRegistry::Instance();
    r.Register<scroller_Item>();
    r.Register<CarouselScroller>();
    r.Register<UI_Manager>();
    r.Register<MenuManager>();
    r.Register<PauseManager>();
    r.Register<ToastManager>();
    r.Register<RatingScript>();
    r.Register<R_Manager>();
    r.Register<UiConfetti>();
    r.Register<ScreenPreview>();
    r.Register<ui::AdSafeArea>();
    // "prefab:ui/carousel_item" names assets/prefabs/ui/carousel_item.json.
    eng::AssetCatalog::RegisterKind("prefab", [](std::string_view name) {
        // Only the ok state of the lookup is used: "ui/carousel_item" becomes
        // "prefabs/ui/carousel_item", with no extension added here, and a name that does not
        // resolve makes the test false.
        return eng::io::ResolveResource("prefabs/" + std::string(name)).ok();
    });
}

}  // namespace shine
