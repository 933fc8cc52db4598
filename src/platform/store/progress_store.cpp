#include "platform/store/progress_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

// Durability design
// -----------------
// * The file runs in WAL journal mode with synchronous=NORMAL. A commit then appends the frame's pages
//   to the write-ahead log with a plain write(), without fsync: once EndFrame() returns, the data is in
//   the operating system's page cache and survives a crash or kill of the game process (SQLite replays
//   the log on the next open). Only an OS crash or power cut can lose recent frames, and even then the
//   file stays consistent. That keeps the per-frame commit in the tens of microseconds instead of paying
//   an fsync every frame.
// * Save() commits the pending writes the same way and then runs a FULL checkpoint. With
//   synchronous=NORMAL, SQLite fsyncs the log before copying it into the main file and fsyncs the main
//   file once the copy is complete, so after Save() returns every committed value is in the main
//   database file and on stable storage. This costs two fsyncs per Save(), which is fine for the rare
//   moments that need it (level end, purchase), and keeps the log short. A Save() with nothing new since
//   the last checkpoint does no I/O at all.
// * SQLite's automatic checkpoint (every 1000 log pages) stays on, so the log cannot grow without bound
//   even if the game never calls Save(). Normal play writes a few keys per second, so that point is
//   reached rarely; during a burst of writes it costs one EndFrame() the same two fsyncs.
// * A brand-new store is checkpointed and its directory fsynced once at creation, so the file's name
//   (and the rename of a broken file moved aside) is durable too.
// * If SQLite cannot use WAL (e.g. a file system without shared memory support), the store falls back
//   to the rollback journal with synchronous=FULL, where every commit is synced.

namespace mg {
namespace {

namespace fs = std::filesystem;

// Written to PRAGMA user_version: marks a file as a progress store of format 1 ("MG" + format number).
// Any other SQLite file, including one written by a different program, is not a store.
constexpr int kStoreFormat = 0x4D470001;
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// Error codes that say something about the machine right now (another process holds a lock, the disk
// is full), not about the file. A file that fails to open for one of these must not be moved aside.
bool IsTransient(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
      return true;
    default:
      return false;
  }
}

std::string Describe(sqlite3* db, int rc) {
  std::string text = sqlite3_errstr(rc);
  if (db != nullptr) {
    const char* detail = sqlite3_errmsg(db);
    if (detail != nullptr && text != detail) text += std::string(": ") + detail;
  }
  return text;
}

// Runs a statement that yields one row and returns its first column. The text form is always filled,
// the number form when the column is an integer.
int QueryOne(sqlite3* db, const char* sql, std::string* text, sqlite3_int64* number) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      if (text != nullptr) {
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        text->assign(chars != nullptr ? chars : "");
      }
      if (number != nullptr) *number = sqlite3_column_int64(stmt, 0);
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_ERROR;  // the statement yielded no row at all
    }
  }
  sqlite3_finalize(stmt);
  return rc;
}

// Runs a statement to completion; for statements prepared once and reused.
int StepAndReset(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

bool PathExists(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// Makes a newly created or renamed directory entry durable.
void SyncDirectoryOf(const std::string& path) {
  fs::path dir = fs::path(path).parent_path();
  if (dir.empty()) dir = ".";
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

// The files SQLite keeps next to a database. A log left over from a broken file must travel with it:
// SQLite would otherwise replay its pages into the new, empty store.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

// Renames `path` (and its sidecar files) to a free "<path>.broken-<time>[-N]" name. Returns an empty
// string on success, otherwise what went wrong.
std::string MoveAside(const std::string& path, std::string& aside) {
  const std::string base = path + ".broken-" + Timestamp();
  aside = base;
  for (int n = 1;; ++n) {
    bool taken = PathExists(aside);
    for (const char* suffix : kSidecars) taken = taken || PathExists(aside + suffix);
    if (!taken) break;
    aside = base + "-" + std::to_string(n);
  }
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) return "cannot move it aside to '" + aside + "': " + ec.message();
  for (const char* suffix : kSidecars) {
    if (!PathExists(path + suffix)) continue;
    fs::rename(path + suffix, aside + suffix, ec);
    if (ec) return "moved it to '" + aside + "' but cannot move '" + path + suffix + "' along: " + ec.message();
  }
  return {};
}

// Whether the game may write the store: the file itself, and its folder (where SQLite creates its log or
// journal). A store that cannot be written is still read; it is never moved aside.
bool Writable(const std::string& path) {
  fs::path dir = fs::path(path).parent_path();
  if (dir.empty()) dir = ".";
  return ::access(path.c_str(), W_OK) == 0 && ::access(dir.c_str(), W_OK) == 0;
}

// Codes with which SQLite says it may not write a file it can read.
bool IsReadOnly(int rc) {
  switch (rc & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
      return true;
    default:
      return false;
  }
}

// Copies `path` and those of its sidecar files that exist to `to` (plus the same suffixes). Returns an empty
// string on success, otherwise what went wrong.
std::string CopyWithSidecars(const std::string& path, const std::string& to) {
  std::error_code ec;
  fs::copy_file(path, to, fs::copy_options::overwrite_existing, ec);
  if (ec) return "cannot copy '" + path + "' to '" + to + "': " + ec.message();
  for (const char* suffix : kSidecars) {
    if (std::string(suffix) == "-shm" || !PathExists(path + suffix)) continue;  // SQLite rebuilds the -shm index
    fs::copy_file(path + suffix, to + suffix, fs::copy_options::overwrite_existing, ec);
    if (ec) return "cannot copy '" + path + suffix + "' to '" + to + suffix + "': " + ec.message();
  }
  return {};
}

void RemoveWithSidecars(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  for (const char* suffix : kSidecars) fs::remove(path + suffix, ec);
}

// A free "<path>.before-rollback-<time>[-N]" name for the copies taken before a rollback.
std::string RollbackCopyName(const std::string& path) {
  const std::string base = path + ".before-rollback-" + Timestamp();
  std::string name = base;
  for (int n = 1; PathExists(name) || PathExists(name + "-journal"); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

struct ProgressStore::Db {
  sqlite3* conn = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  sqlite3_stmt* upsert = nullptr;
  bool wal = false;
  bool failing = false;                            // the last commit failed; warned once for the streak
  std::vector<std::pair<std::string, int>> batch;  // the writes being committed, reused every frame
  std::mutex mutex;                                // serialises every use of the connection

  Db() = default;
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  ~Db() {
    for (sqlite3_stmt* stmt : {begin, commit, rollback, upsert}) sqlite3_finalize(stmt);
    sqlite3_close_v2(conn);  // the last connection to close checkpoints the log into the main file
  }
};

struct ProgressStore::Attempt {
  std::unique_ptr<Db> db;
  Map values;
  int rc = SQLITE_OK;  // SQLITE_OK when `db` is a usable store holding `values`
  std::string error;
};

// Opens `path` and checks that it is a store. Nothing is written to a file until it has been recognised
// as a store (or as a new, empty file), so a foreign or damaged file is moved aside with its bytes intact.
ProgressStore::Attempt ProgressStore::TryOpen(const std::string& path, bool fullCheck) {
  Attempt attempt;
  attempt.db = std::make_unique<Db>();
  auto& db = *attempt.db;
  auto fail = [&](int rc, const std::string& what) {
    attempt.rc = rc == SQLITE_OK ? SQLITE_ERROR : rc;
    attempt.error = what;
    attempt.values.clear();
    return std::move(attempt);
  };

  int rc = sqlite3_open_v2(path.c_str(), &db.conn, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) return fail(rc, Describe(db.conn, rc));
  sqlite3_busy_timeout(db.conn, kBusyTimeoutMs);
  // Until the file is known to be a store, closing must not fold a foreign log into it.
  sqlite3_db_config(db.conn, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  sqlite3_int64 format = 0;
  if ((rc = QueryOne(db.conn, "PRAGMA user_version", nullptr, &format)) != SQLITE_OK) {
    return fail(rc, Describe(db.conn, rc));
  }
  sqlite3_int64 objects = 0;
  if ((rc = QueryOne(db.conn, "SELECT count(*) FROM sqlite_schema", nullptr, &objects)) != SQLITE_OK) {
    return fail(rc, Describe(db.conn, rc));
  }
  const bool fresh = format == 0 && objects == 0;  // a new or zero-length file
  if (!fresh && format != kStoreFormat) {
    return fail(SQLITE_NOTADB, "an SQLite file of another kind (format marker " + std::to_string(format) + ")");
  }
  if (!fresh) {
    std::string verdict;
    // The first read rolls back a journal left by a crash; after that the full check reads every page.
    const char* check = fullCheck ? "PRAGMA integrity_check" : "PRAGMA quick_check";
    if ((rc = QueryOne(db.conn, check, &verdict, nullptr)) != SQLITE_OK) {
      return fail(rc, Describe(db.conn, rc));
    }
    if (verdict != "ok") return fail(SQLITE_CORRUPT, "damaged: " + verdict);
  }

  std::string mode;
  if ((rc = QueryOne(db.conn, "PRAGMA journal_mode=WAL", &mode, nullptr)) != SQLITE_OK) {
    return fail(rc, Describe(db.conn, rc));
  }
  db.wal = mode == "wal";
  const char* sync = db.wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
  if ((rc = sqlite3_exec(db.conn, sync, nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return fail(rc, Describe(db.conn, rc));
  }

  if (fresh) {
    // IF NOT EXISTS and the unconditional marker keep this harmless if two game instances race to
    // create the same store.
    const std::string init = std::string("BEGIN IMMEDIATE; ") + kCreateSchema +
                             "; PRAGMA user_version=" + std::to_string(kStoreFormat) + "; COMMIT";
    if ((rc = sqlite3_exec(db.conn, init.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
      const std::string what = Describe(db.conn, rc);
      sqlite3_exec(db.conn, "ROLLBACK", nullptr, nullptr, nullptr);
      return fail(rc, "cannot create the store: " + what);
    }
    if (db.wal) sqlite3_wal_checkpoint_v2(db.conn, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    SyncDirectoryOf(path);
  }

  // Preparing these also checks the schema: they fail unless `prefs` has a unique text key column and
  // a value column.
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&db.begin, "BEGIN IMMEDIATE"}, {&db.commit, "COMMIT"}, {&db.rollback, "ROLLBACK"}, {&db.upsert, kUpsert}};
  for (const auto& [stmt, sql] : statements) {
    if ((rc = sqlite3_prepare_v3(db.conn, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr)) != SQLITE_OK) {
      return fail(rc, "unexpected layout: " + Describe(db.conn, rc));
    }
  }

  sqlite3_stmt* select = nullptr;
  if ((rc = sqlite3_prepare_v2(db.conn, kSelectAll, -1, &select, nullptr)) != SQLITE_OK) {
    return fail(rc, "unexpected layout: " + Describe(db.conn, rc));
  }
  std::string bad_row;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const int key_bytes = sqlite3_column_bytes(select, 0);
    const sqlite3_int64 value = sqlite3_column_int64(select, 1);
    if (sqlite3_column_type(select, 0) != SQLITE_TEXT || sqlite3_column_type(select, 1) != SQLITE_INTEGER ||
        value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
      bad_row = key != nullptr ? std::string(key, static_cast<std::size_t>(key_bytes)) : std::string("(null)");
      rc = SQLITE_FORMAT;
      break;
    }
    attempt.values.emplace_hint(attempt.values.end(), std::string(key, static_cast<std::size_t>(key_bytes)),
                                Entry{static_cast<int>(value), false});
  }
  const std::string step_error = Describe(db.conn, rc);
  sqlite3_finalize(select);
  if (rc == SQLITE_FORMAT) return fail(rc, "key '" + bad_row + "' does not hold a 32-bit integer");
  if (rc != SQLITE_DONE) return fail(rc, step_error);

  sqlite3_db_config(db.conn, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return attempt;
}

ProgressStore::ProgressStore(std::string path, std::unique_ptr<Db> db, Map values, WarnFn warn)
    : path_(std::move(path)), warn_(std::move(warn)), db_(std::move(db)), values_(std::move(values)) {}

std::unique_ptr<ProgressStore> ProgressStore::Open(const std::string& path, WarnFn warn) {
  auto report = [&warn](const std::string& message) {
    if (warn) warn("progress store: " + message);
  };
  auto make = [&](Attempt& attempt) {
    return std::unique_ptr<ProgressStore>(
        new ProgressStore(path, std::move(attempt.db), std::move(attempt.values), warn));
  };

  if (path.empty()) {
    report("no path given");
    return nullptr;
  }
  const fs::path file(path);
  if (file.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      report("cannot create directory '" + file.parent_path().string() + "' for '" + path + "': " + ec.message());
      return nullptr;
    }
  }

  const bool existed = PathExists(path);
  if (existed && !Writable(path)) {
    if (auto store = OpenReadOnly(path, warn)) return store;
  }

  // A journal beside the store means a crash in the middle of a commit: SQLite rolls it back on the first read.
  // The files as the crash left them are copied aside first, and kept unless the store then proves sound.
  std::string beforeRollback;
  std::error_code size_ec;
  if (existed && PathExists(path + "-journal") && fs::file_size(path + "-journal", size_ec) > 0 && !size_ec) {
    beforeRollback = RollbackCopyName(path);
    if (const std::string error = CopyWithSidecars(path, beforeRollback); !error.empty()) {
      report("'" + path + "' has a journal to roll back, but " + error + "; not opening it");
      RemoveWithSidecars(beforeRollback);
      return nullptr;
    }
  }

  Attempt first = TryOpen(path, !beforeRollback.empty());
  if (first.rc == SQLITE_OK) {
    if (!beforeRollback.empty()) RemoveWithSidecars(beforeRollback);
    return make(first);
  }
  if (existed && IsReadOnly(first.rc) && beforeRollback.empty()) {
    first.db.reset();
    if (auto store = OpenReadOnly(path, warn)) return store;
  }
  if (!existed || IsTransient(first.rc)) {
    report("cannot open '" + path + "': " + first.error);
    return nullptr;
  }
  if (!beforeRollback.empty()) first.error += "; the files as they were before the rollback are kept as '" + beforeRollback + "'";

  first.db.reset();  // close it before moving the file
  std::string aside;
  if (const std::string error = MoveAside(path, aside); !error.empty()) {
    report("'" + path + "' is not a valid progress store (" + first.error + ") and " + error);
    return nullptr;
  }
  Attempt fresh = TryOpen(path, false);
  if (fresh.rc != SQLITE_OK) {
    report("'" + path + "' was not a valid progress store (" + first.error + "); moved it aside to '" + aside +
           "', but cannot create a new store there: " + fresh.error);
    return nullptr;
  }
  report("'" + path + "' was not a valid progress store (" + first.error + "); moved it aside to '" + aside +
         "' and started an empty store");
  return make(fresh);
}

std::unique_ptr<ProgressStore> ProgressStore::OpenReadOnly(const std::string& path, const WarnFn& warn) {
  // SQLite may need to write even to read (replay a log, roll back a journal): it does so on a private copy.
  std::string tmpl = (fs::temp_directory_path() / "mousegame-store-XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) return nullptr;
  const std::string copy = tmpl + "/progress.db";
  Attempt attempt;
  if (CopyWithSidecars(path, copy).empty()) attempt = TryOpen(copy, false);
  else attempt.rc = SQLITE_CANTOPEN;
  attempt.db.reset();
  std::error_code ec;
  fs::remove_all(tmpl, ec);
  if (attempt.rc != SQLITE_OK) return nullptr;
  if (warn) {
    warn("progress store: '" + path + "' cannot be written; playing on with its progress, but progress will not be "
         "saved");
  }
  // No connection: writes stay in memory for the run, and nothing is written to the file.
  return std::unique_ptr<ProgressStore>(new ProgressStore(path, nullptr, std::move(attempt.values), warn));
}

std::unique_ptr<ProgressStore> ProgressStore::InMemory() {
  return std::unique_ptr<ProgressStore>(new ProgressStore(":memory:", nullptr, {}, nullptr));
}

ProgressStore::~ProgressStore() {
  if (!db_) return;
  std::lock_guard<std::mutex> db_lock(db_->mutex);
  Flush();
}

int ProgressStore::GetInt(std::string_view key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second.value;
}

bool ProgressStore::HasKey(std::string_view key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_.find(key) != values_.end();
}

void ProgressStore::SetInt(std::string_view key, int value) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = values_.lower_bound(key);
  if (it != values_.end() && it->first == key) {
    if (it->second.value == value) return;  // already stored or already queued
    it->second.value = value;
  } else {
    it = values_.emplace_hint(it, std::string(key), Entry{value, false});
  }
  if (db_ && !it->second.dirty) {
    it->second.dirty = true;
    dirty_.push_back(it);
  }
}

void ProgressStore::EndFrame() {
  if (!db_) return;
  std::lock_guard<std::mutex> db_lock(db_->mutex);
  Flush();
}

void ProgressStore::Save() {
  if (!db_) return;
  std::lock_guard<std::mutex> db_lock(db_->mutex);
  if (!Flush() || !db_->wal) return;  // a failed commit has warned already; rollback mode syncs every commit
  int log_frames = -1;
  int copied_frames = -1;
  const int rc = sqlite3_wal_checkpoint_v2(db_->conn, nullptr, SQLITE_CHECKPOINT_FULL, &log_frames, &copied_frames);
  if (rc != SQLITE_OK || log_frames != copied_frames) {
    // The writes are committed (they survive a crash of the game) but not yet known to be on disk.
    Warn("saving '" + path_ + "' did not reach the disk: " + Describe(db_->conn, rc));
  }
}

std::vector<std::pair<std::string, int>> ProgressStore::All() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::pair<std::string, int>> all;
  all.reserve(values_.size());
  for (const auto& [key, entry] : values_) all.emplace_back(key, entry.value);
  return all;
}

const std::string& ProgressStore::Path() const { return path_; }

bool ProgressStore::Flush() {
  Db& db = *db_;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (dirty_.empty()) return true;
    db.batch.resize(dirty_.size());
    for (std::size_t i = 0; i < dirty_.size(); ++i) {
      db.batch[i].first.assign(dirty_[i]->first);
      db.batch[i].second = dirty_[i]->second.value;
      dirty_[i]->second.dirty = false;
    }
    dirty_.clear();
  }

  // Writes arriving from now on are queued for the next commit; the map already serves them.
  int rc = StepAndReset(db.begin);
  for (std::size_t i = 0; rc == SQLITE_OK && i < db.batch.size(); ++i) {
    const auto& [key, value] = db.batch[i];
    sqlite3_bind_text(db.upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(db.upsert, 2, value);
    rc = StepAndReset(db.upsert);
  }
  if (rc == SQLITE_OK) rc = StepAndReset(db.commit);
  if (rc == SQLITE_OK) {
    if (db.failing) Warn("writing '" + path_ + "' works again");
    db.failing = false;
    return true;
  }

  const std::string what = Describe(db.conn, rc);
  if (sqlite3_get_autocommit(db.conn) == 0) StepAndReset(db.rollback);
  {
    // Queue the keys again; the map holds their latest values, so nothing is lost while the disk refuses.
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& entry : db.batch) {
      const auto it = values_.find(entry.first);
      if (it != values_.end() && !it->second.dirty) {
        it->second.dirty = true;
        dirty_.push_back(it);
      }
    }
  }
  if (!db.failing) Warn("cannot write '" + path_ + "' (will retry every frame): " + what);
  db.failing = true;
  return false;
}

void ProgressStore::Warn(const std::string& message) const {
  if (warn_) warn_("progress store: " + message);
}

std::string DefaultStorePath() {
  // XDG asks to ignore a relative XDG_DATA_HOME.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  fs::path base;
  if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    std::string home_dir = home != nullptr ? home : "";
    if (home_dir.empty()) {
      passwd entry{};
      passwd* found = nullptr;
      char buffer[4096];
      if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
          found->pw_dir != nullptr) {
        home_dir = found->pw_dir;
      }
    }
    base = fs::path(home_dir) / ".local" / "share";
  }
  return (base / "mousegame" / "progress.db").string();
}

}  // namespace mg
