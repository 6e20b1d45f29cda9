#include "ui/number_field.h"

#include <string>

#include "platform/keys.h"
#include "ui/screen.h"

namespace lm {
namespace {

// The field's text read as a number: leading blanks skipped, an optional
// minus sign, digits, and an optional ".5"; a lone "-" is 0.
float FieldValue(const std::string& text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0.0f;
  bool negative = false;
  if (text[i] == '-') {
    negative = true;
    ++i;
  }
  double v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = v * 10 + (text[i] - '0');
  if (i + 1 < text.size() && text[i] == '.' && text[i + 1] == '5') v += 0.5;
  return static_cast<float>(negative ? -v : v);
}

void RunField(Kit& kit, float& value, const float* offered, int width, const ColourSet& colours, int& modeStatus) {
  if (width < 1) width = 1;
  const int mode = modeStatus;
  const std::string blanks(static_cast<size_t>(width), ' ');
  std::string text = blanks;
  int count = 0;      // characters typed before any ".5"
  bool half = false;  // ".5" at the right end

  auto append = [&](const std::string& cells) {
    text = text.substr(cells.size()) + cells;
    PrintAtCursor(kit, text, colours.boxAttr);
  };
  bool offering = offered != nullptr;
  if (offering) {
    std::string shown = FieldText(*offered);
    if (shown.size() > blanks.size()) shown = shown.substr(shown.size() - blanks.size());
    PrintAtCursor(kit, blanks.substr(shown.size()) + shown, colours.boxAttr);
  }

  for (;;) {
    Key key = ReadKey(kit);
    if (key.empty()) continue;  // ReadKey waited a tick for it
    if (kit.checkHotKeys) {
      kit.checkHotKeys(key);
      if (key.empty()) continue;
    }

    if (key == keys::Esc) {
      modeStatus = FieldCancelled;
      return;
    }
    if (offering) {
      if (key == keys::Enter) {
        value = *offered;
        modeStatus = FieldKept;
        return;
      }
      const bool starts =
          key == keys::Backspace ||
          (key.IsChar() && ((key.ch() >= '0' && key.ch() <= '9') || key.ch() == '-' || key.ch() == '.'));
      if (!starts) continue;
      offering = false;
      PrintAtCursor(kit, text, colours.boxAttr);
      if (key == keys::Backspace) continue;
    }
    if (key == keys::Enter) {
      if (text == blanks) {
        value = 0.0f;
        modeStatus = FieldEmpty;
      } else {
        value = FieldValue(text);
      }
      return;
    }
    const bool backspace = key == keys::Backspace;
    if (count >= width && !half && !backspace) {
      PlayTune(kit, 6);
      text = blanks;
      count = 0;
      PrintAtCursor(kit, text, colours.boxAttr);
      continue;
    }
    if (backspace) {
      if (half) {
        text = "  " + text.substr(0, text.size() - 2);
        half = false;
      } else if (count > 0) {
        text = " " + text.substr(0, text.size() - 1);
        --count;
      } else {
        continue;
      }
      PrintAtCursor(kit, text, colours.boxAttr);
      continue;
    }
    if (!key.IsChar()) continue;  // extended keys do nothing here
    const char c = key.ch();
    if (c == '-') {
      if (count == 0 && !half && mode < 1) {
        append("-");
        ++count;
      }
    } else if (c == '.') {
      if (mode == -1 && !half && count < width - 1) {
        append(".5");
        half = true;
      }
    } else if (c >= '0' && c <= '9') {
      if (!half) {
        append(std::string(1, c));
        ++count;
      }
    }
  }
}

}  // namespace

std::string FieldText(float value) {
  const bool negative = value < 0;
  const double a = negative ? -static_cast<double>(value) : static_cast<double>(value);
  const auto whole = static_cast<long long>(a);
  std::string text = (negative ? "-" : "") + std::to_string(whole);
  if (a - static_cast<double>(whole) >= 0.25) text += ".5";
  return text;
}

void NumberField(Kit& kit, float& value, int width, const ColourSet& colours, int& modeStatus) {
  RunField(kit, value, nullptr, width, colours, modeStatus);
}

void NumberFieldOffering(Kit& kit, float& value, float offered, int width, const ColourSet& colours, int& modeStatus) {
  RunField(kit, value, &offered, width, colours, modeStatus);
}

}  // namespace lm
