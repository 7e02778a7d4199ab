#include "dde/conversation.h"

namespace dde {

static_assert(sizeof(CONVCONTEXT) == 36, "the context record is 36 bytes on 32-bit Windows");

CONVCONTEXT ClientConvContext() {
  CONVCONTEXT context{};
  context.cb = sizeof(CONVCONTEXT);
  context.iCodePage = kCodePage;
  return context;
}

}  // namespace dde
