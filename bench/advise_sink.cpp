// One client process of the advise fan-out: LOOPS conversations (one DDEML
// instance each, as Wine refuses a second conversation from one instance),
// each advised on the item, each writing its deliveries on the shared board.
//   bench_advise_sink SERVICE LOOPS BOARD FIRST_SLOT QUIT_EVENT

#include <windows.h>
#include <ddeml.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "bench/bench_protocol.h"
#include "dde/client_data_repair.h"
#include "dde/string_handle.h"

namespace {

bench::SinkBoard* g_board = nullptr;
std::map<HCONV, int> g_slotOf;

HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV conversation, HSZ, HSZ, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
  if (type != XTYP_ADVDATA) return nullptr;
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  // A client reads what it is given.
  std::vector<BYTE> bytes(DdeGetData(data, nullptr, 0, 0));
  if (!bytes.empty()) DdeGetData(data, bytes.data(), static_cast<DWORD>(bytes.size()), 0);
  const auto found = g_slotOf.find(conversation);
  if (found != g_slotOf.end()) {
    bench::SinkSlot& slot = g_board->slots[found->second];
    slot.lastDeliveryTicks = now.QuadPart;
    InterlockedIncrement(&slot.updates);
  }
  return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(DDE_FACK));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) return 2;
  const int loops = std::atoi(argv[2]);
  const int firstSlot = std::atoi(argv[4]);
  HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, argv[3]);
  HANDLE quit = OpenEventA(SYNCHRONIZE, FALSE, argv[5]);
  if (mapping == nullptr || quit == nullptr || firstSlot + loops > bench::kMaxSinkSlots) return 3;
  g_board = static_cast<bench::SinkBoard*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));

  // Under Wine, frees what the library keeps of every update.
  const dde::ClientDataRepair repair;
  std::vector<DWORD> instances;
  std::vector<HCONV> conversations;
  for (int i = 0; i < loops; ++i) {
    DWORD instance = 0;
    if (DdeInitializeA(&instance, Callback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) return 4;
    instances.push_back(instance);
    HSZ service = DdeCreateStringHandleA(instance, argv[1], CP_WINANSI);
    HSZ topic = DdeCreateStringHandleA(instance, bench::kTopic, CP_WINANSI);
    HSZ item = DdeCreateStringHandleA(instance, bench::kAdviseItem, CP_WINANSI);
    HCONV conversation = DdeConnect(instance, service, topic, nullptr);
    if (conversation != nullptr) {
      g_slotOf[conversation] = firstSlot + i;
      conversations.push_back(conversation);
      if (dde::ClientTransaction(nullptr, 0, conversation, item, CF_TEXT, XTYP_ADVSTART, 10000, nullptr)) {
        InterlockedIncrement(&g_board->ready);
      }
    }
    DdeFreeStringHandle(instance, service);
    DdeFreeStringHandle(instance, topic);
    DdeFreeStringHandle(instance, item);
  }

  for (;;) {
    if (MsgWaitForMultipleObjects(1, &quit, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0) break;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) dde::DispatchReceived(message);
  }
  // Stopped before they end, as a polite client does: a server that counts
  // its loops by their starts and stops (the reference) counts right again.
  for (const auto& [conversation, slot] : g_slotOf) {
    dde::StringHandle item(instances[static_cast<std::size_t>(slot - firstSlot)], bench::kAdviseItem);
    dde::ClientTransaction(nullptr, 0, conversation, item.get(), CF_TEXT, XTYP_ADVSTOP, 10000, nullptr);
  }
  for (HCONV conversation : conversations) DdeDisconnect(conversation);
  for (DWORD instance : instances) DdeUninitialize(instance);
  return 0;
}
