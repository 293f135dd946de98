/*
 * Registers a copy of the default VFS whose open hook wraps the files SQLite opens; the wrapper
 * hands calls on to the real file but checks writes against a budget first. The file callbacks
 * reach that budget through one static pointer, so only one instance may live at a time.
 * Connections opened through it must be closed before it is destroyed, since their writes look the
 * instance up.
 */
#pragma once
// A disk that fills up on demand: an SQLite VFS over the real one whose file writes fail with
// SQLITE_FULL once the writes allowed run out, as a phone's storage does. While an instance
// lives it is SQLite's default VFS, so a store opened meanwhile writes through it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cstring>

namespace testsupport {

class FullDiskVfs {
 public:
  FullDiskVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "tidepool-full-disk";
    vfs_.pAppData = this;
    // SQLite allocates this many bytes for a file it opens, so one block has room for the wrapper
    // and, right behind it, the real VFS's own file object.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &Open;
    Self() = this;
    EXPECT_EQ(sqlite3_vfs_register(&vfs_, 1), SQLITE_OK);
  }
  ~FullDiskVfs() {
    sqlite3_vfs_register(real_, 1);  // the real one is the default again, not an arbitrary other
    sqlite3_vfs_unregister(&vfs_);
    Self() = nullptr;
  }
  FullDiskVfs(const FullDiskVfs&) = delete;
  FullDiskVfs& operator=(const FullDiskVfs&) = delete;

  void Fill() { writesLeft_ = 0; }
  void FillAfter(int writes) { writesLeft_ = writes; }
  void Free() { writesLeft_ = INT_MAX; }
  int failedWrites() const { return failed_; }

 private:
  // base has to stay the first member: SQLite knows the file only as an sqlite3_file pointer,
  // which Real and Open cast back to File.
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };
  static FullDiskVfs*& Self() {
    static FullDiskVfs* self = nullptr;
    return self;
  }
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* self = static_cast<FullDiskVfs*>(vfs->pAppData);
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    std::memset(file->real, 0, static_cast<std::size_t>(self->real_->szOsFile));
    // The real VFS is passed itself, not the copy, whose pAppData now points at this object.
    const int rc = self->real_->xOpen(self->real_, name, file->real, flags, outFlags);
    // SQLite calls xClose even after a failed open if pMethods is set, so the wrapper's table goes
    // in only when the real file has one to forward to.
    file->base.pMethods = file->real->pMethods ? &Methods() : nullptr;
    return rc;
  }

  static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    FullDiskVfs* self = Self();
    // The budget counts calls, not bytes: after FillAfter(2) two writes pass, taking it from 2 to
    // 0, and the third is refused before it reaches the real file. INT_MAX means no limit and is
    // not counted down.
    if (self->writesLeft_ <= 0) {
      ++self->failed_;
      return SQLITE_FULL;
    }
    if (self->writesLeft_ != INT_MAX) --self->writesLeft_;
    return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
  }

  static const sqlite3_io_methods& Methods() {
    static const sqlite3_io_methods m = {
        3,
        [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
        [](sqlite3_file* f, void* d, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), d, n, o); },
        &Write,
        [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); },
        [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
        [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
        [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
        [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
          return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); },
        [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
        [](sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); },
        // No memory-mapped reads: every page goes through xRead and xWrite above.
        [](sqlite3_file*, sqlite3_int64, int, void** out) {
          *out = nullptr;
          // A null pointer with SQLITE_OK means no mapping is available, so SQLite falls back to
          // xRead.
          return SQLITE_OK;
        },
        [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; },
    };
    return m;
  }

  sqlite3_vfs* real_ = nullptr;
  // SQLite keeps this struct's address while it is registered, so the object must stay where it
  // is.
  sqlite3_vfs vfs_{};
  int writesLeft_ = INT_MAX;
  int failed_ = 0;
};

}  // namespace testsupport
