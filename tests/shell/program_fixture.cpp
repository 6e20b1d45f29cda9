/*
 * Writes a miniature season directory as raw bytes and runs the program on a scripted console
 * against a directory. WriteAll lays down the schedule, help, statistics, team names and opening
 * image. WriteSchedule and WriteHelp each rebuild their files from weekDates and topics, so a test
 * can change those members and call them again. Program queues keys on its console, and each snap
 * in the script appends a copy of the screen to shots.
 */
#include "program_fixture.h"

#include <filesystem>

namespace lm::test {

WeekDateTable FixtureWeekDates() {
  // Entry 0 is a placeholder, since WriteSchedule reads from index 1.
  return {0,      960901, 960908, 960915, 960922, 960929, 961006, 961013, 961020, 961027, 961103,
          961110, 961117, 961124, 961201, 961208, 961215, 961222, 961228, 970105, 970112, 970126};
}

std::string FixtureTeamName(int t) {
  std::string name = "Team " + std::to_string(t);
  name.resize(13, ' ');
  return name;
}

char ImageChar(int row, int col) {
  if (row >= 2 && row <= 4 && col >= 24 && col <= 55) return '#';
  return static_cast<char>('a' + (row - 1) % 26);
}

std::string TopicLine(int topic, int i) { return "Topic " + std::to_string(topic) + " line " + std::to_string(i); }

void SeasonDir::WriteAll() {
  WriteSchedule();
  WriteHelp();
  dir.Write("STATS95P.DAT", std::string(486 * 24, '\0'));
  std::string teams(468, '\0');
  // Names are 13 bytes wide and team t starts at (t + 5) * 13: team 1 at 78, team 30 at 455, which
  // ends exactly at 468.
  for (int t = 1; t <= 30; ++t) teams.replace(static_cast<size_t>((t + 5) * 13), 13, FixtureTeamName(t));
  dir.Write("TEAMS96P.DAT", teams);
  std::string image(7, 'H');
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      image.push_back(ImageChar(r, c));
      image.push_back(static_cast<char>(kImageAttr));
    }
  dir.Write("LMK_OPN.DAT", image);
}

void SeasonDir::WriteSchedule() {
  std::string sched(515 * 24, '\0');
  for (int w = 1; w <= 21; ++w) {
    const int32_t d = weekDates[static_cast<size_t>(w)];
    // A week without a date becomes six blanks, because to_string would give "0".
    std::string text = d == 0 ? std::string(6, ' ') : std::to_string(d);
    text.resize(6, ' ');
    sched.replace(static_cast<size_t>(60 + (w - 1) * 6), 6, text);
  }
  dir.Write("SCHED96P.DAT", sched);
}

void SeasonDir::WriteHelp() {
  std::string text, index;
  for (const auto& [topic, lines] : topics) {
    // Taken before the topic is appended, so the index entry points at the topic's "@" line. Each
    // entry is six bytes, low byte first: four of offset, two of topic number.
    const auto offset = static_cast<uint32_t>(text.size());
    for (int b = 0; b < 4; ++b) index.push_back(static_cast<char>(offset >> (8 * b) & 0xFF));
    index.push_back(static_cast<char>(topic & 0xFF));
    index.push_back(static_cast<char>(topic >> 8 & 0xFF));
    text += "@" + std::to_string(topic) + "\r\nTitle of " + std::to_string(topic) + "\r\n";
    for (int i = 1; i <= (lines < 0 ? -lines : lines); ++i) text += TopicLine(topic, i) + "\r\n";
    if (lines >= 0) text += "|\r\n";
  }
  dir.Write("LMK.TXT", text);
  dir.Write("LMK.IDX", index);
}

void SeasonDir::Remove(const std::string& name) const { std::filesystem::remove(File(name)); }

bool SeasonDir::Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

std::string ConfigBytes(const std::vector<int16_t>& records) {
  std::string s;
  for (int16_t v : records) {
    // Going through uint16_t keeps the shift from spreading the sign: -2 is stored as FE FF.
    s.push_back(static_cast<char>(static_cast<uint16_t>(v) & 0xFF));
    s.push_back(static_cast<char>(static_cast<uint16_t>(v) >> 8));
  }
  return s;
}

std::string Shot::Text(int row, int col, int length) const {
  std::string s;
  for (int i = 0; i < length; ++i) s.push_back(static_cast<char>(At(row, col + i).ch));
  return s;
}

Program::Program(const std::string& dataDir) {
  state.options.dataDir = dataDir;
  SetToday(1996, 9, 10);
  // The callback holds this object's address, so a Program must stay where it was constructed.
  con.onSnap = [this](ScriptedConsole&) { shots.push_back(Now()); };
}

bool Program::Start() {
  con.Type("x");
  return StartUp(state);
}

Shot Program::Now() const {
  Shot s;
  s.cells = con.cells;
  s.cursorRow = con.cursorRow;
  s.cursorCol = con.cursorCol;
  return s;
}

}  // namespace lm::test
