// Naming a team on a command line or in a file: by its number, its code
// (KC), its stored name (Kansas City) or the one stored name it begins.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace lm {

// The code of a team known by its stored name ("Kansas City" is KC, "N.Y.
// Giants" NYG), for a teams file that keeps no codes; "" for a name the
// program does not know.
std::string KnownTeamCode(const std::string& storedName);

// Team t's code: the one the teams file keeps (codes[t]), else the known
// code of its name.
std::string TeamCode(std::span<const std::string> names, std::span<const std::string> codes, int team);

// The team arg names among teams 1..teams (names and codes indexed by team,
// either list may be shorter): a number 1..teams; a code, without regard to
// case; a stored name, without regard to case or trailing blanks; else the
// one stored name it begins. 0 and *why when it names no team or more than
// one (the candidates are listed with their numbers).
int FindTeam(const std::string& arg, std::span<const std::string> names, std::span<const std::string> codes, int teams,
             std::string* why);

}  // namespace lm
