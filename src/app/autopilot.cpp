#include "app/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/console_path.h"
#include "combat/BiteAttacker.h"
#include "combat/floatinghealth.h"
#include "core/tags.h"
#include "level/GamePlay.h"
#include "objectives/CarryDeliver.h"
#include "objectives/DrinkWater.h"
#include "objectives/EatFood.h"
#include "objectives/EatSnack.h"
#include "objectives/IndicateCat.h"
#include "platform/engine.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace app {

using mg::Vec3;

// ---------------------------------------------------------------- the kinds of player

namespace {
// name, presses/s, reaction s, boost, shop, heeds cats, aim degrees, share of the red light's distance kept from a
// cat, health below which it spaces its bites
const std::vector<Skill> kSkills = {
    {"novice", 5, 0.25f, false, false, true, 5, 0.55f, 0.45f},
    {"expert", 7, 0.15f, true, false, true, 4, 0.53f, 2},
    {"naive", 5, 0.25f, false, false, false, 5, 0, 0.45f},
};
}  // namespace

const std::vector<Skill>& Skills() { return kSkills; }

const Skill* FindSkill(std::string_view name) {
    for (auto& s : kSkills)
        if (name == s.name) return &s;
    return nullptr;
}

std::string SkillNames() {
    std::string out;
    for (std::size_t i = 0; i < kSkills.size(); ++i) {
        if (i) out += i + 1 == kSkills.size() ? " or " : ", ";
        out += kSkills[i].name;
    }
    return out;
}

// ---------------------------------------------------------------- small geometry on the floor

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kLookKept = 1.5f;      // seconds of looks remembered (reaction plus the cats' courses)
constexpr float kCourseSpan = 0.3f;    // seconds over which a cat's course is judged
constexpr float kCatHorizon = 1.6f;    // seconds ahead a walk is checked against the cats
constexpr float kWaitHorizon = 1.0f;   // and standing still
constexpr float kCatDoubt = 0.45f;     // units of doubt added per second of looking ahead
constexpr float kWalkSpeed = 5, kBoostSpeed = 10;
constexpr float kRepath = 0.3f;        // seconds between path searches
constexpr float kFightClose = 3.5f;    // a creature this near is fought before anything else
constexpr float kStandOff = 0.9f;      // how close the mouse walks up to a creature it bites
// Before a bite has struck, the mouse guesses its reach is short; it tries bites a little beyond what it has seen
// strike, and each bite that lowers the creature's health bar teaches it that it reaches that far.
constexpr float kReachGuess = 0.6f;
constexpr float kReachTry = 0.35f;
// Before it has seen the cat light turn red, the mouse guesses a cat is dangerous within this distance.
constexpr float kCatAlertGuess = 4;
// Room kept beyond the distance at which a creature was seen to bite, by a mouse that spaces its bites.
constexpr float kSpacing = 0.35f;
// A creature squatting this near may lunge at the mouse: one that spaces its bites backs off.
constexpr float kLungeWatch = 4.5f;
// Below this much health the mouse goes for a snack it sees on the map (between fights), as a player saves them
// for when the fights have worn it down, and only with no creature this near (none would chase it there).
constexpr float kSnackBelow = 0.6f;
constexpr float kSnackClear = 8;

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
float YawOf(Vec3 v) { return std::atan2(v.x, v.z) * 180 / kPi; }
float Wrap(float deg) {
    while (deg > 180) deg -= 360;
    while (deg < -180) deg += 360;
    return deg;
}
// The stick moves in small steps, as a thumb does; the steps also keep the written inputs few.
float Quantize(float v, float step) { return std::round(v / step) * step; }

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

const ::app::Seen* Nearest(const std::vector<::app::Seen>& list, Vec3 from) {
    const ::app::Seen* best = nullptr;
    float bestD = 1e30f;
    for (auto& s : list)
        if (float d = Flat(s.position, from); d < bestD) bestD = d, best = &s;
    return best;
}

}  // namespace

// ---------------------------------------------------------------- looking

Autopilot::Autopilot(mg::Engine& engine, const Skill& skill, Act act)
    : engine_(engine), skill_(skill), act_(std::move(act)), biteReach_(kReachGuess) {}

std::string Autopilot::PathOf(mg::Engine& engine, mg::GameObject* object) {
    if (!object) return {};
    std::string path;
    for (mg::GameObject* o = object; o; o = o->parent()) {
        std::string name = o->name;
        bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        });
        path = "/" + (plain ? name : "\"" + name + "\"") + path;
    }
    Node n;
    std::string error;
    if (ResolvePath(engine, path, n, error) && n.kind == Node::Kind::Object && n.object == object) return path;
    auto buttons = engine.FindObjectsOfType<mg::Button>(true);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->gameObject() == object) return "@Button[" + std::to_string(i) + "]";
    return {};
}

void Autopilot::FindControls() {
    player_ = engine_.FindWithTag(game::kPlayerTag);
    for (auto* b : engine_.FindObjectsOfType<mg::Button>(true)) {
        for (auto& bind : b->onClick)
            if (bind.op == "OnClickAttack") attackPath_ = PathOf(engine_, b->gameObject());
        for (auto& bind : b->onDown)
            if (bind.op == "SpeedUp") boostPath_ = PathOf(engine_, b->gameObject());
    }
    if (auto* eat = engine_.FindObjectOfType<game::EatFood>(true)) eatPath_ = PathOf(engine_, eat->Foodbtn);
    else if (auto* snack = engine_.FindObjectOfType<game::EatSnack>(true)) eatPath_ = PathOf(engine_, snack->Foodbtn);
    if (auto* drink = engine_.FindObjectOfType<game::DrinkWater>(true)) drinkPath_ = PathOf(engine_, drink->Foodbtn);
    if (auto* carry = engine_.FindObjectOfType<game::CarryDeliver>(true)) {
        collectPath_ = PathOf(engine_, carry->Colectbtn);
        dropPath_ = PathOf(engine_, carry->Outbtn);
    }
}

Sight Autopilot::Look(double now) const {
    Sight s;
    s.time = now;
    auto* level = engine_.FindObjectOfType<game::GamePlay>();
    if (level && level->Life) s.health = level->Life->fillAmount();
    if (level && level->Shield) s.shield = level->Shield->fillAmount();
    auto shown = [](mg::GameObject* o) { return o && o->activeInHierarchy(); };
    s.over = level && (shown(level->Clear) || shown(level->Fail));
    if (player_) s.me = player_->position();
    // Where things are, as the screen and the map show them (a finish is its marker, not the volume's edges).
    auto add = [&](std::vector<::app::Seen>& into, std::string_view tag) {
        for (auto* o : engine_.FindGameObjectsWithTag(tag)) into.push_back({mg::HandleOf(o), o->position()});
    };
    add(s.food, "Food");
    add(s.snacks, "Snack");
    add(s.water, "Water");
    add(s.pickups, "branches");
    add(s.drops, "Out");
    add(s.finishes, "Finsh");
    for (auto* o : engine_.FindGameObjectsWithTag(game::kEnemyTag)) {
        ::app::Seen e{mg::HandleOf(o), o->position()};
        auto* bar = o->GetComponent<game::floatinghealth>();
        if (bar && bar->healthBar) e.health = bar->healthBar->fillAmount();
        // Its pose: the squat before a lunge, the daze after one that missed.
        if (auto* biter = o->GetComponent<game::BiteAttacker>()) {
            e.windingUp = biter->lungeState == game::BiteAttacker::kWindUp;
            e.dazed = biter->lungeState == game::BiteAttacker::kDazed;
        }
        s.enemies.push_back(e);
    }
    for (auto* cat : engine_.FindObjectsOfType<game::IndicateCat>()) {
        s.cats.push_back({mg::HandleOf(cat->gameObject()), cat->gameObject()->position()});
        if (auto* light = cat->Indicateimg.get(); light && light->gameObject()->activeInHierarchy())
            s.catLight = s.catLight || light->color.r > light->color.g;
    }
    if (auto* eat = engine_.FindObjectOfType<game::EatFood>()) s.eatShown = shown(eat->Foodbtn);
    else if (auto* snack = engine_.FindObjectOfType<game::EatSnack>()) s.eatShown = shown(snack->Foodbtn);
    if (auto* drink = engine_.FindObjectOfType<game::DrinkWater>()) s.drinkShown = shown(drink->Foodbtn);
    if (auto* carry = engine_.FindObjectOfType<game::CarryDeliver>()) {
        s.collectShown = shown(carry->Colectbtn);
        s.dropShown = shown(carry->Outbtn);
        s.carrying = shown(carry->carried);
    }
    return s;
}

const Sight& Autopilot::Recalled(double now) const {
    for (auto it = looks_.rbegin(); it != looks_.rend(); ++it)
        if (it->time <= now - skill_.reaction + 1e-6) return *it;
    return looks_.front();
}

// ---------------------------------------------------------------- deciding

Autopilot::Plan Autopilot::Choose(const Sight& s) {
    Plan p;
    if (!player_ || s.over) return p;
    Vec3 me = player_->position();
    bool hungry = s.health < 1 && (!s.food.empty() || !s.water.empty());
    const ::app::Seen* near = Nearest(s.enemies, me);
    bool peckish = !hungry && s.health < kSnackBelow && !s.snacks.empty() &&
                   (!near || Flat(near->position, me) > kSnackClear);
    bool errand = hungry || peckish || s.carrying || !s.pickups.empty() || !s.finishes.empty();
    if (auto* e = Nearest(s.enemies, me); e && (!errand || Flat(e->position, me) < kFightClose)) {
        // The creature it can bite soonest: the turn to face it (at the stick's 90 degrees a second) and the
        // walk up to it. It keeps biting the one it fights unless another is clearly sooner.
        float yaw = YawOf(player_->forward());
        auto soon = [&](const ::app::Seen& f) {
            float turnTime = std::fabs(Wrap(YawOf(f.position - me) - yaw)) / 90;
            return turnTime + std::max(0.0f, Flat(f.position, me) - biteReach_) / kWalkSpeed;
        };
        const ::app::Seen* best = e;
        for (auto& f : s.enemies) {
            float bonus = f.id == foe_ ? 0.5f : 0;
            if (soon(f) - bonus < soon(*best) - (best->id == foe_ ? 0.5f : 0)) best = &f;
        }
        foe_ = best->id;
        return {Goal::Fight, best->position, best->id};
    }
    if (hungry) {
        if (s.eatShown && !s.food.empty()) return {Goal::Eat, me, {}};
        if (s.drinkShown && !s.water.empty()) return {Goal::Drink, me, {}};
        auto* f = Nearest(s.food, me);
        auto* w = Nearest(s.water, me);
        if (f && (!w || Flat(f->position, me) <= Flat(w->position, me))) return {Goal::Eat, f->position, f->id};
        return {Goal::Drink, w->position, w->id};
    }
    if (peckish) {
        if (s.eatShown) return {Goal::Eat, me, {}};
        auto* f = Nearest(s.snacks, me);
        return {Goal::Eat, f->position, f->id};
    }
    if (s.carrying) {
        if (auto* d = Nearest(s.drops, me)) return {Goal::Drop, d->position, d->id};
        return p;
    }
    if (auto* f = Nearest(s.finishes, me)) return {Goal::Finish, f->position, f->id};
    if (auto* i = Nearest(s.pickups, me)) return {Goal::Collect, i->position, i->id};
    return p;
}

bool Autopilot::Step(double now) {
    if (!ok_) return false;
    if (!player_) FindControls();
    looks_.push_back(Look(now));
    while (looks_.size() > 2 && looks_[1].time < now - kLookKept) looks_.pop_front();
    const Sight& seen = Recalled(now);
    // A meter that dropped since the look before says the mouse was bitten: by a creature at most as far as the
    // nearest one.
    if (looks_.size() > 1) {
        const Sight* before = nullptr;
        for (auto it = looks_.rbegin(); it != looks_.rend(); ++it)
            if (it->time < seen.time) {
                before = &*it;
                break;
            }
        if (before && (seen.health < before->health - 1e-5f || seen.shield < before->shield - 1e-5f))
            if (auto* foe = Nearest(seen.enemies, seen.me)) foeReach_ = std::max(foeReach_, Flat(foe->position, seen.me));
    }
    // While the light is red a cat is within its alert distance: the nearest one is at most that far.
    if (seen.catLight)
        if (auto* cat = Nearest(seen.cats, seen.me))
            catAlert_ = std::max(catAlert_, mg::Distance(cat->position, seen.me));
    if (!player_ || looks_.back().over) {
        SetAxes(0, 0);
        Hold(boostPath_, boostHeld_, false);
        Hold(eatPath_, eatHeld_, false);
        Hold(drinkPath_, drinkHeld_, false);
        return ok_;
    }
    Drive(Choose(seen), seen, now);
    return ok_;
}

void Autopilot::Drive(const Plan& plan, const Sight& s, double now) {
    float forward = 0, turn = 0;
    bool eat = false, drink = false;
    switch (plan.goal) {
    case Goal::None:
        break;
    case Goal::Fight:
        Fight(plan, s, now);
        return;
    case Goal::Eat:
    case Goal::Drink: {
        bool shown = plan.goal == Goal::Eat ? s.eatShown : s.drinkShown;
        if (shown) (plan.goal == Goal::Eat ? eat : drink) = true;
        else Walk(plan.where, s, now, true, forward, turn);
        break;
    }
    case Goal::Collect:
    case Goal::Drop: {
        bool shown = plan.goal == Goal::Collect ? s.collectShown : s.dropShown;
        if (shown) {
            if (now >= nextClick_) {
                Press(plan.goal == Goal::Collect ? collectPath_ : dropPath_);
                nextClick_ = now + 0.5;
            }
        } else {
            Walk(plan.where, s, now, plan.goal == Goal::Collect, forward, turn);
        }
        break;
    }
    case Goal::Finish:
        Walk(plan.where, s, now, false, forward, turn);
        break;
    }
    Hold(eatPath_, eatHeld_, eat);
    Hold(drinkPath_, drinkHeld_, drink);
    if (forward <= 0.5f) Hold(boostPath_, boostHeld_, false);
    SetAxes(forward, turn);
}

void Autopilot::Fight(const Plan& plan, const Sight& s, double now) {
    Hold(eatPath_, eatHeld_, false);
    Hold(drinkPath_, drinkHeld_, false);
    Vec3 me = player_->position();
    float d = Flat(me, plan.where);
    float forward = 0, turn = 0;
    Route(plan.where, now);
    // Far off, or with something in between (the way there bends well away from the straight line): walk
    // round to it first.
    if (d > kFightClose - 1 || (d > 1.6f && RouteLength() > d * 1.3f + 0.5f)) {
        Walk(plan.where, s, now, false, forward, turn);
        if (forward <= 0.5f) Hold(boostPath_, boostHeld_, false);
        SetAxes(forward, turn);
        return;
    }
    Hold(boostPath_, boostHeld_, false);
    float err = Wrap(YawOf(plan.where - me) - YawOf(player_->forward()));
    turn = std::clamp(err / 8, -1.0f, 1.0f);
    // Where to stand: close in; or, spacing the bites, just beyond where the creatures were seen to bite, as far as
    // its own bites are known to strike (a little beyond, to learn whether they reach farther).
    float stand = kStandOff;
    const ::app::Seen* foe = nullptr;
    for (auto& e : s.enemies)
        if (e.id == plan.id) foe = &e;
    bool squat = false;  // a creature nearby is about to lunge
    for (auto& e : s.enemies) squat = squat || (e.windingUp && Flat(e.position, me) < kLungeWatch);
    const bool spaces = s.health < skill_.spaces;
    if (spaces && foeReach_ > 0 && !(foe && foe->dazed))
        stand = std::max(kStandOff, std::min(foeReach_ + kSpacing, biteReach_ + 0.2f));
    if (spaces && squat) forward = -1;  // out of the lunge's length
    else if (d > stand && std::fabs(err) < 40) forward = std::clamp((d - stand) * 1.5f, 0.0f, 1.0f);
    else if (d < stand - 0.05f && stand > kStandOff) forward = -std::clamp((stand - d) * 3, 0.0f, 1.0f);
    // Pressed against it the bite cannot land: a step back makes room.
    if (now < standBackUntil_) forward = -0.8f;
    SetAxes(forward, turn);
    if (d < biteReach_ + kReachTry && std::fabs(err) < skill_.aim &&
        now - lastPress_ >= 1.0 / skill_.pressesPerSecond - 1e-6) {
        // Its health bar says whether the last bite struck, and so from how far a bite reaches.
        float health = 2;
        for (auto& e : s.enemies)
            if (e.id == plan.id) health = e.health;
        if (health < foeHealth_) {
            misses_ = 0;
            biteReach_ = std::max(biteReach_, pressDistance_);
        } else {
            ++misses_;
        }
        foeHealth_ = health;
        pressDistance_ = d;
        ++bites_;
        if (misses_ >= 4) {
            standBackUntil_ = now + 0.3;
            misses_ = 0;
        }
        Press(attackPath_);
        lastPress_ = now;
    }
}

// ---------------------------------------------------------------- walking

void Autopilot::Route(Vec3 to, double now) {
    Vec3 me = player_->position();
    if (now - routeTime_ >= kRepath || Flat(to, routeTarget_) > 0.3f || route_.empty()) {
        route_.clear();
        routeTarget_ = to;
        routeTime_ = now;
        mg::NavMeshHit a, b;
        mg::NavMeshPath path;
        if (mg::NavMesh::SamplePosition(me, a, 2, mg::kNavAllAreas) &&
            mg::NavMesh::SamplePosition(to, b, 3, mg::kNavAllAreas) &&
            mg::NavMesh::CalculatePath(a.position, b.position, mg::kNavAllAreas, path) &&
            path.status != mg::NavPathStatus::Invalid) {
            route_.assign(path.corners.begin() + (path.corners.empty() ? 0 : 1), path.corners.end());
        }
        if (route_.empty() || Flat(route_.back(), to) > 0.1f) route_.push_back(to);
    }
    while (route_.size() > 1 && Flat(me, route_.front()) < 0.4f) route_.erase(route_.begin());
}

void Autopilot::Walk(Vec3 to, const Sight& s, double now, bool arrive, float& forwardOut, float& turnOut) {
    Vec3 me = player_->position();
    Route(to, now);

    float left = RouteLength();
    float err = Wrap(YawOf(route_.front() - me) - YawOf(player_->forward()));
    float turn = std::clamp(err / 20, -1.0f, 1.0f);
    float forward = std::fabs(err) < 15 ? 1 : std::max(0.0f, 1 - (std::fabs(err) - 15) / 45);
    if (arrive) forward *= std::clamp(left / 1.2f, 0.15f, 1.0f);
    if (left < 0.12f) forward = 0;

    // Boost on open stretches, facing the way.
    float straight = Flat(me, route_.front());
    bool boost = skill_.boost && forward >= 1 && std::fabs(err) < 8 && straight > 2.5f && (!arrive || left > 3);

    // The cats: walk on only while the next moments stay clear of every catch distance.
    if (skill_.heedsCats && !s.cats.empty() && forward > 0) {
        std::vector<Vec3> ahead{me};
        ahead.insert(ahead.end(), route_.begin(), route_.end());
        if (boost && !CatsAllow(ahead, kBoostSpeed * forward, s, now)) boost = false;
        if (!boost && !CatsAllow(ahead, kWalkSpeed * forward, s, now)) {
            if (CatsAllow({me}, 0, s, now)) forward = 0;  // wait where it is safe
            else Evade(s, now, forward, turn);
        }
    }

    // Unstuck: pushing on without moving backs the mouse off and turns it a little.
    if (now < backUntil_) {
        forward = -0.6f;
        turn = backTurn_;
    } else if (forward > 0.3f) {
        if (Flat(me, stuckFrom_) > 0.3f) {
            stuckFrom_ = me;
            stuckSince_ = now;
        } else if (now - stuckSince_ > 1.2) {
            backUntil_ = now + 0.5;
            backTurn_ = err >= 0 ? -1.0f : 1.0f;
            stuckSince_ = now + 0.5;
        }
    } else {
        stuckFrom_ = me;
        stuckSince_ = now;
    }
    Hold(boostPath_, boostHeld_, boost && forward > 0.5f);
    forwardOut = forward;
    turnOut = turn;
}

float Autopilot::RouteLength() const {
    float length = Flat(player_->position(), route_.front());
    for (std::size_t i = 1; i < route_.size(); ++i) length += Flat(route_[i - 1], route_[i]);
    return length;
}

Vec3 Autopilot::CatVelocity(const ::app::Seen& cat, const Sight& s) const {
    // The same cat in an older look: its course over the last moments.
    for (auto it = looks_.rbegin(); it != looks_.rend(); ++it) {
        if (it->time > s.time - kCourseSpan) continue;
        for (auto& c : it->cats)
            if (c.id == cat.id) {
                float dt = static_cast<float>(s.time - it->time);
                return dt > 0 ? (cat.position - c.position) / dt : Vec3{};
            }
        break;
    }
    return {};
}

float Autopilot::CatKeep() const {
    return (catAlert_ > 0 ? catAlert_ : kCatAlertGuess) * skill_.catShare;
}

bool Autopilot::CatsAllow(const std::vector<Vec3>& route, float speed, const Sight& s, double now) const {
    float horizon = speed > 0 ? kCatHorizon : kWaitHorizon;
    float late = static_cast<float>(now - s.time);  // the cats have moved on since they were seen
    const float keep = CatKeep();
    for (auto& cat : s.cats) {
        Vec3 v = CatVelocity(cat, s);
        std::size_t leg = 0;
        Vec3 at = route.front();
        float carry = 0;  // distance already walked along the current leg
        for (float t = 0; t <= horizon + 1e-4f; t += 0.1f) {
            if (t > 0) {
                float step = speed * 0.1f;
                while (step > 0 && leg + 1 < route.size()) {
                    float len = Flat(route[leg], route[leg + 1]) - carry;
                    if (step < len) {
                        carry += step;
                        step = 0;
                    } else {
                        step -= len;
                        carry = 0;
                        ++leg;
                    }
                }
                at = leg + 1 < route.size()
                         ? route[leg] + (route[leg + 1] - route[leg]).Normalized() * carry
                         : route.back();
            }
            Vec3 c = cat.position + v * (late + t);
            if (Flat(at, c) <= keep + kCatDoubt * t) return false;
        }
    }
    return true;
}

bool Autopilot::Evade(const Sight& s, double now, float& forward, float& turn) {
    // Step aside: of the nearby places the mouse can reach straight away, forward or backing off, the one that
    // keeps the most room from every cat over the next moments.
    Vec3 me = player_->position();
    float yaw = YawOf(player_->forward());
    float best = -1e30f;
    forward = 0;
    turn = 0;
    for (int i = 0; i < 16; ++i) {
        float a = i * 22.5f;
        Vec3 dir{std::sin(a * kPi / 180), 0, std::cos(a * kPi / 180)};
        Vec3 to = me + dir * 2.5f;
        mg::NavMeshHit hit;
        if (!mg::NavMesh::SamplePosition(to, hit, 0.6f, mg::kNavAllAreas)) continue;
        float err = Wrap(a - yaw);
        bool back = std::fabs(err) > 90;
        float steer = back ? Wrap(err - 180) : err;
        float room = 1e30f;
        float late = static_cast<float>(now - s.time);
        for (auto& cat : s.cats) {
            Vec3 v = CatVelocity(cat, s);
            for (float t = 0; t <= kCatHorizon; t += 0.1f) {
                Vec3 at = me + (hit.position - me).Normalized() * std::min(Flat(hit.position, me), kWalkSpeed * t);
                room = std::min(room, Flat(at, cat.position + v * (late + t)) - CatKeep() - kCatDoubt * t);
            }
        }
        float score = room - std::fabs(steer) / 90;
        if (score > best) {
            best = score;
            turn = std::clamp(steer / 20, -1.0f, 1.0f);
            float f = std::fabs(steer) < 30 ? 1.0f : 0.3f;
            forward = back ? -f : f;
        }
    }
    return best > -1e30f;
}

// ---------------------------------------------------------------- acting

bool Autopilot::Send(const std::string& line) {
    if (!ok_) return false;
    if (!act_(line)) ok_ = false;
    return ok_;
}

void Autopilot::SetAxes(float forward, float turn) {
    forward = Quantize(std::clamp(forward, -1.0f, 1.0f), 0.1f);
    turn = Quantize(std::clamp(turn, -1.0f, 1.0f), 0.05f);
    if (forward != forward_) Send("axis Vertical " + Number(forward));
    if (turn != turn_) Send("axis Horizontal " + Number(turn));
    forward_ = forward;
    turn_ = turn;
}

mg::Button* Autopilot::ButtonAt(const std::string& path) const {
    Node n;
    std::string error;
    if (path.empty() || !ResolvePath(engine_, path, n, error)) return nullptr;
    mg::GameObject* o = n.kind == Node::Kind::Object      ? n.object
                        : n.kind == Node::Kind::Component ? n.component->gameObject()
                                                          : nullptr;
    return o ? o->GetComponent<mg::Button>() : nullptr;
}

void Autopilot::Hold(const std::string& path, bool& held, bool on) {
    if (path.empty() || held == on) return;
    if (on) {
        // A finger on a button that is not there touches nothing.
        auto* b = ButtonAt(path);
        if (!b || !b->Clickable()) return;
    }
    held = on;
    Send((on ? "down " : "up ") + path);
}

void Autopilot::Press(const std::string& path) {
    auto* b = ButtonAt(path);
    if (!b || !b->Clickable()) return;
    Send("click " + path);
}

}  // namespace app
