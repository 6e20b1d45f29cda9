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
  const int16_t before = state.settings.ColourScheme;
  const ListAnswer answer =
      ChooseFromList(kit, state.pickList, {&names, 18, 24, state.settings.ColourScheme, {}, {}}, state.display.ColourSet);
  if (answer.chosen) {
    state.settings.ColourScheme = static_cast<int16_t>(*answer.chosen);
    ApplyColourScheme(state.display.ColourSet, state.settings.ColourScheme);
  } else {
    state.settings.ColourScheme = before;
  }
  ClosePickList(kit, state.pickList, names, state.display.ColourSet);
}

}  // namespace lm
