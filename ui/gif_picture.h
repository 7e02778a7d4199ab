#pragma once
// A GIF picture stored as an RCDATA resource, decoded by the system's image
// decoder (WIC) into a bitmap GDI can draw.

#include <windows.h>

#include <thread>

#include "ui/gdi.h"

namespace ui {

// A 32-bit top-down DIB section of the resource's first frame, at its
// natural size.  nullptr if the resource is missing or does not decode.  The
// caller owns the bitmap.  Makes and ends a COM apartment of its own: call
// it on a thread that has none, or a multithreaded one.
HBITMAP DecodeGifResource(HINSTANCE instance, int resourceId);

// The logo both windows show, decoded on a worker thread from the moment
// the window object is made, so that the decoder's start-up cost (COM, the
// codec, the decode: tens of milliseconds under Wine) runs beside the
// window's creation.  Get() waits for it; the destructor too, so the worker
// never outlives the window.
class PendingPicture {
 public:
  PendingPicture(HINSTANCE instance, int resourceId);
  ~PendingPicture();
  PendingPicture(const PendingPicture&) = delete;
  PendingPicture& operator=(const PendingPicture&) = delete;

  // The decoded bitmap, owned by this object; null if it did not decode.
  HBITMAP Get();

 private:
  void Join();

  HINSTANCE instance_;
  int resourceId_;
  Bitmap bitmap_;
  std::thread worker_;
};

}  // namespace ui
