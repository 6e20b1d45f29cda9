// LMK.JNL as it may be found: any bytes. The decoder must never crash, never
// take a journal that breaks its rules as complete (a name that is not the
// season's, a piece beyond the file's largest size), and give back exactly
// what the encoder wrote.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/season_file_limits.h"
#include "platform/transaction.h"

namespace {

std::string Bytes(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

uint32_t Crc32(const std::vector<uint8_t>& b) {
  uint32_t c = 0xFFFFFFFFu;
  for (const uint8_t byte : b) {
    c ^= byte;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

// The input made whole: its magic, its body length and its checksum set
// right, so that the fuzzer reaches the records behind them.
std::vector<uint8_t> MadeWhole(std::vector<uint8_t> b) {
  if (b.size() < 20) b.resize(20, 0);
  const char magic[] = "LMKJNL01";
  for (size_t i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(magic[i]);
  const uint64_t body = b.size() - 20;
  for (size_t i = 0; i < 8; ++i) b[12 + i] = static_cast<uint8_t>(body >> (8 * i));
  const uint32_t crc = Crc32(b);
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(crc >> (8 * i)));
  return b;
}

// Decodes in and checks what the decoder says of it.
void Check(const std::vector<uint8_t>& in) {
  std::vector<lm::JournalChange> changes;
  std::string why;
  const lm::JournalState state = lm::DecodeJournal(in, &changes, &why);
  if (state != lm::JournalState::kComplete) {
    if (!changes.empty()) std::abort();  // nothing of a torn or refused journal is kept
    if (state == lm::JournalState::kRefused && why.empty()) std::abort();
    return;
  }
  for (const lm::JournalChange& c : changes) {
    const int64_t largest = lm::LargestSeasonFile(c.name);
    if (largest < 0 || c.cut > largest || c.length > largest) std::abort();
    for (const auto& [offset, bytes] : c.pieces)
      if (offset < 0 || offset + static_cast<int64_t>(bytes.size()) > largest) std::abort();
  }
  // What the encoder writes for these changes decodes to the same changes.
  std::vector<lm::JournalChange> again;
  if (lm::DecodeJournal(lm::EncodeJournal(changes), &again, &why) != lm::JournalState::kComplete) std::abort();
  if (again.size() != changes.size()) std::abort();
  for (size_t i = 0; i < again.size(); ++i)
    if (again[i].name != changes[i].name || again[i].cut != changes[i].cut || again[i].length != changes[i].length ||
        again[i].pieces != changes[i].pieces)
      std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using lm::JournalChange;
  const std::vector<uint8_t> bet(22, 1);
  lm::fuzz::WriteSeedsIfAsked({
      Bytes(lm::EncodeJournal({{"BETS96P.DAT", -1, -1, {{0, bet}, {44, bet}}}})),
      Bytes(lm::EncodeJournal({{"SCHED96P.DAT", -1, -1, {{288, std::vector<uint8_t>(24, 7)}}},
                               {"LINES23P.DAT", 0, 1030, {{0, std::vector<uint8_t>(1030, 0xE8)}}},
                               {"CONFIG.DAT", -1, 10, {}}})),
      Bytes(lm::EncodeJournal({{"PICKS96P.DAT", 40, -1, {}}})),
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> in(data, data + size);
  Check(in);
  // The same bytes as a whole journal (without the four of a checksum).
  if (in.size() >= 4) in.resize(in.size() - 4);
  Check(MadeWhole(std::move(in)));
  return 0;
}
