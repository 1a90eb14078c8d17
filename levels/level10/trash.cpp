/*
 * Gives piece and bin one shared set of rules, so both work strictly and name the same report.
 */
#include "levels/level10/trash.h"

namespace shine {

namespace {
constexpr BinRules kBin{.report = "TrashThrownStep2", .strict = true};
}  // namespace

Lvl10DetectBin::Lvl10DetectBin() : BinDropItem(kBin) {}
Lvl10AddTrash::Lvl10AddTrash() : BinDropBin(kBin) {}
void Lvl10AddTrash::Reflect(eng::TypeBuilder<Lvl10AddTrash>& t) { ReflectFor(t, kBin); }

}  // namespace shine
