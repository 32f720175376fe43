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
// A store file that cannot be opened or fails its integrity check is renamed aside
// ("<file>.corrupt-<n>") with a logged error and a fresh store starts; if even that fails the store
// lives in memory for the rest of the run. Main thread only.

#include <cstdint>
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
  // The database file in use ("" before the first use, ":memory:" after a failed recovery).
  const std::string& path() const { return path_; }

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

  // Makes every write so far durable.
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
  void write(const std::string& key, const Value& value);
  std::optional<Value> read(const std::string& key);

  std::unique_ptr<Db> db_;
  std::string path_;
};

}  // namespace qv
