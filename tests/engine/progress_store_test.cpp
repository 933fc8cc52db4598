#include "platform/store/progress_store.h"

#include "store_test_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Pairs = std::vector<std::pair<std::string, int>>;

using store_test::ReadBytes;
using store_test::WriteBytes;

// SQLite keeps PRAGMA user_version as a big-endian int at byte 60 of the file header.
std::string WithUserVersion(std::string bytes, int version) {
  for (int i = 0; i < 4; ++i)
    bytes[60 + i] = static_cast<char>((static_cast<unsigned>(version) >> (24 - 8 * i)) & 0xff);
  return bytes;
}

// What the file holds, read by SQLite alone: the way another program sees it while the game keeps its store (and
// its lock) open.
Pairs OnDisk(const std::string& path) {
  Pairs out;
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT key, value FROM prefs ORDER BY key", -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      out.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_blob(st, 0)),
                                   static_cast<std::size_t>(sqlite3_column_bytes(st, 0))),
                       sqlite3_column_int(st, 1));
    }
  } else {
    ADD_FAILURE() << path << ": " << sqlite3_errmsg(db);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

class ProgressStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = store_test::FreshTestFolder("mg_progress_store_");
  }
  void TearDown() override {
    EXPECT_TRUE(warnings_.empty()) << "unexpected warning: " << warnings_.front();
    fs::remove_all(dir_);
  }

  std::string StorePath() const { return (dir_ / "progress.db").string(); }

  // Opens a store whose warnings land in warnings_ (checked empty at the end of every test).
  std::unique_ptr<mg::ProgressStore> Open(const std::string& path) {
    return mg::ProgressStore::Open(path, [this](const std::string& message) { warnings_.push_back(message); });
  }
  std::unique_ptr<mg::ProgressStore> OpenOrFail(const std::string& path) {
    auto store = Open(path);
    EXPECT_NE(store, nullptr) << path;
    return store;
  }

  // The bytes of a genuine, closed store holding `keys` long keys.
  std::string StoreFileBytes(int keys) {
    const fs::path source = dir_ / "source" / "progress.db";
    {
      auto store = OpenOrFail(source.string());
      for (int i = 0; i < keys; ++i)
        store->SetInt("level-" + std::to_string(i) + "-best-time-in-tenths-of-a-second", i);
    }
    std::string bytes = ReadBytes(source);
    fs::remove_all(source.parent_path());
    return bytes;
  }

  // Files that Open() moved aside in `dir`, without SQLite's sidecar files.
  static std::vector<fs::path> MovedAside(const fs::path& dir) {
    static const std::regex kName(R"(progress\.db\.broken-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (std::regex_match(entry.path().filename().string(), kName)) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  // What opening a broken store file left: the new, empty store, the old file's new name and the one warning.
  struct MovedAsideOpen {
    std::unique_ptr<mg::ProgressStore> store;
    fs::path aside;
    std::string warning;
  };
  // Opens the broken file at `path`, which held `bytes`: the store must start empty, with the file moved aside in
  // its own folder byte for byte and a single warning.
  MovedAsideOpen OpenMovingAside(const std::string& path, const std::string& bytes) {
    warnings_.clear();
    MovedAsideOpen result{Open(path), {}, {}};
    EXPECT_NE(result.store, nullptr);
    if (result.store != nullptr) {
      EXPECT_EQ(result.store->All(), Pairs{});
    }
    const std::vector<fs::path> aside = MovedAside(fs::path(path).parent_path());
    EXPECT_EQ(aside.size(), 1u);
    if (!aside.empty()) {
      result.aside = aside[0];
      EXPECT_EQ(ReadBytes(aside[0]), bytes);
    }
    EXPECT_EQ(warnings_.size(), 1u);
    if (!warnings_.empty()) result.warning = warnings_[0];
    warnings_.clear();
    return result;
  }

  fs::path dir_;
  std::vector<std::string> warnings_;
};

TEST_F(ProgressStoreTest, AbsentKeysReadZeroAndWritesAreVisibleAtOnce) {
  auto on_disk = OpenOrFail(StorePath());
  auto in_memory = mg::ProgressStore::InMemory();
  ASSERT_NE(on_disk, nullptr);
  EXPECT_EQ(on_disk->Path(), StorePath());
  EXPECT_EQ(in_memory->Path(), ":memory:");

  for (mg::ProgressStore* store : {on_disk.get(), in_memory.get()}) {
    SCOPED_TRACE(store->Path());
    EXPECT_EQ(store->GetInt("Score"), 0);
    EXPECT_FALSE(store->HasKey("Score"));

    store->SetInt("Score", 120);
    store->SetInt("Lock", 1);
    store->SetInt("Score", 95);
    store->SetInt("3star12", 0);  // a written zero is still a key
    EXPECT_EQ(store->GetInt("Score"), 95);
    EXPECT_TRUE(store->HasKey("3star12"));
    EXPECT_FALSE(store->HasKey("3star1"));
    EXPECT_EQ(store->All(), (Pairs{{"3star12", 0}, {"Lock", 1}, {"Score", 95}}));

    store->EndFrame();
    store->Save();
    EXPECT_EQ(store->GetInt("Score"), 95);
  }
}

TEST_F(ProgressStoreTest, ValuesAndOddKeysSurviveReopen) {
  const Pairs written = {
      {"Score", INT_MAX},
      {"debt", INT_MIN},
      {"", 7},
      {"3star12", -1},
      {"it's\"; DROP TABLE prefs; --", 5},
      {"m\xC3\xA4use-k\xC3\xA4se", 42},
      {std::string("nul\0inside", 10), 9},
  };
  {
    auto store = OpenOrFail(StorePath());
    for (const auto& [key, value] : written) store->SetInt(key, value);
    // No EndFrame(): closing the store commits what is pending.
  }
  const std::map<std::string, int> sorted(written.begin(), written.end());
  const Pairs expected(sorted.begin(), sorted.end());
  {
    auto store = OpenOrFail(StorePath());
    EXPECT_EQ(store->All(), expected);
    store->SetInt("Score", INT_MIN);
    store->EndFrame();
  }
  EXPECT_EQ(OpenOrFail(StorePath())->GetInt("Score"), INT_MIN);
}

TEST_F(ProgressStoreTest, EndFrameCommitsTheFrameForOtherConnections) {
  auto game = OpenOrFail(StorePath());
  game->SetInt("Score", 10);
  game->EndFrame();
  game->SetInt("Score", 20);  // the next frame, not ended yet
  game->SetInt("Lock", 1);

  EXPECT_EQ(OnDisk(StorePath()), (Pairs{{"Score", 10}}));
  game->EndFrame();
  EXPECT_EQ(OnDisk(StorePath()), (Pairs{{"Lock", 1}, {"Score", 20}}));
}

TEST_F(ProgressStoreTest, KilledGameLosesOnlyTheFrameInProgress) {
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto store = mg::ProgressStore::Open(StorePath(), nullptr);
    if (!store) ::_exit(2);
    store->SetInt("Score", 10);
    store->SetInt("3star1", 3);
    store->EndFrame();
    store->SetInt("Score", 20);  // the frame being played when the game is killed
    store->SetInt("Lock", 1);
    ::kill(::getpid(), SIGKILL);
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  EXPECT_EQ(OpenOrFail(StorePath())->All(), (Pairs{{"3star1", 3}, {"Score", 10}}));
}

TEST_F(ProgressStoreTest, SaveLeavesEveryValueInTheMainFile) {
  // After EndFrame() a value may still sit only in SQLite's log; after Save() the main database file alone
  // (the file SQLite has synced to disk) must hold it.
  auto store = OpenOrFail(StorePath());
  const auto main_file_alone = [&](const std::string& name) {
    const fs::path copy = dir_ / name;
    fs::copy_file(StorePath(), copy);
    return OpenOrFail(copy.string())->All();
  };

  store->SetInt("Score", 10);
  store->EndFrame();
  EXPECT_EQ(main_file_alone("before-save.db"), Pairs{});
  store->SetInt("Lock", 1);  // pending when Save() is called
  store->Save();
  EXPECT_EQ(main_file_alone("after-save.db"), (Pairs{{"Lock", 1}, {"Score", 10}}));
}

TEST_F(ProgressStoreTest, BrokenFilesAreMovedAsideWithTheirBytesKept) {
  const std::string store_bytes = StoreFileBytes(400);
  ASSERT_GT(store_bytes.size(), 3u * 4096u);  // several 4 KiB pages, so page 2 is a table page
  std::string damaged = store_bytes;
  std::fill(damaged.begin() + 4096, damaged.begin() + 8192, '\xA5');

  const std::pair<const char*, std::string> cases[] = {
      {"text", "Score=120\nLock=1\n"},
      {"SQLite header then garbage", std::string("SQLite format 3\0", 16) + std::string(4080, '\x5A')},
      {"SQLite file of another program", WithUserVersion(store_bytes, 0)},
      {"store of an unknown format", WithUserVersion(store_bytes, 2)},
      {"damaged table page", damaged},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [name, bytes] = cases[i];
    SCOPED_TRACE(name);
    const fs::path dir = dir_ / ("case" + std::to_string(i));
    const std::string path = (dir / "progress.db").string();
    fs::create_directories(dir);
    WriteBytes(path, bytes);

    auto [store, aside, warning] = OpenMovingAside(path, bytes);
    ASSERT_NE(store, nullptr);
    EXPECT_NE(warning.find("'" + path + "'"), std::string::npos) << warning;
    EXPECT_NE(warning.find("'" + aside.string() + "'"), std::string::npos) << warning;

    // The new store at the original path works and persists.
    store->SetInt("Score", 5);
    store.reset();
    EXPECT_EQ(OpenOrFail(path)->All(), (Pairs{{"Score", 5}}));
    EXPECT_EQ(MovedAside(dir).size(), 1u);
  }
}

TEST_F(ProgressStoreTest, LogOfABrokenFileMovesAsideWithIt) {
  // A game killed after EndFrame() leaves committed frames in "<path>-wal". If the main file is then
  // found broken, that log belongs to it: it must be kept next to it, not replayed into or dropped by
  // the new store.
  std::string log;
  {
    auto store = OpenOrFail(StorePath());
    store->SetInt("Score", 10);
    store->EndFrame();
    log = ReadBytes(StorePath() + "-wal");
  }
  ASSERT_FALSE(log.empty());
  WriteBytes(StorePath(), "not a database");
  WriteBytes(StorePath() + "-wal", log);

  EXPECT_EQ(Open(StorePath())->All(), Pairs{});
  ASSERT_EQ(warnings_.size(), 1u);
  warnings_.clear();
  const std::vector<fs::path> aside = MovedAside(dir_);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), log);
}

TEST_F(ProgressStoreTest, ZeroLengthFileIsANewStore) {
  WriteBytes(StorePath(), "");
  OpenOrFail(StorePath())->SetInt("Lock", 1);
  EXPECT_EQ(OpenOrFail(StorePath())->All(), (Pairs{{"Lock", 1}}));
  EXPECT_TRUE(MovedAside(dir_).empty());
}

TEST_F(ProgressStoreTest, RepeatedBreakageNeverOverwritesAnEarlierMovedAsideFile) {
  // Both breakages usually happen within the same second, so the second name needs the counter.
  for (const char* bytes : {"first broken file", "second broken file"}) {
    WriteBytes(StorePath(), bytes);
    EXPECT_NE(Open(StorePath()), nullptr);
  }
  EXPECT_EQ(warnings_.size(), 2u);
  warnings_.clear();

  std::vector<std::string> kept;
  for (const fs::path& path : MovedAside(dir_)) kept.push_back(ReadBytes(path));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first broken file", "second broken file"}));
}

TEST_F(ProgressStoreTest, OpenFailsWhenNoStoreCanBeCreated) {
  WriteBytes(dir_ / "blocker", "a plain file where a directory is needed");
  const std::string path = (dir_ / "blocker" / "saves" / "progress.db").string();
  EXPECT_EQ(Open(path), nullptr);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find(path), std::string::npos) << warnings_[0];
  warnings_.clear();
}

TEST_F(ProgressStoreTest, WritesRefusedByTheDiskAreRetriedNextFrame) {
  auto store = OpenOrFail(StorePath());
  store->SetInt("Score", 1);
  store->EndFrame();

  // Make the file system refuse to grow any file, then commit a frame too large to fit.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = saved;
  tight.rlim_cur = 64 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  const std::string big_key(256 * 1024, 'k');
  store->SetInt(big_key, 7);
  store->SetInt("Score", 2);
  store->EndFrame();
  store->EndFrame();  // still failing: warned once for the whole streak
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, old_handler);

  EXPECT_EQ(store->GetInt(big_key), 7);  // the map keeps serving the refused writes
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("cannot write"), std::string::npos) << warnings_[0];

  store->EndFrame();
  EXPECT_EQ(warnings_.size(), 2u);  // a note that writing works again
  warnings_.clear();
  EXPECT_EQ(OnDisk(StorePath()), (Pairs{{"Score", 2}, {big_key, 7}}));
}

TEST_F(ProgressStoreTest, ConcurrentWritersKeepEveryWrite) {
  auto store = OpenOrFail(StorePath());
  constexpr int kWriters = 6;
  constexpr int kKeys = 300;
  constexpr int kRounds = 3;
  const auto key = [](int writer, int k) { return "w" + std::to_string(writer) + "-" + std::to_string(k); };

  // The frame loop commits and now and then saves while writers (the game, ad callbacks) keep writing.
  std::atomic<bool> writing{true};
  std::thread frame_loop([&] {
    for (int frame = 1; writing; ++frame) {
      store->EndFrame();
      if (frame % 64 == 0) store->Save();
    }
  });
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int round = 0; round < kRounds; ++round) {
        for (int k = 0; k < kKeys; ++k) {
          store->SetInt(key(w, k), round * 1000 + k);
          store->SetInt("Score", w * 1000 + k);  // one key every writer fights over
        }
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  writing = false;
  frame_loop.join();

  for (int w = 0; w < kWriters; ++w) {
    for (int k = 0; k < kKeys; ++k) ASSERT_EQ(store->GetInt(key(w, k)), (kRounds - 1) * 1000 + k) << key(w, k);
  }
  const Pairs live = store->All();
  EXPECT_EQ(live.size(), static_cast<std::size_t>(kWriters * kKeys + 1));
  store.reset();
  EXPECT_EQ(OpenOrFail(StorePath())->All(), live);
}

// Everything under `dir` by name, kind and content (bytes of files, targets of links, numbers of devices): equal
// listings mean nothing was moved, replaced or written.
std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    std::string line = fs::relative(e.path(), dir).string() + " mode " + std::to_string(st.st_mode);
    if (S_ISREG(st.st_mode)) line += " bytes " + ReadBytes(e.path());
    if (S_ISLNK(st.st_mode)) line += " -> " + fs::read_symlink(e.path()).string();
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) line += " device " + std::to_string(st.st_rdev);
    out.push_back(line);
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(ProgressStoreTest, WhatIsNotARegularFileIsRefusedAndLeftAsItIs) {
  const std::string store_bytes = StoreFileBytes(3);
  // Each case makes something at `path` (or beside it) and says what the refusal must call it.
  const struct {
    const char* name;
    const char* kind;
    std::function<bool(const fs::path& path)> make;  // false when this machine does not allow it (no mknod)
  } cases[] = {
      {"a folder with the player's own files", "a folder",
       [](const fs::path& p) { return fs::create_directory(p) && (WriteBytes(p / "letter.txt", "dear mouse"), true); }},
      {"a link to a folder", "a folder",
       [](const fs::path& p) {
         fs::create_directory(p.parent_path() / "real");
         WriteBytes(p.parent_path() / "real" / "photo.png", "not really a photo");
         fs::create_directory_symlink("real", p);
         return true;
       }},
      {"a FIFO", "a FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }},
      {"a socket", "a socket",
       [](const fs::path& p) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un addr{};
         addr.sun_family = AF_UNIX;
         if (p.string().size() >= sizeof addr.sun_path) return false;
         std::strcpy(addr.sun_path, p.c_str());
         const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
         ::close(fd);  // the socket file stays
         return bound;
       }},
      {"a character device like /dev/null", "a character device",
       [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
      {"a block device", "a block device",
       [](const fs::path& p) { return ::mknod(p.c_str(), S_IFBLK | 0600, makedev(7, 0)) == 0; }},
      {"a folder where SQLite keeps the store's log", "a folder",
       [&store_bytes](const fs::path& p) {
         WriteBytes(p, store_bytes);
         return fs::create_directory(p.string() + "-wal");
       }},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    const fs::path dir = dir_ / ("case" + std::to_string(i));
    fs::create_directories(dir);
    const fs::path path = dir / "progress.db";
    if (!cases[i].make(path)) {
      std::printf("skipped '%s': %s\n", cases[i].name, std::strerror(errno));
      continue;
    }
    const auto before = Listing(dir);

    warnings_.clear();
    EXPECT_EQ(Open(path.string()), nullptr);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("'" + path.string()), std::string::npos) << warnings_[0];
    EXPECT_NE(warnings_[0].find(cases[i].kind), std::string::npos) << warnings_[0];
    warnings_.clear();
    EXPECT_EQ(Listing(dir), before);
  }
}

TEST_F(ProgressStoreTest, ASecondGameOnTheStoreIsRefusedWhileTheFirstPlays) {
  auto first = OpenOrFail(StorePath());
  first->SetInt("Score", 4242);
  first->EndFrame();

  // A second game in another process, and a second open in this one, are both turned away.
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) ::_exit(mg::ProgressStore::Open(StorePath(), nullptr) ? 1 : 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second game opened the store";
  EXPECT_EQ(Open(StorePath()), nullptr);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("'" + StorePath() + "'"), std::string::npos) << warnings_[0];
  EXPECT_NE(warnings_[0].find("another game"), std::string::npos) << warnings_[0];
  warnings_.clear();

  first->SetInt("Score", first->GetInt("Score") + 50);  // a video reward, after the second game was refused
  first.reset();
  EXPECT_EQ(OpenOrFail(StorePath())->GetInt("Score"), 4292);  // the store is free again once the game ends
}

TEST_F(ProgressStoreTest, AMarkedFileOfAnotherLayoutIsMovedAsideWithEveryByteItHad) {
  const std::pair<const char*, const char*> cases[] = {
      {"a trigger that wipes the other values", "CREATE TRIGGER wipe AFTER UPDATE ON prefs BEGIN "
                                                "DELETE FROM prefs WHERE key <> new.key; END"},
      {"a view", "CREATE VIEW coins AS SELECT value FROM prefs WHERE key = 'Score'"},
      {"another table", "CREATE TABLE notes(text)"},
      {"an index", "CREATE INDEX by_value ON prefs(value)"},
      {"keys that ignore case", "DROP TABLE prefs; CREATE TABLE prefs(key TEXT COLLATE NOCASE PRIMARY KEY NOT NULL, "
                                "value INTEGER NOT NULL) WITHOUT ROWID"},
      {"no table of values", "DROP TABLE prefs; CREATE TABLE other(key, value)"},
  };
  const std::string genuine = StoreFileBytes(2);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [name, sql] = cases[i];
    SCOPED_TRACE(name);
    const fs::path dir = dir_ / ("case" + std::to_string(i));
    fs::create_directories(dir);
    const std::string path = (dir / "progress.db").string();
    WriteBytes(path, genuine);
    // Reshaped by another program, in the rollback-journal mode: switching it to the game's log mode would
    // rewrite its header.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    for (const char* step : {"PRAGMA journal_mode=DELETE", "INSERT INTO prefs VALUES('Score', 4242)", sql}) {
      ASSERT_EQ(sqlite3_exec(db, step, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }
    sqlite3_close(db);
    const std::string bytes = ReadBytes(path);

    auto [store, aside, warning] = OpenMovingAside(path, bytes);
    ASSERT_NE(store, nullptr);
    EXPECT_NE(warning.find("unexpected layout"), std::string::npos) << warning;
    store->SetInt("Score", 1);
    store->SetInt("Lock", 2);
    store.reset();
    EXPECT_EQ(OpenOrFail(path)->All(), (Pairs{{"Lock", 2}, {"Score", 1}}));
  }
}

// Sets or unsets an environment variable for the lifetime of the guard.
class EnvGuard {
public:
  EnvGuard(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;
  ~EnvGuard() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultStorePathTest, FollowsXdgDataHomeElseHome) {
  const std::string in_home = "/home/mouse/.local/share/mousegame/progress.db";
  const struct {
    const char* xdg_data_home;
    std::string expected;
  } cases[] = {
      {"/srv/data", "/srv/data/mousegame/progress.db"},
      {"/srv/data/", "/srv/data/mousegame/progress.db"},
      {"", in_home},
      {nullptr, in_home},
      {"relative/data", in_home},  // XDG says to ignore relative paths
  };
  EnvGuard home("HOME", "/home/mouse");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdg_data_home ? c.xdg_data_home : "(unset)");
    EnvGuard xdg("XDG_DATA_HOME", c.xdg_data_home);
    EXPECT_EQ(mg::DefaultStorePath(), c.expected);
  }
}

}  // namespace
