/*
 * Registers, as the process default, a VFS named tkbank that wraps the previous default VFS and
 * forwards every call to it. Each open file is a TaggedFile whose first member is the sqlite3_file
 * SQLite sees, with the wrapped VFS's own file object placed right after it in the same
 * allocation. Main databases are recorded by name in g_banks on open and removed on close; when a
 * main rollback journal named "<bank>-journal" opens, the bank's header is read through its
 * recorded file object to build a 16-byte tag, which xWrite then splices into the journal header
 * whenever offset 0 is written. ReadJournalTag checks and decodes such a tag from raw journal
 * bytes.
 */
#include "store/journal_tag.h"

#include <sqlite3.h>

#include <QByteArray>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <string>

namespace store {
namespace {

// The first eight bytes of a tag; ReadJournalTag rejects any header whose bytes at the tag offset
// differ from these.
const char kTagMagic[8] = {'t', 'k', 'b', 'a', 'n', 'k', 'j', '1'};

// A file opened through the tagging layer: SQLite's own file object follows
// this one in the same allocation.
struct TaggedFile {
    // Must stay the first member: SQLite only sees this, and tagged() casts its address back to
    // the whole struct.
    sqlite3_file base;
    // Points into the same allocation, just past this struct, where the wrapped VFS builds its
    // file.
    sqlite3_file* real = nullptr;
    bool isMainDb = false;
    std::string name;  // the main database's name (for a journal: its bank's)
    // Set only for a main journal whose bank was found open; without it xWrite passes each write
    // through unchanged.
    bool hasTag = false;
    char tag[kJournalTagSize] = {};
};

// The default VFS at install time; every call ends up there.
sqlite3_vfs* g_base = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;

// The open main databases, so a journal being made can read its bank's header
// through the bank's own file object: opening and closing another descriptor
// on the bank would drop this process's locks on it.
std::mutex g_mutex;
// A multimap, as several connections in the process can open the same bank file, each with its own
// file object.
std::multimap<std::string, TaggedFile*> g_banks;

TaggedFile* tagged(sqlite3_file* file) { return reinterpret_cast<TaggedFile*>(file); }

// Most significant byte first, as SQLite's header stores integers: 0x01020304 becomes the bytes 01
// 02 03 04.
void putBigEndian(char* at, quint32 value) {
    at[0] = char(value >> 24);
    at[1] = char(value >> 16);
    at[2] = char(value >> 8);
    at[3] = char(value);
}

quint32 bigEndian(const char* at) {
    // Read as unsigned bytes, so a byte such as 0xFF is not sign-extended before shifting.
    const auto* p = reinterpret_cast<const uchar*>(at);
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

int xClose(sqlite3_file* file) {
    TaggedFile* self = tagged(file);
    // Only the entry pointing at this very object is erased, leaving other connections to the same
    // file registered.
    if (self->isMainDb) {
        std::lock_guard lock(g_mutex);
        for (auto it = g_banks.lower_bound(self->name);
             it != g_banks.end() && it->first == self->name; ++it) {
            if (it->second == self) {
                g_banks.erase(it);
                break;
            }
        }
    }
    // The wrapped file is closed only when it has methods.
    const int rc = self->real->pMethods ? self->real->pMethods->xClose(self->real) : SQLITE_OK;
    // Ends the struct's lifetime, freeing its string; the memory itself was sized and is owned by
    // SQLite, and the struct was placed in it by xOpen.
    self->~TaggedFile();
    return rc;
}

int xRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = tagged(file)->real;
    return real->pMethods->xRead(real, buffer, amount, offset);
}

// The journal's header is written at its start in one piece of a sector or a
// page; the tag goes into its unused part.
int xWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    TaggedFile* self = tagged(file);
    sqlite3_file* real = self->real;
    // Only a write at offset 0 long enough to cover bytes 100 to 115 is changed: a 512-byte header
    // write gets the tag there, while a shorter write or any later page passes through.
    if (self->hasTag && offset == 0 && amount >= kJournalTagOffset + kJournalTagSize) {
        // Copied, as SQLite's buffer is const and stays as SQLite wrote it.
        QByteArray header(static_cast<const char*>(buffer), amount);
        std::memcpy(header.data() + kJournalTagOffset, self->tag, kJournalTagSize);
        return real->pMethods->xWrite(real, header.constData(), amount, offset);
    }
    return real->pMethods->xWrite(real, buffer, amount, offset);
}

// These forwarders change nothing: the tag only matters when the journal header is written.
int xTruncate(sqlite3_file* file, sqlite3_int64 size) {
    sqlite3_file* real = tagged(file)->real;
    return real->pMethods->xTruncate(real, size);
}
int xSync(sqlite3_file* file, int flags) {
    sqlite3_file* real = tagged(file)->real;
    return real->pMethods->xSync(real, flags);
}
int xFileSize(sqlite3_file* file, sqlite3_int64* size) {
    sqlite3_file* real = tagged(file)->real;
    return real->pMethods->xFileSize(real, size);
}
int xLock(sqlite3_file* file, int level) {
    sqlite3_file* real = tagged(file)->real;
    return real->pMethods->xLock(real, level);
}
int xUnlock(sqlite3_file* file, int level) {
    sqlite3_file* real = tagged(file)->real;
    return real->pMethods->xUnlock(real, level);
}
int xCheckReservedLock(sqlite3_file* file, int* out) {
    sqlite3_file* real = tagged(file)->real;
    return real->pMethods->xCheckReservedLock(real, out);
}
int xFileControl(sqlite3_file* file, int op, void* argument) {
    sqlite3_file* real = tagged(file)->real;
    return real->pMethods->xFileControl(real, op, argument);
}
int xSectorSize(sqlite3_file* file) {
    sqlite3_file* real = tagged(file)->real;
    return real->pMethods->xSectorSize(real);
}
int xDeviceCharacteristics(sqlite3_file* file) {
    sqlite3_file* real = tagged(file)->real;
    return real->pMethods->xDeviceCharacteristics(real);
}
// The shared-memory and memory-map entries forward as well; g_methods declares version 3, so
// SQLite may call each of them.
int xShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    sqlite3_file* real = tagged(file)->real;
    return real->pMethods->xShmMap(real, region, size, extend, out);
}
int xShmLock(sqlite3_file* file, int offset, int n, int flags) {
    sqlite3_file* real = tagged(file)->real;
    return real->pMethods->xShmLock(real, offset, n, flags);
}
void xShmBarrier(sqlite3_file* file) {
    sqlite3_file* real = tagged(file)->real;
    real->pMethods->xShmBarrier(real);
}
int xShmUnmap(sqlite3_file* file, int deleteFlag) {
    sqlite3_file* real = tagged(file)->real;
    return real->pMethods->xShmUnmap(real, deleteFlag);
}
int xFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    sqlite3_file* real = tagged(file)->real;
    return real->pMethods->xFetch(real, offset, amount, out);
}
int xUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    sqlite3_file* real = tagged(file)->real;
    return real->pMethods->xUnfetch(real, offset, page);
}

// The tag of a journal about to be made for `bank`: the bank's id
// (application_id, offset 68 of its header) and its change counter (offset 24)
// as committed, read while SQLite holds the bank's write lock.
bool tagFor(const std::string& bank, char* tag) {
    // Holding g_mutex keeps the found bank from being erased, and then closed by xClose, while its
    // file is read.
    std::lock_guard lock(g_mutex);
    // With several entries under one name the first is used; each reads the same file.
    const auto found = g_banks.find(bank);
    if (found == g_banks.end()) return false;
    sqlite3_file* real = found->second->real;
    char header[100] = {};
    // The first 100 bytes of the bank are its header; a failed read leaves the journal untagged
    // rather than failing its open.
    if (real->pMethods->xRead(real, header, sizeof header, 0) != SQLITE_OK) return false;
    std::memcpy(tag, kTagMagic, sizeof kTagMagic);
    // Tag layout: eight marker bytes, then the bank id at byte 8 and the change counter at byte
    // 12, both big-endian, 16 bytes in all.
    putBigEndian(tag + 8, bigEndian(header + 68));
    putBigEndian(tag + 12, bigEndian(header + 24));
    return true;
}

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // Placed in the memory SQLite sized from szOsFile; pMethods stays null until the wrapped open
    // succeeds, so SQLite never calls these methods on a failed open.
    TaggedFile* self = new (file) TaggedFile;
    self->base.pMethods = nullptr;
    self->real =
        reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(TaggedFile));
    const int rc = g_base->xOpen(g_base, name, self->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        self->~TaggedFile();
        return rc;
    }
    self->base.pMethods = &g_methods;
    // Files opened without a name are neither registered nor tagged.
    if (name && (flags & SQLITE_OPEN_MAIN_DB)) {
        self->isMainDb = true;
        self->name = name;
        std::lock_guard lock(g_mutex);
        g_banks.emplace(self->name, self);
    } else if (name && (flags & SQLITE_OPEN_MAIN_JOURNAL)) {
        std::string bank = name;
        const std::string suffix = "-journal";
        // The bank's key is the journal's name less "-journal": "/x/bank.db-journal" gives
        // "/x/bank.db"; a name that is only the suffix is not matched.
        if (bank.size() > suffix.size() &&
            bank.compare(bank.size() - suffix.size(), suffix.size(), suffix) == 0) {
            bank.resize(bank.size() - suffix.size());
            // Read when the journal is created, before this transaction writes any page of the
            // bank.
            self->hasTag = tagFor(bank, self->tag);
        }
    }
    return SQLITE_OK;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return g_base->xDelete(g_base, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_base->xAccess(g_base, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_base->xFullPathname(g_base, name, size, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) { return g_base->xDlOpen(g_base, name); }
void xDlError(sqlite3_vfs*, int size, char* out) { g_base->xDlError(g_base, size, out); }
void (*xDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return g_base->xDlSym(g_base, handle, symbol);
}
void xDlClose(sqlite3_vfs*, void* handle) { g_base->xDlClose(g_base, handle); }
int xRandomness(sqlite3_vfs*, int size, char* out) {
    return g_base->xRandomness(g_base, size, out);
}
int xSleep(sqlite3_vfs*, int microseconds) { return g_base->xSleep(g_base, microseconds); }
int xCurrentTime(sqlite3_vfs*, double* out) { return g_base->xCurrentTime(g_base, out); }
int xGetLastError(sqlite3_vfs*, int size, char* out) {
    // The wrapped VFS may lack xGetLastError; 0 is reported then.
    return g_base->xGetLastError ? g_base->xGetLastError(g_base, size, out) : 0;
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return g_base->xCurrentTimeInt64(g_base, out);
}

}  // namespace

void InstallJournalTagging() {
    // call_once makes each later call, from any thread, do nothing.
    static std::once_flag once;
    std::call_once(once, [] {
        g_base = sqlite3_vfs_find(nullptr);
        // Without a default VFS of at least version 2, which adds xCurrentTimeInt64, nothing is
        // installed and SQLite keeps its own default.
        if (!g_base || g_base->iVersion < 2) return;
        g_methods = sqlite3_io_methods{3,
                                       xClose,
                                       xRead,
                                       xWrite,
                                       xTruncate,
                                       xSync,
                                       xFileSize,
                                       xLock,
                                       xUnlock,
                                       xCheckReservedLock,
                                       xFileControl,
                                       xSectorSize,
                                       xDeviceCharacteristics,
                                       xShmMap,
                                       xShmLock,
                                       xShmBarrier,
                                       xShmUnmap,
                                       xFetch,
                                       xUnfetch};
        g_vfs = sqlite3_vfs{};
        // Version 2 leaves the system-call override entries of version 3 unset.
        g_vfs.iVersion = 2;
        // Room for the wrapper followed by the wrapped file object, which xOpen places right after
        // it.
        g_vfs.szOsFile = int(sizeof(TaggedFile)) + g_base->szOsFile;
        g_vfs.mxPathname = g_base->mxPathname;
        g_vfs.zName = "tkbank";
        g_vfs.xOpen = xOpen;
        g_vfs.xDelete = xDelete;
        g_vfs.xAccess = xAccess;
        g_vfs.xFullPathname = xFullPathname;
        g_vfs.xDlOpen = xDlOpen;
        g_vfs.xDlError = xDlError;
        g_vfs.xDlSym = xDlSym;
        g_vfs.xDlClose = xDlClose;
        g_vfs.xRandomness = xRandomness;
        g_vfs.xSleep = xSleep;
        g_vfs.xCurrentTime = xCurrentTime;
        g_vfs.xGetLastError = xGetLastError;
        g_vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
        // The 1 makes it the default, so each connection opened afterwards without naming a VFS
        // goes through it.
        sqlite3_vfs_register(&g_vfs, 1);
    });
}

bool ReadJournalTag(const QByteArray& header, JournalTag* tag) {
    // A header shorter than 116 bytes cannot hold a tag.
    if (header.size() < kJournalTagOffset + kJournalTagSize) return false;
    const char* at = header.constData() + kJournalTagOffset;
    // Without the marker the journal was not written through this layer; `tag` is left untouched
    // and false is returned.
    if (std::memcmp(at, kTagMagic, sizeof kTagMagic) != 0) return false;
    tag->bankId = bigEndian(at + 8);
    tag->changeCounter = bigEndian(at + 12);
    return true;
}

}  // namespace store
