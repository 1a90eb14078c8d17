// The remembered component cast against dynamic_cast: interface parts at any offset, a Component part that
// is not first, failures, and more types than the cast's table holds.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/engine/core/fixtures.h"

using namespace eng;

namespace {

struct Hook {
    virtual ~Hook() = default;
    int hook = 7;
};
struct Padding {
    virtual ~Padding() = default;
    double pad[3] = {};
};
struct HookLast : Component, Padding, Hook {};
struct HookFirst : Hook, Component {};           // the Component part is not at the start
struct HookDeeper : HookLast {};
struct NoHook : Component {};
template <int N> struct Many : Component {
    int n = N;
};
template <int N> struct ManyHooked : Many<N>, Hook {};

template <int... N> void AddMany(Object* o, std::integer_sequence<int, N...>) {
    (o->AddComponent<Many<N>>(), ...);
    (o->AddComponent<ManyHooked<N>>(), ...);
}

struct ComponentCastTest : fx::EngineTest, ::testing::Test {};

TEST_F(ComponentCastTest, AgreesWithDynamicCastEveryTime) {
    Object* o = engine.CreateObject("O");
    o->AddComponent<HookLast>();
    o->AddComponent<HookFirst>();
    o->AddComponent<HookDeeper>();
    o->AddComponent<NoHook>();
    AddMany(o, std::make_integer_sequence<int, 40>{});  // 80 more types: past the table's size
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        for (const auto& c : o->components()) {
            Component* p = c.get();
            EXPECT_EQ(ComponentCast<Hook>(p), dynamic_cast<Hook*>(p));
            EXPECT_EQ(ComponentCast<HookLast>(p), dynamic_cast<HookLast*>(p));
            EXPECT_EQ(ComponentCast<Many<3>>(p), dynamic_cast<Many<3>*>(p));
            const Component* cp = p;
            EXPECT_EQ(ComponentCast<Hook>(cp), dynamic_cast<const Hook*>(cp));
            if (Hook* h = ComponentCast<Hook>(p)) {
                EXPECT_EQ(h->hook, 7);
            }
        }
    }
    EXPECT_EQ(o->GetComponents<Hook>().size(), 43u);
    EXPECT_EQ(o->GetComponent<HookFirst>(), dynamic_cast<HookFirst*>(o->components()[1].get()));
    EXPECT_EQ(ComponentCast<Hook>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
