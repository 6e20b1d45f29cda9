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
#include "support/screen_assert.h"

namespace lm {
namespace {

using test::TempDir;

std::string Bytes(const std::string& s) { return s; }

TEST(Transaction, WritesWaitForTheCommitAndTheJoinedFileSeesThem) {
  TempDir dir;
  dir.Write("A.DAT", "aaaaaaaa");
  RecordFile a;
  ASSERT_TRUE(a.Open(dir.File("A.DAT"), FileAccess::kReadWrite, "A.DAT"));
  Transaction tx(dir.path());
  ASSERT_TRUE(a.Join(tx));
  ASSERT_TRUE(a.Write(2, 2, reinterpret_cast<const uint8_t*>("XY")));
  ASSERT_TRUE(a.WriteAt(8, "ZZZZ", 4));  // grows the file
  EXPECT_EQ(dir.Read("A.DAT"), "aaaaaaaa");
  EXPECT_EQ(a.Size(), 12);
  EXPECT_EQ(a.Count(4), 3);
  const std::vector<uint8_t> seen = a.Read(1, 1, 14);
  EXPECT_EQ(std::string(seen.begin(), seen.end()), std::string("aaXYaaaaZZZZ\0\0", 14));
  EXPECT_EQ(a.ReadAt(10, std::vector<uint8_t>(8).data(), 8), 2u);  // the transaction's end of file
  tx.Write("B.DAT", 0, "new", 3);                                  // a batch write, a file made
  EXPECT_EQ(tx.Commit(), CommitResult::kSaved) << tx.error();
  EXPECT_EQ(a.transaction(), nullptr);
  EXPECT_EQ(dir.Read("A.DAT"), "aaXYaaaaZZZZ");
  EXPECT_EQ(dir.Read("B.DAT"), "new");
  EXPECT_FALSE(std::filesystem::exists(dir.File(kJournalFile)));
}

TEST(Transaction, ADroppedTransactionWritesNothing) {
  TempDir dir;
  dir.Write("A.DAT", "aaaa");
  {
    RecordFile a;
    ASSERT_TRUE(a.Open(dir.File("A.DAT"), FileAccess::kReadWrite, "A.DAT"));
    Transaction tx(dir.path());
    ASSERT_TRUE(a.Join(tx));
    ASSERT_TRUE(a.WriteAt(0, "bb", 2));
  }
  EXPECT_EQ(dir.Read("A.DAT"), "aaaa");
  // A file outside the transaction's directory is not joined.
  TempDir other;
  other.Write("A.DAT", "cccc");
  RecordFile c;
  ASSERT_TRUE(c.Open(other.File("A.DAT"), FileAccess::kReadWrite, "A.DAT"));
  Transaction tx(dir.path());
  EXPECT_FALSE(c.Join(tx));
}

TEST(Transaction, OverlappingWritesAndLengthsMergeAsWrittenInOrder) {
  TempDir dir;
  dir.Write("A.DAT", "0123456789");
  RecordFile a;
  ASSERT_TRUE(a.Open(dir.File("A.DAT"), FileAccess::kReadWrite, "A.DAT"));
  Transaction tx(dir.path());
  ASSERT_TRUE(a.Join(tx));
  a.WriteAt(6, "ff", 2);
  a.WriteAt(2, "bb", 2);
  a.WriteAt(3, "cccc", 4);  // joins both
  a.WriteAt(0, "a", 1);
  tx.SetLength("A.DAT", 9);
  std::vector<uint8_t> seen = a.Read(1, 1, 9);
  EXPECT_EQ(std::string(seen.begin(), seen.end()), "a1bccccf8");
  ASSERT_EQ(tx.Commit(), CommitResult::kSaved);
  EXPECT_EQ(dir.Read("A.DAT"), "a1bccccf8");
  // A whole file's new contents: cut to 0, written, shorter than before.
  tx.SetLength("A.DAT", 0);
  tx.Write("A.DAT", 0, "xyz", 3);
  ASSERT_EQ(tx.Commit(), CommitResult::kSaved);
  EXPECT_EQ(dir.Read("A.DAT"), "xyz");
}

TEST(Transaction, AFileThatCannotBeWrittenSavesNothing) {
  TempDir dir;
  dir.Write("A.DAT", "aaaa");
  dir.Write("B.DAT", "bbbb");
  ::chmod(dir.File("B.DAT").c_str(), 0444);
  Transaction tx(dir.path());
  tx.Write("A.DAT", 0, "AA", 2);
  tx.Write("B.DAT", 0, "BB", 2);
  EXPECT_EQ(tx.Commit(), CommitResult::kNotSaved);
  EXPECT_EQ(tx.error(), "Cannot write B.DAT: Permission denied");
  EXPECT_EQ(dir.Read("A.DAT"), "aaaa");
  ::chmod(dir.File("B.DAT").c_str(), 0644);
  tx.Write("../A.DAT", 0, "AA", 2);
  EXPECT_EQ(tx.Commit(), CommitResult::kNotSaved);
}

// Every disk call of a commit fails in turn, with an error or as a death;
// the next opener finds all or nothing, and the outcome matches it.
TEST(Transaction, ACutAtEveryDiskCallIsAllOrNothing) {
  TempDir dir;
  const std::string a0(100, 'a'), b0(50, 'b');
  for (const bool die : {false, true}) {
    int before = 0, after = 0;
    for (int n = 1;; ++n) {
      dir.Write("A.DAT", a0);
      dir.Write("B.DAT", b0);
      std::filesystem::remove(dir.File("C.DAT"));
      DiskFaults faults;
      faults.failAt = n;
      faults.die = die;
      Transaction tx(dir.path(), &faults);
      tx.Write("A.DAT", 10, "AAAA", 4);
      tx.Write("A.DAT", 90, "AAAA", 4);
      tx.Write("B.DAT", 50, "BBBB", 4);
      tx.Write("C.DAT", 0, "CC", 2);
      const CommitResult r = tx.Commit();
      if (!faults.fired) {
        EXPECT_EQ(r, CommitResult::kSaved);
        EXPECT_GT(n, 8);
        break;
      }
      std::string why;
      ASSERT_NE(ReplayJournal(dir.path(), nullptr, &why), ReplayResult::kFailed) << why;
      std::string a1 = a0;
      a1.replace(10, 4, "AAAA").replace(90, 4, "AAAA");
      const bool isAfter = dir.Read("A.DAT") == a1 && dir.Read("B.DAT") == b0 + "BBBB" && dir.Read("C.DAT") == "CC";
      const bool isBefore =
          dir.Read("A.DAT") == a0 && dir.Read("B.DAT") == b0 && !std::filesystem::exists(dir.File("C.DAT"));
      ASSERT_TRUE(isBefore || isAfter) << "die " << die << " at call " << n;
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

TEST(Transaction, ATornJournalIsDroppedAndAWholeOneReplayedAgainToOneEffect) {
  TempDir dir;
  dir.Write("A.DAT", "aaaa");
  // A death half way through the journal's write leaves it torn.
  DiskFaults faults;
  faults.failAt = 2;  // 1: the journal's creation, 2: its write
  faults.die = true;
  Transaction tx(dir.path(), &faults);
  tx.Write("A.DAT", 0, "XXXX", 4);
  tx.Commit();
  bool complete = true;
  std::vector<std::string> names;
  ASSERT_TRUE(InspectJournal(dir.path(), &complete, &names));
  EXPECT_FALSE(complete);
  EXPECT_EQ(ReplayJournal(dir.path(), nullptr, nullptr), ReplayResult::kDropped);
  EXPECT_EQ(dir.Read("A.DAT"), "aaaa");
  EXPECT_EQ(ReplayJournal(dir.path(), nullptr, nullptr), ReplayResult::kNone);

  // A death right after the journal is whole: the next opener completes it.
  DiskFaults later;
  later.failAt = 5;  // after creation, write, sync, directory sync: the first apply call
  later.die = true;
  Transaction tx2(dir.path(), &later);
  tx2.Write("A.DAT", 0, "XXXX", 4);
  tx2.Commit();
  ASSERT_TRUE(InspectJournal(dir.path(), &complete, &names));
  EXPECT_TRUE(complete);
  EXPECT_EQ(names, std::vector<std::string>{"A.DAT"});
  // A replay that dies part way is simply done again.
  DiskFaults replayDies;
  replayDies.failAt = 2;
  replayDies.die = true;
  EXPECT_EQ(ReplayJournal(dir.path(), &replayDies, nullptr), ReplayResult::kFailed);
  EXPECT_EQ(ReplayJournal(dir.path(), nullptr, nullptr), ReplayResult::kReplayed);
  EXPECT_EQ(dir.Read("A.DAT"), "XXXX");
  EXPECT_FALSE(std::filesystem::exists(dir.File(kJournalFile)));
}

TEST(Transaction, OneSyncPerFileAndTheJournals) {
  TempDir dir;
  dir.Write("A.DAT", std::string(22000, 'a'));
  dir.Write("B.DAT", "b");
  DiskFaults count;
  Transaction tx(dir.path(), &count);
  for (int i = 0; i < 1000; ++i) tx.Write("A.DAT", 22 * i, "graded", 6);
  tx.Write("B.DAT", 0, "B", 1);
  ASSERT_EQ(tx.Commit(), CommitResult::kSaved);
  // The journal and the directory after it is made, A and B, the directory
  // after it is removed.
  EXPECT_EQ(count.syncs, 5);
  EXPECT_EQ(Bytes(dir.Read("A.DAT").substr(22 * 999, 8)), "gradedaa");
}

}  // namespace
}  // namespace lm
