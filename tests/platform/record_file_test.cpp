// The record-file service: special files refused without blocking, read-only
// files read, records and counts, and whole-file replacement that never
// leaves less than the old or the new contents.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/record_file.h"
#include "support/file_size_limit.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

using test::FileSizeLimit;
using test::TempDir;

// A test that would block forever on a special file ends in a few seconds
// instead, failing.
struct NoHang {
  NoHang() { ::alarm(10); }
  ~NoHang() { ::alarm(0); }
};

TEST(RecordFile, RefusesEverythingButARegularFileWithoutBlocking) {
  NoHang guard;
  TempDir dir;
  std::filesystem::create_directory(dir.File("DIR.DAT"));
  ASSERT_EQ(::mkfifo(dir.File("FIFO.DAT").c_str(), 0644), 0) << std::strerror(errno);
  std::filesystem::create_symlink("/dev/null", dir.File("NULL.DAT"));
  for (const char* name : {"DIR.DAT", "FIFO.DAT", "NULL.DAT"}) {
    for (FileAccess access : {FileAccess::kRead, FileAccess::kReadWrite, FileAccess::kCreate}) {
      RecordFile f;
      EXPECT_FALSE(f.Open(dir.File(name), access, name)) << name;
      EXPECT_FALSE(f.IsOpen());
      EXPECT_NE(f.error().find(name), std::string::npos) << f.error();
    }
  }
  RecordFile f;
  f.Open(dir.File("FIFO.DAT"), FileAccess::kRead, "FIFO.DAT");
  EXPECT_EQ(f.error(), "Cannot open FIFO.DAT: not a regular file");
}

TEST(RecordFile, AReadOnlyFileIsReadButNotOpenedForWriting) {
  TempDir dir;
  dir.Write("RO.DAT", "abcdef");
  ::chmod(dir.File("RO.DAT").c_str(), 0444);
  RecordFile f;
  // Refused for the super-user too, who could write it anyway.
  EXPECT_FALSE(f.Open(dir.File("RO.DAT"), FileAccess::kReadWrite, "RO.DAT"));
  EXPECT_EQ(f.error(), std::string("Cannot open RO.DAT: ") + std::strerror(EACCES));
  ASSERT_TRUE(f.Open(dir.File("RO.DAT"), FileAccess::kRead, "RO.DAT")) << f.error();
  EXPECT_FALSE(f.writable());
  EXPECT_EQ(f.Read(2, 2), (std::vector<uint8_t>{'c', 'd'}));
  const uint8_t two[2] = {'x', 'y'};
  EXPECT_FALSE(f.Write(2, 1, two));
  EXPECT_EQ(f.error(), "Cannot write RO.DAT: the file is open for reading only");
  EXPECT_EQ(dir.Read("RO.DAT"), "abcdef");
}

TEST(RecordFile, RecordsCountsAndTheEndOfTheFile) {
  TempDir dir;
  RecordFile f;
  EXPECT_FALSE(f.Open(dir.File("NEW.DAT"), FileAccess::kReadWrite, "NEW.DAT")) << "made only by kCreate";
  ASSERT_TRUE(f.Open(dir.File("NEW.DAT"), FileAccess::kCreate, "NEW.DAT")) << f.error();
  EXPECT_EQ(f.Size(), 0);
  EXPECT_EQ(f.Count(4), 0);
  const uint8_t rec[4] = {1, 2, 3, 4};
  ASSERT_TRUE(f.Write(4, 3, rec)) << f.error();  // records 1 and 2 become zeros
  EXPECT_EQ(f.Size(), 12);
  EXPECT_EQ(f.Count(4), 3);
  EXPECT_EQ(f.Count(5), 2);  // a partial last record does not count
  EXPECT_EQ(f.Read(4, 2, 2), (std::vector<uint8_t>{0, 0, 0, 0, 1, 2, 3, 4}));
  EXPECT_EQ(f.Read(4, 3, 2), (std::vector<uint8_t>{1, 2, 3, 4, 0, 0, 0, 0}));  // past the end: zeros
  EXPECT_EQ(f.Read(4, 0), (std::vector<uint8_t>{0, 0, 0, 0}));
  EXPECT_FALSE(f.Write(4, 0, rec));
  EXPECT_EQ(f.error(), "Cannot write NEW.DAT: no such record");
  f.Close();
  EXPECT_EQ(f.Size(), -1);
  EXPECT_FALSE(f.Write(4, 1, rec));
  EXPECT_EQ(f.error(), "Cannot write NEW.DAT: the file is not open");
  // kCreate keeps a file that is there.
  ASSERT_TRUE(f.Open(dir.File("NEW.DAT"), FileAccess::kCreate, "NEW.DAT"));
  EXPECT_EQ(f.Size(), 12);
}

TEST(RecordFile, AFailedWriteSaysWhy) {
  TempDir dir;
  dir.Write("A.DAT", "");
  RecordFile f;
  ASSERT_TRUE(f.Open(dir.File("A.DAT"), FileAccess::kReadWrite, "A.DAT"));
  const std::vector<uint8_t> rec(8, 7);
  FileSizeLimit full(4);
  EXPECT_FALSE(f.Write(8, 1, rec.data()));
  EXPECT_EQ(f.error().rfind("Cannot write A.DAT: ", 0), 0u) << f.error();
}

TEST(ReplaceFileContents, HoldsTheOldOrTheNewBytesNeverLess) {
  TempDir dir;
  dir.Write("C.DAT", "0123456789");
  ::chmod(dir.File("C.DAT").c_str(), 0640);
  std::string error;
  {
    // Not room for the new bytes: the old ones stay, and no temporary file.
    FileSizeLimit full(4);
    EXPECT_FALSE(ReplaceFileContents(dir.File("C.DAT"), std::vector<uint8_t>(10, 'n'), "C.DAT", &error));
  }
  EXPECT_EQ(error.rfind("Cannot write C.DAT: ", 0), 0u) << error;
  EXPECT_EQ(dir.Read("C.DAT"), "0123456789");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  ASSERT_TRUE(ReplaceFileContents(dir.File("C.DAT"), {'a', 'b', 'c'}, "C.DAT", &error)) << error;
  EXPECT_EQ(dir.Read("C.DAT"), "abc");
  struct stat st {};
  ASSERT_EQ(::stat(dir.File("C.DAT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // Through a link the file it names is replaced; the link stays.
  std::filesystem::create_symlink("C.DAT", dir.File("L.DAT"));
  ASSERT_TRUE(ReplaceFileContents(dir.File("L.DAT"), {'z'}, "L.DAT", &error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("L.DAT")));
  EXPECT_EQ(dir.Read("C.DAT"), "z");

  // A file nobody may write is left alone.
  ::chmod(dir.File("C.DAT").c_str(), 0444);
  EXPECT_FALSE(ReplaceFileContents(dir.File("C.DAT"), {'q'}, "C.DAT", &error));
  EXPECT_EQ(dir.Read("C.DAT"), "z");
}

}  // namespace
}  // namespace lm
