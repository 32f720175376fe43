#include "engine/services/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string_view>
#include <thread>

#include "engine/base/Decimal.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace qv {
namespace fs = std::filesystem;
namespace {

// Kinds of value as stored in the "type" column; the order matches KeyValueStore::Value.
constexpr const char* kKindNames[] = {"bool", "int", "real", "text"};

// `value` has no declared type, so SQLite stores it as bound without converting it; the `type`
// column tells read() how to interpret it.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";

std::string shortest(double v) { return shortestDecimal(v); }

// A float as the double of its shortest decimal form, so 0.9f is stored (and dumped) as 0.9.
double widen(float v) { return widenShortest(v); }

// Takes the number at the start of the text and ignores the rest: "12abc" gives 12, and text
// without one gives 0.
double leadingNumber(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

struct AsDouble {
  double operator()(bool b) const { return b ? 1 : 0; }
  double operator()(int64_t i) const { return double(i); }
  double operator()(double d) const { return d; }
  double operator()(const std::string& s) const { return leadingNumber(s); }
};

struct AsInt {
  int64_t operator()(bool b) const { return b; }
  int64_t operator()(int64_t i) const { return i; }
  int64_t operator()(double d) const {
    // NaN would pass through clamp unchanged, and converting it to an integer is undefined.
    if (std::isnan(d)) return 0;
    // The bounds lie just inside the int64_t range of about 9.223e18, because converting a double
    // outside that range is undefined.
    return int64_t(std::clamp(d, -9.2e18, 9.2e18));
  }
  // Stops at the first non-digit, so "3.7" gives 3, and saturates at the int64_t limits on
  // overflow.
  int64_t operator()(const std::string& s) const { return std::strtoll(s.c_str(), nullptr, 10); }
};

struct AsString {
  std::string operator()(bool b) const { return b ? "true" : "false"; }
  std::string operator()(int64_t i) const { return std::to_string(i); }
  std::string operator()(double d) const { return shortest(d); }
  std::string operator()(const std::string& s) const { return s; }
};

// Saturates instead of wrapping: 5000000000 becomes 2147483647.
int clampToInt(int64_t v) {
  return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// How an open went: a store to use, a file that is no store, or one that cannot be used just now.
enum class Opened { Ready, Corrupt, Unavailable };

// Only these answers say the file is no database; busy, locked, full or failing disks say nothing of it.
bool meansCorrupt(int code) {
  // Extended result codes keep the primary code in the low byte; SQLITE_BUSY_SNAPSHOT, 517, masks
  // to 5, which is SQLITE_BUSY.
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A file name as an SQLite URI ("file:..."), its query and fragment characters escaped.
std::string asUri(const std::string& path) {
  std::string out = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", unsigned(uint8_t(c)));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

struct KeyValueStore::Db {
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  std::string lastError;
  int lastCode = SQLITE_OK;

  ~Db() {
    // Statements go first, since sqlite3_close refuses to close a connection that still has any.
    // Finalizing a null statement is harmless, so a half-finished open is cleaned up too.
    sqlite3_finalize(select);
    sqlite3_finalize(upsert);
    sqlite3_finalize(erase);
    if (db) sqlite3_close(db);
  }

  // Must run right after the failing call, before another one replaces the connection's error. It
  // returns false so that callers can report and fail in one expression.
  bool failed(const char* why = nullptr) {
    lastCode = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
    lastError = why ? why : db ? sqlite3_errmsg(db) : "out of memory";
    return false;
  }
  bool busy() const { return (lastCode & 0xff) == SQLITE_BUSY || (lastCode & 0xff) == SQLITE_LOCKED; }

  bool exec(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    return failed();
  }

  // One-row text answer of a pragma; nothing on failure.
  std::optional<std::string> pragma(const char* sql) {
    sqlite3_stmt* st = nullptr;
    std::optional<std::string> out;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
      auto text = sqlite3_column_text(st, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
    } else {
      failed();
    }
    sqlite3_finalize(st);
    return out;
  }

  Opened open(const std::string& path, int busyTimeoutMs) {
    if (tryOpen(path, busyTimeoutMs)) return Opened::Ready;
    return meansCorrupt(lastCode) ? Opened::Corrupt : Opened::Unavailable;
  }

  bool tryOpen(const std::string& path, int busyTimeoutMs) {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      return failed();
    sqlite3_extended_result_codes(db, 1);
    // SQLite opens a file it may not write for reading alone, where every flush would fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
      lastCode = SQLITE_READONLY;
      lastError = "it is read-only";
      return false;
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);
    if (path != ":memory:") {
      auto mode = pragma("PRAGMA journal_mode=WAL");
      if (!mode) return false;
      if (*mode != "wal") return failed("cannot switch to the WAL journal");
    }
    if (!exec("PRAGMA synchronous=FULL")) return false;
    auto check = pragma("PRAGMA quick_check");
    if (!check) return false;
    if (*check != "ok") {
      lastCode = SQLITE_CORRUPT;
      lastError = *check;
      return false;
    }
    if (!exec(kSchema)) return false;
    return prepare("SELECT type, value FROM entries WHERE key = ?1", &select) &&
           prepare(
               "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
               &upsert) &&
           prepare("DELETE FROM entries WHERE key = ?1", &erase);
  }

  // Opens a store that cannot be written, to read it. A reader of its write-ahead log needs the log's
  // shared index, which a read-only folder cannot hold; a store with no log to replay is then read as its
  // file lies.
  bool openToRead(const std::string& path) {
    if (tryOpenToRead(path, SQLITE_OPEN_READONLY)) return true;
    std::error_code ec;
    if (fs::file_size(path + "-wal", ec) > 0 && !ec) return false;
    return tryOpenToRead(asUri(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  }

  bool tryOpenToRead(const std::string& name, int flags) {
    if (db) sqlite3_close(db);
    db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) return failed();
    sqlite3_extended_result_codes(db, 1);
    auto check = pragma("PRAGMA quick_check");
    return check && *check == "ok" && prepare("SELECT type, value FROM entries WHERE key = ?1", &select);
  }

  bool prepare(const char* sql, sqlite3_stmt** st) {
    return sqlite3_prepare_v2(db, sql, -1, st, nullptr) == SQLITE_OK || failed();
  }

  // The row under `key` as written; nothing when there is none or it cannot be read.
  std::optional<Value> read(const std::string& key) {
    sqlite3_bind_text(select, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    std::optional<Value> out;
    if (sqlite3_step(select) == SQLITE_ROW) {
      const auto kind = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
      const std::string_view k = kind ? kind : "";
      if (!kind)  // a hand-made or damaged table
        logError("STORE", "error: the row \"%s\" has no type; skipped", key.c_str());
      else if (k == kKindNames[0])
        out = sqlite3_column_int64(select, 1) != 0;
      else if (k == kKindNames[1])
        out = int64_t(sqlite3_column_int64(select, 1));
      else if (k == kKindNames[2])
        out = sqlite3_column_double(select, 1);
      else if (auto text = sqlite3_column_text(select, 1))
        out = std::string(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(select, 1)));
      else
        out = std::string();
    }
    sqlite3_reset(select);
    return out;
  }

  bool write(const std::string& key, const std::optional<Value>& value) {
    // An empty optional stands for a removal, and deleting a key that has no row still counts as
    // done.
    sqlite3_stmt* st = value ? upsert : erase;
    sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (value) {
      // The variant index selects the name, so an int64_t, at index 1, is stored as "int".
      // SQLITE_STATIC is enough because the names are literals.
      sqlite3_bind_text(st, 2, kKindNames[value->index()], -1, SQLITE_STATIC);
      std::visit(
          [st](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int64_t>)
              sqlite3_bind_int64(st, 3, int64_t(v));
            else if constexpr (std::is_same_v<T, double>)
              sqlite3_bind_double(st, 3, v);
            else
              sqlite3_bind_text(st, 3, v.data(), int(v.size()), SQLITE_TRANSIENT);
          },
          *value);
    }
    // The error is captured before the reset, and the reset makes the statement ready for the next
    // key.
    const bool done = sqlite3_step(st) == SQLITE_DONE || failed();
    sqlite3_reset(st);
    return done;
  }

  // Commits `writes` as one transaction; on failure nothing of them is kept and the log is checkpointed,
  // so a disk that filled up has its room back for the retry.
  bool commit(const std::map<std::string, std::optional<Value>>& writes) {
    // Takes the write lock at once, so a competing writer shows up here, after the busy timeout,
    // and not halfway through the writes.
    bool ok = exec("BEGIN IMMEDIATE");
    for (auto it = writes.begin(); ok && it != writes.end(); ++it) ok = write(it->first, it->second);
    if (ok && exec("COMMIT")) return true;
    // Some errors, such as a full disk, may already have rolled back, and a failed BEGIN opened
    // nothing; autocommit is on in both cases. Calling sqlite3_exec directly keeps the original
    // cause in lastError.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return false;
  }

  // Every readable row, by key.
  std::map<std::string, Value> all() {
    std::map<std::string, Value> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key FROM entries", -1, &st, nullptr) != SQLITE_OK) return out;
    // The keys are gathered first and each row then goes through read(), so the type handling
    // stays in one place.
    std::vector<std::string> keys;
    while (sqlite3_step(st) == SQLITE_ROW)
      if (auto key = sqlite3_column_text(st, 0))
        keys.emplace_back(reinterpret_cast<const char*>(key), size_t(sqlite3_column_bytes(st, 0)));
    sqlite3_finalize(st);
    for (std::string& key : keys)
      if (auto v = read(key)) out.emplace(std::move(key), std::move(*v));
    return out;
  }
};

// The store is created on the first call and destroyed at program exit, when its destructor closes
// it and flushes what is pending.
KeyValueStore* KeyValueStore::getInstance() {
  static KeyValueStore store;
  return &store;
}

KeyValueStore::~KeyValueStore() { close(); }

void KeyValueStore::open(const std::string& dir) {
  close();
  std::string path = (fs::path(dir) / kFileName).string();
  std::error_code ec;
  fs::create_directories(dir, ec);
  // Another process opening the same fresh store may hold it for a moment; wait for it, within the timeout.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs_);
  auto db = std::make_unique<Db>();
  Opened outcome = db->open(path, busyTimeoutMs_);
  while (outcome == Opened::Unavailable && db->busy() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    db = std::make_unique<Db>();
    outcome = db->open(path, busyTimeoutMs_);
  }
  // Something other than a file where the store belongs is no store either.
  if (outcome == Opened::Unavailable && fs::exists(path, ec) && !fs::is_regular_file(path, ec))
    outcome = Opened::Corrupt;
  std::string reason = db->lastError;
  if (outcome == Opened::Corrupt) {
    db = std::make_unique<Db>();  // closes the unusable file before it is moved
    // Move the file and its journal aside, so nothing in them is lost, then start afresh.
    std::string aside;
    for (int n = 1; aside.empty() || fs::exists(aside, ec); ++n) aside = path + ".corrupt-" + std::to_string(n);
    fs::rename(path, aside, ec);
    for (const char* suffix : {"-wal", "-shm"})
      if (std::error_code journal; fs::exists(path + suffix, journal))
        fs::rename(path + suffix, aside + suffix, journal);
    if (ec) {
      logError("STORE", "error: %s is unreadable (%s) and cannot be moved aside: %s", path.c_str(), reason.c_str(),
               ec.message().c_str());
      reason = ec.message();
    } else {
      logError("STORE", "error: %s is unreadable (%s); moved it to %s and started a fresh store", path.c_str(),
               reason.c_str(), aside.c_str());
      outcome = db->open(path, busyTimeoutMs_);
      reason = db->lastError;
    }
  }
  if (outcome != Opened::Ready) {
    // One that can still be read (a read-only folder, a full disk) gives its values to this run.
    std::map<std::string, std::optional<Value>> kept;
    auto reader = std::make_unique<Db>();
    if (outcome == Opened::Unavailable && !db->busy() && reader->openToRead(path)) {
      for (auto& [key, value] : reader->all()) kept.emplace(key, std::move(value));
      logTagged("STORE",
                "error: cannot write the store %s (%s); read its %zu values, and values last only for this run",
                path.c_str(), reason.c_str(), kept.size());
    } else {
      logError("STORE", "error: cannot use the store %s (%s); values last only for this run", path.c_str(),
               reason.c_str());
    }
    reader.reset();
    path = ":memory:";
    db = std::make_unique<Db>();
    db->open(path, busyTimeoutMs_);
    if (!kept.empty()) db->commit(kept);
  }
  db_ = std::move(db);
  path_ = path;
}

void KeyValueStore::close() {
  if (!db_) return;
  flush();
  if (!pending_.empty()) logError("STORE", "error: %zu values could not be stored and are lost", pending_.size());
  pending_.clear();
  db_.reset();
}

KeyValueStore::Db& KeyValueStore::db() {
  if (!db_) open(files::writablePath());
  return *db_;
}

std::optional<KeyValueStore::Value> KeyValueStore::read(const std::string& key) {
  Db& d = db();
  // A pending removal returns an empty optional here, which hides the row still in the database.
  if (auto it = pending_.find(key); it != pending_.end()) return it->second;
  return d.read(key);
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) {
  auto v = read(key);
  if (!v) return defaultValue;
  // Text counts as true when it is exactly "true" or starts with a nonzero number: "1" is true,
  // "false" and "yes" are not.
  if (auto* s = std::get_if<std::string>(&*v)) return *s == "true" || leadingNumber(*s) != 0;
  return std::visit(AsDouble{}, *v) != 0;
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) {
  auto v = read(key);
  // Only a stored value is converted and clamped: text "42" gives 42 and a real 3.9 gives 3.
  return v ? clampToInt(std::visit(AsInt{}, *v)) : defaultValue;
}

float KeyValueStore::getFloat(const std::string& key, float defaultValue) {
  auto v = read(key);
  return v ? float(std::visit(AsDouble{}, *v)) : defaultValue;
}

double KeyValueStore::getDouble(const std::string& key, double defaultValue) {
  auto v = read(key);
  return v ? std::visit(AsDouble{}, *v) : defaultValue;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) {
  auto v = read(key);
  return v ? std::visit(AsString{}, *v) : defaultValue;
}

bool KeyValueStore::has(const std::string& key) { return read(key).has_value(); }

// The setters change memory only; nothing reaches the database before flush() or close(), and a
// later set of the same key replaces the earlier one.
void KeyValueStore::setBool(const std::string& key, bool value) { pending_[key] = value; }
void KeyValueStore::setInt(const std::string& key, int value) { pending_[key] = int64_t(value); }
void KeyValueStore::setFloat(const std::string& key, float value) { pending_[key] = widen(value); }
void KeyValueStore::setDouble(const std::string& key, double value) { pending_[key] = value; }
void KeyValueStore::setString(const std::string& key, const std::string& value) { pending_[key] = value; }
// Stores a marker instead of erasing the pending entry, which would let the row in the database
// show through again.
void KeyValueStore::remove(const std::string& key) { pending_[key] = std::nullopt; }

void KeyValueStore::flush() {
  Db& d = db();
  if (pending_.empty()) return;
  if (!d.commit(pending_)) {
    logError("STORE", "flush failed: %s; %zu values kept for the next flush", d.lastError.c_str(), pending_.size());
    return;
  }
  pending_.clear();
}

std::vector<KeyValueStore::Entry> KeyValueStore::entries() {
  std::map<std::string, Value> all = db().all();
  // Lays unflushed changes over the stored rows, so the list agrees with what the getters return.
  // The map keeps it sorted by key.
  for (const auto& [key, value] : pending_)
    if (value)
      all.insert_or_assign(key, *value);
    else
      all.erase(key);
  std::vector<Entry> out;
  for (auto& [key, value] : all) out.push_back({key, std::move(value)});
  return out;
}

}  // namespace qv
