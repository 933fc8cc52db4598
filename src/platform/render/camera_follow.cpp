#include "platform/render/camera_follow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine.h"
#include "platform/geometry.h"

namespace mg {

void CameraFollow::Describe(TypeBuilder<CameraFollow>& t) {
    t.field("target", &CameraFollow::target)
        .field("targetTag", &CameraFollow::targetTag)
        .field("distance", &CameraFollow::distance)
        .field("height", &CameraFollow::height)
        .field("lookHeight", &CameraFollow::lookHeight)
        .field("smoothing", &CameraFollow::smoothing)
        .field("pullMargin", &CameraFollow::pullMargin)
        .field("minDistance", &CameraFollow::minDistance)
        .field("probeRadius", &CameraFollow::probeRadius)
        .field("pullSmoothing", &CameraFollow::pullSmoothing)
        .field("pulledDistance", &CameraFollow::pulledDistance)
        .field("swingRound", &CameraFollow::swingRound)
        .field("nearClearance", &CameraFollow::nearClearance)
        .field("liftHeight", &CameraFollow::liftHeight)
        .field("liftSmoothing", &CameraFollow::liftSmoothing)
        .field("lift", &CameraFollow::lift)
        .field("wallSwing", &CameraFollow::wallSwing)
        .field("swingWithin", &CameraFollow::swingWithin)
        .field("focusTag", &CameraFollow::focusTag)
        .field("focusRange", &CameraFollow::focusRange)
        .field("focusRelease", &CameraFollow::focusRelease)
        .field("focusDistance", &CameraFollow::focusDistance)
        .field("focusHeight", &CameraFollow::focusHeight)
        .field("focusSwing", &CameraFollow::focusSwing)
        .field("focusSmoothing", &CameraFollow::focusSmoothing)
        .field("focusWeight", &CameraFollow::focusWeight)
        .field("focusRisePitch", &CameraFollow::focusRisePitch)
        .field("focusRiseSmoothing", &CameraFollow::focusRiseSmoothing)
        .field("focusRise", &CameraFollow::focusRise)
        .op("Snap", &CameraFollow::Snap);
}

GameObject* CameraFollow::Target() const {
    if (target && target->activeInHierarchy()) return target;
    return targetTag.empty() ? nullptr : Engine::Current().FindWithTag(targetTag);
}

void CameraFollow::Snap() {
    placed_ = false;
    LateUpdate();
}

namespace {

bool InHierarchyOf(const GameObject* go, const GameObject* root) {
    for (; go; go = go->parent())
        if (go == root) return true;
    return false;
}

// Something that moves by itself (a body, a character) or belongs to the followed object never blocks the view.
bool Fixed(const SolidHit& hit, const GameObject* target) {
    if (!hit.object || hit.moves) return false;
    return !InHierarchyOf(hit.object, target);
}

}  // namespace

float CameraFollow::ClearDistance(Vec3 from, Vec3 dir, float length, GameObject* target, float* ceiling) const {
    // The view is wider than a line: besides the middle ray, four rays fan out to `probeRadius` around the camera's
    // place, so a leg just beside the camera counts too.
    Vec3 side = Cross(dir, Vec3{0, 1, 0});
    side = side.Length() > 1e-4f ? side.Normalized() : Vec3{1, 0, 0};
    Vec3 up = Cross(side, dir);
    float top = 0;
    float clear = ClearAlong(from, dir, length, target, ceiling ? ceiling : &top);
    if (probeRadius <= 0 || length < 1e-3f) return clear;
    for (Vec3 off : {side, side * -1.0f, up, up * -1.0f}) {
        Vec3 to = from + dir * length + off * probeRadius;
        Vec3 d = to - from;
        float l = d.Length();
        // Along the fanned ray, the share of the way that is clear is the share the camera may go.
        float top = 0;  // a top above one of them is not in the way either
        clear = std::min(clear, ClearAlong(from, d * (1.0f / l), l, target, &top) / l * length);
    }
    return std::max(clear, std::min(minDistance, length));
}

float CameraFollow::ClearAlong(Vec3 from, Vec3 dir, float length, GameObject* target, float* ceiling) const {
    // Rays stop at the first solid: passing what does not count means casting again just beyond it.
    constexpr int kMaxSkips = 6;
    constexpr float kSkip = 0.02f;
    SolidRays* rays = Engine::Current().system<SolidRays>();
    if (!rays) return length;  // no physics: nothing is in the way
    float travelled = 0;
    for (int i = 0; i < kMaxSkips; ++i) {
        SolidHit hit;
        float reach = length + pullMargin - travelled;
        if (reach <= 0 || !rays->CastSolid(from + dir * travelled, dir, reach, hit)) return length;
        float at = travelled + hit.distance;
        if (Fixed(hit, target)) {
            if (ceiling && hit.normal.y < -0.7f && hit.point.y > from.y) {
                *ceiling = hit.point.y;
                return length;
            }
            return std::clamp(at - pullMargin, std::min(minDistance, length), length);
        }
        travelled = at + kSkip;
    }
    return length;
}

namespace {

constexpr float kDeg = 0.017453293f;
constexpr float kRisenPitch = 68;  // degrees below the horizon a risen camera looks

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

// `dir` (unit) turned up or down to `degrees` above the floor, keeping its way across it.
Vec3 Elevated(Vec3 dir, float degrees) {
    Vec3 across = Flat(dir);
    across = across.Length() > 1e-4f ? across.Normalized() : Vec3{0, 0, -1};
    const float e = std::clamp(degrees, -89.0f, 89.0f) * kDeg;
    return across * std::cos(e) + Vec3{0, std::sin(e), 0};
}
}  // namespace

GameObject* CameraFollow::FindFocus(GameObject* t) {
    near_.clear();
    if (focusTag.empty()) return nullptr;
    GameObject* kept = focusObject_;
    const Vec3 me = t->position();
    GameObject* best = nullptr;
    float bestD = focusRange;
    for (GameObject* o : Engine::Current().FindGameObjectsWithTag(focusTag)) {
        if (o == t) continue;
        const float d = Flat(o->position() - me).Length();
        if (d <= focusRange) near_.push_back(o->position());
        // The one framed already is kept until it is beyond the release distance, or another comes nearer.
        if (o == kept && d <= focusRelease && !best) best = o, bestD = std::min(d, focusRange);
        if (d < bestD) best = o, bestD = d;
    }
    if (best && near_.empty()) near_.push_back(best->position());
    focusObject_ = best;
    return best;
}

void CameraFollow::Frame(GameObject* t, Vec3& goal, Vec3& look) {
    const Vec3 me = t->position();
    Vec3 axis = Flat(focus_ - me);
    const float apart = axis.Length();
    Vec3 mid = (me + focus_) * 0.5f;
    mid.y = me.y;
    Vec3 view = Flat(t->forward());
    view = view.Length() > 1e-4f ? view.Normalized() : Vec3{0, 0, 1};
    Vec3 way = view;
    fightAxis_ = apart > 1e-3f ? axis * (1.0f / apart) : Vec3{};
    // Every creature near, not only the one framed: the view should cross each one's line to the target.
    std::vector<Vec3> axes;
    for (Vec3 p : near_) {
        const Vec3 a = Flat(p - me);
        if (a.Length() > 1e-3f) axes.push_back(a.Normalized());
    }
    if (!axes.empty()) {
        const float swing = std::clamp(focusSwing, 0.0f, 90.0f);
        const float enough = std::sin(swing * kDeg) - 1e-3f;
        // How well a view crosses the lines: the sine of its least crossing angle.
        auto crossing = [&](Vec3 w) {
            float least = 1;
            for (Vec3 a : axes) least = std::min(least, std::fabs(Cross(w, a).y));
            return least;
        };
        std::vector<Vec3> ways{view};
        for (Vec3 a : axes)
            for (float deg : {swing, -swing, 180 - swing, swing - 180, 90.0f, -90.0f})
                ways.push_back(Quat::AngleAxis(deg, {0, 1, 0}) * a);
        // Of the views that cross every line well enough, the one nearest the view from behind the target; the
        // one taken last is kept unless another is clearly nearer, so the camera does not flip sides as the
        // fighters turn. Where none does, the one that crosses them best.
        int pick = -1;
        float bestNear = -2, bestCross = -1;
        int fallback = 0;
        for (int k = 0; k < static_cast<int>(ways.size()); ++k) {
            const float c = crossing(ways[k]);
            if (c > bestCross) bestCross = c, fallback = k;
            if (c >= enough && Dot(ways[k], view) > bestNear) bestNear = Dot(ways[k], view), pick = k;
        }
        way = ways[pick >= 0 ? pick : fallback];
        if (hasWay_ && crossing(lastWay_) >= std::min(enough, crossing(way)) && Dot(lastWay_, view) > Dot(way, view) - 0.35f)
            way = lastWay_;
        lastWay_ = way;
        hasWay_ = true;
    }
    const Vec3 fightGoal = mid - way * (focusDistance + apart * 0.5f) + Vec3{0, focusHeight, 0};
    const Vec3 fightLook = mid + Vec3{0, lookHeight, 0};
    goal = Lerp(goal, fightGoal, focusWeight);
    look = Lerp(look, fightLook, focusWeight);
}

Vec3 CameraFollow::Risen(Vec3 look, Vec3 back, GameObject* t) const {
    float up = ClearAlong(look, {0, 1, 0}, liftHeight, t, nullptr);
    up = std::clamp(up, 0.0f, liftHeight);
    const Vec3 top = look + Vec3{0, up, 0};
    float across = ClearAlong(top, back, distance + nearClearance, t, nullptr) - nearClearance;
    across = std::clamp(across, 0.0f, distance);
    return top + back * across;
}

Vec3 CameraFollow::KeepClear(Vec3 at, Vec3 look, GameObject* t) const {
    SolidRays* rays = Engine::Current().system<SolidRays>();
    if (nearClearance <= 0 || !rays) return at;
    // Never beyond a solid seen from the look point (the least distance kept from the look point must not put
    // the camera into a wall).
    Vec3 way = at - look;
    const float far = way.Length();
    if (far > 1e-4f) {
        way = way * (1.0f / far);
        SolidHit hit;
        if (rays->CastSolid(look, way, far + nearClearance, hit) && Fixed(hit, t))
            at = look + way * std::max(hit.distance - nearClearance, 0.05f);
    }
    // Eight ways round across the floor, and down: a solid nearer than the clearance pushes the camera off.
    Vec3 push;
    for (int k = 0; k < 9; ++k) {
        const Vec3 d = k < 8 ? Quat::AngleAxis(45.0f * static_cast<float>(k), {0, 1, 0}) * Vec3{0, 0, 1} : Vec3{0, -1, 0};
        SolidHit hit;
        if (!rays->CastSolid(at, d, nearClearance, hit) || !Fixed(hit, t)) continue;
        push = push - d * (nearClearance - hit.distance);
    }
    if (push.Length() < 1e-4f) return at;
    Vec3 moved = at + push;
    // Never across the floor past the look point, where the view would turn round: at a wall's foot the camera
    // stays (nearly) over the target, looking down, its near plane clear of the wall behind.
    Vec3 back = Flat(at - look);
    const float behind = back.Length();
    if (behind > 1e-4f) {
        back = back * (1.0f / behind);
        const float kept = Dot(Flat(moved - look), back);
        const float least = std::min(behind, 0.05f);
        if (kept < least) moved = moved + back * (least - kept);
    }
    return moved;
}

void CameraFollow::LateUpdate() {
    GameObject* t = Target();
    if (!t) return;
    GameObject* self = gameObject();
    Vec3 back = t->forward();
    back.y = 0;
    back = back.Length() > 1e-4f ? back.Normalized() : Vec3{0, 0, 1};
    Vec3 goal = t->position() - back * distance + Vec3{0, height, 0};
    Vec3 look = t->position() + Vec3{0, lookHeight, 0};
    // Real frame time: the camera keeps gliding smoothly under a slow-motion kill camera too.
    float dt = Time::unscaledDeltaTime();
    auto glide = [&](float rate) { return !placed_ || rate <= 0 ? 1.0f : 1.0f - std::exp(-rate * dt); };

    // A fight near: frame it, coming in and going smoothly.
    if (GameObject* f = FindFocus(t)) focus_ = f->position();
    focusWeight += ((focusObject_ ? 1.0f : 0.0f) - focusWeight) * glide(focusSmoothing);
    if (!focusObject_ && focusWeight < 1e-3f) {
        focusWeight = 0;
        hasWay_ = false;
    }
    if (focusWeight > 0) Frame(t, goal, look);
    rig_ = !placed_ || smoothing <= 0 ? goal : Lerp(rig_, goal, glide(smoothing));

    Vec3 wanted = rig_;
    float ceiling = std::numeric_limits<float>::infinity();
    Vec3 dir = wanted - look;
    float length = dir.Length();
    dir = length > 1e-4f ? dir * (1.0f / length) : back * -1.0f;
    float clear = ClearDistance(look, dir, length, t, &ceiling);
    bool lifted = false;
    float wantSwing = 0;
    const bool underTop = ceiling < wanted.y + pullMargin;
    if (underTop) {
        // Under a top: drop the camera below it (not below the look point) and look for a clear way there.
        wanted.y = std::max(look.y, ceiling - pullMargin);
        dir = wanted - look;
        length = dir.Length();
        dir = length > 1e-4f ? dir * (1.0f / length) : back * -1.0f;
        clear = ClearDistance(look, dir, length, t, nullptr);
    }
    // In a fight the swing must keep the two apart on the screen: the view still crosses the line between them at
    // a good angle.
    const Vec3 unswung = dir;
    auto keepsFight = [&](float deg) {
        if (focusWeight < 0.5f || fightAxis_.Length() < 0.5f) return true;
        const Vec3 view = Flat(Quat::AngleAxis(deg, {0, 1, 0}) * unswung) * -1.0f;
        if (view.Length() < 1e-4f) return true;
        const float across = std::acos(std::clamp(Dot(view.Normalized(), fightAxis_), -1.0f, 1.0f)) / kDeg;
        const float least = std::clamp(focusSwing, 0.0f, 90.0f) - 20;
        return across >= least && across <= 180 - least;
    };
    // The swing to glide to for `to` without sweeping the view along the line between the fighters on the way:
    // `to` itself, or `to` the other way round (360 degrees off); NaN where both ways sweep along it.
    auto pathTo = [&](float to) {
        auto sweepKeeps = [&](float end) {
            const int steps = static_cast<int>(std::fabs(end - wallSwing) / 10) + 1;
            for (int k = 1; k <= steps; ++k)
                if (!keepsFight(wallSwing + (end - wallSwing) * static_cast<float>(k) / static_cast<float>(steps)))
                    return false;
            return true;
        };
        if (sweepKeeps(to)) return to;
        const float round = to + (to > wallSwing ? -360.0f : 360.0f);
        return sweepKeeps(round) ? round : std::numeric_limits<float>::quiet_NaN();
    };
    // Away from a fight, a way back that is only partly blocked (table legs, chair legs around the target) pulls
    // the camera in and keeps it behind: the stick walks the target forward, so a view swung to the side would
    // turn "up" on the stick into a walk across the screen. Only a way blocked close behind (a wall or a corner
    // at the target's back) swings it round.
    const float swingAt = focusWeight < 0.5f ? std::min(length * 0.7f, swingWithin) : length * 0.7f;
    if (!underTop && swingRound && clear < swingAt) {
        // The way back is mostly blocked (backing into a wall, into a corner): swing round the target to where the
        // way is clear, the least swing first and the side taken last before the other, rather than press
        // against it; the swing taken already is kept while it stays clear. Where no way round is clear, rise
        // over the target too.
        auto clearAt = [&](float deg) {
            return ClearDistance(look, Quat::AngleAxis(deg, {0, 1, 0}) * dir, length, t, nullptr);
        };
        if (wallTarget_ != 0 && keepsFight(wallTarget_) && clearAt(wallTarget_) >= length * 0.7f) {
            wantSwing = wallTarget_;
        } else {
            // The ways round, nearest the swing it has now first (on a tie, the side taken last).
            std::vector<float> ways;
            for (float mag : {35.0f, 70.0f, 105.0f, 140.0f})
                for (int sign : {1, -1}) ways.push_back(sign * mag);
            const int side = wallSide_ ? wallSide_ : 1;
            std::stable_sort(ways.begin(), ways.end(), [&](float a, float b) {
                const float da = std::fabs(a - wallSwing), db = std::fabs(b - wallSwing);
                if (std::fabs(da - db) > 1e-3f) return da < db;
                return a * static_cast<float>(side) > b * static_cast<float>(side);
            });
            float best = clear;
            bool found = false;
            for (float w : ways) {
                if (!keepsFight(w)) continue;
                const float c = clearAt(w);
                if (c >= length * 0.7f) {
                    wantSwing = w;
                    found = true;
                    break;
                }
                if (c > best + 0.05f) best = c, wantSwing = w;
            }
            lifted = !found && liftHeight > 0;
        }
        if (wantSwing != 0) wallSide_ = wantSwing > 0 ? 1 : -1;
    }
    wallTarget_ = wantSwing;
    // It glides to its new swing the way that keeps the fight apart on the screen: straight, or else the other
    // way round (where both sweep the view along the line between the two, it rises on the way: below).
    float goalSwing = wantSwing;
    if (std::fabs(wantSwing - wallSwing) > 1) {
        const float path = pathTo(wantSwing);
        if (!std::isnan(path)) goalSwing = path;
    }
    wallSwing += (goalSwing - wallSwing) * glide(liftSmoothing);
    if (wallSwing > 180) wallSwing -= 360;
    if (wallSwing < -180) wallSwing += 360;
    if (std::fabs(wallSwing) < 0.05f) wallSwing = 0;
    if (wallSwing != 0 && ceiling >= wanted.y + pullMargin) {
        dir = Quat::AngleAxis(wallSwing, {0, 1, 0}) * dir;
        clear = ClearDistance(look, dir, length, t, nullptr);
    }
    lift += ((lifted ? 1.0f : 0.0f) - lift) * glide(liftSmoothing);
    if (lift < 1e-3f) lift = 0;

    // A fight pulled in close (pots, a leg or a wall between the camera and its place): the camera rises and looks
    // down more steeply, the closer the more, so the two fighters side by side on the floor stay apart on the
    // screen instead of the nearer standing in front of the other. Only where the way up is clearer.
    // So does a swing on its way round that looks along the line between them.
    float wantRise = 0;
    const float closeAt = length * 0.75f, least = std::min(minDistance, closeAt);
    if (focusWeight > 0 && !underTop && clear < closeAt && closeAt > least + 1e-3f &&
        ClearDistance(look, Elevated(dir, focusRisePitch), length, t, nullptr) > clear)
        wantRise = focusWeight * std::clamp((closeAt - clear) / ((closeAt - least) * 0.5f), 0.0f, 1.0f);
    if (!underTop && !keepsFight(wallSwing)) wantRise = 1;
    focusRise += (wantRise - focusRise) * glide(focusRiseSmoothing);
    if (focusRise < 1e-3f) focusRise = 0;
    if (focusRise > 0) {
        const float from = std::asin(std::clamp(dir.y, -1.0f, 1.0f)) / kDeg;
        dir = Elevated(dir, from + (std::max(focusRisePitch, from) - from) * focusRise);
        clear = ClearDistance(look, dir, length, t, nullptr);
    }

    if (!placed_ || clear < pulledDistance) {
        pulledDistance = clear;  // in at once: never a frame behind a leg
    } else {
        pulledDistance += (clear - pulledDistance) * glide(pullSmoothing);
    }
    placed_ = true;
    Vec3 at = look + dir * std::min(pulledDistance, length);
    if (lift > 0) {
        Vec3 away = Flat(dir);
        away = away.Length() > 1e-4f ? away.Normalized() : back * -1.0f;
        at = Lerp(at, Risen(look, away, t), lift);
    }
    at = KeepClear(at, look, t);
    self->SetPosition(at);
    Vec3 view = look - at;
    if (lift > 0) {
        // Risen over the target at a wall's foot it looks ahead and down rather than straight down: the target
        // low on the screen, the near plane clear of the wall behind.
        const Vec3 ahead = back * std::cos(kRisenPitch * kDeg) - Vec3{0, std::sin(kRisenPitch * kDeg), 0};
        view = Lerp(view.Normalized(), ahead, lift);
    }
    self->SetRotation(LookRotation(view));
}

}  // namespace mg
