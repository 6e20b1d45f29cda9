// The menu items by name: what a choice of the menu bar stands for, and
// where the named items' entries are in the menu bar's tables.
#include "shell/menu_items.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lm {
namespace {

TEST(MenuItems, AChoiceStandsForTheItemAtItsPlaceOrForItsWholeMenu) {
  struct Case {
    int menu, item;
    std::optional<MenuItem> name;
  } cases[] = {
      // "F1=Help", "Picks..." and "F10=Quit" stand for every row of their menu.
      {0, 0, MenuItem::Help},
      {0, 1, MenuItem::Help},
      {0, 8, MenuItem::Help},
      {2, 0, MenuItem::Picks},
      {2, 1, MenuItem::Picks},
      {2, 5, MenuItem::Picks},
      {6, 0, MenuItem::Quit},
      {6, 4, MenuItem::Quit},
      {1, 0, MenuItem::DataTitle},
      {1, 2, MenuItem::MissingData},
      {1, 6, MenuItem::DataSeparator},
      {1, 7, MenuItem::ImportData},
      {3, 2, MenuItem::PrintReports},
      {4, 7, MenuItem::ScreenColors},
      {4, 8, MenuItem::CurrentSettings},
      {5, 3, MenuItem::DosAccess},
      // Places without an item.
      {1, 8, std::nullopt},
      {3, 3, std::nullopt},
      {5, 4, std::nullopt},
      {7, 1, std::nullopt},
      {-1, 1, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ItemAt(c.menu, c.item), c.name) << c.menu << ", " << c.item;
}

TEST(MenuItems, TheNamedEntriesAreThoseOfTheirPlaces) {
  MenuLabelTable labels;
  labels[2][1] = "missing";
  labels[5][4] = "last year";
  labels[6][4] = "delete";
  labels[7][4] = "colours";
  EXPECT_EQ(EntryOf(labels, MenuItem::MissingData), "missing");
  EXPECT_EQ(EntryOf(labels, MenuItem::LastYearStats), "last year");
  EXPECT_EQ(EntryOf(labels, MenuItem::DeleteImportFile), "delete");
  EXPECT_EQ(EntryOf(labels, MenuItem::ScreenColors), "colours");
}

}  // namespace
}  // namespace lm
