// Checks a screenshot of the windowed game: that it shows something, that UI elements of a scene show their
// image's colour where the scene's layout puts them at the picture's size, and that objects showing a model are
// drawn where the scene's camera sees them: around the model's centre the picture is not the ground.
//
//   window_shot_check ASSETS SHOT.png SCENE [OBJECT/PATH ...]
//   window_shot_check --where ASSETS SCENE OBJECT/PATH WIDTH HEIGHT   prints the object's rectangle: x0 y0 x1 y1
//   window_shot_check --differ SHOT.png SHOT.png ...   each shows something, and no two show the same picture
//   window_shot_check --contrast ASSETS SCENE SHOT.png TEXT/PATH ...   each text reads against what lies behind it
//   window_shot_check --luminance SHOT.png ...   prints each picture's mean relative luminance: SHOT.png L
//
// Exit 0 when every check holds, 1 otherwise, 2 for bad arguments or unreadable files.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "platform/engine.h"
#include "platform/mat4.h"
#include "platform/gfx/png.h"
#include "platform/gfx/scene_renderer.h"
#include "platform/model/model.h"
#include "platform/render/mesh_renderer.h"
#include "platform/gfx/ui_layout.h"
#include "platform/store/progress_store.h"
#include "platform/ui/ui.h"

namespace {

int Byte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Not one flat colour: several colours, none of them covering nearly everything.
bool ShowsSomething(const mg::gfx::Pixels& img, std::string& why) {
    std::map<int, std::size_t> counts;
    std::size_t n = static_cast<std::size_t>(img.width) * img.height;
    for (std::size_t i = 0; i < n; i += 7) {
        const std::uint8_t* p = &img.rgba[i * 4];
        counts[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)]++;
    }
    std::size_t most = 0;
    for (auto& [c, k] : counts) most = std::max(most, k);
    double share = static_cast<double>(most) / ((n + 6) / 7);
    why = std::to_string(counts.size()) + " colours, the commonest on " + std::to_string(static_cast<int>(share * 100)) + "%";
    return counts.size() >= 8 && share < 0.97;
}

mg::GameObject* FindPath(const mg::Engine& e, const std::string& path) {
    auto slash = path.find('/');
    mg::GameObject* root = e.FindByName(path.substr(0, slash), true);
    if (!root || slash == std::string::npos) return root;
    return root->Find(path.substr(slash + 1));
}

// The median colour of the picture's bottom fifth: the ground in front of the camera.
void GroundColour(const mg::gfx::Pixels& img, int out[3]) {
    for (int k = 0; k < 3; ++k) {
        std::vector<int> v;
        for (int y = img.height * 4 / 5; y < img.height; y += 3)
            for (int x = 0; x < img.width; x += 5) v.push_back(img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4 + k]);
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        out[k] = v[v.size() / 2];
    }
}

// An object showing a model: most points of a small grid around where its centre is drawn differ from the ground.
bool ModelDrawn(const mg::Engine& e, const mg::GameObject* o, const mg::gfx::Pixels& img, std::string& why) {
    auto* mr = o->GetComponent<mg::MeshRenderer>();
    const mg::Model* model = mr ? e.assets.FindModel(mr->mesh) : nullptr;
    if (!model || model->broken) {
        why = "shows no model";
        return false;
    }
    mg::gfx::CameraView cam = mg::gfx::FindCamera(e);
    mg::Mat4 vp = mg::Mat4::Perspective(cam.fov, static_cast<float>(img.width) / img.height, cam.nearZ, cam.farZ) *
                       mg::Mat4::View(cam.eye, cam.forward, cam.up);
    mg::Vec3 scale = o->localScale;
    for (auto* p = o->parent(); p; p = p->parent()) scale = mg::Scale(scale, p->localScale);
    mg::Mat4 m = mg::Mat4::TRS(o->position(), o->rotation(), scale);
    mg::Vec3 centre = m.Point((model->min + model->max) * 0.5f);
    mg::Vec3 size = (model->max - model->min) * std::max({scale.x, scale.y, scale.z});
    auto project = [&](mg::Vec3 w, float& x, float& y) {
        mg::Mat4 t = vp;
        float cx = t.at(0, 0) * w.x + t.at(0, 1) * w.y + t.at(0, 2) * w.z + t.at(0, 3);
        float cy = t.at(1, 0) * w.x + t.at(1, 1) * w.y + t.at(1, 2) * w.z + t.at(1, 3);
        float cw = t.at(3, 0) * w.x + t.at(3, 1) * w.y + t.at(3, 2) * w.z + t.at(3, 3);
        if (cw <= 0) return false;
        x = (cx / cw * 0.5f + 0.5f) * img.width;
        y = (0.5f - cy / cw * 0.5f) * img.height;
        return true;
    };
    float x, y, x2, y2;
    if (!project(centre, x, y) || !project(centre + mg::Vec3{0, size.y * 0.5f, 0}, x2, y2)) {
        why = "behind the camera";
        return false;
    }
    const float half = std::max(2.0f, std::fabs(y - y2) * 0.5f);  // a quarter of its drawn height around the centre
    int ground[3];
    GroundColour(img, ground);
    int differ = 0, total = 0;
    for (int gy = -3; gy <= 3; ++gy)
        for (int gx = -3; gx <= 3; ++gx) {
            int px = static_cast<int>(x + half * gx / 3), py = static_cast<int>(y + half * gy / 3);
            if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
            ++total;
            const std::uint8_t* q = &img.rgba[(static_cast<std::size_t>(py) * img.width + px) * 4];
            differ += std::abs(q[0] - ground[0]) + std::abs(q[1] - ground[1]) + std::abs(q[2] - ground[2]) > 60;
        }
    why = std::to_string(differ) + "/" + std::to_string(total) + " points around (" + std::to_string(static_cast<int>(x)) +
          "," + std::to_string(static_cast<int>(y)) + ") differ from the ground";
    return total > 0 && differ * 10 >= total * 5;
}

}  // namespace

bool LoadScene(mg::Engine& engine, const std::string& assets, const std::string& scene) {
    app::RegisterAllTypes();
    engine.SetStore(mg::ProgressStore::InMemory());
    mg::DataError err;
    if (!engine.assets.Load(assets, err)) {
        std::cerr << assets << "/" << err.Message() << '\n';
        return false;
    }
    int index = engine.assets.BuildIndexOf(scene);
    if (index < 0 || !engine.LoadSceneNow(index, err)) {
        std::cerr << "cannot load scene " << scene << ": " << err.Message() << '\n';
        return false;
    }
    return true;
}

int Where(int argc, char** argv) {
    if (argc != 7) {
        std::cerr << "usage: window_shot_check --where ASSETS SCENE OBJECT/PATH WIDTH HEIGHT\n";
        return 2;
    }
    mg::Engine engine;
    if (!LoadScene(engine, argv[2], argv[3])) return 2;
    mg::GameObject* o = FindPath(engine, argv[4]);
    mg::gfx::Rect r;
    if (!o || !mg::gfx::RectOf(o, std::atoi(argv[5]), std::atoi(argv[6]), r)) {
        std::cerr << "no object of a canvas at " << argv[4] << " in " << argv[3] << '\n';
        return 2;
    }
    std::cout << static_cast<int>(r.x0) << ' ' << static_cast<int>(r.y0) << ' ' << static_cast<int>(r.x1) << ' '
              << static_cast<int>(r.y1) << '\n';
    return 0;
}

// How far apart two pictures of one size are: the mean difference of their colour channels (0..255) over a grid
// of samples of the view ahead (below the top bars, above the floor at the mouse's feet, left of the map and the
// buttons, right of the shop buttons), so two views of one room differ less than any two rooms.
double Apart(const mg::gfx::Pixels& a, const mg::gfx::Pixels& b) {
    if (a.width != b.width || a.height != b.height) return 255;
    double sum = 0;
    int n = 0;
    for (int y = a.height / 8; y < a.height * 3 / 4; y += 4)
        for (int x = a.width / 6; x < a.width * 4 / 5; x += 4) {
            const std::uint8_t* p = &a.rgba[(static_cast<std::size_t>(y) * a.width + x) * 4];
            const std::uint8_t* q = &b.rgba[(static_cast<std::size_t>(y) * b.width + x) * 4];
            for (int k = 0; k < 3; ++k) sum += std::abs(p[k] - q[k]);
            n += 3;
        }
    return n ? sum / n : 0;
}

int Differ(int argc, char** argv) {
    std::vector<mg::gfx::Pixels> shots(argc - 2);
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        std::string error, why;
        if (!mg::gfx::ReadPng(argv[i], shots[i - 2], error)) {
            std::cerr << error << '\n';
            return 2;
        }
        bool something = ShowsSomething(shots[i - 2], why);
        if (!something) std::cout << "FAIL " << argv[i] << " shows something: " << why << '\n';
        failures += !something;
    }
    // The same room seen twice differs by a few (the old walled arena of every level, a few crates apart, by 1 or 2); two rooms of
    // one place with the same floor by 13 or more.
    constexpr double kSame = 6;
    double closest = 255;
    std::string pair;
    for (std::size_t i = 0; i < shots.size(); ++i)
        for (std::size_t j = i + 1; j < shots.size(); ++j) {
            double d = Apart(shots[i], shots[j]);
            if (d < closest) closest = d, pair = std::string(argv[i + 2]) + " and " + argv[j + 2];
            if (d < kSame) {
                std::cout << "FAIL " << argv[i + 2] << " and " << argv[j + 2] << " show the same picture (apart "
                          << d << ")\n";
                ++failures;
            }
        }
    std::cout << (failures ? "FAIL " : "ok ") << shots.size() << " pictures; the closest two are " << pair
              << ", apart " << closest << '\n';
    return failures ? 1 : 0;
}

// WCAG's relative luminance of an sRGB colour (bytes) and the contrast ratio of two luminances.
double Luminance(const std::uint8_t* p) {
    double l[3];
    for (int k = 0; k < 3; ++k) {
        const double c = p[k] / 255.0;
        l[k] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// A text reads when its letters stand out from what touches them. Inside the text's rectangle the letters are
// the pixels of the text's own colour; what lies behind them is read just outside each letter's edge, two pixels
// out in eight directions (an outline, a backing plate, or the floor itself where there is neither). The text
// passes when even its worst tenth of those edge points keep WCAG's 4.5:1 for text.
int ContrastCheck(int argc, char** argv) {
    if (argc < 6) {
        std::cerr << "usage: window_shot_check --contrast ASSETS SCENE SHOT.png TEXT/PATH ...\n";
        return 2;
    }
    const std::string assets = argv[2], scene = argv[3], shot = argv[4];
    mg::gfx::Pixels img;
    std::string error;
    if (!mg::gfx::ReadPng(shot, img, error)) {
        std::cerr << error << '\n';
        return 2;
    }
    mg::Engine engine;
    if (!LoadScene(engine, assets, scene)) return 2;
    const auto layout = mg::gfx::LayoutUi(engine, img.width, img.height);
    auto at = [&](int x, int y) { return &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4]; };
    int failures = 0;
    for (int a = 5; a < argc; ++a) {
        const std::string path = argv[a];
        const mg::GameObject* o = FindPath(engine, path);
        const auto* text = o ? o->GetComponent<mg::Text>() : nullptr;
        const auto* node = o ? layout.Find(o) : nullptr;
        if (!text || !node) {
            std::cout << "FAIL " << path << ": no shown text there in " << scene << '\n';
            ++failures;
            continue;
        }
        const std::uint8_t want[3] = {static_cast<std::uint8_t>(Byte(text->color.r)),
                                      static_cast<std::uint8_t>(Byte(text->color.g)),
                                      static_cast<std::uint8_t>(Byte(text->color.b))};
        const double letters = Luminance(want);
        auto isLetter = [&](int x, int y) {
            const std::uint8_t* p = at(x, y);
            for (int k = 0; k < 3; ++k)
                if (std::abs(p[k] - want[k]) > 40) return false;
            return true;
        };
        const int x0 = std::max(0, static_cast<int>(node->rect.x0)), y0 = std::max(0, static_cast<int>(node->rect.y0));
        const int x1 = std::min(img.width, static_cast<int>(node->rect.x1)),
                  y1 = std::min(img.height, static_cast<int>(node->rect.y1));
        std::vector<double> edges;
        int inside = 0;
        static const int kDirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                if (!isLetter(x, y)) continue;
                ++inside;
                for (const auto& d : kDirs) {
                    const int nx = x + d[0] * 2, ny = y + d[1] * 2;
                    if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height || isLetter(nx, ny)) continue;
                    // Only the first step off the letter: a point whose neighbour towards the letter is a letter too.
                    if (!isLetter(x + d[0], y + d[1])) edges.push_back(Contrast(letters, Luminance(at(nx, ny))));
                }
            }
        if (inside < 8 || edges.size() < 8) {
            std::cout << "FAIL " << path << ": its letters do not show in " << shot << " (" << inside << " points)\n";
            ++failures;
            continue;
        }
        std::sort(edges.begin(), edges.end());
        const double worst = edges[edges.size() / 10];
        const bool ok = worst >= 4.5;
        std::cout << (ok ? "ok " : "FAIL ") << path << ": contrast " << worst << ":1 at its worst tenth of "
                  << edges.size() << " edge points (" << shot << ")\n";
        failures += !ok;
    }
    return failures ? 1 : 0;
}

int MeanLuminance(int argc, char** argv) {
    for (int i = 2; i < argc; ++i) {
        mg::gfx::Pixels img;
        std::string error;
        if (!mg::gfx::ReadPng(argv[i], img, error)) {
            std::cerr << error << '\n';
            return 2;
        }
        double sum = 0;
        const std::size_t n = static_cast<std::size_t>(img.width) * img.height;
        for (std::size_t k = 0; k < n; ++k) sum += Luminance(&img.rgba[k * 4]);
        std::cout << argv[i] << ' ' << (n ? sum / n : 0) << '\n';
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--where") return Where(argc, argv);
    if (argc > 3 && std::string(argv[1]) == "--differ") return Differ(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--contrast") return ContrastCheck(argc, argv);
    if (argc > 2 && std::string(argv[1]) == "--luminance") return MeanLuminance(argc, argv);
    if (argc < 4) {
        std::cerr << "usage: window_shot_check ASSETS SHOT.png SCENE [OBJECT/PATH ...]\n";
        return 2;
    }
    std::string assets = argv[1], shot = argv[2], scene = argv[3];
    mg::gfx::Pixels img;
    std::string error;
    if (!mg::gfx::ReadPng(shot, img, error)) {
        std::cerr << error << '\n';
        return 2;
    }
    int failures = 0;
    std::string why;
    bool something = ShowsSomething(img, why);
    std::cout << (something ? "ok " : "FAIL ") << shot << " shows something: " << why << '\n';
    failures += !something;

    mg::Engine engine;
    if (!LoadScene(engine, assets, scene)) return 2;
    // A shot taken with an ad banner up: the game's canvases laid out around its strip.
    if (const char* strip = std::getenv("SHOT_RESERVED_BOTTOM")) mg::Canvas::reserved.bottom = std::strtof(strip, nullptr);
    for (int a = 4; a < argc; ++a) {
        std::string path = argv[a];
        mg::GameObject* o = FindPath(engine, path);
        if (o && !o->GetComponent<mg::Image>() && o->GetComponent<mg::MeshRenderer>()) {
            bool ok = ModelDrawn(engine, o, img, why);
            std::cout << (ok ? "ok " : "FAIL ") << path << ": " << why << '\n';
            failures += !ok;
            continue;
        }
        auto* image = o ? o->GetComponent<mg::Image>() : nullptr;
        mg::gfx::Rect r;
        if (!image || !mg::gfx::RectOf(o, img.width, img.height, r)) {
            std::cout << "FAIL " << path << ": no image of a canvas there in " << scene << '\n';
            ++failures;
            continue;
        }
        // A grid of points over the inner part of the rectangle (a label may cover the middle); enough of them must
        // show the image's colour. A translucent image lets the background through: the tolerance grows with it.
        mg::Color c = image->color;
        int want[3] = {Byte(c.r), Byte(c.g), Byte(c.b)};
        int tolerance = 20 + static_cast<int>((1 - c.a) * 255);
        int hits = 0, total = 0;
        for (int gy = 0; gy < 7; ++gy)
            for (int gx = 0; gx < 7; ++gx) {
                int x = static_cast<int>(r.x0 + r.w() * (0.1f + 0.8f * gx / 6));
                int y = static_cast<int>(r.y0 + r.h() * (0.1f + 0.8f * gy / 6));
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                ++total;
                const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
                bool close = true;
                for (int k = 0; k < 3; ++k) close = close && std::abs(p[k] - want[k]) <= tolerance;
                hits += close;
            }
        bool ok = total > 0 && hits * 10 >= total * 4;
        std::cout << (ok ? "ok " : "FAIL ") << path << ": " << hits << "/" << total << " points of (" << r.x0 << ","
                  << r.y0 << ")-(" << r.x1 << "," << r.y1 << ") show its colour " << want[0] << "," << want[1] << ","
                  << want[2] << '\n';
        failures += !ok;
    }
    return failures ? 1 : 0;
}
