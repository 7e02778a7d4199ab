#include "tests/e2e/display/screen_pixels.h"

#include <initguid.h>
#include <wincodec.h>

#include <algorithm>
#include <map>

#include "ui/com_ref.h"
#include "ui/gdi.h"

namespace e2e {
namespace {

// A 32-bit top-down DIB section selected into a memory DC, for the length of
// a scope.
class MemoryCanvas {
 public:
  MemoryCanvas(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
    if (dc_ != nullptr && bitmap_) old_ = SelectObject(dc_, bitmap_.get());
  }
  ~MemoryCanvas() {
    if (old_ != nullptr) SelectObject(dc_, old_);
    if (dc_ != nullptr) DeleteDC(dc_);
  }
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;

  HDC dc() const { return dc_; }
  bool ok() const { return old_ != nullptr && bits_ != nullptr; }

  Pixels Read() const {
    GdiFlush();
    Pixels out{width_, height_, std::vector<COLORREF>(static_cast<std::size_t>(width_) * height_)};
    const auto* bgra = static_cast<const DWORD*>(bits_);
    std::transform(bgra, bgra + out.rgb.size(), out.rgb.begin(), [](DWORD p) { return p & 0xFFFFFF; });
    return out;
  }

 private:
  int width_;
  int height_;
  HDC dc_;
  ui::Bitmap bitmap_;
  void* bits_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

}  // namespace

COLORREF ToRgb(COLORREF colorRef) {
  return (GetRValue(colorRef) << 16) | (GetGValue(colorRef) << 8) | GetBValue(colorRef);
}

COLORREF CommonestInk(const Pixels& pixels, COLORREF background) {
  const COLORREF ground = ToRgb(background);
  std::map<COLORREF, int> counts;
  for (COLORREF pixel : pixels.rgb) {
    if (pixel != ground) ++counts[pixel];
  }
  if (counts.empty()) return CLR_INVALID;
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })->first;
}

Pixels CaptureClient(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  MemoryCanvas canvas(client.right, client.bottom);
  if (!canvas.ok()) return {};
  ui::ScopedGetDC screen(nullptr);
  BitBlt(canvas.dc(), 0, 0, client.right, client.bottom, screen.get(), origin.x, origin.y, SRCCOPY);
  return canvas.Read();
}

Pixels DrawLabel(int width, int height, const std::string& text, HFONT font, COLORREF background,
                 COLORREF textColor) {
  MemoryCanvas canvas(width, height);
  if (!canvas.ok()) return {};
  RECT r{0, 0, width, height};
  ui::Brush brush(CreateSolidBrush(background));
  FillRect(canvas.dc(), &r, brush.get());
  HGDIOBJ old = SelectObject(canvas.dc(), font);
  SetBkMode(canvas.dc(), TRANSPARENT);
  SetTextColor(canvas.dc(), textColor);
  DrawTextA(canvas.dc(), text.c_str(), -1, &r, DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK);
  SelectObject(canvas.dc(), old);
  return canvas.Read();
}

RECT InkBounds(const Pixels& pixels, COLORREF background) {
  const COLORREF ground = ToRgb(background);
  RECT ink{pixels.width, pixels.height, 0, 0};
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      if (pixels.At(x, y) == ground) continue;
      ink.left = std::min<LONG>(ink.left, x);
      ink.top = std::min<LONG>(ink.top, y);
      ink.right = std::max<LONG>(ink.right, x + 1);
      ink.bottom = std::max<LONG>(ink.bottom, y + 1);
    }
  }
  return ink.right == 0 ? RECT{} : ink;
}

Pixels DecodeIndexedGif(const std::string& bytes) {
  ui::ScopedComApartment apartment;
  if (!apartment.usable()) return {};
  ui::ComRef<IWICImagingFactory> factory;
  ui::ComRef<IWICStream> stream;
  ui::ComRef<IWICBitmapDecoder> decoder;
  ui::ComRef<IWICBitmapFrameDecode> frame;
  ui::ComRef<IWICPalette> palette;
  WICPixelFormatGUID format{};
  UINT width = 0, height = 0;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(factory.put()))) ||
      FAILED(factory->CreateStream(stream.put())) ||
      FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                          static_cast<DWORD>(bytes.size()))) ||
      FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                              decoder.put())) ||
      FAILED(decoder->GetFrame(0, frame.put())) || FAILED(frame->GetPixelFormat(&format)) ||
      format != GUID_WICPixelFormat8bppIndexed || FAILED(frame->GetSize(&width, &height)) ||
      FAILED(factory->CreatePalette(palette.put())) || FAILED(frame->CopyPalette(palette.get()))) {
    return {};
  }
  WICColor colors[256] = {};
  UINT colorCount = 0;
  if (FAILED(palette->GetColors(256, colors, &colorCount))) return {};
  std::vector<BYTE> indices(static_cast<std::size_t>(width) * height);
  if (FAILED(frame->CopyPixels(nullptr, width, static_cast<UINT>(indices.size()), indices.data()))) return {};

  Pixels out{static_cast<int>(width), static_cast<int>(height), std::vector<COLORREF>(indices.size())};
  for (std::size_t i = 0; i < indices.size(); ++i) {
    out.rgb[i] = indices[i] < colorCount ? colors[indices[i]] & 0xFFFFFF : 0;  // WICColor is 0xAARRGGBB
  }
  return out;
}

}  // namespace e2e
