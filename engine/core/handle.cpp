/*
 * Hands out index-plus-generation ids over one shared slot vector, so an id kept after its target
 * is released resolves to null. Released indices go on a free list, which Allocate drains before
 * it grows the vector.
 */
#include "engine/core/handle.h"

namespace eng {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
    // Starts with one slot so that the first index handed out is 1.
    static std::vector<Slot> slots(1);
    return slots;
}
std::vector<uint32_t>& HandleTable::FreeList() {
    static std::vector<uint32_t> list;
    return list;
}

HandleId HandleTable::Allocate(void* target) {
    auto& s = Slots();
    auto& fl = FreeList();
    uint32_t index;
    if (!fl.empty()) {
        index = fl.back();
        fl.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.push_back({});
    }
    s[index].target = target;
    return {index, s[index].generation};
}

void HandleTable::Release(HandleId id) {
    auto& s = Slots();
    if (id.index == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
    s[id.index].target = nullptr;
    // Old copies of the id stop matching here: once {3, 1} is released, the slot's next user gets
    // {3, 2}.
    ++s[id.index].generation;
    if (s[id.index].generation == 0) s[id.index].generation = 1;
    FreeList().push_back(id.index);
}

size_t HandleTable::LiveCount() {
    size_t n = 0;
    for (auto& slot : Slots())
        if (slot.target) ++n;
    return n;
}

namespace detail {
void ThrowMissing(const char* typeName) {
    throw MissingReference(std::string("missing reference: the ") + typeName +
                           " was destroyed or never assigned");
}
}  // namespace detail
}  // namespace eng
