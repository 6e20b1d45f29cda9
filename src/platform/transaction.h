// One user action's writes to the files of a season directory, made all or
// nothing with a redo journal.
//
// How a caller uses it:
//
//   Transaction tx(dir, season.diskFaults);       // begin: nothing is written yet
//   SeasonFile schedule;                           // files opened as today ...
//   schedule.Open(dir, kScheduleFile, true);
//   schedule.Join(tx);                             // ... and joined to the transaction
//   schedule.WriteGame(rec, game);                 // writes as today: they are kept in
//   bets.Join(tx); bets.AppendBet(bet);            //   the transaction, and reads, Size()
//                                                  //   and counts of a joined file see them
//   tx.Write(kPicksFile, offset, bytes, n);        // or an explicit batch, by file name
//   tx.Create(kBetsFile);                          // a missing file made by the commit
//   const CommitResult r = tx.Commit();            // one commit for everything
//
// Open a file that the save may have to make without creating it (no
// FileAccess::kCreate, no SeasonFile create flag): a file made before the
// commit would outlive a save that failed. When it is missing, Create() it
// and Write() to it by name.
//
// A write to a joined file still fails at once (false and error(), as
// today) when the file is not open or was opened for reading only; the
// caller then drops the transaction (lets it go out of scope, or Abandon()),
// and nothing of it reaches the disk. Until Commit() the files on disk are
// untouched: a kill before it leaves the season wholly as before.
//
// Commit() writes every new record image, with a checksum, to the journal
// LMK.JNL in the season directory, syncs it (and the directory), applies the
// images to the files (one write per run of records less than 4 KiB apart,
// the old bytes between them written back as they are; one sync per file),
// and removes the journal. The ending signals (SIGINT, SIGQUIT,
// SIGTERM, SIGHUP) are held while it runs and arrive when it ends. It returns:
//   kSaved     every change is in the files and on the disk.
//   kNotSaved  nothing of the transaction is in the files, now or after the
//              next opener (error() says why: the file that could not be
//              opened, read or written, or the journal that could not be
//              made). A transaction one of whose reads failed is not saved.
//   kPending   the journal is complete on the disk but applying it failed
//              (error() says which file); the change is the season's from now
//              on: the next Transaction in this directory, the next start of
//              the program, or `check`, completes it from the journal. The
//              caller tells the user that it is saved and will be completed.
// After Commit() the joined files are released from the transaction (they
// read the disk again) and the transaction is empty; it may be reused.
//
// ReplayJournal() is the next opener's half: a complete journal is applied
// (again: applying is idempotent) and removed; a torn one (a kill while it
// was being written) is removed unapplied. Start-up calls it under the
// season lock before anything reads the files; Commit() calls it first too.
//
// DiskFaults lets a test fail (with an errno) or "kill" (every later change
// silently skipped, as if the process had died) the n-th change to the disk
// that the transaction machinery makes: a write, a sync, a rename, a removal,
// a truncation or a file's creation; or, counted apart (only and onlyKind
// kRead), the n-th read: of the journal, of a joined file's bytes, of the old
// bytes kept to undo a change. A read that fails is never taken as zeros: the
// file's reader sees the error, and the transaction refuses to commit.
// With powerCut, the death at call n is a power cut: what the disk had not
// made durable by then is lost as well (see DiskFaults::CutPower).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lm {

class RecordFile;

inline constexpr const char* kJournalFile = "LMK.JNL";

// A fault plan for the disk calls of transactions and journal replay.
struct DiskFaults {
  enum class Kind { kWrite, kSync, kRename, kRemove, kTruncate, kCreate, kRead };
  int failAt = 0;     // the n-th counted call (from 1) fails; 0: none does
  bool die = false;   // from that call on nothing more reaches the disk
  int error = 5;      // errno of the failing call (EIO)
  bool only = false;  // count only calls of kind onlyKind (reads are counted only so)
  Kind onlyKind = Kind::kWrite;
  bool powerCut = false;  // with die: the death is a power cut (see CutPower)
  int calls = 0;       // counted so far
  bool dead = false;   // a simulated death happened
  bool fired = false;  // the fault happened
  int syncs = 0;       // syncs made (files and directory), counted also when no fault is planned
  int writes = 0;      // writes made
  int reads = 0;       // reads made

  // Called before each change (and read): false (errno set) when the call
  // is to fail, and for every change once dead (the change is skipped; the
  // caller sees EIO). Reads after a death are made: the disk is still there.
  bool Allow(Kind kind);

  // ---- The power-cut model (kept only while powerCut is set and the
  // machine is not dead) ----
  // A file's data reaches the disk at its sync (fdatasync, fsync); a name
  // made, removed or renamed in a directory reaches it at the directory's
  // sync. The machinery tells the plan before each change and after each
  // sync; CutPower() then puts back, in the files themselves, everything
  // not made durable: each file's data as at its last sync, each name as at
  // its directory's last sync.
  void BeforeData(const std::string& path, int fd);  // before a write or a truncation through fd
  void DataSynced(const std::string& path);
  void BeforeMade(const std::string& path);     // before path is made (it is not there)
  void BeforeRemoved(const std::string& path);  // before path is removed
  void DirSynced(const std::string& dir);
  // The power is cut now: everything not durable is discarded. False
  // (with *why) when a file could not be put back.
  bool CutPower(std::string* why = nullptr);

 private:
  // What a path held when its last sync made it durable, for the parts
  // changed since.
  struct Durable {
    bool data = false;           // the data changed since its sync: bytes held the data then
    std::vector<uint8_t> bytes;  //   (none for a file made since)
    bool name = false;           // the name changed since the directory's sync: named tells
    bool named = false;          //   whether it was there then
  };
  std::map<std::string, Durable> durable_;  // by path
};

enum class CommitResult { kSaved, kNotSaved, kPending };

class Transaction {
 public:
  // Begins a transaction on the files of dir ("" = the current directory).
  explicit Transaction(std::string dir, DiskFaults* faults = nullptr);
  ~Transaction();  // an uncommitted transaction is dropped: nothing of it is written
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  const std::string& dir() const { return dir_; }
  // Why the journal found when the transaction began could not be completed
  // ("" when there was none, or it was completed or dropped); Commit() then
  // refuses with it.
  const std::string& startError() const { return started_; }
  DiskFaults* faults() const { return faults_; }

  // Explicit batch: count bytes at offset of the file name (a plain file
  // name in dir; the file is made when missing).
  void Write(const std::string& name, int64_t offset, const void* data, size_t count);
  // The file is made (empty) when the transaction commits, if it is missing
  // then: for a file that an action makes even when it writes nothing to it.
  void Create(const std::string& name) { Write(name, 0, nullptr, 0); }
  // The file is cut (or zero-extended) to length after the writes of the
  // transaction: with writes from 0, a whole file's new contents.
  void SetLength(const std::string& name, int64_t length);

  bool empty() const { return files_.empty(); }
  // The transaction writes (or makes) the file name.
  bool Writes(const std::string& name) const { return files_.count(name) != 0; }
  // The file names written, in the order first written.
  std::vector<std::string> FileNames() const;

  CommitResult Commit();
  // Drops every change; nothing is written.
  void Abandon();
  const std::string& error() const { return error_; }

  // ---- For RecordFile ----
  // The size of file name as the transaction would leave it, given its
  // size on disk.
  int64_t SizeOf(const std::string& name, int64_t diskSize) const;
  // Lays the transaction's bytes of file name over out (bytes offset ..
  // offset+count of the file).
  void Overlay(const std::string& name, int64_t offset, uint8_t* out, size_t count) const;
  // The bytes on the disk of file name, read through fd once for the whole
  // transaction (its maker holds the season lock, so the disk stays as it
  // is until the commit): nullptr when the name has no largest size or the
  // file is larger than it (the caller reads the disk itself), or when the
  // read fails (ReadFailed() then).
  const std::vector<uint8_t>* DiskBytes(const std::string& name, int fd);
  // A read of file name for the transaction failed: "Cannot read NAME:
  // reason", else "". A transaction that read anything wrongly saves
  // nothing: Commit() refuses with the first such fault.
  std::string ReadFailed(const std::string& name) const;
  // A joined file's own read failed (error: its text).
  void NoteReadFault(const std::string& name, const std::string& error);
  void Attach(RecordFile* file);
  void Detach(RecordFile* file);

 private:
  struct FileChanges {
    std::map<int64_t, std::vector<uint8_t>> pieces;  // disjoint, not adjacent
    int64_t cut = -1;                                // the shortest SetLength, -1 none
    int64_t length = -1;                             // the last SetLength (grown by later writes), -1 none
  };
  void ReleaseFiles();

  std::string dir_;
  DiskFaults* faults_;
  std::map<std::string, FileChanges> files_;
  std::vector<std::string> order_;
  std::vector<RecordFile*> attached_;
  std::map<std::string, std::vector<uint8_t>> disk_;  // DiskBytes, by name
  std::map<std::string, std::string> readFaults_;     // reads that failed, by name
  std::string readFault_;                             // the first of them
  std::string error_;
  std::string started_;  // why the journal left pending could not be completed at the start
};

enum class ReplayResult {
  kNone,      // no journal
  kReplayed,  // a complete journal was applied and removed
  kDropped,   // a torn journal was removed unapplied
  kFailed,    // the journal is there and could not be applied or removed (error)
  kRefused,   // the journal breaks a rule (error says which) and is never applied
};

// Completes or drops the journal of dir; see the top of this file. The
// caller holds the season lock (or is the transaction's own process).
// *names: the files a completed journal changed.
ReplayResult ReplayJournal(const std::string& dir, DiskFaults* faults, std::string* error,
                           std::vector<std::string>* names = nullptr);
// The journal stays and stops every save: it could not be applied or is refused.
inline bool ReplayBlocks(ReplayResult r) { return r == ReplayResult::kFailed || r == ReplayResult::kRefused; }

// One file's changes as a journal holds them.
struct JournalChange {
  std::string name;
  int64_t cut = -1;                                              // cut to this length first (-1: not cut)
  int64_t length = -1;                                           // the length after the writes (-1: as they leave it)
  std::vector<std::pair<int64_t, std::vector<uint8_t>>> pieces;  // offset, bytes
};

// What a journal is. A journal that breaks a rule is refused, never applied
// nor dropped: it names a file that is not one of the season's (see
// platform/season_file_limits.h), writes a file beyond its largest size, is
// larger than any journal, is a link, a directory or another special file,
// names a file that is a link, a directory or a special file, or holds records
// that do not add up to its (checked) length.
enum class JournalState { kNone, kComplete, kTorn, kRefused, kUnreadable };

// The journal's bytes as Commit() writes them, and back: kComplete, kTorn
// (cut short: its length or checksum is wrong) or kRefused (*why).
std::vector<uint8_t> EncodeJournal(const std::vector<JournalChange>& files);
JournalState DecodeJournal(const std::vector<uint8_t>& in, std::vector<JournalChange>* files, std::string* why);

// The journal of dir, read and judged without changing anything: its
// changes when complete; *why for kRefused (naming LMK.JNL, the reason and
// what to do) and kUnreadable.
JournalState ExamineJournal(const std::string& dir, std::vector<JournalChange>* changes, std::string* why);

// The change laid over a file's bytes in memory, as applying it would.
void ApplyChange(const JournalChange& change, std::vector<uint8_t>& bytes);

// What a journal in dir holds, without changing anything: false when there
// is none. *complete tells a complete journal from a torn or refused one;
// *names lists the files a complete one changes.
bool InspectJournal(const std::string& dir, bool* complete, std::vector<std::string>* names);

}  // namespace lm
