#pragma once
// A disk that fails on demand, for the store's tests: an SQLite file system, installed as the default
// while the object lives, that hands everything to the real one until told to fail. One at a time.

#include <sqlite3.h>

#include <cstdlib>

namespace qvtest {

class FaultyDisk {
 public:
  FaultyDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "qvtest-faulty";
    vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
    vfs_.pNext = nullptr;
    vfs_.xOpen = &FaultyDisk::open;
    state() = this;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultyDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
    state() = nullptr;
  }
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  // From now on every write fails with `code` (SQLITE_FULL: the disk is full; SQLITE_IOERR_WRITE: it
  // fails); SQLITE_OK heals the disk.
  void failWrites(int code) { failure_ = code; }
  // The power goes after `syncs` more syncs: from then on nothing more reaches the disk.
  void cutAfterSyncs(int syncs) {
    syncsLeft_ = syncs;
    if (syncs == 0) failure_ = SQLITE_IOERR_WRITE;
  }

 private:
  // Our header, then the real file system's file.
  struct File {
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static FaultyDisk*& state() {
    static FaultyDisk* disk = nullptr;
    return disk;
  }
  static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }
  static int failure() { return state()->failure_; }

  static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    sqlite3_vfs* realVfs = state()->real_;
    sqlite3_file* inner = real(file);
    const int rc = realVfs->xOpen(realVfs, name, inner, flags, outFlags);
    file->pMethods = inner->pMethods ? &kMethods : nullptr;
    return rc;
  }
  static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
  static int read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), out, amount, offset);
  }
  static int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (failure()) return failure();
    return real(f)->pMethods->xWrite(real(f), data, amount, offset);
  }
  static int truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (failure()) return failure();
    return real(f)->pMethods->xTruncate(real(f), size);
  }
  static int sync(sqlite3_file* f, int flags) {
    FaultyDisk* disk = state();
    if (disk->failure_) return SQLITE_IOERR_FSYNC;
    const int rc = real(f)->pMethods->xSync(real(f), flags);
    if (disk->syncsLeft_ > 0 && --disk->syncsLeft_ == 0) disk->failure_ = SQLITE_IOERR_WRITE;
    return rc;
  }
  static int fileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
  static int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
  static int unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
  static int checkReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
  }
  static int fileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
  }
  static int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
  static int deviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
  // A failing disk cannot give the log's shared index its room either.
  static int shmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    if (failure()) return SQLITE_IOERR_SHMSIZE;
    return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
  }
  static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
  }
  static void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
  static int shmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }

  // Version 2: shared memory for the write-ahead log, no memory-mapped reads.
  static constexpr sqlite3_io_methods kMethods = {
      2,
      &close,
      &read,
      &write,
      &truncate,
      &sync,
      &fileSize,
      &lock,
      &unlock,
      &checkReservedLock,
      &fileControl,
      &sectorSize,
      &deviceCharacteristics,
      &shmMap,
      &shmLock,
      &shmBarrier,
      &shmUnmap,
      nullptr,
      nullptr,
  };

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  int failure_ = SQLITE_OK;
  int syncsLeft_ = 0;
};

}  // namespace qvtest
