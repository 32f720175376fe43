#pragma once
// The persistent key-value store: typed values under string keys, kept in an SQLite database (WAL
// journal) in the writable directory. Writes since the last flush() form one transaction; flush()
// commits it with a synced journal, so a flushed value survives the process being killed at any moment
// afterwards. Unflushed writes are committed when the store is closed normally.
//
// A key never written reads as the caller's default (false, 0, 0.0 or "" unless one is given). A value
// read as another type than it was written is converted (numbers among each other, text by its leading
// number, numbers to decimal text).
//
// Writes wait in memory until the flush; one that cannot be committed (a full or failing disk, another
// process holding the lock) stays there, is still read back for this run, and is retried at the next
// flush, so the store recovers once the disk does.
//
// A file that is really no store (SQLite finds it corrupt or no database, its integrity check fails, or
// something other than a file sits at its path) is renamed aside ("<file>.corrupt-<n>") with a logged
// error and a fresh store starts. A store that is only busy past the timeout, or on a disk that fails, is
// left as it is and values live in memory for the rest of the run; so do they if even a fresh store
// cannot be made. One that can be read but not written (a read-only folder, a full disk) is read first, so
// the run starts from its values; what the run changes is not kept. Rows the store cannot read are skipped
// with a logged error. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qv {

class KeyValueStore {
 public:
  // The file name inside the writable directory.
  static constexpr const char* kFileName = "store.sqlite";

  // The shared store; opened lazily in files::writablePath() on first use.
  static KeyValueStore* getInstance();

  // (Re)opens the store in `dir` (flushing and closing the one open before).
  void open(const std::string& dir);
  // Flushes and closes; the next use opens again in the then-current writable directory.
  void close();
  // The database file in use ("" before the first use, ":memory:" when values last only for this run).
  const std::string& path() const { return path_; }
  // How long opening and flushing wait for another process holding the store's lock; 2 s unless set.
  void setBusyTimeout(int milliseconds) { busyTimeoutMs_ = milliseconds; }

  bool getBool(const std::string& key, bool defaultValue = false);
  int getInt(const std::string& key, int defaultValue = 0);
  float getFloat(const std::string& key, float defaultValue = 0.0f);
  double getDouble(const std::string& key, double defaultValue = 0.0);
  std::string getString(const std::string& key, const std::string& defaultValue = {});
  bool has(const std::string& key);

  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setDouble(const std::string& key, double value);
  void setString(const std::string& key, const std::string& value);
  void remove(const std::string& key);

  // Makes every write so far durable; those it cannot commit wait for the next flush.
  void flush();

  // Every key with its value as written, sorted by key.
  using Value = std::variant<bool, int64_t, double, std::string>;
  struct Entry {
    std::string key;
    Value value;
  };
  std::vector<Entry> entries();

  ~KeyValueStore();

 private:
  KeyValueStore() = default;
  struct Db;
  Db& db();
  std::optional<Value> read(const std::string& key);

  std::unique_ptr<Db> db_;
  std::string path_;
  int busyTimeoutMs_ = 2000;
  // Writes not yet committed, by key; an empty value for a removed key.
  std::map<std::string, std::optional<Value>> pending_;
};

}  // namespace qv
