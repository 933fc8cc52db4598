#include "platform/nav/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

#include "platform/engine.h"
#include "platform/nav/nav_internal.h"
#include "platform/nav/nav_system.h"

namespace mg {

namespace {

constexpr int kQueryNodes = 16384;   // search nodes of a path query: far more than a level's path needs
constexpr int kMaxPathPolys = 1024;  // polygons of a path found by FindPath
constexpr int kMaxCorners = 512;
// That leaves 10 bits for the salt, the fewest Detour accepts when a mesh is initialised.
constexpr int kRefBits = 22;         // tile + polygon bits of a 32-bit polygon reference (the rest is the salt)
constexpr float kFarthestSample = 1e5f;  // sampling looks no further than this, however far it is allowed

// Ties each Recast object to its own free function, so the early returns in BuildTile release
// whatever was made so far.
template <class T, void (*Free)(T*)> struct RcDeleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RcDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RcDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RcDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RcDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RcDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Smallest power of two not below v: 5 gives 8, 8 gives 8, and anything up to 1 gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}
// Rounds up: 8 gives 3, and so does 5.
int Log2(int v) {
    int r = 0;
    while ((1 << r) < v) ++r;
    return r;
}

// Voxel counts come from level data (sizes, distances, settings): each is bounded before it becomes an int, so a
// huge or non-finite value builds a coarse mesh or none, never an undefined conversion.
constexpr int kMaxGridCells = 65536;  // voxels along a side of the whole grid
int Cells(double v) {
    if (!(v > 0)) return 0;  // NaN too
    return v >= kMaxGridCells ? kMaxGridCells : static_cast<int>(v);
}
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// The level's triangles as Recast wants them: flat arrays, with the area of each triangle already cleared where it
// is too steep to walk, and lists of the triangles that reach into each tile (border included).
struct BuildInput {
    std::vector<float> verts;
    // Three vertex numbers per triangle, in step with areas. Skipped triangles leave no gap, so
    // triangle numbers here can differ from those in the soup.
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    float bmin[3], bmax[3];
    rcConfig cfg{};  // shared by all tiles; bounds and sizes are set per tile
    int tilesX = 0, tilesZ = 0;
    std::vector<std::vector<int>> tileTris;  // triangle numbers per tile, tile = x + z * tilesX
};

// The data buffer is owned by whoever holds the result, until it is freed with dtFree or taken
// over by the mesh. It is null when the tile has nothing to add.
struct TileResult {
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
};

bool Prepare(const TriangleSoup& soup, const NavMeshBuildSettings& s, BuildInput& in) {
    const int nv = static_cast<int>(soup.vertices.size());
    const int nt = static_cast<int>(soup.indices.size() / 3);
    const float slopeCos = std::cos(std::clamp(s.agentSlope, 0.0f, 89.9f) * 3.14159265f / 180.0f);
    bool any = false;
    for (int t = 0; t < nt; ++t) {
        const int* idx = &soup.indices[3 * t];
        if (idx[0] < 0 || idx[1] < 0 || idx[2] < 0 || idx[0] >= nv || idx[1] >= nv || idx[2] >= nv) continue;
        // Triangles without an area of their own count as the first area.
        int area = t < static_cast<int>(soup.areas.size()) ? soup.areas[t] : 1;
        Vec3 a = soup.vertices[idx[0]], b = soup.vertices[idx[1]], c = soup.vertices[idx[2]];
        Vec3 n = Cross(b - a, c - a);
        float len = n.Length();
        if (!(len > 1e-12f) || !std::isfinite(len)) continue;
        // Either winding: a face that looks down still marks the floor of whatever stands on it.
        if (std::fabs(n.y) / len < slopeCos) area = 0;
        if (area > kNavMaxArea) area = 0;
        in.tris.insert(in.tris.end(), idx, idx + 3);
        in.areas.push_back(static_cast<unsigned char>(area));
        any = any || area != 0;
    }
    if (!any) return false;
    in.verts.resize(3 * static_cast<std::size_t>(nv));
    for (int i = 0; i < nv; ++i) nav::ToDt(soup.vertices[i], &in.verts[3 * i]);
    // Bounds of the triangles used (a stray vertex must not grow the grid).
    for (int k = 0; k < 3; ++k) {
        in.bmin[k] = std::numeric_limits<float>::max();
        in.bmax[k] = -std::numeric_limits<float>::max();
    }
    for (int v : in.tris)
        for (int k = 0; k < 3; ++k) {
            in.bmin[k] = std::min(in.bmin[k], in.verts[3 * v + k]);
            in.bmax[k] = std::max(in.bmax[k], in.verts[3 * v + k]);
        }

    rcConfig& cfg = in.cfg;
    cfg.cs = std::clamp(Finite(s.cellSize, 0.25f), 0.01f, 100.0f);
    cfg.ch = std::clamp(Finite(s.cellHeight, 0.2f), 0.01f, 100.0f);
    // The whole grid must fit the voxel counts (a level spread over millions of units builds no mesh).
    for (int k = 0; k < 3; ++k) {
        const double cells = (static_cast<double>(in.bmax[k]) - in.bmin[k]) / (k == 1 ? cfg.ch : cfg.cs);
        if (!std::isfinite(in.bmin[k]) || !std::isfinite(in.bmax[k]) || !(cells < kMaxGridCells)) return false;
    }
    cfg.walkableSlopeAngle = std::clamp(Finite(s.agentSlope, 45.0f), 0.0f, 89.9f);
    cfg.walkableHeight = std::max(3, Cells(std::ceil(static_cast<double>(s.agentHeight) / cfg.ch)));
    cfg.walkableClimb = Cells(std::floor(static_cast<double>(s.agentClimb) / cfg.ch));
    cfg.walkableRadius = std::min(Cells(std::ceil(static_cast<double>(s.agentRadius) / cfg.cs)), 1024);
    cfg.maxEdgeLen = Cells(12.0 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = Cells(std::max(0.0, static_cast<double>(s.minIslandArea)) / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = Cells(20.0 / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    cfg.tileSize = std::clamp(s.tileSize, 16, 1024);
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;
    // Leave the reference bits enough room for the polygons of a tile: large levels get larger tiles.
    for (;;) {
        int gw = 0, gh = 0;
        rcCalcGridSize(in.bmin, in.bmax, cfg.cs, &gw, &gh);
        in.tilesX = std::max(1, (gw + cfg.tileSize - 1) / cfg.tileSize);
        in.tilesZ = std::max(1, (gh + cfg.tileSize - 1) / cfg.tileSize);
        if (Log2(NextPow2(in.tilesX * in.tilesZ)) <= 12 || cfg.tileSize >= 1024) break;
        cfg.tileSize *= 2;
        cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;
    }

    // Each triangle goes to every tile its bounds (grown by the tile border) reach.
    const float tileWorld = cfg.tileSize * cfg.cs;
    const float border = cfg.borderSize * cfg.cs;
    in.tileTris.assign(static_cast<std::size_t>(in.tilesX) * in.tilesZ, {});
    const int ntris = static_cast<int>(in.areas.size());
    for (int t = 0; t < ntris; ++t) {
        float lo[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        float hi[2] = {-lo[0], -lo[1]};
        for (int k = 0; k < 3; ++k) {
            const float* v = &in.verts[3 * in.tris[3 * t + k]];
            lo[0] = std::min(lo[0], v[0]);
            hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]);
            hi[1] = std::max(hi[1], v[2]);
        }
        auto cell = [&](float w, float origin, int count) {
            return std::clamp(Cells(std::floor((static_cast<double>(w) - origin) / tileWorld)), 0, count - 1);
        };
        const int x0 = cell(lo[0] - border, in.bmin[0], in.tilesX), x1 = cell(hi[0] + border, in.bmin[0], in.tilesX);
        const int z0 = cell(lo[1] - border, in.bmin[2], in.tilesZ), z1 = cell(hi[1] + border, in.bmin[2], in.tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) in.tileTris[x + z * in.tilesX].push_back(t);
    }
    return true;
}

// One tile through the Recast pipeline: voxelize, filter what an agent cannot stand on, erode by the agent
// radius, split into regions, trace contours, make polygons and their height detail, pack for Detour.
TileResult BuildTile(const BuildInput& in, int tx, int tz, rcContext& ctx) {
    // Stays empty until the final packing step, so every early return below hands back null data,
    // which Build skips.
    TileResult out;
    const std::vector<int>& list = in.tileTris[tx + tz * in.tilesX];
    if (list.empty()) return out;
    // A copy, because other threads read the shared settings while this tile sets its own bounds.
    rcConfig cfg = in.cfg;
    const float tileWorld = cfg.tileSize * cfg.cs;
    float tileMin[3] = {in.bmin[0] + tx * tileWorld, in.bmin[1], in.bmin[2] + tz * tileWorld};
    float tileMax[3] = {in.bmin[0] + (tx + 1) * tileWorld, in.bmax[1], in.bmin[2] + (tz + 1) * tileWorld};
    dtVcopy(cfg.bmin, tileMin);
    dtVcopy(cfg.bmax, tileMax);
    // A voxel's top is the next grid line above the surface in it; starting the grid just under one voxel below
    // the lowest point puts floors at that height (and at whole voxels above it) on the mesh, not a voxel up.
    cfg.bmin[1] -= 0.99f * cfg.ch;
    cfg.bmin[0] -= cfg.borderSize * cfg.cs;
    cfg.bmin[2] -= cfg.borderSize * cfg.cs;
    cfg.bmax[0] += cfg.borderSize * cfg.cs;
    cfg.bmax[2] += cfg.borderSize * cfg.cs;

    Heightfield hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return out;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(list.size() * 3);
    areas.reserve(list.size());
    for (int t : list) {
        // Only the triangle list is cut down to the tile; the indices still point into the full
        // vertex array, which is passed whole.
        tris.insert(tris.end(), &in.tris[3 * t], &in.tris[3 * t] + 3);
        areas.push_back(in.areas[t]);
    }
    if (!rcRasterizeTriangles(&ctx, in.verts.data(), static_cast<int>(in.verts.size() / 3), tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *hf, cfg.walkableClimb))
        return out;
    // The order matters: this filter makes low obstacles walkable again if an agent can step onto
    // them, and the two after it take away ledges and places without headroom. Run later, it could
    // restore spans that the ledge filter had ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) return out;
    // The compact form holds what the later steps need, so the larger voxel grid is freed early to
    // limit memory while many tiles are built at once.
    hf.reset();
    // Shrinks the walkable area by the agent radius, so the finished mesh describes where an
    // agent's centre may be and path queries can treat the agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return out;
    // rcBuildRegions grows its regions from this distance field, so it has to come first.
    if (!rcBuildDistanceField(&ctx, *chf)) return out;
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return out;

    ContourSet cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return out;
    if (cset->nconts == 0) return out;
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return out;
    // Polygons store 16-bit vertex numbers, and 0xffff is reserved to mean no vertex.
    if (pmesh->npolys == 0 || pmesh->nverts >= 0xffff) return out;
    PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return out;

    std::vector<unsigned short> flags(static_cast<std::size_t>(pmesh->npolys));
    for (int i = 0; i < pmesh->npolys; ++i) flags[i] = nav::AreaFlags(pmesh->areas[i]);

    dtNavMeshCreateParams p;
    // Fields not set below stay zero, which among other things means no off-mesh links.
    std::memset(&p, 0, sizeof(p));
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = flags.data();
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    p.tileX = tx;
    // Detour numbers tiles by x and y; its y is the world's z here.
    p.tileY = tz;
    p.tileLayer = 0;
    // Recast has already taken the border off these bounds, so they cover the tile alone.
    dtVcopy(p.bmin, pmesh->bmin);
    dtVcopy(p.bmax, pmesh->bmax);
    // Converted back from the rounded voxel counts, so 7 voxels of 0.3 are passed on as 2.1 even
    // if the setting was 2.
    p.walkableHeight = cfg.walkableHeight * cfg.ch;
    p.walkableRadius = cfg.walkableRadius * cfg.cs;
    p.walkableClimb = cfg.walkableClimb * cfg.ch;
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    if (!dtCreateNavMeshData(&p, &out.data, &out.size)) return {};
    out.polygons = pmesh->npolys;
    return out;
}

}  // namespace

// ---------------------------------------------------------------- the mesh

NavMesh::Impl::~Impl() {
    // The query refers to the mesh, so it goes first. Both calls accept null, as in an empty mesh.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

void NavMesh::Impl::PlacementExtents(float* h) const {
    // Half sizes: at least 2 units to each side, more once the agent radius passes 1. A radius of
    // 1.5 gives 3.
    h[0] = h[2] = std::max(2.0f, 2.0f * settings.agentRadius);
    h[1] = std::max(1.0f, settings.agentHeight);
}

// Returns 0 when there is no query, the search fails or the box holds no matching polygon; use the
// nearest point only with a nonzero result.
dtPolyRef NavMesh::Impl::Nearest(Vec3 p, const float* halfExtents, const dtQueryFilter& filter, float* nearest) const {
    if (!query) return 0;
    float c[3];
    nav::ToDt(p, c);
    dtPolyRef ref = 0;
    if (dtStatusFailed(query->findNearestPoly(c, halfExtents, &filter, &ref, nearest))) return 0;
    return ref;
}

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Build(const TriangleSoup& geometry, const NavMeshBuildSettings& settings) {
    std::unique_ptr<NavMesh> result(new NavMesh());
    Impl& m = *result->impl_;
    m.settings = settings;
    BuildInput in;
    if (!Prepare(geometry, settings, in)) return result;
    m.extent = std::max(in.bmax[0] - in.bmin[0], in.bmax[2] - in.bmin[2]);

    const int count = in.tilesX * in.tilesZ;
    std::vector<TileResult> tiles(static_cast<std::size_t>(count));
    std::atomic<int> next{0};
    auto work = [&] {
        rcContext ctx(false);
        for (int i = next++; i < count; i = next++) tiles[i] = BuildTile(in, i % in.tilesX, i / in.tilesX, ctx);
    };
    int threads = settings.threads > 0 ? settings.threads : static_cast<int>(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, count);
#if MG_THREADS
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
#else
    (void)threads;  // a build without threads builds every tile on this one
    work();
#endif

    int maxPolys = 0;
    for (auto& t : tiles) maxPolys = std::max(maxPolys, t.polygons);
    const int tileBits = Log2(NextPow2(count));
    const int polyBits = std::max(Log2(NextPow2(std::max(maxPolys, 1))), 1);
    m.mesh = dtAllocNavMesh();
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    dtVcopy(params.orig, in.bmin);
    params.tileWidth = params.tileHeight = in.cfg.tileSize * in.cfg.cs;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << std::min(polyBits, kRefBits - tileBits);
    if (tileBits + polyBits > kRefBits || !m.mesh || dtStatusFailed(m.mesh->init(&params))) {
        m.error = tileBits + polyBits > kRefBits
                      ? "too many tiles and polygons for a mesh (" + std::to_string(count) + " tiles)"
                      : "the mesh could not be set up";
        for (auto& t : tiles) dtFree(t.data);
        dtFreeNavMesh(m.mesh);
        m.mesh = nullptr;
        return result;
    }
    for (auto& t : tiles) {
        if (!t.data) continue;
        if (dtStatusFailed(m.mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(t.data);
            continue;
        }
        m.polygons += t.polygons;
        ++m.tiles;
    }
    m.query = dtAllocNavMeshQuery();
    if (!m.query || dtStatusFailed(m.query->init(m.mesh, kQueryNodes))) {
        m.error = "path queries on the mesh could not start";
        dtFreeNavMeshQuery(m.query);
        m.query = nullptr;
        dtFreeNavMesh(m.mesh);
        m.mesh = nullptr;
        m.polygons = m.tiles = 0;
    }
    return result;
}

bool NavMesh::empty() const { return impl_->polygons == 0; }
const std::string& NavMesh::buildError() const { return impl_->error; }
int NavMesh::polygonCount() const { return impl_->polygons; }
int NavMesh::tileCount() const { return impl_->tiles; }
const NavMeshBuildSettings& NavMesh::settings() const { return impl_->settings; }
float NavMesh::largestAgentRadius() const { return std::max(impl_->settings.agentRadius, impl_->extent / 2); }

namespace {
// The nearest point by straight-line distance over the polygons in a box.
class NearestPoint : public dtPolyQuery {
public:
    NearestPoint(const dtNavMeshQuery& q, const float* center) : q_(&q) { dtVcopy(center_, center); }
    // Detour delivers the polygons in batches, so the best point is carried over between calls.
    // The distance is measured in a straight line, unlike the search behind Nearest, which favours
    // polygons directly under a point. On a tie the first polygon stays.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float p[3];
            if (dtStatusFailed(q_->closestPointOnPoly(refs[i], center_, p, nullptr))) continue;
            float d = dtVdistSqr(center_, p);
            if (d < bestSq) {
                bestSq = d;
                best = refs[i];
                dtVcopy(point, p);
            }
        }
    }
    float bestSq = std::numeric_limits<float>::infinity();
    dtPolyRef best = 0;
    float point[3] = {0, 0, 0};

private:
    const dtNavMeshQuery* q_;
    float center_[3];
};
}  // namespace

bool NavMesh::Sample(Vec3 source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    // Filled in as a miss first, so each false return leaves the source position and an infinite
    // distance.
    hit = NavMeshHit{};
    hit.position = source;
    hit.distance = std::numeric_limits<float>::infinity();
    const Impl& m = *impl_;
    // Written as a negation so that NaN is refused too. Only the low 16 bits of the mask count, as
    // Detour's polygon flags are that wide.
    if (!m.query || !(maxDistance >= 0) || (areaMask & 0xffff) == 0) return false;
    if (!std::isfinite(source.x) || !std::isfinite(source.y) || !std::isfinite(source.z)) return false;
    // An infinite maxDistance is allowed; the cap keeps the box finite and lets the growing search
    // end.
    const float reach = std::min(maxDistance, kFarthestSample);
    dtQueryFilter filter;
    nav::SetMask(filter, areaMask);
    float c[3];
    nav::ToDt(source, c);
    // Search a small box first and grow it; once a point at distance d is found, every nearer point lies in the
    // box of half size d, so one more search of that box settles it.
    float r = std::min(reach, std::max(1.0f, m.settings.agentHeight));
    NearestPoint found(*m.query, c);
    for (;;) {
        float half[3] = {r, r, r};
        NearestPoint q(*m.query, c);
        m.query->queryPolygons(c, half, &filter, &q);
        if (q.best) {
            found = q;
            float d = std::sqrt(q.bestSq);
            // A box reaches further at its corners than at its sides. With r = 2, a point may turn
            // up at distance 3 while one at 2.5 straight ahead lies outside the box, so a box of
            // half size 3 is searched as well. If d is no more than r, nothing nearer can be
            // outside.
            if (d > r && r < reach) {
                float h2[3];
                h2[0] = h2[1] = h2[2] = std::min(d, reach);
                NearestPoint q2(*m.query, c);
                m.query->queryPolygons(c, h2, &filter, &q2);
                if (q2.best && q2.bestSq < found.bestSq) found = q2;
            }
            break;
        }
        if (r >= reach) break;
        // Grows fourfold each time, for example 2, 8, 32, with the last search made at exactly
        // reach.
        r = std::min(r * 4.0f, reach);
    }
    if (!found.best) return false;
    float d = std::sqrt(found.bestSq);
    // The box search can return points beyond the allowed distance, near its corners for instance,
    // so the true distance decides.
    if (d > maxDistance) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    m.mesh->getTileAndPolyByRef(found.best, &tile, &poly);
    hit.position = nav::FromDt(found.point);
    hit.distance = d;
    hit.mask = poly ? NavAreaMask(poly->getArea()) : 0;
    hit.hit = true;
    return true;
}

// True means that some path was found, including a partial one, so callers who need to arrive must
// check the status. On failure the corners are empty and the status is Invalid.
bool NavMesh::FindPath(Vec3 from, Vec3 to, int areaMask, NavMeshPath& path) const {
    path.corners.clear();
    path.status = NavPathStatus::Invalid;
    const Impl& m = *impl_;
    if (!m.query) return false;
    dtQueryFilter filter;
    nav::SetMask(filter, areaMask);
    float half[3];
    m.PlacementExtents(half);
    float start[3], end[3];
    // Both ends are moved onto the mesh; if either has no allowed polygon within the placement
    // box, there is no path.
    dtPolyRef startRef = m.Nearest(from, half, filter, start);
    dtPolyRef endRef = m.Nearest(to, half, filter, end);
    if (!startRef || !endRef) return false;
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int n = 0;
    dtStatus st = m.query->findPath(startRef, endRef, start, end, &filter, polys.data(), &n, kMaxPathPolys);
    if (dtStatusFailed(st) || n == 0) return false;
    // When the target cannot be reached, Detour returns the way to the polygon it found closest to
    // it, so the last polygon tells a complete path from a partial one.
    bool reached = polys[n - 1] == endRef;
    // The end has to lie on the last polygon, so for a partial path it moves to the point there
    // nearest the target.
    if (!reached) m.query->closestPointOnPoly(polys[n - 1], end, end, nullptr);
    std::vector<float> corners(3 * kMaxCorners);
    int nc = 0;
    // Pulls the chain of polygons tight into corner points, with the start and the end included.
    st = m.query->findStraightPath(start, end, polys.data(), n, corners.data(), nullptr, nullptr, &nc, kMaxCorners);
    if (dtStatusFailed(st) || nc == 0) return false;
    for (int i = 0; i < nc; ++i) path.corners.push_back(nav::FromDt(&corners[3 * i]));
    path.status = reached ? NavPathStatus::Complete : NavPathStatus::Partial;
    return true;
}

float NavMeshPath::Length() const {
    float len = 0;
    // Starts at the second corner, so a path with no corners or just one has length 0.
    for (std::size_t i = 1; i < corners.size(); ++i) len += Distance(corners[i - 1], corners[i]);
    return len;
}

// ---------------------------------------------------------------- the current engine's mesh

NavMesh* NavMesh::Current() {
    // Null when there is no engine or it has no navigation system; the static calls below treat
    // that as a miss.
    Engine* e = Engine::CurrentOrNull();
    NavSystem* s = e ? e->system<NavSystem>() : nullptr;
    return s ? s->mesh() : nullptr;
}

bool NavMesh::SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    if (NavMesh* m = Current()) return m->Sample(source, hit, maxDistance, areaMask);
    // The same values as a miss in Sample, so callers need not tell a missing mesh from a point
    // out of reach.
    hit = NavMeshHit{};
    hit.position = source;
    hit.distance = std::numeric_limits<float>::infinity();
    return false;
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, int areaMask, NavMeshPath& path) {
    if (NavMesh* m = Current()) return m->FindPath(from, to, areaMask, path);
    path.corners.clear();
    path.status = NavPathStatus::Invalid;
    return false;
}

}  // namespace mg
