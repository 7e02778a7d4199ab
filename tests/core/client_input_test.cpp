#include "core/client_input.h"

#include <gtest/gtest.h>

namespace core {
namespace {

struct InputCase {
  std::string_view kind;
  std::string_view service;
  std::string_view topic;
  std::string_view item;
  bool valid;
};

TEST(ClientInput, ValidateInputTable) {
  const InputCase cases[] = {
      {"Execute", "MyServer", "MyTopic", "<None>", true},  // Execute needs no item
      {"Execute", "MyServer", "MyTopic", "", true},
      {"Execute", "", "MyTopic", "MyPoke", false},
      {"Execute", "MyServer", "", "MyPoke", false},
      {"Poke", "MyServer", "MyTopic", "MyPoke", true},
      {"Poke", "MyServer", "MyTopic", "<None>", false},
      {"Request", "MyServer", "MyTopic", "<None>", false},
      {"Advise", "MyServer", "MyTopic", "<None>", false},
      {"Advise", "MyServer", "MyTopic", "MyAdvise", true},
      {"Request", "MyServer", "MyTopic", "", true},         // empty item is not "<None>"
      {"Request", "MyServer", "MyTopic", "<none>", true},   // only the exact text means no item
      {"Request", "MyServer", "MyTopic", "<None> ", true},
      {"Request", "", "", "MyRequest", false},
      {"Poke", " ", " ", "MyPoke", true},                   // blanks are text
      {"execute", "MyServer", "MyTopic", "MyPoke", false},  // kinds are exact too
      {"StartAdvice", "MyServer", "MyTopic", "MyAdvise", false},
      {"", "MyServer", "MyTopic", "MyAdvise", false},
  };
  for (const InputCase& c : cases) {
    EXPECT_EQ(ValidateInput(c.kind, c.service, c.topic, c.item), c.valid)
        << "kind '" << c.kind << "' service '" << c.service << "' topic '" << c.topic
        << "' item '" << c.item << "'";
  }
}

}  // namespace
}  // namespace core
