#include "tools/picgen/gif_file.h"

#include <gif_lib.h>

#include <bit>
#include <memory>

namespace picgen {
namespace {

int AppendToVector(GifFileType* file, const GifByteType* bytes, int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(file->UserData);
  out->insert(out->end(), bytes, bytes + length);
  return length;
}

struct CloseGif {
  void operator()(GifFileType* file) const { EGifCloseFile(file, nullptr); }
};

struct FreeColorMap {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

}  // namespace

std::vector<std::uint8_t> WriteGifFile(int width, int height, std::span<const Rgb> palette,
                                       std::span<const std::uint8_t> pixels) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height ||
      palette.size() < 2 || palette.size() > 256 || !std::has_single_bit(palette.size())) {
    return {};
  }
  for (std::uint8_t index : pixels) {
    if (index >= palette.size()) return {};
  }

  std::unique_ptr<ColorMapObject, FreeColorMap> colors(
      GifMakeMapObject(static_cast<int>(palette.size()), nullptr));
  if (!colors) return {};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colors->Colors[i] = {palette[i].r, palette[i].g, palette[i].b};
  }

  std::vector<std::uint8_t> out;
  int error = 0;
  std::unique_ptr<GifFileType, CloseGif> file(EGifOpen(&out, AppendToVector, &error));
  if (!file) return {};
  // giflib copies the colour table it is given.
  if (EGifPutScreenDesc(file.get(), width, height, colors->BitsPerPixel, 0, colors.get()) == GIF_ERROR ||
      EGifPutImageDesc(file.get(), 0, 0, width, height, false, nullptr) == GIF_ERROR) {
    return {};
  }
  std::vector<GifPixelType> row(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
    row.assign(from, from + width);
    if (EGifPutLine(file.get(), row.data(), width) == GIF_ERROR) return {};
  }
  // Closing writes the trailer: the file is complete only after it.
  if (EGifCloseFile(file.release(), &error) == GIF_ERROR) return {};
  return out;
}

}  // namespace picgen
