#include "server/module1.h"

namespace server {

Module1& Module() {
  static Module1 module;
  return module;
}

}  // namespace server
