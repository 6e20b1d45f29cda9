// Every save of the program, typed through its screens on the real 1996
// season, cut at each of its disk calls in turn: a call that fails (EIO,
// ENOSPC), a death after which nothing more reaches the disk, or a power cut
// that also loses whatever was not synced yet; and at each of its reads in
// turn, failing or dying. Once the next opener has run, the season is wholly
// as before the save or wholly as after it, and what the screens said
// agrees: "Not Saved" (or "Not Deleted") only when nothing of the save is
// there, never when it is. A read that fails saves nothing.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/classic_season.h"
#include "database/import.h"
#include "platform/transaction.h"
#include "program_fixture.h"
#include "records/season_files.h"
#include "support/sample_season.h"

namespace lm::test {
namespace {

// The real season with results through week 5, imported once.
const std::string& RealSeason() {
  static TempDir root;
  static const std::string dir = [] {
    std::string d = root.path() + "/season";
    EXPECT_TRUE(ImportSampleSeason(d, 5));
    return d;
  }();
  return dir;
}

void CopyDir(const std::string& from, const std::string& to) {
  std::filesystem::remove_all(to);
  std::filesystem::copy(from, to);
}

using Files = std::map<std::string, std::optional<std::string>>;

Files SeasonFiles(const TempDir& dir, const std::string& name) {
  Files out;
  for (const char* f : {kScheduleFile, kBetsFile, kPicksFile}) {
    const std::string path = dir.path() + "/" + name + "/" + f;
    out[f] = std::filesystem::exists(path) ? std::optional<std::string>(dir.Read(name + "/" + f)) : std::nullopt;
  }
  return out;
}

// Keys one a line; with snaps, a snapshot after every key.
std::string Script(const std::vector<std::string>& keys, bool snaps) {
  std::string s;
  for (const std::string& k : keys) s += k + "\n" + (snaps ? "snap\n" : "");
  return s;
}

// Runs the keys on the season in dir; the text of every screen shown.
std::string RunKeys(const std::string& dir, int week, const std::vector<std::string>& keys, DiskFaults* faults) {
  Program p(dir);
  p.state.options.week = week;
  p.state.season.diskFaults = faults;
  std::string error;
  EXPECT_TRUE(p.con.LoadScript(Script(keys, true), &error)) << error;
  p.Run();
  std::string text;
  for (const Shot& s : p.shots) text += s.Text(1, 1, kScreenCells) + "\n";
  return text;
}

std::vector<std::string> Keys(const std::string& spaced) {
  std::vector<std::string> out;
  std::istringstream in(spaced);
  for (std::string k; in >> k;) out.push_back(k);
  return out;
}

struct SaveCase {
  const char* name;
  int week;
  const char* setup;                  // keys run first, without faults: they make the season before the save
  const char* action;                 // the keys of the save
  std::vector<std::string> notSaved;  // the texts that say nothing was saved
};

// Atlanta at Detroit, week 6: the spread -3.5, the totals line 41, a vig of 10%.
#define LM_RATE_GAME "x Alt+A Enter Enter - 3 . 5 Enter 4 1 Enter 1 0 Enter y "
#define LM_TWO_BETS "y 1 1 1 0 0 Enter y y 2 5 0 Enter y "

const SaveCase kCases[] = {
    {"Picks: the spread in both copies and the pick", 6, "", LM_RATE_GAME "n", {"Not Saved!"}},
    {"a bet", 6, LM_RATE_GAME "n", LM_RATE_GAME "y 1 1 1 0 0 Enter y", {"Not Saved!"}},
    {"Data Entry: Detroit's results and the grading of its game",
     6,
     LM_RATE_GAME LM_TWO_BETS,
     "x Alt+D Enter Down Down Down Down Down Down Down Down Down Enter Enter 1 2 0 Enter 2 0 0 Enter 9 0 Enter "
     "1 8 0 Enter 2 4 Enter 2 0 Enter 1 Enter 2 Enter y",
     {"Not Saved!"}},
    {"a bet's deletion", 6, LM_RATE_GAME LM_TWO_BETS, "x Alt+R Enter Enter Enter y", {"Bet Not Deleted!"}},
    {"a home-field value", 6, "", "x Alt+S Down Down Enter Enter Down Enter", {"Home Field Not Saved"}},
    {"a playoff pairing", 18, "", "x Alt+A Enter Enter Enter Down Enter y", {"Not Saved!"}},
};

class SaveFaults : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveFaults, ACutAtEveryDiskCallLeavesTheSeasonWhollyBeforeOrAfterAndSaysWhich) {
  const SaveCase& c = GetParam();
  TempDir work;
  CopyDir(RealSeason(), work.path() + "/before");
  if (*c.setup != '\0') RunKeys(work.path() + "/before", c.week, Keys(c.setup), nullptr);
  CopyDir(work.path() + "/before", work.path() + "/after");
  const std::string clean = RunKeys(work.path() + "/after", c.week, Keys(c.action), nullptr);
  for (const std::string& t : c.notSaved) ASSERT_EQ(clean.find(t), std::string::npos) << t;
  const Files before = SeasonFiles(work, "before"), after = SeasonFiles(work, "after");
  ASSERT_NE(before, after) << "the save changes nothing";

  struct Mode {
    const char* what;
    bool die;
    int error;
    bool reads;     // the n-th read fails (or dies), not the n-th change
    bool powerCut;  // the death at call n is a power cut: what is not synced is lost too
  };
  for (const Mode m : {Mode{"failing", false, EIO, false, false}, Mode{"failing", false, ENOSPC, false, false},
                       Mode{"dying", true, EIO, false, false}, Mode{"a read failing", false, EIO, true, false},
                       Mode{"dying at a read", true, EIO, true, false},
                       Mode{"the power cut", true, EIO, false, true}}) {
    int sawBefore = 0, sawAfter = 0, calls = 0;
    for (int n = 1;; ++n) {
      CopyDir(work.path() + "/before", work.path() + "/run");
      DiskFaults faults;
      faults.failAt = n;
      faults.die = m.die;
      faults.error = m.error;
      faults.only = m.reads;
      faults.onlyKind = DiskFaults::Kind::kRead;
      faults.powerCut = m.powerCut;
      const std::string shown = RunKeys(work.path() + "/run", c.week, Keys(c.action), &faults);
      std::string why;
      if (m.powerCut) {
        ASSERT_TRUE(faults.CutPower(&why)) << why;
      }
      if (!faults.fired) {
        calls = n - 1;
        // Saved, and on the disk: a power cut after it takes nothing away.
        if (m.powerCut) {
          EXPECT_EQ(SeasonFiles(work, "run"), after) << c.name << ": a cut after the save";
        }
        break;
      }
      ASSERT_NE(ReplayJournal(work.path() + "/run", nullptr, &why), ReplayResult::kFailed) << why;
      const Files now = SeasonFiles(work, "run");
      const bool isBefore = now == before, isAfter = now == after;
      std::string differs;
      for (const auto& [f, bytes] : now)
        differs += " " + f + (bytes == before.at(f) ? "=before" : bytes == after.at(f) ? "=after" : "=neither");
      ASSERT_TRUE(isBefore || isAfter) << c.name << ": half done with " << m.what << " at call " << n << ":"
                                       << differs;
      sawBefore += isBefore;
      sawAfter += isAfter;
      if (m.die) continue;  // a dead program says nothing
      bool saidNotSaved = false;
      for (const std::string& t : c.notSaved) saidNotSaved = saidNotSaved || shown.find(t) != std::string::npos;
      EXPECT_EQ(saidNotSaved, isBefore) << c.name << ", " << m.what << " at call " << n
                                        << ": the screen and the files disagree";
    }
    if (m.reads) {
      // Every save reads what it builds on (a failed read saves nothing);
      // a death at a read is before any change.
      EXPECT_GE(calls, 1) << c.name;
      EXPECT_GT(sawBefore, 0) << c.name;
      if (!m.die) {
        EXPECT_EQ(sawAfter, 0) << c.name << ": a failed read was saved over";
      }
      continue;
    }
    EXPECT_GE(calls, 6) << c.name;  // the journal's creation, write and syncs, a file's write and sync
    EXPECT_GT(sawBefore, 0) << c.name;
    EXPECT_GT(sawAfter, 0) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(EverySave, SaveFaults, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SaveCase>& param) {
                           std::string n;
                           for (const char* p = param.param.name; *p != '\0' && *p != ':'; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
                           return n;
                         });

}  // namespace
}  // namespace lm::test
