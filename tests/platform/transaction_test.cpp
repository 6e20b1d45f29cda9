// Transactions of the record-file service: writes kept until the commit and
// seen by the joined files' reads, one journal applied all or nothing, a torn
// journal dropped, a complete one replayed (again and again, to one effect),
// and a cut at every disk call leaving the files wholly before or after.
#include "platform/transaction.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/record_file.h"
#include "support/file_size_limit.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

using test::TempDir;

std::string Bytes(const std::string& s) { return s; }

TEST(Transaction, WritesWaitForTheCommitAndTheJoinedFileSeesThem) {
  TempDir dir;
  dir.Write("BETS96P.DAT", "aaaaaaaa");
  RecordFile a;
  ASSERT_TRUE(a.Open(dir.File("BETS96P.DAT"), FileAccess::kReadWrite, "BETS96P.DAT"));
  Transaction tx(dir.path());
  ASSERT_TRUE(a.Join(tx));
  ASSERT_TRUE(a.Write(2, 2, reinterpret_cast<const uint8_t*>("XY")));
  ASSERT_TRUE(a.WriteAt(8, "ZZZZ", 4));  // grows the file
  EXPECT_EQ(dir.Read("BETS96P.DAT"), "aaaaaaaa");
  EXPECT_EQ(a.Size(), 12);
  EXPECT_EQ(a.Count(4), 3);
  const std::vector<uint8_t> seen = a.Read(1, 1, 14);
  EXPECT_EQ(std::string(seen.begin(), seen.end()), std::string("aaXYaaaaZZZZ\0\0", 14));
  EXPECT_EQ(a.ReadAt(10, std::vector<uint8_t>(8).data(), 8), 2u);  // the transaction's end of file
  tx.Write("PICKS96P.DAT", 0, "new", 3);                                  // a batch write, a file made
  EXPECT_EQ(tx.Commit(), CommitResult::kSaved) << tx.error();
  EXPECT_EQ(a.transaction(), nullptr);
  EXPECT_EQ(dir.Read("BETS96P.DAT"), "aaXYaaaaZZZZ");
  EXPECT_EQ(dir.Read("PICKS96P.DAT"), "new");
  EXPECT_FALSE(std::filesystem::exists(dir.File(kJournalFile)));
}

TEST(Transaction, ADroppedTransactionWritesNothing) {
  TempDir dir;
  dir.Write("BETS96P.DAT", "aaaa");
  {
    RecordFile a;
    ASSERT_TRUE(a.Open(dir.File("BETS96P.DAT"), FileAccess::kReadWrite, "BETS96P.DAT"));
    Transaction tx(dir.path());
    ASSERT_TRUE(a.Join(tx));
    ASSERT_TRUE(a.WriteAt(0, "bb", 2));
  }
  EXPECT_EQ(dir.Read("BETS96P.DAT"), "aaaa");
  // A file outside the transaction's directory is not joined.
  TempDir other;
  other.Write("BETS96P.DAT", "cccc");
  RecordFile c;
  ASSERT_TRUE(c.Open(other.File("BETS96P.DAT"), FileAccess::kReadWrite, "BETS96P.DAT"));
  Transaction tx(dir.path());
  EXPECT_FALSE(c.Join(tx));
}

TEST(Transaction, OverlappingWritesAndLengthsMergeAsWrittenInOrder) {
  TempDir dir;
  dir.Write("BETS96P.DAT", "0123456789");
  RecordFile a;
  ASSERT_TRUE(a.Open(dir.File("BETS96P.DAT"), FileAccess::kReadWrite, "BETS96P.DAT"));
  Transaction tx(dir.path());
  ASSERT_TRUE(a.Join(tx));
  a.WriteAt(6, "ff", 2);
  a.WriteAt(2, "bb", 2);
  a.WriteAt(3, "cccc", 4);  // joins both
  a.WriteAt(0, "a", 1);
  tx.SetLength("BETS96P.DAT", 9);
  std::vector<uint8_t> seen = a.Read(1, 1, 9);
  EXPECT_EQ(std::string(seen.begin(), seen.end()), "a1bccccf8");
  ASSERT_EQ(tx.Commit(), CommitResult::kSaved);
  EXPECT_EQ(dir.Read("BETS96P.DAT"), "a1bccccf8");
  // A whole file's new contents: cut to 0, written, shorter than before.
  tx.SetLength("BETS96P.DAT", 0);
  tx.Write("BETS96P.DAT", 0, "xyz", 3);
  ASSERT_EQ(tx.Commit(), CommitResult::kSaved);
  EXPECT_EQ(dir.Read("BETS96P.DAT"), "xyz");
}

TEST(Transaction, AFileThatCannotBeWrittenSavesNothing) {
  TempDir dir;
  dir.Write("BETS96P.DAT", "aaaa");
  dir.Write("PICKS96P.DAT", "bbbb");
  ::chmod(dir.File("PICKS96P.DAT").c_str(), 0444);
  Transaction tx(dir.path());
  tx.Write("BETS96P.DAT", 0, "AA", 2);
  tx.Write("PICKS96P.DAT", 0, "BB", 2);
  EXPECT_EQ(tx.Commit(), CommitResult::kNotSaved);
  EXPECT_EQ(tx.error(), "Cannot write PICKS96P.DAT: Permission denied");
  EXPECT_EQ(dir.Read("BETS96P.DAT"), "aaaa");
  ::chmod(dir.File("PICKS96P.DAT").c_str(), 0644);
  tx.Write("../BETS96P.DAT", 0, "AA", 2);
  EXPECT_EQ(tx.Commit(), CommitResult::kNotSaved);
}

// Every disk call of a commit fails in turn, with an error, as a death or
// as a power cut (what was not synced is lost too); the next opener finds
// all or nothing, and the outcome matches it.
TEST(Transaction, ACutAtEveryDiskCallIsAllOrNothing) {
  TempDir dir;
  const std::string a0(100, 'a'), b0(50, 'b');
  enum class Cut { kFail, kDie, kPower };
  for (const Cut cut : {Cut::kFail, Cut::kDie, Cut::kPower}) {
    const bool die = cut != Cut::kFail;
    int before = 0, after = 0;
    for (int n = 1;; ++n) {
      dir.Write("BETS96P.DAT", a0);
      dir.Write("PICKS96P.DAT", b0);
      std::filesystem::remove(dir.File("LINES96P.DAT"));
      DiskFaults faults;
      faults.failAt = n;
      faults.die = die;
      faults.powerCut = cut == Cut::kPower;
      Transaction tx(dir.path(), &faults);
      tx.Write("BETS96P.DAT", 10, "AAAA", 4);
      tx.Write("BETS96P.DAT", 90, "AAAA", 4);
      tx.Write("PICKS96P.DAT", 50, "BBBB", 4);
      tx.Write("LINES96P.DAT", 0, "CC", 2);
      const CommitResult r = tx.Commit();
      if (faults.powerCut) {
        ASSERT_TRUE(faults.CutPower());
      }
      if (!faults.fired) {
        EXPECT_EQ(r, CommitResult::kSaved);
        EXPECT_GT(n, 8);
        if (faults.powerCut) {  // all of it was on the disk
          EXPECT_EQ(dir.Read("LINES96P.DAT"), "CC");
          EXPECT_EQ(dir.Read("PICKS96P.DAT"), b0 + "BBBB");
        }
        break;
      }
      std::string why;
      ASSERT_NE(ReplayJournal(dir.path(), nullptr, &why), ReplayResult::kFailed) << why;
      std::string a1 = a0;
      a1.replace(10, 4, "AAAA").replace(90, 4, "AAAA");
      const bool isAfter = dir.Read("BETS96P.DAT") == a1 && dir.Read("PICKS96P.DAT") == b0 + "BBBB" && dir.Read("LINES96P.DAT") == "CC";
      const bool isBefore =
          dir.Read("BETS96P.DAT") == a0 && dir.Read("PICKS96P.DAT") == b0 && !std::filesystem::exists(dir.File("LINES96P.DAT"));
      ASSERT_TRUE(isBefore || isAfter) << "cut " << static_cast<int>(cut) << " at call " << n;
      if (!die) {
        EXPECT_EQ(r != CommitResult::kNotSaved, isAfter) << "call " << n << " " << tx.error();
      }
      before += isBefore;
      after += isAfter;
    }
    EXPECT_GT(before, 0);
    EXPECT_GT(after, 0);
  }
}

// The power-cut model itself: data not synced, and names not synced in
// their directory, are what a cut takes away.
TEST(Transaction, APowerCutLosesWhatWasNotSynced) {
  TempDir dir;
  dir.Write("BETS96P.DAT", "old!");
  dir.Write("PICKS96P.DAT", "keep");
  DiskFaults faults;
  faults.powerCut = true;
  faults.die = true;
  faults.failAt = 6;  // the journal's creation, write, sync, directory sync; a write, then the cut at its sync
  Transaction tx(dir.path(), &faults);
  tx.Write("BETS96P.DAT", 0, "new!", 4);
  EXPECT_EQ(tx.Commit(), CommitResult::kPending);
  EXPECT_EQ(dir.Read("BETS96P.DAT"), "new!");  // written, not synced
  ASSERT_TRUE(faults.CutPower());
  EXPECT_EQ(dir.Read("BETS96P.DAT"), "old!");
  bool complete = false;
  ASSERT_TRUE(InspectJournal(dir.path(), &complete, nullptr));  // synced, with its name
  EXPECT_TRUE(complete);

  // A file made, written and synced whose name never reached the disk is gone.
  TempDir other;
  DiskFaults made;
  made.powerCut = true;
  std::filesystem::create_directory(other.File("sub"));
  made.BeforeMade(other.File("sub/LINES96P.DAT"));
  other.Write("sub/LINES96P.DAT", "CC");
  made.DataSynced(other.File("sub/LINES96P.DAT"));
  other.Write("sub/PICKS96P.DAT", "PP");  // there before the directory's sync below
  made.DirSynced(other.path());           // another directory's sync does not count
  made.BeforeRemoved(other.File("sub/PICKS96P.DAT"));
  std::filesystem::remove(other.File("sub/PICKS96P.DAT"));
  ASSERT_TRUE(made.CutPower());
  EXPECT_FALSE(std::filesystem::exists(other.File("sub/LINES96P.DAT")));
  EXPECT_EQ(other.Read("sub/PICKS96P.DAT"), "PP");  // its removal is lost too
}

// The next opener's replay of a whole journal, cut by a power cut at each of
// its disk calls in turn: the replay after it still completes the save.
TEST(Transaction, AReplayCutByAPowerCutIsCompletedByTheNext) {
  TempDir dir;
  for (int n = 1;; ++n) {
    dir.Write("BETS96P.DAT", "aaaa");
    std::filesystem::remove(dir.File("LINES96P.DAT"));
    DiskFaults pending;
    pending.failAt = 5;  // the journal whole, the files not changed
    pending.die = true;
    Transaction tx(dir.path(), &pending);
    tx.Write("BETS96P.DAT", 0, "XXXX", 4);
    tx.Write("LINES96P.DAT", 0, "CC", 2);
    ASSERT_EQ(tx.Commit(), CommitResult::kPending);
    DiskFaults cut;
    cut.failAt = n;
    cut.die = true;
    cut.powerCut = true;
    ReplayJournal(dir.path(), &cut, nullptr);
    ASSERT_TRUE(cut.CutPower());
    std::string why;
    ASSERT_NE(ReplayJournal(dir.path(), nullptr, &why), ReplayResult::kFailed) << why;
    EXPECT_EQ(dir.Read("BETS96P.DAT"), "XXXX") << "cut at call " << n;
    EXPECT_EQ(dir.Read("LINES96P.DAT"), "CC") << "cut at call " << n;
    EXPECT_FALSE(std::filesystem::exists(dir.File(kJournalFile)));
    if (!cut.fired) {
      EXPECT_GT(n, 6);
      break;
    }
  }
}

// A read that fails is never taken as zeros: the joined file says so, and
// the transaction saves nothing; a journal that cannot be read is not
// dropped but stops the next save.
TEST(Transaction, AFailedReadSavesNothing) {
  TempDir dir;
  dir.Write("BETS96P.DAT", std::string(44, 'b'));
  for (const bool die : {false, true}) {
    DiskFaults faults;
    faults.only = true;
    faults.onlyKind = DiskFaults::Kind::kRead;
    faults.failAt = 1;
    faults.die = die;
    Transaction tx(dir.path(), &faults);
    RecordFile bets;
    ASSERT_TRUE(bets.Open(dir.File("BETS96P.DAT"), FileAccess::kReadWrite, "BETS96P.DAT"));
    ASSERT_TRUE(bets.Join(tx));
    const std::vector<uint8_t> rec = bets.Read(22, 2);
    EXPECT_EQ(bets.error(), "Cannot read BETS96P.DAT: Input/output error");
    EXPECT_EQ(tx.ReadFailed("BETS96P.DAT"), bets.error());
    // A caller that wrote what it read anyway saves nothing of it.
    ASSERT_TRUE(bets.WriteAt(22, rec.data(), rec.size()));
    EXPECT_EQ(tx.Commit(), CommitResult::kNotSaved);
    EXPECT_EQ(tx.error(), "Cannot read BETS96P.DAT: Input/output error");
    EXPECT_EQ(dir.Read("BETS96P.DAT"), std::string(44, 'b'));
    EXPECT_EQ(faults.reads, 1);
  }
  // A pending journal that cannot be read.
  DiskFaults dies;
  dies.failAt = 5;
  dies.die = true;
  Transaction pending(dir.path(), &dies);
  pending.Write("BETS96P.DAT", 0, "XX", 2);
  ASSERT_EQ(pending.Commit(), CommitResult::kPending);
  const std::string halfWay = dir.Read("BETS96P.DAT");  // the death left half of its write
  DiskFaults unreadable;
  unreadable.only = true;
  unreadable.onlyKind = DiskFaults::Kind::kRead;
  unreadable.failAt = 1;
  Transaction next(dir.path(), &unreadable);
  EXPECT_EQ(next.startError(), "Cannot read LMK.JNL: Input/output error");
  next.Write("BETS96P.DAT", 2, "YY", 2);
  EXPECT_EQ(next.Commit(), CommitResult::kNotSaved);
  EXPECT_EQ(dir.Read("BETS96P.DAT"), halfWay);
  EXPECT_EQ(ReplayJournal(dir.path(), nullptr, nullptr), ReplayResult::kReplayed);
  EXPECT_EQ(dir.Read("BETS96P.DAT"), "XX" + std::string(42, 'b'));
}

// A change the files will not take (here a size limit the second file's
// write passes, in both tries) is taken back: the first file, already
// changed, is put back from the old bytes the commit kept, whether the
// transaction had read them already or not, and for a cut as well.
TEST(Transaction, AChangeTheFilesWillNotTakeIsPutBack) {
  const std::string picks0 = std::string(3000, 'p') + "tail";
  for (const bool readFirst : {false, true}) {
    for (const bool cut : {false, true}) {
      SCOPED_TRACE(std::string(readFirst ? "read first" : "not read") + (cut ? ", cut" : ""));
      TempDir dir;
      dir.Write("PICKS96P.DAT", picks0);
      dir.Write("BETS96P.DAT", "bets");
      Transaction tx(dir.path());
      RecordFile picks;
      ASSERT_TRUE(picks.Open(dir.File("PICKS96P.DAT"), FileAccess::kReadWrite, "PICKS96P.DAT"));
      ASSERT_TRUE(picks.Join(tx));
      if (readFirst) {
        EXPECT_EQ(picks.Read(1, 1, 4).size(), 4u);
      }
      ASSERT_TRUE(picks.WriteAt(10, "AAAA", 4));
      ASSERT_TRUE(picks.WriteAt(2000, "BBBB", 4));  // bridged to the first piece with the bytes between
      if (cut) tx.SetLength("PICKS96P.DAT", 2500);
      tx.Write("BETS96P.DAT", 8000, "XX", 2);
      {
        const test::FileSizeLimit limit(4096);
        EXPECT_EQ(tx.Commit(), CommitResult::kNotSaved);
      }
      EXPECT_NE(tx.error().find("BETS96P.DAT"), std::string::npos) << tx.error();
      EXPECT_EQ(dir.Read("PICKS96P.DAT"), picks0);
      EXPECT_EQ(dir.Read("BETS96P.DAT"), "bets");
      EXPECT_FALSE(std::filesystem::exists(dir.File(kJournalFile)));
    }
  }
}

TEST(Transaction, ATornJournalIsDroppedAndAWholeOneReplayedAgainToOneEffect) {
  TempDir dir;
  dir.Write("BETS96P.DAT", "aaaa");
  // A death half way through the journal's write leaves it torn.
  DiskFaults faults;
  faults.failAt = 2;  // 1: the journal's creation, 2: its write
  faults.die = true;
  Transaction tx(dir.path(), &faults);
  tx.Write("BETS96P.DAT", 0, "XXXX", 4);
  tx.Commit();
  bool complete = true;
  std::vector<std::string> names;
  ASSERT_TRUE(InspectJournal(dir.path(), &complete, &names));
  EXPECT_FALSE(complete);
  EXPECT_EQ(ReplayJournal(dir.path(), nullptr, nullptr), ReplayResult::kDropped);
  EXPECT_EQ(dir.Read("BETS96P.DAT"), "aaaa");
  EXPECT_EQ(ReplayJournal(dir.path(), nullptr, nullptr), ReplayResult::kNone);

  // A death right after the journal is whole: the next opener completes it.
  DiskFaults later;
  later.failAt = 5;  // after creation, write, sync, directory sync: the first apply call
  later.die = true;
  Transaction tx2(dir.path(), &later);
  tx2.Write("BETS96P.DAT", 0, "XXXX", 4);
  tx2.Commit();
  ASSERT_TRUE(InspectJournal(dir.path(), &complete, &names));
  EXPECT_TRUE(complete);
  EXPECT_EQ(names, std::vector<std::string>{"BETS96P.DAT"});
  // A replay that dies part way is simply done again.
  DiskFaults replayDies;
  replayDies.failAt = 2;
  replayDies.die = true;
  EXPECT_EQ(ReplayJournal(dir.path(), &replayDies, nullptr), ReplayResult::kFailed);
  EXPECT_EQ(ReplayJournal(dir.path(), nullptr, nullptr), ReplayResult::kReplayed);
  EXPECT_EQ(dir.Read("BETS96P.DAT"), "XXXX");
  EXPECT_FALSE(std::filesystem::exists(dir.File(kJournalFile)));
}

TEST(Transaction, OneSyncPerFileAndTheJournals) {
  TempDir dir;
  dir.Write("BETS96P.DAT", std::string(22000, 'a'));
  dir.Write("PICKS96P.DAT", "b");
  DiskFaults count;
  Transaction tx(dir.path(), &count);
  for (int i = 0; i < 1000; ++i) tx.Write("BETS96P.DAT", 22 * i, "graded", 6);
  tx.Write("PICKS96P.DAT", 0, "B", 1);
  ASSERT_EQ(tx.Commit(), CommitResult::kSaved);
  // The journal and the directory after it is made, A and B, the directory
  // after it is removed.
  EXPECT_EQ(count.syncs, 5);
  EXPECT_EQ(Bytes(dir.Read("BETS96P.DAT").substr(22 * 999, 8)), "gradedaa");
}

}  // namespace
}  // namespace lm

namespace lm {
namespace {

// A crafted journal, whole and with a right checksum, that breaks a rule:
// never applied, left where it is, and every later save refused with the
// reason, naming LMK.JNL and what to do.
TEST(Transaction, AJournalBreakingARuleIsNeverApplied) {
  struct Case {
    const char* what;
    std::vector<JournalChange> changes;
    const char* why;
  };
  const std::vector<uint8_t> x(4, 'x');
  const std::vector<Case> cases = {
      {"a name outside the season", {{"evil.sh", -1, -1, {{0, x}}}}, "it names evil.sh, not a file of the season"},
      {"a link's name", {{"EVIL", -1, -1, {{0, x}}}}, "it names EVIL, not a file of the season"},
      {"a season file that is a link", {{"BETS96P.DAT", -1, -1, {{0, x}}}}, "BETS96P.DAT is a symbolic link"},
      {"an offset of 2^40", {{"PICKS96P.DAT", -1, -1, {{int64_t{1} << 40, x}}}}, "beyond its largest size"},
      {"an offset of 2^62", {{"PICKS96P.DAT", -1, -1, {{int64_t{1} << 62, x}}}}, "beyond its largest size"},
      {"a length of 2^44", {{"PICKS96P.DAT", -1, int64_t{1} << 44, {}}}, "beyond its largest size"},
      {"a piece longer than the file may be", {{"CONFIG.DAT", -1, -1, {{0, std::vector<uint8_t>(300)}}}},
       "CONFIG.DAT beyond its largest size (256 bytes)"},
      {"a control character in a name", {{"A\x1b[2J\nB", -1, -1, {{0, x}}}}, "it names A\\x1B[2J\\x0AB, not a file"},
      {"a directory", {{"LINES96P.DAT", -1, -1, {{0, x}}}}, "LINES96P.DAT is a directory"},
      {"a FIFO", {{"SCHED96P.DAT", -1, -1, {{0, x}}}}, "SCHED96P.DAT is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir outside;
    outside.Write("TARGET", "precious");
    TempDir dir;
    dir.Write("PICKS96P.DAT", "pppp");
    std::filesystem::create_symlink(outside.File("TARGET"), dir.File("EVIL"));
    std::filesystem::create_symlink(outside.File("TARGET"), dir.File("BETS96P.DAT"));
    std::filesystem::create_directory(dir.File("LINES96P.DAT"));
    ASSERT_EQ(::mkfifo(dir.File("SCHED96P.DAT").c_str(), 0644), 0);
    const std::vector<uint8_t> bytes = EncodeJournal(c.changes);
    dir.Write(kJournalFile, std::string(bytes.begin(), bytes.end()));

    std::string error;
    EXPECT_EQ(ReplayJournal(dir.path(), nullptr, &error), ReplayResult::kRefused);
    EXPECT_EQ(error.rfind("LMK.JNL cannot be applied: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_NE(error.find("move it aside"), std::string::npos) << error;
    bool complete = true;
    EXPECT_TRUE(InspectJournal(dir.path(), &complete, nullptr));
    EXPECT_FALSE(complete);

    // The next save is refused with the same words; nothing is written.
    Transaction tx(dir.path());
    tx.Write("PICKS96P.DAT", 0, "QQ", 2);
    EXPECT_EQ(tx.Commit(), CommitResult::kNotSaved);
    EXPECT_EQ(tx.error(), error);
    EXPECT_EQ(outside.Read("TARGET"), "precious");
    EXPECT_EQ(dir.Read("PICKS96P.DAT"), "pppp");
    EXPECT_FALSE(std::filesystem::exists(dir.File("evil.sh")));
    EXPECT_TRUE(std::filesystem::exists(dir.File(kJournalFile)));
  }
}

// Something in the journal's place that no save writes: a directory, a link,
// a file larger than any journal, one whose records do not add up.
TEST(Transaction, AJournalThatIsNoJournalIsRefused) {
  auto garbled = [] {
    std::vector<uint8_t> b = EncodeJournal({{"BETS96P.DAT", -1, -1, {{0, {1, 2}}}}});
    b[8] = 9;  // nine files: the body ends too soon; checksum made right again
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i + 4 < b.size(); ++i) {
      c ^= b[i];
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    c ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) b[b.size() - 4 + static_cast<size_t>(i)] = static_cast<uint8_t>(c >> (8 * i));
    return std::string(b.begin(), b.end());
  }();
  const struct {
    const char* what;
    const char* why;
  } cases[] = {{"directory", "it is a directory, not a journal"},
               {"link", "it is a symbolic link, not a journal"},
               {"oversize", "more than any save writes"},
               {"garbled", "its records do not add up to its length"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("BETS96P.DAT", "bbbb");
    const std::string what = c.what;
    if (what == "directory") std::filesystem::create_directory(dir.File(kJournalFile));
    if (what == "link") std::filesystem::create_symlink(dir.File("BETS96P.DAT"), dir.File(kJournalFile));
    if (what == "oversize") {
      dir.Write(kJournalFile, "LMKJNL01");
      std::filesystem::resize_file(dir.File(kJournalFile), uintmax_t{300} << 20);  // sparse
    }
    if (what == "garbled") dir.Write(kJournalFile, garbled);
    std::string error;
    EXPECT_EQ(ReplayJournal(dir.path(), nullptr, &error), ReplayResult::kRefused);
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_NE(error.find("move it aside"), std::string::npos) << error;
    Transaction tx(dir.path());
    tx.Write("BETS96P.DAT", 0, "XX", 2);
    EXPECT_EQ(tx.Commit(), CommitResult::kNotSaved);
    EXPECT_EQ(tx.error(), error);
    EXPECT_EQ(dir.Read("BETS96P.DAT"), "bbbb");
  }
}

// A save never writes a file that is not the season's, nor past a file's
// largest size, nor through a link.
TEST(Transaction, ASaveStaysWithinTheSeasonsFiles) {
  TempDir outside;
  outside.Write("TARGET", "precious");
  TempDir dir;
  std::filesystem::create_symlink(outside.File("TARGET"), dir.File("BETS96P.DAT"));
  const struct {
    const char* name;
    int64_t offset;
    const char* error;
  } cases[] = {{"evil.sh", 0, "Cannot write evil.sh: not a file of the season"},
               {"PICKS96P.DAT", int64_t{1} << 40, "Cannot write PICKS96P.DAT: it would pass its largest size"},
               {"BETS96P.DAT", 0, "Cannot write BETS96P.DAT: is a symbolic link, not a file"}};
  for (const auto& c : cases) {
    Transaction tx(dir.path());
    tx.Write(c.name, c.offset, "XX", 2);
    EXPECT_EQ(tx.Commit(), CommitResult::kNotSaved) << c.name;
    EXPECT_EQ(tx.error().rfind(c.error, 0), 0u) << tx.error();
  }
  EXPECT_EQ(outside.Read("TARGET"), "precious");
  EXPECT_FALSE(std::filesystem::exists(dir.File("evil.sh")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("PICKS96P.DAT")));
  EXPECT_FALSE(std::filesystem::exists(dir.File(kJournalFile)));
}

}  // namespace
}  // namespace lm

namespace lm {
namespace {

// A save left pending (its journal whole, the files not changed) is the
// season's: the next save of the same run completes it when it begins, so
// that what it reads, and so writes, builds on it. A bet appended after a
// pending one lands after it instead of over it.
TEST(Transaction, TheNextSaveBeginsByCompletingAPendingOne) {
  TempDir dir;
  dir.Write("BETS96P.DAT", std::string(22, '1'));
  DiskFaults dies;
  dies.failAt = 5;  // the journal whole; the first change of the files fails, and all after it
  dies.die = true;
  {
    Transaction tx(dir.path(), &dies);
    RecordFile bets;
    ASSERT_TRUE(bets.Open(dir.File("BETS96P.DAT"), FileAccess::kReadWrite, "BETS96P.DAT"));
    ASSERT_TRUE(bets.Join(tx));
    ASSERT_TRUE(bets.WriteAt(bets.Count(22) * 22, std::string(22, '2').data(), 22));
    ASSERT_EQ(tx.Commit(), CommitResult::kPending);
  }
  Transaction tx(dir.path());
  RecordFile bets;
  ASSERT_TRUE(bets.Open(dir.File("BETS96P.DAT"), FileAccess::kReadWrite, "BETS96P.DAT"));
  ASSERT_TRUE(bets.Join(tx));
  EXPECT_EQ(bets.Count(22), 2);
  ASSERT_TRUE(bets.WriteAt(bets.Count(22) * 22, std::string(22, '3').data(), 22));
  ASSERT_EQ(tx.Commit(), CommitResult::kSaved) << tx.error();
  EXPECT_EQ(dir.Read("BETS96P.DAT"), std::string(22, '1') + std::string(22, '2') + std::string(22, '3'));
}

}  // namespace
}  // namespace lm

namespace lm {
namespace {

// Writes in any order, overlapping, adjacent, bridging kept pieces: what the
// transaction shows and commits is the bytes written last at every offset.
TEST(Transaction, WritesInAnyOrderKeepTheLastBytesAtEveryOffset) {
  uint32_t seed = 12345;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (int round = 0; round < 20; ++round) {
    TempDir dir;
    Transaction tx(dir.path());
    std::string model(2000, '\0');
    size_t length = 0;
    for (int w = 0; w < 200; ++w) {
      const size_t offset = next(1900);
      const size_t count = 1 + next(round % 2 == 0 ? 8 : 90);
      std::string bytes(count, '\0');
      for (char& c : bytes) c = static_cast<char>('a' + next(26));
      tx.Write("BETS96P.DAT", static_cast<int64_t>(offset), bytes.data(), count);
      model.replace(offset, count, bytes);
      length = std::max(length, offset + count);
    }
    ASSERT_EQ(tx.SizeOf("BETS96P.DAT", 0), static_cast<int64_t>(length));
    std::string shown(length, '\0');
    tx.Overlay("BETS96P.DAT", 0, reinterpret_cast<uint8_t*>(shown.data()), length);
    EXPECT_EQ(shown, model.substr(0, length)) << "round " << round;
    ASSERT_EQ(tx.Commit(), CommitResult::kSaved) << tx.error();
    EXPECT_EQ(dir.Read("BETS96P.DAT"), model.substr(0, length)) << "round " << round;
  }
}

}  // namespace
}  // namespace lm
