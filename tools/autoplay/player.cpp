#include "tools/autoplay/player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderers.h"
#include "engine/tween/object_tweens.h"
#include "engine/ui/rect_transform.h"
#include "kit/basic_drag.h"
#include "shell/ui/rating.h"
#include "shell/ui/ui_manager.h"

namespace shine::autoplay {

namespace {

constexpr int kSettleFrames = 30;    // after a release: the step may end on it
constexpr float kReach = 0.04f;      // world units: the tip is where it should be
constexpr float kWaypointTime = 0.6f;  // give up on a waypoint the tip cannot reach (clamps)
constexpr int kPopupPatience = 300;    // frames to wait for an open popup to slide into view
constexpr float kRest = 0.1f;          // HoldOn: world units from the target's middle that count as on it
constexpr float kRestMargin = 0.5f;    // HoldOn: seconds held beyond what the row asks, for the game to see it
constexpr float kRegrip = 6;           // Crank: seconds of turning before the finger lets go and grabs anew
constexpr float kTwoPi = 6.2831853f;

float Length(eng::Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

eng::Vec3 Flat(eng::Vec3 v) { return {v.x, v.y, 0}; }

// World rectangle of a surface: its sprite, else its collider, else a point.
bool SurfaceBounds(eng::Object* o, eng::Vec3& mn, eng::Vec3& mx) {
    if (!o) return false;
    if (auto* sr = o->GetComponent<eng::SpriteRenderer>()) {
        eng::Bounds b = sr->bounds();
        if (b.extents.x > 0 && b.extents.y > 0) {
            mn = b.min();
            mx = b.max();
            return true;
        }
    }
    if (auto* c = o->GetComponent<eng::Collider2D>()) {
        auto b = c->bounds();
        mn = {b.min.x, b.min.y, 0};
        mx = {b.max.x, b.max.y, 0};
        return true;
    }
    return false;
}

// Still to be touched: active, with its collider on.
bool Live(eng::Object* o) {
    if (!o || !o->activeInHierarchy()) return false;
    auto* c = o->GetComponent<eng::Collider2D>();
    return c && c->enabled();
}

eng::Vec3 CenterOf(eng::Object* o) {
    if (auto* c = o->GetComponent<eng::Collider2D>()) {
        auto b = c->bounds();
        if (b.max.x > b.min.x) return {(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2, 0};
    }
    return Flat(o->transform().position());
}

}  // namespace

Player::Player(eng::Object& levelRoot, std::string levelName, Solution solution, PlayerOptions options)
    : root_(&levelRoot), levelName_(std::move(levelName)), solution_(std::move(solution)), options_(options),
      rng_(options.seed * 6364136223846793005ull + 1442695040888963407ull) {}

int Player::StepNumberOf(const std::string& name) const {
    const std::string head = levelName_ + "_Step", tail = "_Comp";
    if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return 0;
    const std::string digits = name.substr(head.size(), name.size() - head.size() - tail.size());
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(digits);
}

void Player::OnStepEvent(int k) {
    reported_ = std::max(reported_, k);
    if (k > step_) {
        step_ = k;
        BeginStep();
    }
}

void Player::BeginStep() {
    if (pointer_.down) Release();
    phase_ = Phase::Idle;
    pass_ = 0;
    waitFrames_ = 0;
    path_.clear();
    pathIndex_ = 0;
    item_ = 0;
    holdFrames_ = 0;
    stepTime_ = 0;
    bias_ = {};
    activeTool_.clear();
    chainPart_ = 0;
    chainPressed_ = false;
    holdSpent_ = false;
    crankAngle_ = crankRadius_ = restTime_ = 0;
}

void Player::Fail(const std::string& why) {
    if (failed_) return;
    failed_ = true;
    failure_ = why;
    if (pointer_.down) Release();
}

// ---- Pointer ----

void Player::Press(eng::Vec2 s) {
    if (std::getenv("SHINE_AUTOPLAY_TRACE")) {
        eng::QueryFilter f;
        f.pressesOnly = true;
        eng::Vec3 w = ToWorld(s);
        std::fprintf(stderr, "press %.2f,%.2f:", w.x, w.y);
        for (eng::Collider2D* c : eng::PhysicsWorld::Get().OverlapPointAll({w.x, w.y}, f)) {
            auto b = c->bounds();
            std::fprintf(stderr, " %s [%.2f,%.2f..%.2f,%.2f]", c->object().path().c_str(), b.min.x, b.min.y, b.max.x, b.max.y);
        }
        std::fprintf(stderr, "\n");
    }
    pointer_ = {true, s};
    chainPressed_ = true;
    eng::Input::Queue({eng::Input::EventKind::Down, s, 0, false});
}
void Player::MoveFinger(eng::Vec2 s) {
    pointer_.pos = s;
    eng::Input::Queue({eng::Input::EventKind::Move, s, 0, false});
}
void Player::Release() {
    pointer_.down = false;
    eng::Input::Queue({eng::Input::EventKind::Up, pointer_.pos, 0, false});
}

eng::Vec2 Player::ToScreen(eng::Vec3 world) const {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return {world.x, world.y};
    eng::Vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}
eng::Vec3 Player::ToWorld(eng::Vec2 screen) const {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return {screen.x, screen.y, 0};
    return Flat(cam->ScreenToWorldPoint({screen.x, screen.y, 0}));
}

// ---- Scene lookups ----

eng::Object* Player::Find(const std::string& path) const {
    eng::Object* r = root_.Get();
    if (!r || path.empty()) return nullptr;
    return r->Find(path);
}

std::vector<eng::Object*> Player::FindAll(const std::string& pattern) const {
    if (pattern.size() > 2 && pattern.compare(pattern.size() - 2, 2, "/*") == 0) {
        eng::Object* parent = Find(pattern.substr(0, pattern.size() - 2));
        return parent ? parent->children() : std::vector<eng::Object*>{};
    }
    if (eng::Object* o = Find(pattern)) return {o};
    return {};
}

bool Player::ToolReady(eng::Object* tool) const {
    if (!tool || !tool->activeInHierarchy()) return false;
    auto* d = tool->GetComponent<BasicDrag>();
    if (!d || !d->isActiveAndEnabled() || !d->canDrag || d->isPlacedCannotMove) return false;
    eng::Collider2D* c = d->thisCollider.Get();
    if (c && !c->enabled()) return false;
    if (eng::tween::IsTweening(tool)) return false;  // still sliding in
    return OnScreen(c ? CenterOf(&c->object()) : Flat(tool->transform().position()));
}

// A finger cannot press what is off screen.
bool Player::OnScreen(eng::Vec3 world) const {
    const eng::Vec2 s = ToScreen(world);
    return s.x >= 0 && s.x <= eng::Screen::kWidth && s.y >= 0 && s.y <= eng::Screen::kHeight;
}

std::vector<std::string> Player::Alternatives(const std::string& tools) const {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= tools.size()) {
        const size_t bar = tools.find('|', start);
        out.push_back(tools.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

// The variant in hand: the first of the row's tools that is armed and on screen.
eng::Object* Player::ReadyTool(const std::string& alternatives) const {
    for (const std::string& t : Alternatives(alternatives))
        if (eng::Object* o = Find(t); ToolReady(o)) return o;
    return nullptr;
}

eng::Vec3 Player::TipOf(const StepPlan& p) const {
    const std::string tool = activeTool_.empty() ? Alternatives(p.tool).front() : activeTool_;
    eng::Object* tip = p.tip.empty() ? Find(tool) : Find(tool + "/" + p.tip);
    if (!tip) tip = Find(tool);
    return tip ? Flat(tip->transform().position()) : eng::Vec3{};
}

std::vector<eng::Vec3> Player::SweepPath(const StepPlan& p, int pass) const {
    std::vector<eng::Vec3> path;
    const float lane = std::max(0.03f, p.lane);
    for (const std::string& t : p.targets)
        for (eng::Object* s : FindAll(t)) {
            eng::Vec3 mn, mx;
            if (!s->activeInHierarchy() || !SurfaceBounds(s, mn, mx)) continue;
            const float inset = 0.02f;
            const float x0 = mn.x + inset, x1 = mx.x - inset;
            const float offset = (pass % 2) ? lane / 2 : 0;
            bool leftToRight = true;
            for (float y = mx.y - inset - offset; y >= mn.y + inset - 1e-4f; y -= lane) {
                path.push_back({leftToRight ? x0 : x1, y, 0});
                path.push_back({leftToRight ? x1 : x0, y, 0});
                leftToRight = !leftToRight;
            }
            path.push_back({x0, mn.y + inset, 0});
            path.push_back({x1, mn.y + inset, 0});
        }
    return path;
}

std::vector<eng::Ref<eng::Object>> Player::VisitOrder(const StepPlan& p, eng::Vec3 from) const {
    std::vector<eng::Object*> left;
    for (const std::string& t : p.targets)
        for (eng::Object* o : FindAll(t))
            if (Live(o)) left.push_back(o);
    // Nearest first, so the tip travels little between pieces.
    std::vector<eng::Ref<eng::Object>> order;
    eng::Vec3 at = from;
    while (!left.empty()) {
        auto best = std::min_element(left.begin(), left.end(), [&](eng::Object* a, eng::Object* b) {
            return Length(CenterOf(a) - at) < Length(CenterOf(b) - at);
        });
        at = CenterOf(*best);
        order.emplace_back(*best);
        left.erase(best);
    }
    return order;
}

// Moves the aim along the path and the finger after it; true when the path is done.
bool Player::Steer(eng::Vec3 tipNow, float dt) {
    if (pathIndex_ >= path_.size()) return true;
    eng::Vec3 goal = path_[pathIndex_];
    eng::Vec3 toGoal = goal - aim_;
    const float step = options_.tipSpeed * dt;
    const float dist = Length(toGoal);
    aim_ = dist <= step ? goal : aim_ + toGoal * (step / dist);
    waitFrames_++;
    if (Length(goal - tipNow) < kReach || waitFrames_ * dt > kWaypointTime + dist / options_.tipSpeed) {
        ++pathIndex_;
        waitFrames_ = 0;
    }
    // Closed loop: what the tip still misses is added to where the finger goes, a little every frame.
    eng::Vec3 miss = aim_ - tipNow;
    bias_ = bias_ + miss * 0.2f;
    const float b = Length(bias_);
    if (b > 1.5f) bias_ = bias_ * (1.5f / b);
    MoveFinger(ToScreen(aim_ + grabDelta_ + bias_));
    return pathIndex_ >= path_.size();
}

// ---- Primitives ----

void Player::TickDrag(float dt, const StepPlan& p) {
    eng::Object* tool = activeTool_.empty() ? nullptr : Find(activeTool_);
    switch (phase_) {
    case Phase::Idle:
        tool = ReadyTool(p.tool);
        if (!tool) return;
        for (const std::string& t : Alternatives(p.tool))
            if (Find(t) == tool) activeTool_ = t;
        {
            auto* d = tool->GetComponent<BasicDrag>();
            eng::Vec3 grab = d->thisCollider ? CenterOf(&d->thisCollider->object()) : Flat(tool->transform().position());
            Press(ToScreen(grab));
        }
        phase_ = Phase::Grabbing;
        waitFrames_ = 0;
        return;
    case Phase::Grabbing: {
        auto* d = tool ? tool->GetComponent<BasicDrag>() : nullptr;
        if (d && d->isDragging) {
            eng::Vec3 tip = TipOf(p);
            grabDelta_ = ToWorld(pointer_.pos) - tip;
            aim_ = tip;
            bias_ = {};
            pathObjs_.clear();
            restTime_ = 0;
            if (p.prim == Prim::Sweep) {
                path_ = SweepPath(p, pass_);
            } else if (p.prim == Prim::HoldOn) {
                eng::Object* t = p.targets.empty() ? nullptr : Find(p.targets[0]);
                path_ = {t ? CenterOf(t) : tip};
            } else {
                pathObjs_ = VisitOrder(p, tip);
                path_.clear();
                for (auto& o : pathObjs_) path_.push_back(CenterOf(o.Get()));
            }
            pathIndex_ = 0;
            waitFrames_ = 0;
            phase_ = Phase::Steering;
        } else if (++waitFrames_ > 5) {
            Release();
            phase_ = Phase::Released;
            waitFrames_ = 0;
        }
        return;
    }
    case Phase::Steering: {
        auto* d = tool ? tool->GetComponent<BasicDrag>() : nullptr;
        if (!d || !d->isDragging) {
            // A tool stopped by a hit (canDrag off, still switched on) takes the finger back after a moment:
            // keep holding, as a person would. Input switched off means the step is over or was reset.
            if (d && d->isActiveAndEnabled() && !d->canDrag && ++stuckFrames_ <= kStuckFrames) return;
            stuckFrames_ = 0;
            Release();
            phase_ = Phase::Released;
            waitFrames_ = 0;
            return;
        }
        stuckFrames_ = 0;
        if (p.prim == Prim::HoldOn) {
            HoldTipOn(dt, p);
            return;
        }
        if (p.prim == Prim::Visit && pathIndex_ < pathObjs_.size()) {
            // A piece that went off on the way (touched in passing) is skipped; one that moves is followed.
            eng::Object* o = pathObjs_[pathIndex_].Get();
            if (!Live(o)) {
                ++pathIndex_;
                return;
            }
            path_[pathIndex_] = CenterOf(o);
        }
        if (Steer(TipOf(p), dt)) {
            Release();
            phase_ = Phase::Released;
            waitFrames_ = 0;
        }
        return;
    }
    case Phase::Released:
        if (++waitFrames_ >= kSettleFrames) {
            ++pass_;
            phase_ = Phase::Idle;
        }
        return;
    }
}

// The tip goes to the target and rests there (following it if it moves) for the row's time, then lets go.
void Player::HoldTipOn(float dt, const StepPlan& p) {
    eng::Object* t = p.targets.empty() ? nullptr : Find(p.targets[0]);
    if (!t || !t->activeInHierarchy()) {
        Release();
        phase_ = Phase::Released;
        waitFrames_ = 0;
        return;
    }
    const eng::Vec3 goal = CenterOf(t), tip = TipOf(p);
    path_ = {goal};
    pathIndex_ = 0;
    Steer(tip, dt);
    pathIndex_ = 0;
    if (Length(goal - tip) < kRest) restTime_ += dt;
    if (restTime_ >= p.seconds + kRestMargin) {
        Release();
        phase_ = Phase::Released;
        waitFrames_ = 0;
    }
}

// A hand on the crank's handle going round the pivot; the handle may turn only part of the way (a stop), the
// finger goes round all the same, as a person winding would.
void Player::TickCrank(float dt, const StepPlan& p) {
    eng::Object* handle = p.targets.empty() ? nullptr : Find(p.targets[0]);
    auto pivotAt = [&] {
        eng::Object* pv = p.pivot.empty() ? handle : Find(p.pivot);
        return pv ? Flat(pv->transform().position()) : eng::Vec3{};
    };
    if (!pointer_.down) {
        if (waitFrames_ > 0) {
            --waitFrames_;
            return;
        }
        eng::Object* h = Pressable(p.targets);
        if (!h) return;
        const eng::Vec3 grab = CenterOf(h), c = pivotAt();
        crankRadius_ = std::max(Length(grab - c), 0.3f);
        crankAngle_ = std::atan2(grab.y - c.y, grab.x - c.x);
        restTime_ = 0;
        Press(ToScreen(grab));
        return;
    }
    restTime_ += dt;
    crankAngle_ += kTwoPi * p.turnsPerSecond * dt;
    const eng::Vec3 c = pivotAt();
    MoveFinger(ToScreen(c + eng::Vec3{std::cos(crankAngle_), std::sin(crankAngle_), 0} * crankRadius_));
    if (restTime_ > kRegrip) {
        Release();
        waitFrames_ = kSettleFrames;
    }
}

void Player::TickDragTo(float dt, const StepPlan& p) {
    std::vector<eng::Object*> items;
    for (const std::string& t : p.targets)
        for (eng::Object* o : FindAll(t)) items.push_back(o);
    if (items.empty()) return;
    if (item_ >= items.size()) item_ = 0;
    eng::Object* item = items[item_];
    // One destination for all, or ("Places/*") one each, paired with the items by order.
    eng::Object* dest = nullptr;
    if (p.dest.find('*') == std::string::npos) {
        dest = Find(p.dest);
    } else if (auto dests = FindAll(p.dest); dests.size() == items.size()) {
        dest = dests[item_];
    }
    if (!dest) return;
    switch (phase_) {
    case Phase::Idle:
        if (!ToolReady(item)) {
            // Placed, binned or not yet live: the next one.
            item_ = (item_ + 1) % items.size();
            return;
        }
        Press(ToScreen(CenterOf(item)));
        phase_ = Phase::Grabbing;
        waitFrames_ = 0;
        return;
    case Phase::Grabbing: {
        auto* d = item->GetComponent<BasicDrag>();
        if (d && d->isDragging) {
            eng::Vec3 at = Flat(item->transform().position());
            grabDelta_ = ToWorld(pointer_.pos) - at;
            aim_ = at;
            bias_ = {};
            // Waypoints a unit apart: a long drag lags behind the finger, and each waypoint waits for it.
            path_.clear();
            const eng::Vec3 to = CenterOf(dest);
            const int legs = std::max(1, static_cast<int>(std::ceil(Length(to - at))));
            for (int i = 1; i <= legs; ++i) path_.push_back(at + (to - at) * (static_cast<float>(i) / legs));
            pathIndex_ = 0;
            waitFrames_ = 0;
            phase_ = Phase::Steering;
        } else if (++waitFrames_ > 5) {
            Release();
            phase_ = Phase::Released;
            waitFrames_ = 0;
        }
        return;
    }
    case Phase::Steering:
        if (Steer(Flat(item->transform().position()), dt)) {
            Release();
            phase_ = Phase::Released;
            waitFrames_ = 0;
        }
        return;
    case Phase::Released:
        if (++waitFrames_ >= kSettleFrames) {
            item_ = (item_ + 1) % items.size();
            phase_ = Phase::Idle;
        }
        return;
    }
}

void Player::TickTap(const StepPlan& p) {
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    // The first target that takes a tap now (of "Items/*", the one the level has switched on).
    eng::Object* o = nullptr;
    if (!p.targets.empty())
        for (eng::Object* t : FindAll(p.targets[0]))
            if (Live(t) && !eng::tween::IsTweening(t) && OnScreen(CenterOf(t))) {
                o = t;
                break;
            }
    if (!o) return;
    eng::Vec2 s = ToScreen(CenterOf(o));
    Press(s);
    Release();
    waitFrames_ = 60;
}

void Player::TickHold(float dt, const StepPlan& p) {
    const bool timed = p.seconds > 0;
    if (timed && holdSpent_) return;
    eng::Object* o = p.targets.empty() ? nullptr : Find(p.targets[0]);
    if (o && (!o->activeInHierarchy() || eng::tween::IsTweening(o) || !OnScreen(CenterOf(o)))) return;
    if (!pointer_.down) {
        if (timed && waitFrames_ < kSettleFrames) {
            ++waitFrames_;
            return;
        }
        Press(o ? ToScreen(CenterOf(o)) : eng::Vec2{eng::Screen::kWidth / 2, eng::Screen::kHeight / 2});
        holdFrames_ = 0;
        restTime_ = 0;
        return;
    }
    // A held finger is never perfectly still.
    ++holdFrames_;
    MoveFinger(pointer_.pos + eng::Vec2{(holdFrames_ % 2) ? 1.0f : -1.0f, 0});
    restTime_ += dt;
    if (timed && restTime_ >= p.seconds) {
        Release();
        holdSpent_ = true;
    }
}

// The first of the targets a finger can press now: shown, still, on screen, and with its collider on when it
// has one ("Nails/*": the next nail still in).
eng::Object* Player::Pressable(const std::vector<std::string>& targets) const {
    for (const std::string& t : targets)
        for (eng::Object* o : FindAll(t)) {
            if (!o->activeInHierarchy() || eng::tween::IsTweening(o) || !OnScreen(CenterOf(o))) continue;
            const auto colliders = o->GetComponents<eng::Collider2D>();
            if (colliders.empty() || std::any_of(colliders.begin(), colliders.end(),
                                                 [](eng::Collider2D* c) { return c->enabled(); }))
                return o;
        }
    return nullptr;
}

void Player::TickSwipe(const StepPlan& p) {
    eng::Object* o = Pressable(p.targets);
    constexpr int kStrokeFrames = 10, kPauseFrames = 30;
    if (holdFrames_ > 0) {  // a stroke under way
        const float f = static_cast<float>(holdFrames_) / kStrokeFrames;
        MoveFinger(ToScreen(swipeFrom_ + eng::Vec3{p.swipe.x, p.swipe.y, 0} * f));
        if (++holdFrames_ > kStrokeFrames) {
            Release();
            holdFrames_ = 0;
            waitFrames_ = kPauseFrames;
        }
        return;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (!o) return;
    swipeFrom_ = CenterOf(o);
    Press(ToScreen(swipeFrom_));
    holdFrames_ = 1;
}

// The rating popup (opened once per install at its slot) pauses the level: a player gives it five stars,
// and it closes itself a second later.
bool Player::TickRating() {
    UI_Manager* ui = UI_Manager::instance.Get();
    eng::Object* panel = ui ? ui->RateUsPanel.Get() : nullptr;
    if (!panel || !panel->activeInHierarchy()) return false;
    if (pointer_.down) {
        Release();
        return true;
    }
    if (ratingCooldown_ > 0) {
        --ratingCooldown_;
        return true;
    }
    RatingScript* rating = eng::Engine::Get().FindComponent<RatingScript>();
    eng::ui::Image* star = rating && !rating->stars.empty() ? rating->stars.back().Get() : nullptr;
    auto* rt = star ? star->object().GetComponent<eng::ui::RectTransform>() : nullptr;
    if (!rt || !star->object().activeInHierarchy() || eng::tween::IsTweening(panel)) return true;
    const eng::Rect r = rt->ScreenRect();
    Press({r.x + r.width / 2, r.y + r.height / 2});
    Release();
    ratingCooldown_ = 90;
    return true;
}

void Player::TickPlan(float dt, const StepPlan& p) {
    switch (p.prim) {
    case Prim::Sweep:
    case Prim::Visit:
    case Prim::HoldOn:
        TickDrag(dt, p);
        break;
    case Prim::Crank:
        TickCrank(dt, p);
        break;
    case Prim::DragTo:
        TickDragTo(dt, p);
        break;
    case Prim::Tap:
        TickTap(p);
        break;
    case Prim::Hold:
        TickHold(dt, p);
        break;
    case Prim::Swipe:
        TickSwipe(p);
        break;
    case Prim::Chain:
        TickChain(dt, p);
        break;
    case Prim::Wait:
        break;
    }
}

bool Player::HasWork(const StepPlan& p) const {
    switch (p.prim) {
    case Prim::Sweep:
    case Prim::Visit:
    case Prim::HoldOn:
        return ReadyTool(p.tool) != nullptr;
    case Prim::DragTo:
        for (const std::string& t : p.targets)
            for (eng::Object* o : FindAll(t))
                if (ToolReady(o)) return true;
        return false;
    case Prim::Tap:
    case Prim::Hold:
    case Prim::Swipe:
    case Prim::Crank:
        return p.targets.empty() || Pressable(p.targets) != nullptr;
    case Prim::Chain:
    case Prim::Wait:
        return false;
    }
    return false;
}

void Player::TickChain(float dt, const StepPlan& p) {
    if (p.chain.empty()) return;
    const bool spent = p.chain[chainPart_].prim == Prim::Hold && p.chain[chainPart_].seconds > 0 && holdSpent_;
    if (chainPart_ + 1 < p.chain.size() && chainPressed_ && !pointer_.down &&
        (spent || !HasWork(p.chain[chainPart_])) && HasWork(p.chain[chainPart_ + 1])) {
        ++chainPart_;
        chainPressed_ = false;
        holdSpent_ = false;
        phase_ = Phase::Idle;
        waitFrames_ = holdFrames_ = 0;
        item_ = 0;
        activeTool_.clear();
    }
    // A hold lasts while what it holds is there to press (it may move meanwhile): let go once it is gone or
    // its collider is off (the next part may then take over).
    const StepPlan& part = p.chain[chainPart_];
    if (part.prim == Prim::Hold && pointer_.down && !part.targets.empty()) {
        eng::Object* o = Find(part.targets[0]);
        const auto colliders = o ? o->GetComponents<eng::Collider2D>() : std::vector<eng::Collider2D*>{};
        if (!o || !o->activeInHierarchy() ||
            std::none_of(colliders.begin(), colliders.end(), [](eng::Collider2D* c) { return c->enabled(); })) {
            Release();
            return;
        }
    }
    TickPlan(dt, part);
}

bool Player::TickVariants() {
    UI_Manager* ui = UI_Manager::instance.Get();
    if (!ui) return false;
    // A popup opens when a step lets the HUD show it; each opening gets its picks.
    if (ui->canShowSelection && !popupOpen_) {
        ++popups_;
        nudged_ = false;
        switch (options_.variants) {
            case VariantPick::First: pendingPicks_ = {0}; break;
            case VariantPick::Slot: pendingPicks_ = {options_.variantSlot}; break;
            case VariantPick::Random:
                if (popups_ == 1) {
                    pendingPicks_ = {1, 2};  // the coin slot and the ad slot, at least once per level
                } else {
                    rng_ = rng_ * 6364136223846793005ull + 1442695040888963407ull;
                    pendingPicks_ = {static_cast<int>((rng_ >> 33) % 3)};
                }
                break;
        }
    }
    popupOpen_ = ui->canShowSelection;
    if (!popupOpen_) pendingPicks_.clear();
    if (pickCooldown_ > 0) {
        --pickCooldown_;
        return true;  // the swap is under way: let the new tool arrive
    }
    if (pendingPicks_.empty() || pointer_.down) return false;
    if (phase_ == Phase::Grabbing || phase_ == Phase::Steering) return false;
    // Only a popup in its place can be pressed; the tool waits for it, as a player choosing would. A panel
    // that comes into view only at the tool's first release is not waited for while it stays out of view:
    // the stroke brings it, and the pick follows.
    const bool panelLater = step_ < static_cast<int>(solution_.steps.size()) &&
                            solution_.steps[static_cast<size_t>(step_)].panelOnRelease;
    for (size_t i = 0; i < ui->toolsRect.size() && i < 3; ++i) {
        eng::ui::RectTransform* rt = ui->toolsRect[i].Get();
        if (panelLater && rt && !eng::tween::IsTweening(&rt->object()) && std::fabs(rt->anchoredPosition.y) > 1) {
            popupWait_ = 0;
            // A short grab and let go of the tool brings the panel in; once only (a level may never show it).
            if (nudged_ || phase_ != Phase::Idle) return false;
            eng::Object* tool = ReadyTool(solution_.steps[static_cast<size_t>(step_)].tool);
            if (!tool) return false;
            auto* d = tool->GetComponent<BasicDrag>();
            Press(ToScreen(d->thisCollider ? CenterOf(&d->thisCollider->object()) : Flat(tool->transform().position())));
            Release();
            nudged_ = true;
            return true;
        }
        if (!rt || eng::tween::IsTweening(&rt->object()) || std::fabs(rt->anchoredPosition.y) > 1) {
            if (++popupWait_ > kPopupPatience) {
                Fail("variant popup: opened but never came into view");
                return true;
            }
            return true;
        }
    }
    popupWait_ = 0;
    const int slot = pendingPicks_.front();
    pendingPicks_.erase(pendingPicks_.begin());
    if (slot < 0 || slot >= static_cast<int>(ui->toolsRewardedUI.size())) return false;
    eng::Object* button = ui->toolsRewardedUI[static_cast<size_t>(slot)].Parent.Get();
    auto* rt = button ? button->GetComponent<eng::ui::RectTransform>() : nullptr;
    if (!rt || !button->activeInHierarchy()) {
        Fail("variant popup: slot " + std::to_string(slot) + " has no button on screen");
        return true;
    }
    const eng::Rect r = rt->ScreenRect();
    Press({r.x + r.width / 2, r.y + r.height / 2});
    Release();
    presses_.push_back({step_ + 1, slot, ui->selectedTool});
    pickCooldown_ = 45;
    phase_ = Phase::Idle;
    activeTool_.clear();
    return true;
}

void Player::Tick(float dt) {
    if (failed_ || !root_) return;
    if (step_ >= static_cast<int>(solution_.steps.size())) {
        if (pointer_.down) Release();
        return;
    }
    stepTime_ += dt;
    totalTime_ += dt;
    if (stepTime_ > options_.stepTimeout) {
        Fail("step " + std::to_string(step_ + 1) + " did not finish within " +
             std::to_string(static_cast<int>(options_.stepTimeout)) + " s");
        return;
    }
    if (TickRating() || TickVariants()) return;
    const StepPlan& p = solution_.steps[static_cast<size_t>(step_)];
    if (std::getenv("SHINE_AUTOPLAY_TRACE") && (++traceFrame_ % 30) == 0 && !p.dest.empty())
        if (eng::Object* d = Find(p.dest)) {
            eng::Vec3 w = d->transform().position(), c = CenterOf(d);
            std::fprintf(stderr, "dest %.2f,%.2f center %.2f,%.2f\n", w.x, w.y, c.x, c.y);
        }
    if (std::getenv("SHINE_AUTOPLAY_TRACE") && (traceFrame_ % 30) == 0)
        std::fprintf(stderr, "t%.2f step %d phase %d pass %d item %zu path %zu/%zu finger %.0f,%.0f down %d\n", eng::Time::timeScale(), step_ + 1,
                     static_cast<int>(phase_), pass_, item_, pathIndex_, path_.size(), pointer_.pos.x, pointer_.pos.y,
                     pointer_.down);
    if (std::getenv("SHINE_AUTOPLAY_TRACE") && (traceFrame_ % 30) == 0 && !p.tool.empty())
        if (eng::Object* t = Find(activeTool_.empty() ? Alternatives(p.tool).front() : activeTool_)) {
            auto* d = t->GetComponent<BasicDrag>();
            eng::Vec3 w = t->transform().position(), tip = TipOf(p);
            std::fprintf(stderr, "tool %s at %.2f,%.2f tip %.2f,%.2f active %d canDrag %d enabled %d dragging %d tweening %d\n",
                         p.tool.c_str(), w.x, w.y, tip.x, tip.y, t->activeInHierarchy(), d && d->canDrag,
                         d && d->isActiveAndEnabled(), d && d->isDragging, eng::tween::IsTweening(t));
        }
    TickPlan(dt, p);
}

}  // namespace shine::autoplay
