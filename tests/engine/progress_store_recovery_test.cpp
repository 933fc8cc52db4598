// The progress store with files it may not write, and with the journal a crash leaves in the middle of a commit.
#include "platform/store/progress_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Pairs = std::vector<std::pair<std::string, int>>;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Exec(sqlite3* db, const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

// Every file in `dir` with its bytes.
std::vector<std::pair<std::string, std::string>> Files(const fs::path& dir) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& e : fs::directory_iterator(dir)) out.emplace_back(e.path().filename().string(), ReadBytes(e.path()));
  std::sort(out.begin(), out.end());
  return out;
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
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    const std::string result = fn();
    if (::write(out[1], result.data(), result.size()) < 0) ::_exit(4);
    ::_exit(0);
  }
  ::close(out[1]);
  std::string result;
  char buffer[512];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!root) {
    ::chmod(dir.c_str(), 0755);
    for (const auto& e : fs::directory_iterator(dir)) ::chmod(e.path().c_str(), 0644);
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "reader failed with status " + std::to_string(status);
  return result;
}

std::string Describe(const Pairs& pairs) {
  std::string s;
  for (const auto& [k, v] : pairs) s += k + "=" + std::to_string(v) + " ";
  return s;
}

class StoreRecovery : public ::testing::Test {
protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = fs::temp_directory_path() / ("mg_store_recovery_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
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
    const std::string result = AsReader(dir_, [path] {
      std::vector<std::string> warnings;
      auto store = mg::ProgressStore::Open(path, [&](const std::string& w) { warnings.push_back(w); });
      if (!store) return std::string("no store");
      std::string r = Describe(store->All());
      store->SetInt("Score", 150);  // a purchase, for this run
      store->EndFrame();
      store->Save();
      r += "| " + std::to_string(store->GetInt("Score")) + " |";
      for (auto& w : warnings) r += " " + w;
      return r;
    });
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

}  // namespace
