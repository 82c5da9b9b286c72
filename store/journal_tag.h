#pragma once

#include <QtGlobal>

namespace store {

// Every rollback journal our programs write names the bank it belongs to: a
// file layer under SQLite (its default VFS, wrapped) writes, into the unused
// part of the journal's header, the bank's id and the change counter the bank
// had when the write began. A journal is replayed by whatever program opens
// the file with its name next; with this tag a journal left by a killed write
// is recognised as another file's once that file has been replaced, whichever
// page the journal happens to hold first.
void InstallJournalTagging();

// The tag read from a journal's header, when it has one.
struct JournalTag {
    quint32 bankId = 0;
    quint32 changeCounter = 0;
};
bool ReadJournalTag(const QByteArray& header, JournalTag* tag);

// Where the tag lies in the journal's first sector (SQLite uses 28 bytes of
// it), and how many bytes it takes.
inline constexpr int kJournalTagOffset = 100;
inline constexpr int kJournalTagSize = 16;

}  // namespace store
