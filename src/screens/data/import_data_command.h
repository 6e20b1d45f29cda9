// "Import Data..." (Data menu): a file of games imported into the season in
// one step (picks/week_import.h): a framed window asks for the file, with
// IMPORT.CSV already in its text field (a name relative to the season
// directory, or a path); Enter imports, Esc closes with nothing done. The
// window then shows what was done, or the fault with the two warning tones,
// and waits for a key.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "database/settings_file.h"
#include "screens/screen_state.h"
#include "screens/screen_tools.h"

namespace lm {

inline constexpr const char* kDefaultImportFile = "IMPORT.CSV";

// Imports with settings.PreviousGamesUsed, season.UseLastYearStats and
// settings.DeleteImportFile.
void ImportDataCommand(ScreenTools& tools, const SeasonState& season, const Settings& settings, Interaction& ui);

// The file a name typed in the window stands for: a path as it is, a plain
// name in the season directory.
std::string ImportFilePath(const std::string& dataDir, const std::string& name);

// Text cut into lines of at most width characters, at blanks where it can.
std::vector<std::string> WrapText(const std::string& text, size_t width);

}  // namespace lm
