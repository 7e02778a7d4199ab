#pragma once
// Whether the boxes hold what a transaction needs, decided before anything is
// made or sent.

#include <string_view>

namespace core {

// The selector's entry that stands for no item at all.
inline constexpr std::string_view kNoItem = "<None>";

// The transaction kinds the buttons name; both advise buttons use kAdviseKind.
inline constexpr std::string_view kExecuteKind = "Execute";
inline constexpr std::string_view kPokeKind = "Poke";
inline constexpr std::string_view kRequestKind = "Request";
inline constexpr std::string_view kAdviseKind = "Advise";

// True when the service and topic are given and, for every kind but Execute,
// the item is not "<None>".  Exact comparisons; an unknown kind is never valid.
bool ValidateInput(std::string_view kind, std::string_view service, std::string_view topic,
                   std::string_view item);

}  // namespace core
