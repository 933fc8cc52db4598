// Benchmarks of the progress store on a real file. The file lives under $MG_BENCH_DIR when set, else the
// system temp directory; point it at the disk the game will save to for meaningful Save() numbers.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/progress_store.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDistinctKeys = 200;
constexpr int kWritesPerFrame = 100;

// A fresh directory for one benchmark, removed again when the benchmark ends.
class BenchDir {
public:
  explicit BenchDir(const std::string& name) {
    const char* root = std::getenv("MG_BENCH_DIR");
    dir_ = (root != nullptr && *root != '\0' ? fs::path(root) : fs::temp_directory_path()) /
           ("mg_store_bench_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
  ~BenchDir() { fs::remove_all(dir_); }
  std::string StorePath() const { return (dir_ / "progress.db").string(); }
  void Clear() const {
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
  }

private:
  fs::path dir_;
};

// Key names shaped like the game's own ("Score", "3star12", ...).
std::vector<std::string> GameKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kDistinctKeys; ++i) keys.push_back((i % 2 ? "3star" : "best") + std::to_string(i));
  return keys;
}

std::unique_ptr<mg::ProgressStore> OpenStore(benchmark::State& state, const std::string& path) {
  auto store =
      mg::ProgressStore::Open(path, [&state](const std::string& message) { state.SkipWithError(message.c_str()); });
  if (!store) state.SkipWithError("cannot open the store");
  return store;
}

// A whole play session's worth of writes: 1,000 frames of 100 writes over 200 keys, each frame committed
// by EndFrame(), then one forced Save(). Opening and closing the store are not timed.
void BM_ThousandFramesThenSave(benchmark::State& state) {
  const BenchDir dir("frames");
  const std::vector<std::string> keys = GameKeys();
  for (auto _ : state) {
    state.PauseTiming();
    dir.Clear();
    auto store = OpenStore(state, dir.StorePath());
    if (!store) break;
    state.ResumeTiming();

    int write = 0;
    for (int frame = 0; frame < 1000; ++frame) {
      for (int i = 0; i < kWritesPerFrame; ++i, ++write) store->SetInt(keys[(write * 7) % kDistinctKeys], write);
      store->EndFrame();
    }
    store->Save();

    state.PauseTiming();
    store.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1000 * kWritesPerFrame);
}
BENCHMARK(BM_ThousandFramesThenSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame loop's per-frame cost: commit a frame of 100 writes.
void BM_EndFrameAfterHundredWrites(benchmark::State& state) {
  const BenchDir dir("endframe");
  const std::vector<std::string> keys = GameKeys();
  auto store = OpenStore(state, dir.StorePath());
  int write = 0;
  for (auto _ : state) {
    if (!store) break;
    state.PauseTiming();
    for (int i = 0; i < kWritesPerFrame; ++i, ++write) store->SetInt(keys[(write * 7) % kDistinctKeys], write);
    state.ResumeTiming();
    store->EndFrame();
  }
}
BENCHMARK(BM_EndFrameAfterHundredWrites)->Unit(benchmark::kMicrosecond)->UseRealTime();

// EndFrame() on a frame that wrote nothing, which is most frames of the game.
void BM_EndFrameIdle(benchmark::State& state) {
  const BenchDir dir("idle");
  auto store = OpenStore(state, dir.StorePath());
  if (store) {
    store->SetInt("Score", 1);
    store->Save();
  }
  for (auto _ : state) {
    if (!store) break;
    store->EndFrame();
  }
}
BENCHMARK(BM_EndFrameIdle);

// A forced Save() right after a frame of 100 writes (which Save() commits itself). Goal: under 10 ms.
void BM_SaveAfterFrameOfHundredWrites(benchmark::State& state) {
  const BenchDir dir("save");
  const std::vector<std::string> keys = GameKeys();
  auto store = OpenStore(state, dir.StorePath());
  if (store) {
    for (int i = 0; i < kDistinctKeys; ++i) store->SetInt(keys[i], -1);
    store->Save();
  }
  int write = 0;
  for (auto _ : state) {
    if (!store) break;
    state.PauseTiming();
    for (int i = 0; i < kWritesPerFrame; ++i, ++write) store->SetInt(keys[(write * 7) % kDistinctKeys], write);
    state.ResumeTiming();
    store->Save();
  }
}
BENCHMARK(BM_SaveAfterFrameOfHundredWrites)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
