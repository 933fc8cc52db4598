// The progress store: every piece of player progress the game keeps (coins under "Score", the unlock
// mark "Lock", per-level stars such as "3star12", ...) lives in one persistent map from text keys to
// 32-bit signed ints, backed by an SQLite file.
//
// Reads are served from an in-memory copy loaded when the store opens, so they never touch the disk and
// always see the latest write. Writes update that copy at once and are remembered as pending; the frame
// loop calls EndFrame() once per frame to commit the frame's writes in a single transaction, and game
// code calls Save() at moments where progress must survive even a power cut (end of a level, a purchase).
//
// All members may be called from any thread (the main loop, an ad SDK callback thread, ...). Reads and
// writes only wait for each other, never for the disk: EndFrame()/Save() copy the pending writes out and
// do their I/O without holding the lock that GetInt()/SetInt() use.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mg {

class ProgressStore {
public:
  // Receives human-readable problems (a moved-aside broken file, a failed commit). May be called from
  // whichever thread hit the problem, while EndFrame()/Save() run: it must not call those two itself.
  using WarnFn = std::function<void(const std::string&)>;

  // Opens or creates the store file at `path` (creating parent directories) and locks it for as long as the
  // store lives.
  // * Only a regular file (or a link to one) is ever used. Anything else at `path` or at one of SQLite's files
  //   beside it (a folder, a FIFO, a socket, a device) is refused and left as it is.
  // * The store is locked exclusively against other games: a second game on the same file is refused with a
  //   message saying so, and the first plays on. The lock is the kernel's, so it goes with the game however the
  //   game ends.
  // * A file that reads but is not a valid store (not SQLite, another program's file, a layout the game did not
  //   make, damaged pages, a key that is not a 32-bit integer) is moved aside to "<path>.broken-<YYYYmmdd-HHMMSS>"
  //   (with "-N" appended if that name is taken), never deleted; `warn` is called once with a message naming both
  //   paths and the store starts empty at `path`. Only that verdict on the file's content moves a file; every check
  //   is made before anything is written to it. A zero-length file counts as a new, empty store.
  // * A store the game may not write (a read-only file, by its mode bits even for root, or a read-only folder),
  //   or one that cannot be opened for a reason of the machine rather than of its content (disk full, I/O error,
  //   quota, locked by another program, unreadable), is left untouched: its progress is read if it can be, `warn`
  //   says once that progress will not be saved, and writes are kept in memory for the run (SavesToDisk() false).
  // * A store with a rollback journal beside it (a crash during a commit) is first copied aside with the journal
  //   to "<path>.before-rollback-<time>"; SQLite then rolls it back and the full integrity check runs. The copies
  //   are removed when the store is sound, and kept as they were when it is not (then it is moved aside as above).
  // Returns nullptr when the store is refused (not a regular file, in use by another game, no path) or nothing at
  // all can be made (e.g. the folder cannot be created): the reason goes to `*refused` when given, else to `warn`.
  static std::unique_ptr<ProgressStore> Open(const std::string& path, WarnFn warn, std::string* refused = nullptr);
  // A store that lives only in memory and never touches disk (tests, benchmarks of game code).
  // EndFrame() and Save() do nothing; Path() is ":memory:".
  static std::unique_ptr<ProgressStore> InMemory();

  ~ProgressStore();  // commits pending writes and closes

  int GetInt(std::string_view key) const;  // 0 when the key was never written
  bool HasKey(std::string_view key) const;
  void SetInt(std::string_view key, int value);  // visible to GetInt at once

  // Called by the frame loop once at the end of every frame: commits all writes of the frame in one
  // transaction, so a crash or kill of the game loses at most the writes of the frame in which it
  // happened. Costs two uncontended lock/unlock pairs when nothing changed.
  void EndFrame();
  // Forced save: commits pending writes and makes them durable (synced to disk) before it returns.
  void Save();

  std::vector<std::pair<std::string, int>> All() const;  // sorted by key, for the console and tests
  const std::string& Path() const;
  // Whether writes reach the file; false for InMemory() and for a store played in memory (see Open()).
  bool SavesToDisk() const { return db_ != nullptr; }

private:
  struct Db;       // the SQLite connection and its prepared statements, defined in the .cpp
  struct Attempt;  // the outcome of opening one file
  struct Entry {
    int value;
    bool dirty;  // written since the last commit and queued in dirty_
  };
  using Map = std::map<std::string, Entry, std::less<>>;

  // The exclusive lock on the store file: an open descriptor of the file holding flock(). Closing it lets go.
  struct FileLock {
    int fd = -1;
    FileLock() = default;
    explicit FileLock(int f) : fd(f) {}
    FileLock(FileLock&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();
  };

  ProgressStore(std::string path, std::unique_ptr<Db> db, Map values, WarnFn warn, FileLock lock);
  // `fullCheck`: run the full integrity check rather than the quick one (after a rollback).
  static Attempt TryOpen(const std::string& path, bool fullCheck);
  // Checks an open connection's file and reads its values without writing anything to it.
  static Attempt Inspect(Attempt attempt, bool fullCheck);
  // Reads the values of a store the game will not write (without changing a byte of it) for a store that plays in
  // memory; fills `verdict` with why the values could not be read, if they could not.
  static Attempt ReadUntouched(const std::string& path, std::string& verdict);
  // Commits dirty entries; the caller holds db_->mutex. Returns false (and keeps the entries dirty so a
  // later frame retries) when SQLite refuses the write.
  bool Flush();
  void Warn(const std::string& message) const;

  const std::string path_;
  const WarnFn warn_;
  const FileLock lock_;           // declared before db_, so the lock is let go only after the file is closed
  const std::unique_ptr<Db> db_;  // null for InMemory(); its own mutex serialises all disk work

  mutable std::mutex mutex_;  // guards values_ and dirty_
  Map values_;
  std::vector<Map::iterator> dirty_;  // map iterators stay valid: keys are never erased
};

// Where the game keeps its progress: $XDG_DATA_HOME/mousegame/progress.db, or
// ~/.local/share/mousegame/progress.db when XDG_DATA_HOME is unset, empty or not an absolute path.
std::string DefaultStorePath();

}  // namespace mg
