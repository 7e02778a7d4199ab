#include "ddecmd/serve_state.h"

#include "core/ddecmd_serve_events.h"
#include "dde/data.h"

namespace ddecmd {
namespace {

using core::ddecmd::ServedFormat;

constexpr std::size_t kFormats = 3;
constexpr std::size_t kSystemItems = 3;

std::size_t FormatIndex(ServedFormat format) { return static_cast<std::size_t>(format); }

// Every reply in one set of slots, so that no two replies can be taken for
// each other: the System items' first, then the items'.
std::size_t SystemSlot(std::size_t which, ServedFormat format) { return which * kFormats + FormatIndex(format); }
std::size_t ItemSlot(std::size_t item, ServedFormat format) {
  return (kSystemItems + item) * kFormats + FormatIndex(format);
}

UINT HandleFormat(const ServeState& state, ServedFormat format) {
  switch (format) {
    case ServedFormat::kText: return CF_TEXT;
    case ServedFormat::kUnicode: return CF_UNICODETEXT;
    case ServedFormat::kExtra: return state.extraFormat;
  }
  return CF_TEXT;
}

const dde::OwnedReply& Reply(ServeState& state, std::size_t slot, ServedFormat format, HSZ name,
                             const std::shared_ptr<const std::string>& value, bool terminator) {
  if (const dde::OwnedReply* made = state.replies.Find(slot)) return *made;
  // The value itself where the bytes are exactly it: it may be megabytes.
  std::shared_ptr<const std::string> bytes = value;
  if (format == ServedFormat::kUnicode) {
    bytes = std::make_shared<const std::string>(core::ddecmd::UnicodeReply(dde::WideText(*value), terminator));
  } else if (format == ServedFormat::kText && terminator) {
    bytes = std::make_shared<const std::string>(core::ddecmd::TextReply(*value, true));
  }
  const std::string_view view = *bytes;
  return state.replies.Make(slot, state.instance, name, HandleFormat(state, format), std::move(bytes), view);
}

}  // namespace

ServeState* g_serve = nullptr;

std::optional<std::size_t> FindItem(const ServeState& state, HSZ name) {
  for (std::size_t i = 0; i < state.items.size(); ++i) {
    if (DdeCmpStringHandles(state.items[i]->handle.get(), name) == 0) return i;
  }
  return std::nullopt;
}

std::size_t AddItem(ServeState& state, const std::string& name, std::string value) {
  auto item = std::make_unique<ServedItem>();
  item->name = name;
  item->handle = dde::StringHandle(state.instance, name.c_str());
  item->value = std::make_shared<const std::string>(std::move(value));
  state.items.push_back(std::move(item));
  return state.items.size() - 1;
}

void SetValue(ServeState& state, std::size_t item, std::string value) {
  state.items[item]->value = std::make_shared<const std::string>(std::move(value));
  for (ServedFormat format : {ServedFormat::kText, ServedFormat::kUnicode, ServedFormat::kExtra}) {
    state.replies.Release(ItemSlot(item, format));
  }
}

const dde::OwnedReply& ItemReply(ServeState& state, std::size_t item, ServedFormat format, HSZ name) {
  return Reply(state, ItemSlot(item, format), format, name, state.items[item]->value, !state.options.noTerminator);
}

const dde::OwnedReply& SystemReply(ServeState& state, std::size_t which, ServedFormat format, HSZ name) {
  return Reply(state, SystemSlot(which, format), format, name, state.systemValues[which], true);
}

std::optional<ServedFormat> ServedFormatOf(const ServeState& state, UINT asked) {
  // Wine hands a poke's and an advise start's format over sign-extended
  // from 16 bits (a registered format as 0xFFFFC0xx): formats are 16-bit.
  const UINT format = LOWORD(asked);
  if (format == CF_TEXT) return ServedFormat::kText;
  if (format == CF_UNICODETEXT) return ServedFormat::kUnicode;
  if (state.extraFormat != 0 && format == state.extraFormat) return ServedFormat::kExtra;
  return std::nullopt;
}

std::string FormatName(const ServeState& state, ServedFormat format) {
  switch (format) {
    case ServedFormat::kText: return "text";
    case ServedFormat::kUnicode: return "unicode";
    case ServedFormat::kExtra: return state.extraFormatName;
  }
  return {};
}

void Report(ServeState& state, const std::string& event) {
  std::optional<std::uint64_t> elapsed;
  if (state.options.verbose) elapsed = GetTickCount() - state.startTick;
  state.events->Write(core::ddecmd::EventLine(elapsed, event));
}

}  // namespace ddecmd
