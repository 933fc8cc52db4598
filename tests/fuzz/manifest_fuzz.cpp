// Fuzz target: the input as each asset manifest in turn (textures, materials, sounds, clips) and as the build list,
// read as the game reads them at start; what reads is used as the game uses it (clip tracks, sound recipes).
#include <cstdint>
#include <string>
#include <vector>

#include "scratch_dir.h"
#include "platform/anim/animation.h"
#include "platform/assets.h"
#include "platform/gfx/synth.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const char* kFiles[] = {"textures.json", "materials.json", "sounds.json", "clips.json", "build.json"};
    for (const char* file : kFiles) {
        fuzz::ScratchDir dir;
        dir.Write("build.json", R"({"scenes": [{"name": "Menu", "file": "scenes/Menu.json"}]})");
        dir.Write("textures.json", R"({"fur": {"pattern": "noise"}})");  // for materials to name
        dir.Write(file, text);
        mg::AssetLibrary library;
        mg::DataError err;
        if (!library.Load(dir.path().string(), err)) continue;
        for (const auto& [name, asset] : library.All(mg::AssetKind::AnimClip)) {
            std::vector<mg::ClipTrack> tracks;
            std::string error;
            mg::ReadClipTracks(static_cast<const mg::AnimClip&>(*asset).tracks, tracks, error);
        }
        for (const auto& [name, asset] : library.All(mg::AssetKind::AudioClip)) {
            const auto& clip = static_cast<const mg::AudioClip&>(*asset);
            std::vector<float> samples;
            std::string error;
            mg::gfx::Synthesize(clip.synth, clip.length, 200, samples, error);  // a low rate keeps runs quick
        }
    }
    return 0;
}
