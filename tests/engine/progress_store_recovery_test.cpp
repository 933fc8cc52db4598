// The progress store with files it may not write, and with the journal a crash leaves in the middle of a commit.
#include "platform/store/progress_store.h"

#include "store_test_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Pairs = std::vector<std::pair<std::string, int>>;

using store_test::ReadBytes;

void Exec(sqlite3* db, const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

// Every file in `dir` with its bytes (compared, they print long: see Fingerprints).
std::vector<std::pair<std::string, std::string>> Files(const fs::path& dir) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& e : fs::directory_iterator(dir)) out.emplace_back(e.path().filename().string(), ReadBytes(e.path()));
  std::sort(out.begin(), out.end());
  return out;
}

// Every file in `dir` by name, size, mode and a hash of its bytes: equal when nothing was moved, written or chmod-ed.
std::vector<std::string> Fingerprints(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& [name, bytes] : Files(dir)) {
    struct stat st {};
    ::stat((dir / name).c_str(), &st);
    out.push_back(name + ": " + std::to_string(bytes.size()) + " bytes, mode " + std::to_string(st.st_mode & 07777) +
                  ", hash " + std::to_string(std::hash<std::string>{}(bytes)));
  }
  return out;
}

// Runs `fn` in a child process, as the unprivileged user "nobody" when `asNobody`, and returns what it returned.
std::string InChild(bool asNobody, const std::function<std::string()>& fn) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    if (asNobody && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    try {
      const std::string result = fn();
      if (::write(out[1], result.data(), result.size()) < 0) ::_exit(4);
    } catch (...) {
      ::_exit(5);  // the game would have ended here: never let the child run on into the other tests
    }
    ::_exit(0);
  }
  ::close(out[1]);
  std::string result;
  char buffer[512];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the game failed with status " + std::to_string(status);
  return result;
}

// Runs `fn` as a player who may read the store's folder but not write it: as the unprivileged user "nobody"
// when the tests run as root (root may write anything), otherwise with the folder and its files made read-only.
// Returns what `fn` returned.
std::string AsReader(const fs::path& dir, const std::function<std::string()>& fn) {
  const bool root = ::geteuid() == 0;
  if (!root) {
    for (const auto& e : fs::directory_iterator(dir)) ::chmod(e.path().c_str(), 0444);
    ::chmod(dir.c_str(), 0555);
  }
  const std::string result = InChild(root, fn);
  if (!root) {
    ::chmod(dir.c_str(), 0755);
    for (const auto& e : fs::directory_iterator(dir)) ::chmod(e.path().c_str(), 0644);
  }
  return result;
}

// Opens the store at `path` as a game does, plays a purchase and saves, and says what it read, what it then held
// and what it warned.
std::string PlayAPurchase(const std::string& path) {
  std::vector<std::string> warnings;
  auto store = mg::ProgressStore::Open(path, [&](const std::string& w) { warnings.push_back(w); });
  if (!store) return "no store: " + (warnings.empty() ? std::string() : warnings[0]);
  std::string r;
  for (const auto& [k, v] : store->All()) r += k + "=" + std::to_string(v) + " ";
  store->SetInt("Score", 150);  // a purchase, for this run
  store->EndFrame();
  store->Save();
  r += "| " + std::to_string(store->GetInt("Score")) + " |";
  for (auto& w : warnings) r += " " + w;
  return r;
}

class StoreRecovery : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = store_test::FreshTestFolder("mg_store_recovery_");
    ::chmod(dir_.c_str(), 0755);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path() const { return (dir_ / "progress.db").string(); }

  // A closed store holding Score 250 and Lock 3, in the rollback-journal mode when `journal` is set.
  void MakeStore(bool journal) {
    {
      auto store = mg::ProgressStore::Open(Path(), nullptr);
      ASSERT_NE(store, nullptr);
      store->SetInt("Score", 250);
      store->SetInt("Lock", 3);
    }
    if (journal) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
      Exec(db, "PRAGMA journal_mode=DELETE");
      sqlite3_close(db);
    }
  }

  // Leaves the store as a killed game does: Score 250 and Lock 3 saved in the main file, then Score 300 committed
  // to the log beside it.
  void LeaveLog() {
    const fs::path work = dir_ / "work";
    fs::create_directories(work);
    const std::string path = (work / "progress.db").string();
    auto store = mg::ProgressStore::Open(path, nullptr);
    ASSERT_NE(store, nullptr);
    store->SetInt("Score", 250);
    store->SetInt("Lock", 3);
    store->Save();
    store->SetInt("Score", 300);
    store->EndFrame();
    fs::copy_file(path, Path());
    fs::copy_file(path + "-wal", Path() + "-wal");
    store.reset();
    fs::remove_all(work);
    ASSERT_GT(fs::file_size(Path() + "-wal"), 0u);
  }

  // Leaves a hot journal beside the store, as a crash in the middle of a commit does: a transaction large enough
  // to spill changed pages into the file, whose files are copied (the "crash") before it is rolled back.
  void LeaveHotJournal() {
    const std::string work = (dir_ / "work.db").string();
    {
      auto store = mg::ProgressStore::Open(work, nullptr);
      ASSERT_NE(store, nullptr);
      for (int i = 0; i < 2000; ++i) store->SetInt("level-" + std::to_string(i) + "-best-time", i);
      store->SetInt("Score", 250);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(work.c_str(), &db), SQLITE_OK);
    Exec(db, "PRAGMA journal_mode=DELETE");
    Exec(db, "PRAGMA cache_size=2");
    Exec(db, "BEGIN");
    Exec(db, "UPDATE prefs SET value = value + 1000");
    ASSERT_TRUE(fs::exists(work + "-journal"));
    fs::copy_file(work, Path());
    fs::copy_file(work + "-journal", Path() + "-journal");
    Exec(db, "ROLLBACK");
    sqlite3_close(db);
    ASSERT_NE(ReadBytes(Path()), ReadBytes(work));  // the crashed file holds spilled, uncommitted pages
    fs::remove(work);
  }

  fs::path dir_;
};

TEST_F(StoreRecovery, AStoreThatCannotBeWrittenIsPlayedWithButNeverMovedOrChanged) {
  for (int journal = 0; journal < 2; ++journal) {
    SCOPED_TRACE(journal ? "rollback-journal mode" : "log mode");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ::chmod(dir_.c_str(), 0755);
    MakeStore(journal);
    const auto before = Files(dir_);
    const std::string path = Path();
    const std::string result = AsReader(dir_, [path] { return PlayAPurchase(path); });
    EXPECT_EQ(result, "Lock=3 Score=250 | 150 | progress store: '" + path +
                          "' cannot be written; playing on with its progress, but progress will not be saved");
    EXPECT_EQ(Files(dir_), before);  // nothing moved aside, nothing written
  }
}

TEST_F(StoreRecovery, AHotJournalIsRolledBackAfterTheFilesAreCopiedAside) {
  LeaveHotJournal();
  std::vector<std::string> warnings;
  auto store = mg::ProgressStore::Open(Path(), [&](const std::string& w) { warnings.push_back(w); });
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_EQ(store->GetInt("Score"), 250);  // as before the interrupted commit
  EXPECT_EQ(store->GetInt("level-1999-best-time"), 1999);
  store.reset();
  // Sound after the rollback: the copies are gone, and so is the journal.
  std::vector<std::string> names;
  for (const auto& [name, bytes] : Files(dir_)) names.push_back(name);
  EXPECT_EQ(names, std::vector<std::string>{"progress.db"});
}

TEST_F(StoreRecovery, AJournalBesideADamagedFileIsKeptWithItAsItWas) {
  std::ofstream(Path(), std::ios::binary) << std::string(8192, 'x');
  std::ofstream(Path() + "-journal", std::ios::binary) << std::string(4096, 'j');
  std::vector<std::string> warnings;
  auto store = mg::ProgressStore::Open(Path(), [&](const std::string& w) { warnings.push_back(w); });
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->All().empty());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("before the rollback are kept"), std::string::npos) << warnings[0];
  int copies = 0;
  for (const auto& [name, bytes] : Files(dir_)) {
    if (name.find(".before-rollback-") == std::string::npos) continue;
    ++copies;
    EXPECT_EQ(bytes, name.ends_with("-journal") ? std::string(4096, 'j') : std::string(8192, 'x')) << name;
  }
  EXPECT_EQ(copies, 2);
}

// SQLite's file system with every read of the files under one folder failing, as a failing disk fails them.
// Installed as SQLite's default for the guard's lifetime; files elsewhere (a private copy) read as usual.
class FailingReads {
public:
  explicit FailingReads(std::string folder) {
    folder_ = std::move(folder);
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "failing-reads";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &Open;
    methods_ = sqlite3_io_methods{};
    methods_.iVersion = 2;
    methods_.xClose = [](sqlite3_file* f) {
      File* file = Of(f);
      const int rc = file->real()->pMethods->xClose(file->real());
      file->base.pMethods = nullptr;
      return rc;
    };
    methods_.xRead = [](sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
      return Of(f)->failing ? SQLITE_IOERR_READ : Real(f)->pMethods->xRead(Real(f), buf, n, at);
    };
    methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) { return Real(f)->pMethods->xWrite(Real(f), b, n, at); };
    methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); };
    methods_.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
    methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); };
    methods_.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
    methods_.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
    methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); };
    methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); };
    methods_.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    methods_.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
    methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) { return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out); };
    methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); };
    methods_.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    methods_.xShmUnmap = [](sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); };
    sqlite3_vfs_register(&vfs_, 1);
  }
  FailingReads(const FailingReads&) = delete;
  FailingReads& operator=(const FailingReads&) = delete;
  ~FailingReads() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }

private:
  struct File {
    sqlite3_file base;
    bool failing;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
  static sqlite3_file* Real(sqlite3_file* f) { return Of(f)->real(); }
  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = Of(f);
    file->base.pMethods = nullptr;
    file->failing = name != nullptr && std::string(name).starts_with(folder_);
    const int rc = real_->xOpen(real_, name, file->real(), flags, outFlags);
    if (rc == SQLITE_OK && file->real()->pMethods != nullptr) file->base.pMethods = &methods_;
    return rc;
  }

  static inline std::string folder_;
  static inline sqlite3_vfs* real_ = nullptr;
  static inline sqlite3_vfs vfs_{};
  static inline sqlite3_io_methods methods_{};
};

// Fingerprints of the store's own files in `dir`, without the empty log and index files SQLite may leave when an
// open fails (they hold nothing).
std::vector<std::string> StoreFiles(const fs::path& dir) {
  auto files = Fingerprints(dir);
  std::erase_if(files, [](const std::string& f) {
    return f.find(": 0 bytes") != std::string::npos && (f.find("-wal:") != std::string::npos || f.find("-shm:") != std::string::npos);
  });
  return files;
}

TEST_F(StoreRecovery, AStoreTheMachineWillNotOpenIsPlayedInMemoryAndLeftAsItIs) {
  // Each case keeps the machine from opening the store while it lives, the way a player's machine does.
  const struct {
    const char* name;
    bool journal;                                       // the store in the rollback-journal mode
    std::function<std::shared_ptr<void>(const std::string& path)> trouble;
    const char* read;                                   // what the game plays with
  } cases[] = {
      {"the disk is full: the log's index cannot grow", false,
       [](const std::string&) -> std::shared_ptr<void> {
         // A file size limit refuses growth as a full disk does, and with the same error.
         auto saved = std::make_shared<rlimit>();
         ::getrlimit(RLIMIT_FSIZE, saved.get());
         const auto handler = ::signal(SIGXFSZ, SIG_IGN);
         rlimit tight = *saved;
         tight.rlim_cur = 1;
         ::setrlimit(RLIMIT_FSIZE, &tight);
         return std::shared_ptr<void>(nullptr, [saved, handler](void*) {
           ::setrlimit(RLIMIT_FSIZE, saved.get());
           ::signal(SIGXFSZ, handler);
         });
       },
       "Lock=3 Score=250 "},
      {"another program holds the file locked", true,
       [](const std::string& path) -> std::shared_ptr<void> {
         sqlite3* other = nullptr;
         sqlite3_open(path.c_str(), &other);
         sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
         return std::shared_ptr<void>(other, [](void* db) { sqlite3_close_v2(static_cast<sqlite3*>(db)); });
       },
       "Lock=3 Score=250 "},
      {"the disk fails to read", false,
       [this](const std::string&) -> std::shared_ptr<void> { return std::make_shared<FailingReads>(dir_.string()); },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    MakeStore(c.journal);
    const auto before = StoreFiles(dir_);

    std::string result;
    {
      auto trouble = c.trouble(Path());
      result = PlayAPurchase(Path());
    }
    EXPECT_TRUE(result.starts_with(std::string(c.read) + "| 150 | progress store: cannot open '" + Path() + "'"))
        << result;
    EXPECT_TRUE(result.ends_with("will not be saved") || result.ends_with("saves nothing")) << result;
    EXPECT_EQ(StoreFiles(dir_), before);  // nothing moved aside, nothing written

    // With the machine well again, the next start has all its progress.
    std::vector<std::string> warnings;
    auto store = mg::ProgressStore::Open(Path(), [&](const std::string& w) { warnings.push_back(w); });
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(store->GetInt("Score"), 250);
  }
}

TEST_F(StoreRecovery, AReadOnlyStoreFileIsPlayedWithButNeverMovedOrChanged) {
  // A file the player made read-only, in a folder anyone may write: as this user (for root, whom the mode does
  // not stop, the mode bits still say read-only) and, when the tests run as root, as an ordinary player.
  for (int journal = 0; journal < 2; ++journal) {
    for (const bool asNobody : {false, true}) {
      if (asNobody && ::geteuid() != 0) continue;
      SCOPED_TRACE(std::string(journal ? "rollback-journal mode" : "log mode") + (asNobody ? ", as nobody" : ""));
      fs::remove_all(dir_);
      fs::create_directories(dir_);
      MakeStore(journal);
      ::chmod(Path().c_str(), 0444);
      ::chmod(dir_.c_str(), 0777);
      const auto before = Fingerprints(dir_);
      const std::string path = Path();
      EXPECT_EQ(InChild(asNobody, [path] { return PlayAPurchase(path); }),
                "Lock=3 Score=250 | 150 | progress store: '" + path +
                    "' cannot be written; playing on with its progress, but progress will not be saved");
      EXPECT_EQ(Fingerprints(dir_), before);
      struct stat st {};
      ::stat(path.c_str(), &st);
      EXPECT_EQ(st.st_mode & 0777, 0444u);
    }
  }
}

TEST_F(StoreRecovery, AStoreThatCannotBeWrittenIsReadWhateverTmpdirNames) {
  // A killed game's log beside the store needs a private copy to be read; TMPDIR may name nothing, or a file.
  for (const char* tmpdir : {"missing-folder", "a-file"}) {
    SCOPED_TRACE(tmpdir);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ::chmod(dir_.c_str(), 0755);
    LeaveLog();
    std::ofstream(dir_ / "a-file") << "not a folder";
    const auto before = Fingerprints(dir_);
    const std::string path = Path();
    const std::string tmp = (dir_ / tmpdir).string();
    EXPECT_EQ(AsReader(dir_,
                       [path, tmp] {
                         ::setenv("TMPDIR", tmp.c_str(), 1);
                         return PlayAPurchase(path);
                       }),
              "Lock=3 Score=300 | 150 | progress store: '" + path +
                  "' cannot be written; playing on with its progress, but progress will not be saved");
    EXPECT_EQ(Fingerprints(dir_), before);
  }
}

}  // namespace
