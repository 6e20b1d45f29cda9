// System services over the console.
#include "ui/system_services.h"

namespace lm {

DateTime SystemDateTime(Kit& kit) { return kit.con.Now(); }

void PresentScreen(Kit& kit) { kit.con.Flush(); }

int RunCommandInterpreter(Kit& kit, const std::string& dir) { return kit.con.RunCommandInterpreter(dir); }

}  // namespace lm
