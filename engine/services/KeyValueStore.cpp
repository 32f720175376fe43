#include "engine/services/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace qv {
namespace fs = std::filesystem;
namespace {

// Kinds of value as stored in the "type" column; the order matches KeyValueStore::Value.
constexpr const char* kKindNames[] = {"bool", "int", "real", "text"};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";

std::string shortest(double v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

// A float as the double of its shortest decimal form, so 0.9f is stored (and dumped) as 0.9.
double widen(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::strtod(std::string(buf, end).c_str(), nullptr);
}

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
    if (std::isnan(d)) return 0;
    return int64_t(std::clamp(d, -9.2e18, 9.2e18));
  }
  int64_t operator()(const std::string& s) const { return std::strtoll(s.c_str(), nullptr, 10); }
};

struct AsString {
  std::string operator()(bool b) const { return b ? "true" : "false"; }
  std::string operator()(int64_t i) const { return std::to_string(i); }
  std::string operator()(double d) const { return shortest(d); }
  std::string operator()(const std::string& s) const { return s; }
};

int clampToInt(int64_t v) {
  return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

struct KeyValueStore::Db {
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  bool inTransaction = false;

  ~Db() {
    sqlite3_finalize(select);
    sqlite3_finalize(upsert);
    sqlite3_finalize(erase);
    if (db) sqlite3_close(db);
  }

  bool exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    lastError = error ? error : sqlite3_errmsg(db);
    sqlite3_free(error);
    return false;
  }

  // One-row text answer of a pragma, or "" on failure.
  std::string pragma(const char* sql) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
      if (auto text = sqlite3_column_text(st, 0)) out = reinterpret_cast<const char*>(text);
    } else {
      lastError = sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
    return out;
  }

  // Opens and checks the file; false (with lastError set) when it is unusable.
  bool open(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      lastError = db ? sqlite3_errmsg(db) : "out of memory";
      return false;
    }
    sqlite3_busy_timeout(db, 2000);
    if (path != ":memory:" && pragma("PRAGMA journal_mode=WAL") != "wal") {
      if (lastError.empty()) lastError = "cannot switch to the WAL journal";
      return false;
    }
    if (!exec("PRAGMA synchronous=FULL")) return false;
    if (std::string check = pragma("PRAGMA quick_check"); check != "ok") {
      if (!check.empty()) lastError = check;
      return false;
    }
    if (!exec(kSchema)) return false;
    return prepare("SELECT type, value FROM entries WHERE key = ?1", &select) &&
           prepare("INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                   &upsert) &&
           prepare("DELETE FROM entries WHERE key = ?1", &erase);
  }

  bool prepare(const char* sql, sqlite3_stmt** st) {
    if (sqlite3_prepare_v2(db, sql, -1, st, nullptr) == SQLITE_OK) return true;
    lastError = sqlite3_errmsg(db);
    return false;
  }

  void begin() {
    if (inTransaction) return;
    if (exec("BEGIN IMMEDIATE"))
      inTransaction = true;
    else
      logTagged("STORE", "cannot start a write: %s", lastError.c_str());
  }

  void commit() {
    if (!inTransaction) return;
    if (!exec("COMMIT")) logTagged("STORE", "flush failed: %s", lastError.c_str());
    inTransaction = !sqlite3_get_autocommit(db);
  }

  std::string lastError;
};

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
  auto db = std::make_unique<Db>();
  if (!db->open(path)) {
    std::string reason = db->lastError;
    db = std::make_unique<Db>();  // closes the unusable file before it is moved
    // Move the file and its journal aside, so nothing in them is lost, then start afresh.
    if (fs::exists(path, ec)) {
      std::string aside;
      for (int n = 1; aside.empty() || fs::exists(aside, ec); ++n) aside = path + ".corrupt-" + std::to_string(n);
      fs::rename(path, aside, ec);
      for (const char* suffix : {"-wal", "-shm"})
        if (std::error_code journal; fs::exists(path + suffix, journal)) fs::rename(path + suffix, aside + suffix, journal);
      if (ec)
        logTagged("STORE", "error: %s is unreadable (%s) and cannot be moved aside: %s", path.c_str(), reason.c_str(),
                  ec.message().c_str());
      else
        logTagged("STORE", "error: %s is unreadable (%s); moved it to %s and started a fresh store", path.c_str(),
                  reason.c_str(), aside.c_str());
    }
    if (ec || !db->open(path)) {
      logTagged("STORE", "error: cannot open a store in %s (%s); values last only for this run", dir.c_str(),
                ec ? ec.message().c_str() : db->lastError.c_str());
      path = ":memory:";
      db = std::make_unique<Db>();
      db->open(path);
    }
  }
  db_ = std::move(db);
  path_ = path;
}

void KeyValueStore::close() {
  if (!db_) return;
  db_->commit();
  db_.reset();
}

KeyValueStore::Db& KeyValueStore::db() {
  if (!db_) open(files::writablePath());
  return *db_;
}

std::optional<KeyValueStore::Value> KeyValueStore::read(const std::string& key) {
  Db& d = db();
  sqlite3_stmt* st = d.select;
  sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
  std::optional<Value> out;
  if (sqlite3_step(st) == SQLITE_ROW) {
    std::string kind = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (kind == kKindNames[0])
      out = sqlite3_column_int64(st, 1) != 0;
    else if (kind == kKindNames[1])
      out = int64_t(sqlite3_column_int64(st, 1));
    else if (kind == kKindNames[2])
      out = sqlite3_column_double(st, 1);
    else if (auto text = sqlite3_column_text(st, 1))
      out = std::string(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(st, 1)));
    else
      out = std::string();
  }
  sqlite3_reset(st);
  return out;
}

void KeyValueStore::write(const std::string& key, const Value& value) {
  Db& d = db();
  d.begin();
  sqlite3_stmt* st = d.upsert;
  sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, kKindNames[value.index()], -1, SQLITE_STATIC);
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
      value);
  if (sqlite3_step(st) != SQLITE_DONE) logTagged("STORE", "cannot write \"%s\": %s", key.c_str(), sqlite3_errmsg(d.db));
  sqlite3_reset(st);
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) {
  auto v = read(key);
  if (!v) return defaultValue;
  if (auto* s = std::get_if<std::string>(&*v)) return *s == "true" || leadingNumber(*s) != 0;
  return std::visit(AsDouble{}, *v) != 0;
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) {
  auto v = read(key);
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

void KeyValueStore::setBool(const std::string& key, bool value) { write(key, value); }
void KeyValueStore::setInt(const std::string& key, int value) { write(key, int64_t(value)); }
void KeyValueStore::setFloat(const std::string& key, float value) { write(key, widen(value)); }
void KeyValueStore::setDouble(const std::string& key, double value) { write(key, value); }
void KeyValueStore::setString(const std::string& key, const std::string& value) { write(key, value); }

void KeyValueStore::remove(const std::string& key) {
  Db& d = db();
  d.begin();
  sqlite3_bind_text(d.erase, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
  sqlite3_step(d.erase);
  sqlite3_reset(d.erase);
}

void KeyValueStore::flush() { db().commit(); }

std::vector<KeyValueStore::Entry> KeyValueStore::entries() {
  Db& d = db();
  std::vector<Entry> out;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(d.db, "SELECT key FROM entries ORDER BY key", -1, &st, nullptr) != SQLITE_OK) return out;
  std::vector<std::string> keys;
  while (sqlite3_step(st) == SQLITE_ROW)
    keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), size_t(sqlite3_column_bytes(st, 0)));
  sqlite3_finalize(st);
  for (std::string& key : keys)
    if (auto v = read(key)) out.push_back({std::move(key), std::move(*v)});
  return out;
}

}  // namespace qv
