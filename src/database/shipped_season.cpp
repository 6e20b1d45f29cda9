// The shipped season and `linemaker init`.
#include "database/shipped_season.h"

#include <sys/stat.h>

#include <cstdio>

#include "database/file_output.h"
#include "database/season_lock.h"
#include "database/totals_lines.h"

namespace lm {

std::span<const ShippedFile> ShippedFiles() { return {kShippedFiles, kShippedFileCount}; }

const ShippedFile* FindShippedFile(std::string_view name) {
  for (const ShippedFile& f : ShippedFiles())
    if (name == f.name) return &f;
  return nullptr;
}

std::vector<uint8_t> ShippedBytes(std::string_view name) {
  const ShippedFile* f = FindShippedFile(name);
  if (!f) return {};
  return std::vector<uint8_t>(f->data, f->data + f->size);
}

bool WriteShippedSeason(const std::string& dir, std::string* error) {
  std::vector<OutputFile> files;
  for (const ShippedFile& f : ShippedFiles()) files.push_back({f.name, std::vector<uint8_t>(f.data, f.data + f.size)});
  // The totals lines are entered with the spreads; the shipped season has none yet.
  const SeasonShape shipped = ClassicShape(1996);
  files.push_back({shipped.LinesFile(), EncodeTotalsLines(shipped, TotalsLines())});
  return WriteSeasonFiles(dir, files, false, error);
}

}  // namespace lm
