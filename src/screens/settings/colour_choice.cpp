// "Screen Colors...": the choice among the seven colour schemes.
#include "screens/settings/colour_choice.h"

#include <string>
#include <vector>

#include "screens/settings/colour_schemes.h"
#include "ui/screen.h"

namespace lm {

void ChooseColourScheme(ProgramState& state) {
  Kit& kit = state.kit;
  std::vector<std::string> names(1);
  for (size_t n = 1; n < kColourSchemes.size(); ++n) names.emplace_back(kColourSchemes[n].name);

  LocateCursor(kit, 13, 45);
  SetCursorVisible(kit, false);
  const int16_t before = state.ColourScheme;
  int choice = state.ColourScheme;
  int lowest = 24;
  int action = kPollStart;
  Key key;
  do {
    PickList(kit, state.pickList, names, choice, 18, lowest, key, action, state.ColourSet);
  } while (action != kPollDone);

  if (key == Key(1, kEnter)) {
    state.ColourScheme = static_cast<int16_t>(choice);
    ApplyColourScheme(state.ColourSet, state.ColourScheme);
  } else {
    state.ColourScheme = before;
  }
  action = kPollClose;
  PickList(kit, state.pickList, names, choice, 18, lowest, key, action, state.ColourSet);
}

}  // namespace lm
