#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "core/unique_handle.h"

#include "dde/ddeml.h"

namespace dde {

// The name behind a string handle; empty when the library gives none.
std::string QueryString(DWORD instance, HSZ handle);

// Every byte of a data handle.  The handle stays its owner's.
std::string GetData(HDDEDATA data);

// The first min(limit, size) bytes of a data handle.
std::string GetDataPrefix(HDDEDATA data, std::size_t limit);

// The bytes of a data handle in place, for as long as this lives.  Empty
// for a null handle or one the library will not open.  The handle stays
// its owner's.
class DataAccess {
 public:
  explicit DataAccess(HDDEDATA data);
  ~DataAccess();
  DataAccess(const DataAccess&) = delete;
  DataAccess& operator=(const DataAccess&) = delete;

  std::string_view bytes() const { return bytes_; }

 private:
  HDDEDATA data_ = nullptr;
  std::string_view bytes_;
};

// Text in the system's ANSI code page, converted as the system converts it:
// a character the code page lacks becomes its default character ('?').
std::string AnsiText(std::u16string_view text);

// ANSI text (the system's code page) as UTF-16, converted as the system
// converts it.
std::u16string WideText(std::string_view ansi);

// A new application-owned data handle in `format`: it may be returned from
// any number of callbacks, and stays ours to free.  0 when none was made.
HDDEDATA CreateOwnedData(DWORD instance, std::string_view bytes, HSZ item, UINT format);

// Owns a data handle the library handed to us (a request's reply).
using DataHandle = core::UniqueHandle<core::FreedBy<HDDEDATA, &DdeFreeDataHandle>>;

}  // namespace dde
