#pragma once
// The popup convention of the screens: the panel shows and its popup scales 0 -> 1 (OutBack, 0.5 s);
// closing scales it 1 -> 0 (InBack, 0.5 s), then hides the panel. A popup with an AdSafeArea opens to the
// smaller scale that fits it beside the ads on screen.
#include <functional>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace shine::ui {

void OpenPopup(eng::Object* panel, eng::Object* popup);
// `closed` runs when the popup has shrunk, before the panel hides.
void ClosePopup(eng::Object* panel, eng::Object* popup, std::function<void()> closed = {});

// Shows or hides an object through a handle that may be empty or stale.
void SetActive(const eng::Ref<eng::Object>& obj, bool on);

}  // namespace shine::ui
