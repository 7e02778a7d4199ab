#include "ui/gif_picture.h"

// The GUIDs of the codec interfaces are defined here, once.
#include <initguid.h>
#include <wincodec.h>

#include <system_error>

#include "ui/com_ref.h"

namespace ui {
namespace {

struct ResourceBytes {
  const BYTE* data = nullptr;
  DWORD size = 0;
};

ResourceBytes FindRcData(HINSTANCE instance, int resourceId) {
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(instance, found);
  const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (data == nullptr) return {};
  return {static_cast<const BYTE*>(data), SizeofResource(instance, found)};
}

// The frame as 32-bit BGR pixels in a DIB section of its size.
HBITMAP ToDibSection(IWICBitmapSource* pixels) {
  UINT width = 0, height = 0;
  if (FAILED(pixels->GetSize(&width, &height)) || width == 0 || height == 0 || width > 0x4000 ||
      height > 0x4000) {
    return nullptr;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top-down, as WIC copies rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  Bitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || bits == nullptr) return nullptr;
  const UINT stride = width * 4;
  if (FAILED(pixels->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) return nullptr;
  GdiFlush();
  return bitmap.release();
}

}  // namespace

HBITMAP DecodeGifResource(HINSTANCE instance, int resourceId) {
  const ResourceBytes bytes = FindRcData(instance, resourceId);
  if (bytes.data == nullptr) return nullptr;

  // Declared first, so every interface below is released before it ends.
  ScopedComApartment apartment;
  if (!apartment.usable()) return nullptr;
  ComRef<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(factory.put())))) {
    return nullptr;
  }
  ComRef<IWICStream> stream;
  if (FAILED(factory->CreateStream(stream.put())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data), bytes.size))) {
    return nullptr;
  }
  ComRef<IWICBitmapDecoder> decoder;
  ComRef<IWICBitmapFrameDecode> frame;
  ComRef<IWICFormatConverter> converter;
  if (FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                              decoder.put())) ||
      FAILED(decoder->GetFrame(0, frame.put())) || FAILED(factory->CreateFormatConverter(converter.put())) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr,
                                   0.0, WICBitmapPaletteTypeCustom))) {
    return nullptr;
  }
  return ToDibSection(converter.get());
}

PendingPicture::PendingPicture(HINSTANCE instance, int resourceId) : instance_(instance), resourceId_(resourceId) {
  try {
    worker_ = std::thread([this] { bitmap_.reset(DecodeGifResource(instance_, resourceId_)); });
  } catch (const std::system_error&) {
    // No thread to be had: Get() decodes on the caller's thread instead.
  }
}

PendingPicture::~PendingPicture() { Join(); }

void PendingPicture::Join() {
  if (worker_.joinable()) worker_.join();
}

HBITMAP PendingPicture::Get() {
  if (worker_.joinable()) {
    Join();
  } else if (!bitmap_ && resourceId_ != 0) {
    bitmap_.reset(DecodeGifResource(instance_, resourceId_));
  }
  resourceId_ = 0;  // decoded once, whatever came of it
  return bitmap_.get();
}

}  // namespace ui
