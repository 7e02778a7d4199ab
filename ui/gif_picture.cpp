#include "ui/gif_picture.h"

#include <cstdint>
#include <cstring>
#include <span>

#include "core/gif.h"

namespace ui {

HBITMAP LoadGifResource(HINSTANCE instance, int resourceId) {
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (found == nullptr) return nullptr;
  HGLOBAL loaded = LoadResource(instance, found);
  const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (data == nullptr) return nullptr;
  const auto image = core::DecodeGif(
      std::span(static_cast<const std::uint8_t*>(data), SizeofResource(instance, found)));
  if (!image) return nullptr;

  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
  } info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = image->width;
  info.header.biHeight = -image->height;  // top-down, like the decoded rows
  info.header.biPlanes = 1;
  info.header.biBitCount = 8;
  info.header.biCompression = BI_RGB;
  info.header.biClrUsed = static_cast<DWORD>(image->palette.size());
  for (std::size_t i = 0; i < image->palette.size(); ++i) {
    const core::Rgb& c = image->palette[i];
    info.colors[i] = {c.b, c.g, c.r, 0};
  }
  if (image->transparentIndex) info.colors[*image->transparentIndex] = {0, 0, 0, 0};

  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info),
                                    DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    return nullptr;
  }
  const std::size_t stride = (static_cast<std::size_t>(image->width) + 3) & ~std::size_t{3};
  auto* rows = static_cast<std::uint8_t*>(bits);
  for (int y = 0; y < image->height; ++y) {
    std::memcpy(rows + y * stride, image->pixels.data() + static_cast<std::size_t>(y) * image->width,
                static_cast<std::size_t>(image->width));
  }
  GdiFlush();
  return bitmap;
}

}  // namespace ui
