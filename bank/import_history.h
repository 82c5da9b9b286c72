#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "store/failure.h"

namespace store {
class Database;
}

namespace bank {

// One import of the editor as its history keeps it, for undoing it.
struct ImportRecord {
    qint64 id = 0;
    QString importedAt;  // "yyyy-MM-dd HH:mm:ss"
    QString file;
    QString sheet;
    qint64 firstRowid = 0;  // the questions it added: row ids first..last
    qint64 lastRowid = -1;
    int rowsAdded = 0;
    std::vector<qint64> chaptersCreated;
};

// Recording an import, inside its transaction. Begun before its first row,
// told of the chapters it creates, asked to note the numbers the renumbering
// is about to change, and finished after its last row.
class ImportRecorder {
public:
    // Nothing is recorded in a bank without the history (one that cannot be written).
    static store::Result<ImportRecorder> Begin(store::Database& db, const QDateTime& when,
                                               const QString& file, const QString& sheet);
    void chapterCreated(qint64 chapterId) { chapters_.push_back(chapterId); }
    // Before the renumbering of every chapter (1..n in stored order).
    store::Done beforeRenumbering();
    // Keeps a question's values before the import corrects it.
    store::Done beforeCorrecting(qint64 questionRowid);
    store::Done finish();

private:
    explicit ImportRecorder(store::Database& db) : db_(db) {}
    store::Database& db_;
    qint64 id_ = 0;  // 0: not recorded
    qint64 firstRowid_ = 0;
    std::vector<qint64> chapters_;
};

// The imports that can be undone, newest first.
store::Result<std::vector<ImportRecord>> ImportHistory(store::Database& db);

// What undoing an import takes away, for the question asked first.
struct UndoContents {
    int questions = 0;
    int learnerRows = 0;  // book entries, redo runs, log lines, archive rows of those
    int chapters = 0;     // created chapters left empty
    int renumbered = 0;   // questions whose old numbers come back
    int corrected = 0;    // questions whose values before the correction come back
};
store::Result<UndoContents> WhatUndoTakes(store::Database& db, const ImportRecord& record);

// Undoes an import in one transaction: its questions with the learner's rows
// on them, its chapters once empty, the old numbers and the values of the
// questions it corrected back (with their book entries' types); its record goes.
store::Done UndoImport(store::Database& db, const ImportRecord& record);

}  // namespace bank
