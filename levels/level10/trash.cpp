#include "levels/level10/trash.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/renderers.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "kit/placement.h"
#include "levels/level10/level10.h"
#include "shell/statics.h"

namespace shine {

namespace tw = eng::tween;

// ---- Lvl10DetectBin ----

void Lvl10DetectBin::OnFirstFrame() { kit::HookDrop(*this); }
void Lvl10DetectBin::OnTriggerEnter(eng::Collider2D& other) { kit::TrackDrop(*this, other, true); }
void Lvl10DetectBin::OnTriggerExit(eng::Collider2D& other) { kit::TrackDrop(*this, other, false); }

void Lvl10DetectBin::PlayVibration() { kit::MediumImpact(); }

void Lvl10DetectBin::PlaceItemInBin() {
    if (!kit::DropInBin(*this)) return;
    if (Level10* lvl = thisLevel.Get()) lvl->TrashThrownStep2();
}

void Lvl10DetectBin::Reflect(eng::TypeBuilder<Lvl10DetectBin>& t) {
    t.Field(ENG_FIELD(Lvl10DetectBin, thisLevel), eng::Required)
        .Field(ENG_FIELD(Lvl10DetectBin, targetBinScript), eng::Required)
        .Field(ENG_FIELD(Lvl10DetectBin, Tool), eng::Required)
        .Field(ENG_FIELD(Lvl10DetectBin, DustbinTarget), eng::Required)
        .Field(ENG_FIELD(Lvl10DetectBin, isInsideCollider))
        .Field(ENG_FIELD(Lvl10DetectBin, clipIndex))
        .Field(ENG_FIELD(Lvl10DetectBin, isPlaced))
        .Method("PlaceItemInBin", &Lvl10DetectBin::PlaceItemInBin)
        .Method("PlayVibration", &Lvl10DetectBin::PlayVibration);
}

// ---- Lvl10AddTrash ----

// A missing resting place or clip is reported.
void Lvl10AddTrash::PlaceItem(eng::Object* item, int clipIndex) { kit::DropOnNextPlace(*this, item, clipIndex, true); }

void Lvl10AddTrash::Reflect(eng::TypeBuilder<Lvl10AddTrash>& t) {
    t.Field(ENG_FIELD(Lvl10AddTrash, orderOfSpriteWhilePlacing))
        .Field(ENG_FIELD(Lvl10AddTrash, Targets), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(Lvl10AddTrash, TrashHolder))
        .Field(ENG_FIELD(Lvl10AddTrash, Particle))
        .Field(ENG_FIELD(Lvl10AddTrash, TrashThrowClip))
        .Field(ENG_FIELD(Lvl10AddTrash, trashNo));
}

}  // namespace shine
