#include "platform/store/progress_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
//
// What the store may do to a file
// -------------------------------
// * It works only on regular files. It never renames, replaces or writes a folder, FIFO, socket or device.
// * While a game runs, it holds flock(LOCK_EX) on the store file. SQLite's own locks are fcntl() locks, which
//   are separate from flock() on Linux, so the two never meet; a second game finds the file locked and is refused
//   before SQLite opens it. The descriptor stays open until SQLite's connection is closed (closing any descriptor
//   of a file drops the process's fcntl() locks on it).
// * Everything the game checks (its marker, its one table exactly as the game makes it, the integrity check, every
//   row holding a 32-bit integer) is read before the first write, and the first write is the switch to WAL. A file
//   that fails a check is moved aside with the bytes it had.
// * Only a failed check moves a file. An error of the machine (disk full, I/O, quota, another program's lock,
//   permissions) says nothing about the content: such a store is read without being written, and played in memory.

namespace mg {
namespace {

namespace fs = std::filesystem;

// Written to PRAGMA user_version: marks a file as a progress store of format 1 ("MG" + format number).
// Any other SQLite file, including one written by a different program, is not a store.
constexpr int kStoreFormat = 0x4D470001;
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
// The table as SQLite records it in sqlite_schema once kCreateSchema has run.
constexpr const char* kStoredSchema =
    "table prefs: CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// Error codes that say something about the machine (another process holds a lock, the disk is full or failing,
// the file may not be opened or written), not about the file's content. A file that fails to open with one of these
// is never judged damaged.
bool IsMachineTrouble(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
    case SQLITE_INTERRUPT:
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS:
      return true;
    default:
      return false;
  }
}

// errno values with which a file system says it cannot take more or cannot be written, rather than that the
// game may not.
bool IsDiskErrno(int err) { return err == ENOSPC || err == EDQUOT || err == EIO || err == EROFS; }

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
// journal). A file whose mode bits give nobody write permission counts as read-only also for root, who may write
// anything: the player made it read-only. A store that cannot be written is still read; it is never moved aside.
bool Writable(const std::string& path) {
  fs::path dir = fs::path(path).parent_path();
  if (dir.empty()) dir = ".";
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return ::access(path.c_str(), W_OK) == 0 && ::access(dir.c_str(), W_OK) == 0;
}

// What kind of thing `mode` is, for the message that refuses it.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  return "not a regular file";
}

// Empty when `path` (followed through links) is absent or a regular file, otherwise what it is.
std::string NotARegularFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return S_ISREG(st.st_mode) ? std::string() : KindOf(st.st_mode);
}

// The size of `path`, 0 when it is absent.
std::uintmax_t SizeOf(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

// A private folder for copies of a store the game will not write: under $TMPDIR when that is a usable folder,
// else under /tmp or /var/tmp. Empty when none can be made.
std::string MakePrivateFolder() {
  std::vector<std::string> bases;
  if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && *tmp != '\0') bases.emplace_back(tmp);
  bases.emplace_back("/tmp");
  bases.emplace_back("/var/tmp");
  for (const std::string& base : bases) {
    std::string tmpl = (fs::path(base) / "mousegame-store-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) != nullptr) return tmpl;
  }
  return {};
}

// A file URI for `path` that SQLite reads without locking, logs or journals and without writing a byte.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  std::error_code ec;
  fs::path full = fs::absolute(path, ec);
  if (ec) full = path;
  const std::string absolute = full.string();
  for (const char c : absolute) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// Copies `path` and those of its sidecar files that exist to `to` (plus the same suffixes). Returns an empty
// string on success, otherwise what went wrong.
std::string CopyWithSidecars(const std::string& path, const std::string& to) {
  // The copies are the game's own: they are made writable whatever the mode of the originals, so that SQLite can
  // roll back or replay them.
  const auto writable = fs::perms::owner_read | fs::perms::owner_write;
  std::error_code ec;
  fs::copy_file(path, to, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::permissions(to, writable, ec);
  if (ec) return "cannot copy '" + path + "' to '" + to + "': " + ec.message();
  for (const char* suffix : kSidecars) {
    if (std::string(suffix) == "-shm" || !PathExists(path + suffix)) continue;  // SQLite rebuilds the -shm index
    fs::copy_file(path + suffix, to + suffix, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::permissions(to + suffix, writable, ec);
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
  int rc = SQLITE_OK;    // SQLITE_OK when `db` is a usable store holding `values`
  bool damaged = false;  // the file's content failed one of the game's checks (only then is it moved aside)
  bool fresh = false;    // a new or zero-length file
  std::string error;
};

ProgressStore::FileLock& ProgressStore::FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (fd >= 0) ::close(fd);
    fd = std::exchange(other.fd, -1);
  }
  return *this;
}

ProgressStore::FileLock::~FileLock() {
  if (fd >= 0) ::close(fd);
}

namespace {

// The outcome of taking the store file's lock.
struct Locking {
  enum Result { kLocked, kCreated, kRefused, kMachine, kCannotCreate } result = kLocked;
  int fd = -1;
  std::string error;  // for every result but kLocked and kCreated
};

// Opens `path` (creating it empty if it is absent) and takes the exclusive lock that keeps a second game off it.
// Never blocks: not on a FIFO (a regular file is checked through the open descriptor), not on another game's lock.
Locking LockStoreFile(const std::string& path) {
  Locking out;
  constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::open(path.c_str(), kFlags);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) {
      out.result = Locking::kCreated;
    } else if (errno == EEXIST) {
      fd = ::open(path.c_str(), kFlags);  // another game made it first
    } else {
      const int err = errno;
      out.result = IsDiskErrno(err) ? Locking::kMachine : Locking::kCannotCreate;
      out.error = std::strerror(err);
      return out;
    }
  }
  if (fd < 0) {
    out.result = Locking::kMachine;  // there, but not to be read (permissions, I/O)
    out.error = std::strerror(errno);
    return out;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    out.result = Locking::kRefused;
    out.error = std::string("is ") + KindOf(st.st_mode) + ", not a progress store file; it is left as it is";
    return out;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ::close(fd);
    out.result = Locking::kRefused;
    out.error = "is in use by another game that is running; close that game first";
    return out;
  }
  // Any other flock() failure (a file system without locks) leaves the store unlocked, as SQLite alone keeps it.
  out.fd = fd;
  return out;
}

}  // namespace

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

  attempt = Inspect(std::move(attempt), fullCheck);
  if (attempt.rc != SQLITE_OK) return attempt;
  // The file is a store (or new): from here on the game may write it.

  std::string mode;
  if ((rc = QueryOne(db.conn, "PRAGMA journal_mode=WAL", &mode, nullptr)) != SQLITE_OK) {
    return fail(rc, Describe(db.conn, rc));
  }
  db.wal = mode == "wal";
  const char* sync = db.wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
  if ((rc = sqlite3_exec(db.conn, sync, nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return fail(rc, Describe(db.conn, rc));
  }

  if (attempt.fresh) {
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

  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&db.begin, "BEGIN IMMEDIATE"}, {&db.commit, "COMMIT"}, {&db.rollback, "ROLLBACK"}, {&db.upsert, kUpsert}};
  for (const auto& [stmt, sql] : statements) {
    if ((rc = sqlite3_prepare_v3(db.conn, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr)) != SQLITE_OK) {
      return fail(rc, Describe(db.conn, rc));
    }
  }

  sqlite3_db_config(db.conn, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return attempt;
}

ProgressStore::Attempt ProgressStore::Inspect(Attempt attempt, bool fullCheck) {
  sqlite3* conn = attempt.db->conn;
  auto fail = [&](int rc, bool damaged, const std::string& what) {
    attempt.rc = rc == SQLITE_OK ? SQLITE_ERROR : rc;
    attempt.damaged = damaged || !IsMachineTrouble(attempt.rc);
    attempt.error = what;
    attempt.values.clear();
    return std::move(attempt);
  };

  int rc = SQLITE_OK;
  sqlite3_int64 format = 0;
  if ((rc = QueryOne(conn, "PRAGMA user_version", nullptr, &format)) != SQLITE_OK) {
    return fail(rc, false, Describe(conn, rc));
  }
  // The game's file holds exactly one schema object, its table as the game creates it: anything more (a trigger,
  // a view, an index, another table) or other (another key type, a collation, a constraint) could change what the
  // game's writes do, so it is not the game's file.
  std::vector<std::string> objects;
  {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(conn, "SELECT type || ' ' || name || ': ' || ifnull(sql, '') FROM sqlite_schema", -1,
                            &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      objects.emplace_back(text != nullptr ? text : "");
      rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return fail(rc, false, Describe(conn, rc));
  }
  attempt.fresh = format == 0 && objects.empty();  // a new or zero-length file
  if (attempt.fresh) return attempt;
  if (format != kStoreFormat) {
    return fail(SQLITE_NOTADB, true, "an SQLite file of another kind (format marker " + std::to_string(format) + ")");
  }
  if (objects.size() != 1 || objects[0] != kStoredSchema) {
    std::string listed;
    for (const std::string& object : objects) listed += (listed.empty() ? "" : "; ") + object;
    return fail(SQLITE_FORMAT, true, "unexpected layout: " + (listed.empty() ? std::string("no table") : listed));
  }

  std::string verdict;
  // The first read rolls back a journal left by a crash; after that the full check reads every page.
  const char* check = fullCheck ? "PRAGMA integrity_check" : "PRAGMA quick_check";
  if ((rc = QueryOne(conn, check, &verdict, nullptr)) != SQLITE_OK) return fail(rc, false, Describe(conn, rc));
  if (verdict != "ok") return fail(SQLITE_CORRUPT, true, "damaged: " + verdict);

  sqlite3_stmt* select = nullptr;
  if ((rc = sqlite3_prepare_v2(conn, kSelectAll, -1, &select, nullptr)) != SQLITE_OK) {
    return fail(rc, false, Describe(conn, rc));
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
  const std::string step_error = Describe(conn, rc);
  sqlite3_finalize(select);
  if (rc == SQLITE_FORMAT) return fail(rc, true, "key '" + bad_row + "' does not hold a 32-bit integer");
  if (rc != SQLITE_DONE) return fail(rc, false, step_error);
  return attempt;
}

ProgressStore::ProgressStore(std::string path, std::unique_ptr<Db> db, Map values, WarnFn warn, FileLock lock)
    : path_(std::move(path)),
      warn_(std::move(warn)),
      lock_(std::move(lock)),
      db_(std::move(db)),
      values_(std::move(values)) {}

std::unique_ptr<ProgressStore> ProgressStore::Open(const std::string& path, WarnFn warn, std::string* refused) {
  auto report = [&warn](const std::string& message) {
    if (warn) warn("progress store: " + message);
  };
  auto refuse = [&](const std::string& message) {
    if (refused != nullptr) {
      *refused = "progress store: " + message;
    } else {
      report(message);
    }
    return std::unique_ptr<ProgressStore>();
  };
  auto make = [&](Attempt& attempt, FileLock lock) {
    return std::unique_ptr<ProgressStore>(
        new ProgressStore(path, std::move(attempt.db), std::move(attempt.values), warn, std::move(lock)));
  };
  // A store the game will not write: what it holds is read if it can be, and the run plays in memory.
  auto inMemory = [&](FileLock lock, const std::string& why) {
    std::string unread;
    Attempt read = ReadUntouched(path, unread);
    if (unread.empty()) {
      report(why + read.error + "; playing on with its progress, but progress will not be saved");
    } else {
      report(why + ", and its progress cannot be read (" + unread + "); this run starts without it and saves nothing");
    }
    return std::unique_ptr<ProgressStore>(new ProgressStore(path, nullptr, std::move(read.values), warn,
                                                            std::move(lock)));
  };

  if (path.empty()) return refuse("no path given");
  const fs::path file(path);
  if (file.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      return refuse("cannot create directory '" + file.parent_path().string() + "' for '" + path +
                    "': " + ec.message());
    }
  }
  // Only regular files are the game's to open, rename or replace; SQLite's files beside the store as well.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    if (const std::string kind = NotARegularFile(path + suffix); !kind.empty()) {
      return refuse("'" + path + suffix + "' is " + kind + ", not a progress store file; it is left as it is");
    }
  }

  Locking locking = LockStoreFile(path);
  switch (locking.result) {
    case Locking::kRefused:
      return refuse("'" + path + "' " + locking.error);
    case Locking::kCannotCreate:
      return refuse("cannot create '" + path + "': " + locking.error);
    case Locking::kMachine: {
      const std::string why = "cannot open '" + path + "' (" + locking.error + "), which is left as it is";
      if (!PathExists(path)) {
        report(why + "; this run plays in memory and saves nothing");
        return std::unique_ptr<ProgressStore>(new ProgressStore(path, nullptr, {}, warn, FileLock()));
      }
      return inMemory(FileLock(), why);
    }
    case Locking::kLocked:
    case Locking::kCreated:
      break;
  }
  FileLock lock(locking.fd);
  const bool existed = locking.result == Locking::kLocked;

  if (existed && !Writable(path)) return inMemory(std::move(lock), "'" + path + "' cannot be written");

  // A journal beside the store means a crash in the middle of a commit: SQLite rolls it back on the first read.
  // The files as the crash left them are copied aside first, and kept unless the store then proves sound.
  std::string beforeRollback;
  if (existed && SizeOf(path + "-journal") > 0) {
    beforeRollback = RollbackCopyName(path);
    if (const std::string error = CopyWithSidecars(path, beforeRollback); !error.empty()) {
      RemoveWithSidecars(beforeRollback);
      return inMemory(std::move(lock), "'" + path + "' has a journal to roll back, but " + error);
    }
  }

  Attempt first = TryOpen(path, !beforeRollback.empty());
  if (first.rc == SQLITE_OK) {
    if (!beforeRollback.empty()) RemoveWithSidecars(beforeRollback);
    return make(first, std::move(lock));
  }
  first.db.reset();  // closed before the file is copied, read again or moved
  if (!first.damaged) {
    std::string why = "cannot open '" + path + "' (" + first.error + ")";
    if (!beforeRollback.empty()) why += "; the files as they were before the rollback are kept as '" + beforeRollback + "'";
    if (!existed) {
      std::error_code ec;
      fs::remove(path, ec);  // the empty file this open made
      report(why + "; this run plays in memory and saves nothing");
      return std::unique_ptr<ProgressStore>(new ProgressStore(path, nullptr, {}, warn, FileLock()));
    }
    return inMemory(std::move(lock), why + ", a fault of the machine rather than of the file, which is left as it is");
  }
  if (!beforeRollback.empty()) first.error += "; the files as they were before the rollback are kept as '" + beforeRollback + "'";

  std::string aside;
  if (const std::string error = MoveAside(path, aside); !error.empty()) {
    return refuse("'" + path + "' is not a valid progress store (" + first.error + ") and " + error);
  }
  // The new store gets a lock of its own; the old one (now on the file moved aside) goes with `lock`.
  Locking fresh_lock = LockStoreFile(path);
  if (fresh_lock.result != Locking::kCreated && fresh_lock.result != Locking::kLocked) {
    return refuse("'" + path + "' was not a valid progress store (" + first.error + "); moved it aside to '" + aside +
                  "', but cannot create a new store there: " + fresh_lock.error);
  }
  Attempt fresh = TryOpen(path, false);
  if (fresh.rc != SQLITE_OK) {
    fresh.db.reset();
    return refuse("'" + path + "' was not a valid progress store (" + first.error + "); moved it aside to '" + aside +
                  "', but cannot create a new store there: " + fresh.error);
  }
  report("'" + path + "' was not a valid progress store (" + first.error + "); moved it aside to '" + aside +
         "' and started an empty store");
  return make(fresh, FileLock(fresh_lock.fd));
}

ProgressStore::Attempt ProgressStore::ReadUntouched(const std::string& path, std::string& verdict) {
  // A store closed cleanly is its main file alone, which SQLite reads as immutable: no lock, log, journal or
  // shared-memory file, not one byte written. A log or journal left beside it needs replaying or rolling back,
  // which SQLite does only by writing, so then a private copy is read instead.
  const bool sidecars = SizeOf(path + "-wal") > 0 || SizeOf(path + "-journal") > 0;
  std::string folder = sidecars ? MakePrivateFolder() : std::string();
  std::string copy;
  if (!folder.empty()) {
    copy = folder + "/progress.db";
    if (!CopyWithSidecars(path, copy).empty()) copy.clear();
  }
  std::string skipped;
  if (sidecars && copy.empty()) skipped = "; the newest progress in its log or journal could not be read";

  Attempt attempt;
  attempt.db = std::make_unique<Db>();
  const std::string name = copy.empty() ? ImmutableUri(path) : copy;
  const int flags = copy.empty() ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE;
  int rc = sqlite3_open_v2(name.c_str(), &attempt.db->conn, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_db_config(attempt.db->conn, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    attempt = Inspect(std::move(attempt), sidecars);
  } else {
    attempt.rc = rc;
    attempt.error = Describe(attempt.db->conn, rc);
  }
  attempt.db.reset();
  if (!folder.empty()) {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  if (attempt.rc != SQLITE_OK) {
    verdict = (attempt.damaged ? "it is not a valid progress store: " : "") + attempt.error;
  } else if (!skipped.empty()) {
    verdict.clear();
    attempt.error = skipped;
  }
  return attempt;
}

std::unique_ptr<ProgressStore> ProgressStore::InMemory() {
  return std::unique_ptr<ProgressStore>(new ProgressStore(":memory:", nullptr, {}, nullptr, FileLock()));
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
