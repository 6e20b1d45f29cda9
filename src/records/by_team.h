// A value for each team number. Team numbers run from 1; entry 0 stands for
// "no team" (what ValidTeam makes of a number outside the season), so that
// any team number 0..32 a record holds can index the table. Sized for the
// largest season; a season of fewer teams leaves the entries past its own
// as they were made. An index outside 0..32 is stopped in the checked
// builds (_GLIBCXX_ASSERTIONS, or without NDEBUG).
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

#include "records/season_shape.h"

namespace lm {

template <class T>
struct ByTeam {
  static constexpr int kEntries = kMaxTeams + 1;  // team numbers 0..kMaxTeams

  std::array<T, kEntries> entries{};

  constexpr T& operator[](int team) { return entries[Index(team)]; }
  constexpr const T& operator[](int team) const { return entries[Index(team)]; }
  // Indexed by the team number itself, never by a size_t made of it.
  T& operator[](size_t) = delete;
  const T& operator[](size_t) const = delete;

  constexpr auto begin() { return entries.begin(); }
  constexpr auto end() { return entries.end(); }
  constexpr auto begin() const { return entries.begin(); }
  constexpr auto end() const { return entries.end(); }
  static constexpr int size() { return kEntries; }
  void fill(const T& value) { entries.fill(value); }

  bool operator==(const ByTeam&) const = default;

 private:
  static constexpr size_t Index(int team) {
    assert(team >= 0 && team < kEntries);
    return static_cast<size_t>(team);
  }
};

}  // namespace lm
