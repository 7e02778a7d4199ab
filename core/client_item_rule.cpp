#include "core/client_item_rule.h"

#include <array>

#include "core/client_input.h"
#include "core/contract.h"

namespace core {
namespace {

enum class Set { Unchanged, On, Off };

enum class Advise { Any, Inactive, Active };

struct ButtonSetting {
  Control button;
  Set set;
};

// Each row lists the five buttons in the order their states are set; for
// "MyAdvise" the advise button that adviseActive picks comes first and the
// other one is left as it was.
struct ItemRow {
  std::string_view text;
  Advise when;
  std::array<ButtonSetting, 5> settings;
};

using enum Control;

constexpr std::array<ItemRow, 5> kItemRows{{
    {kNoItem, Advise::Any,
     {{{Command2, Set::On}, {Command3, Set::Off}, {Command4, Set::Off}, {Command7, Set::Off}, {Command6, Set::Off}}}},
    {kAdviseItem, Advise::Inactive,
     {{{Command6, Set::On}, {Command2, Set::Off}, {Command3, Set::Off}, {Command4, Set::Off}, {Command7, Set::Unchanged}}}},
    {kAdviseItem, Advise::Active,
     {{{Command7, Set::On}, {Command2, Set::Off}, {Command3, Set::Off}, {Command4, Set::Off}, {Command6, Set::Unchanged}}}},
    {kPokeItem, Advise::Any,
     {{{Command2, Set::Off}, {Command3, Set::On}, {Command4, Set::Off}, {Command7, Set::Off}, {Command6, Set::Off}}}},
    {kRequestItem, Advise::Any,
     {{{Command2, Set::Off}, {Command3, Set::Off}, {Command4, Set::On}, {Command7, Set::Off}, {Command6, Set::Off}}}},
}};

bool Matches(const ItemRow& row, std::string_view text, bool adviseActive) {
  if (row.text != text) return false;
  switch (row.when) {
    case Advise::Any: return true;
    case Advise::Inactive: return !adviseActive;
    case Advise::Active: return adviseActive;
  }
  return false;
}

}  // namespace

Operations ItemSelectionRule(std::string_view selectorText, bool adviseActive) {
  Operations operations;
  for (const ItemRow& row : kItemRows) {
    if (!Matches(row, selectorText, adviseActive)) continue;
    for (const ButtonSetting& s : row.settings) {
      if (s.set == Set::On) operations.push_back({Op::Enable, s.button});
      if (s.set == Set::Off) operations.push_back({Op::Disable, s.button});
    }
    break;
  }
  return operations;
}

}  // namespace core
