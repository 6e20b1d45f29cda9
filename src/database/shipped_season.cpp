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
  files.push_back({kTotalsLinesFile, EncodeTotalsLines(TotalsLines())});
  return WriteSeasonFiles(dir, files, false, error);
}

int InitCommand(const std::vector<std::string>& args) {
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
    std::fputs("usage: linemaker init DIR\n", stderr);
    return 2;
  }
  std::string error;
  // A directory that is there (empty) is locked while it is filled; a new
  // one is built beside it and renamed into place.
  SeasonDirectoryForWriting dir;
  struct stat st {};
  if ((::stat(args[0].c_str(), &st) == 0 && !dir.Open(args[0], &error)) || !WriteShippedSeason(args[0], &error)) {
    std::fprintf(stderr, "linemaker init: %s; nothing was written\n", error.c_str());
    return 1;
  }
  std::printf("Season files written to %s\n", args[0].c_str());
  return 0;
}

}  // namespace lm
