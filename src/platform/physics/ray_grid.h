// A flat grid over the level's x/z plane holding boxes, for ray casts: a ray walks the cells it crosses, nearest
// first, and stops as soon as the closest hit so far lies before the next cell. Levels are wide and low, so the
// y axis is not divided. Boxes that would cover too many cells (the ground) are kept aside in `large`.
//
// A built grid takes moves in place (Move): the moved box leaves the cells it was built into and joins the cells it
// now covers, so a ray right after a move sees it where it is without building the grid again.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/physics/contact_math.h"

namespace mg::physics {

class RayGrid {
public:
    struct Box {
        Vec3 lo, hi;
    };

    void Build(const std::vector<Box>& boxes) {
        boxes_ = boxes;
        large_.clear();
        start_.clear();
        items_.clear();
        stamp_.assign(boxes.size(), 0);
        ray_ = 0;
        for (std::size_t c : touched_) extra_[c].clear();
        touched_.clear();
        state_.assign(boxes.size(), kBuilt);
        range_.resize(boxes.size());
        patched_ = false;
        n_x_ = n_z_ = 0;
        if (boxes.empty()) return;
        Vec3 lo = boxes[0].lo, hi = boxes[0].hi;
        for (const Box& b : boxes) {
            lo = {std::min(lo.x, b.lo.x), std::min(lo.y, b.lo.y), std::min(lo.z, b.lo.z)};
            hi = {std::max(hi.x, b.hi.x), std::max(hi.y, b.hi.y), std::max(hi.z, b.hi.z)};
        }
        const float w = std::max(hi.x - lo.x, 1e-3f), d = std::max(hi.z - lo.z, 1e-3f);
        // About one box per cell, within sensible sizes.
        const float fit = std::sqrt(w * d / static_cast<float>(boxes.size()));
        cell_ = fit >= 0.05f ? std::min(fit, 64.0f) : 0.05f;  // not a number for boxes without bounds
        n_x_ = ClampToInt(std::ceil(w / cell_), 1, 512);
        n_z_ = ClampToInt(std::ceil(d / cell_), 1, 512);
        cell_ = std::max(w / static_cast<float>(n_x_), d / static_cast<float>(n_z_));
        x0_ = lo.x;
        z0_ = lo.z;
        ylo_ = lo.y;
        yhi_ = hi.y;
        largeCells_ = std::max(64, n_x_ * n_z_ / 16);
        std::vector<std::uint32_t> count(static_cast<std::size_t>(n_x_ * n_z_) + 1, 0);
        auto range = [&](const Box& b, int& ix0, int& ix1, int& iz0, int& iz1) {
            ix0 = CellX(b.lo.x);
            ix1 = CellX(b.hi.x);
            iz0 = CellZ(b.lo.z);
            iz1 = CellZ(b.hi.z);
        };
        std::vector<char> isLarge(boxes.size(), 0);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            int ix0, ix1, iz0, iz1;
            range(boxes[i], ix0, ix1, iz0, iz1);
            if ((ix1 - ix0 + 1) * (iz1 - iz0 + 1) > largeCells_) {
                isLarge[i] = 1;
                state_[i] = kAside;
                large_.push_back(static_cast<std::uint32_t>(i));
                continue;
            }
            for (int z = iz0; z <= iz1; ++z)
                for (int x = ix0; x <= ix1; ++x) ++count[static_cast<std::size_t>(z * n_x_ + x) + 1];
        }
        for (std::size_t c = 1; c < count.size(); ++c) count[c] += count[c - 1];
        start_ = count;
        items_.resize(count.back());
        cellLo_.assign(static_cast<std::size_t>(n_x_ * n_z_), 1e30f);
        cellHi_.assign(static_cast<std::size_t>(n_x_ * n_z_), -1e30f);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (isLarge[i]) continue;
            int ix0, ix1, iz0, iz1;
            range(boxes[i], ix0, ix1, iz0, iz1);
            for (int z = iz0; z <= iz1; ++z)
                for (int x = ix0; x <= ix1; ++x) {
                    const auto c = static_cast<std::size_t>(z * n_x_ + x);
                    items_[count[c]++] = static_cast<std::uint32_t>(i);
                    cellLo_[c] = std::min(cellLo_[c], boxes[i].lo.y);
                    cellHi_[c] = std::max(cellHi_[c], boxes[i].hi.y);
                }
        }
    }

    const std::vector<std::uint32_t>& large() const { return large_; }

    // Calls visit(index) once for each box held in the cells the box [lo, hi] overlaps (large boxes are the
    // caller's); the boxes visited may lie a little outside [lo, hi].
    template <class Visit> void Query(Vec3 lo, Vec3 hi, Visit&& visit) {
        if (n_x_ == 0 || !(hi.x >= x0_ && lo.x <= x0_ + cell_ * n_x_ && hi.z >= z0_ && lo.z <= z0_ + cell_ * n_z_ &&
                           hi.y >= ylo_ && lo.y <= yhi_))
            return;
        if (++ray_ == 0) {
            std::fill(stamp_.begin(), stamp_.end(), 0);
            ray_ = 1;
        }
        const int ix0 = CellX(lo.x), ix1 = CellX(hi.x), iz0 = CellZ(lo.z), iz1 = CellZ(hi.z);
        for (int z = iz0; z <= iz1; ++z)
            for (int x = ix0; x <= ix1; ++x) {
                const auto c = static_cast<std::size_t>(z * n_x_ + x);
                if (hi.y < cellLo_[c] || lo.y > cellHi_[c]) continue;
                auto once = [&](std::uint32_t i) {
                    if (stamp_[i] == ray_) return;
                    stamp_[i] = ray_;
                    visit(i);
                };
                for (std::uint32_t k = start_[c]; k < start_[c + 1]; ++k)
                    if (!patched_ || state_[items_[k]] == kBuilt) once(items_[k]);
                if (patched_)
                    for (std::uint32_t i : extra_[c]) once(i);
            }
    }

    // Moves box `i` of the built grid to `b`. A box that leaves the grid's bounds or comes to cover too many cells
    // joins the large ones until the grid is built again; a large box stays large.
    void Move(std::uint32_t i, const Box& b) {
        boxes_[i] = b;
        if (state_[i] == kAside) return;
        if (extra_.size() != cellLo_.size()) extra_.resize(cellLo_.size());
        if (state_[i] == kMoved) {
            const auto& r = range_[i];
            for (int z = r[2]; z <= r[3]; ++z)
                for (int x = r[0]; x <= r[1]; ++x) {
                    auto& cell = extra_[static_cast<std::size_t>(z * n_x_ + x)];
                    auto it = std::find(cell.begin(), cell.end(), i);
                    if (it != cell.end()) cell.erase(it);
                }
        }
        patched_ = true;
        const bool inside = b.lo.x >= x0_ && b.hi.x <= x0_ + cell_ * n_x_ && b.lo.z >= z0_ &&
                            b.hi.z <= z0_ + cell_ * n_z_ && b.lo.y >= ylo_ && b.hi.y <= yhi_;
        const std::array<int, 4> r{CellX(b.lo.x), CellX(b.hi.x), CellZ(b.lo.z), CellZ(b.hi.z)};
        if (!inside || (r[1] - r[0] + 1) * (r[3] - r[2] + 1) > largeCells_) {
            state_[i] = kAside;
            large_.push_back(i);
            return;
        }
        state_[i] = kMoved;
        range_[i] = r;
        for (int z = r[2]; z <= r[3]; ++z)
            for (int x = r[0]; x <= r[1]; ++x) {
                const auto c = static_cast<std::size_t>(z * n_x_ + x);
                if (extra_[c].empty()) touched_.push_back(c);
                extra_[c].push_back(i);
                cellLo_[c] = std::min(cellLo_[c], b.lo.y);
                cellHi_[c] = std::max(cellHi_[c], b.hi.y);
            }
    }
    const Box& box(std::uint32_t i) const { return boxes_[i]; }

    // Calls visit(index) once for each box of the cells the ray from `o` along unit `d` crosses, in order, until the
    // ray is past `best` (which visit may lower). Large boxes are the caller's.
    template <class Visit> void March(Vec3 o, Vec3 d, const float& best, Visit&& visit) {
        if (n_x_ == 0) return;
        if (++ray_ == 0) {
            std::fill(stamp_.begin(), stamp_.end(), 0);
            ray_ = 1;
        }
        // Clip the ray to the grid's box.
        float t0 = 0, t1 = best;
        if (!ClipRayToBox(o, InverseDirection(d), {x0_, ylo_, z0_}, {x0_ + cell_ * n_x_, yhi_, z0_ + cell_ * n_z_}, t0,
                          t1))
            return;
        const bool patched = patched_;  // boxes moved since the build: skip their old cells, visit their new ones
        Vec3 p = o + d * t0;
        int ix = CellX(p.x), iz = CellZ(p.z);
        const int sx = d.x > 0 ? 1 : d.x < 0 ? -1 : 0, sz = d.z > 0 ? 1 : d.z < 0 ? -1 : 0;
        const float inf = 1e30f;
        float nextX = sx == 0 ? inf : (x0_ + cell_ * static_cast<float>(ix + (sx > 0 ? 1 : 0)) - o.x) / d.x;
        float nextZ = sz == 0 ? inf : (z0_ + cell_ * static_cast<float>(iz + (sz > 0 ? 1 : 0)) - o.z) / d.z;
        const float stepX = sx == 0 ? inf : cell_ / std::fabs(d.x), stepZ = sz == 0 ? inf : cell_ / std::fabs(d.z);
        float enter = t0;
        for (;;) {
            const std::size_t c = static_cast<std::size_t>(iz * n_x_ + ix);
            const float leave = std::min(nextX, nextZ);
            // Only when the ray's height within the cell meets the heights of what is in it.
            const float ya = o.y + d.y * enter, yb = o.y + d.y * std::min(leave, t1);
            if (std::max(ya, yb) >= cellLo_[c] && std::min(ya, yb) <= cellHi_[c]) {
                for (std::uint32_t k = start_[c]; k < start_[c + 1]; ++k) {
                    std::uint32_t i = items_[k];
                    if (stamp_[i] == ray_ || (patched && state_[i] != kBuilt)) continue;
                    stamp_[i] = ray_;
                    visit(i);
                }
                if (patched)
                    for (std::uint32_t i : extra_[c]) {
                        if (stamp_[i] == ray_) continue;
                        stamp_[i] = ray_;
                        visit(i);
                    }
            }
            enter = leave;
            if (leave >= best || leave >= t1) return;
            if (nextX < nextZ) {
                ix += sx;
                nextX += stepX;
                if (ix < 0 || ix >= n_x_) return;
            } else {
                iz += sz;
                nextZ += stepZ;
                if (iz < 0 || iz >= n_z_) return;
            }
        }
    }

private:
    int CellX(float x) const { return ClampToInt(std::floor((x - x0_) / cell_), 0, n_x_ - 1); }
    int CellZ(float z) const { return ClampToInt(std::floor((z - z0_) / cell_), 0, n_z_ - 1); }
    // A float from data (possibly huge or not a number) as an int within [lo, hi], clamped before converting.
    static int ClampToInt(float v, int lo, int hi) {
        if (!(v > static_cast<float>(lo))) return lo;  // below, or not a number
        if (v >= static_cast<float>(hi)) return hi;
        return static_cast<int>(v);
    }

    // Where each box is: in the cells it was built into, with the large ones, or in the cells of a later move
    // (`extra_`, covering cells `range_`).
    enum : std::uint8_t { kBuilt, kAside, kMoved };
    std::vector<std::uint8_t> state_;
    std::vector<std::array<int, 4>> range_;
    std::vector<std::vector<std::uint32_t>> extra_;
    std::vector<std::size_t> touched_;  // cells with moved boxes in them
    bool patched_ = false;
    int largeCells_ = 64;

    std::vector<Box> boxes_;
    std::vector<std::uint32_t> start_, items_, large_, stamp_;
    std::vector<float> cellLo_, cellHi_;  // height range of each cell's boxes
    std::uint32_t ray_ = 0;
    float x0_ = 0, z0_ = 0, ylo_ = 0, yhi_ = 0, cell_ = 1;
    int n_x_ = 0, n_z_ = 0;
};

}  // namespace mg::physics
