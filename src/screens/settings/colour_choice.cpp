// "Screen Colors...": the choice among the seven colour schemes.
#include "screens/settings/colour_choice.h"

#include <string>
#include <vector>

#include "screens/settings/colour_schemes.h"
#include "ui/screen.h"

namespace lm {

void ChooseColourScheme(ScreenTools& tools, Settings& settings, Display& display) {
  Kit& kit = tools.kit;
  const ColourSet& c = tools.colours;
  // Entry 0 stays empty, so an entry's number in the list is also its scheme number.
  std::vector<std::string> names(1);
  for (size_t n = 1; n < kColourSchemes.size(); ++n) names.emplace_back(kColourSchemes[n].name);

  LocateCursor(kit, 13, 45);
  SetCursorVisible(kit, false);
  const int16_t before = settings.ColourScheme;
  const ListAnswer answer = ChooseFromList(kit, tools.lists, {&names, 18, 24, settings.ColourScheme, {}, {}}, c);
  if (answer.chosen) {
    // The number and the attributes change together, so the setting kept and the colours in use
    // agree.
    settings.ColourScheme = static_cast<int16_t>(*answer.chosen);
    ApplyColourScheme(display.ColourSet, settings.ColourScheme);
  } else {
    settings.ColourScheme = before;
  }
  // Reached after Enter and Esc alike, since the list stays on the screen once answered.
  ClosePickList(tools.lists);
}

}  // namespace lm
