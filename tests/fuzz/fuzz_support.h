// Shared by the fuzz targets that run the game: a game booted on the shipped data, as the headless
// runner boots it (in-memory store, seed 1, the menu loaded).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/boot.h"
#include "platform/engine.h"
#include "scratch_dir.h"

#ifndef MG_FUZZ_ASSETS
#define MG_FUZZ_ASSETS "assets"
#endif

namespace fuzz {

// Boots `engine` on the shipped data; aborts when that fails (the target could test nothing).
inline void BootShipped(mg::Engine& engine) {
    app::Options opt;
    opt.headless = true;
    opt.store = ":memory:";
    opt.seed = 1;
    opt.assets = MG_FUZZ_ASSETS;
    std::string error;
    if (!app::Boot(opt, "", engine, error)) {
        fprintf(stderr, "fuzz: cannot boot the game: %s\n", error.c_str());
        abort();
    }
    engine.journal.onAdd = nullptr;
}

}  // namespace fuzz
