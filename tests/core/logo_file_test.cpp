// The committed logo as a GIF reader sees it: the size and palette the
// banner is laid out for.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

struct CloseGif {
  void operator()(GifFileType* file) const { DGifCloseFile(file, nullptr); }
};

TEST(LogoFile, Is276By33WithA256ColourPalette) {
  int error = 0;
  std::unique_ptr<GifFileType, CloseGif> gif(DGifOpenFileName(PICTURES_DIR "/logo.gif", &error));
  ASSERT_TRUE(gif) << GifErrorString(error);
  ASSERT_EQ(DGifSlurp(gif.get()), GIF_OK) << GifErrorString(gif->Error);

  EXPECT_EQ(gif->SWidth, 276);
  EXPECT_EQ(gif->SHeight, 33);
  ASSERT_NE(gif->SColorMap, nullptr) << "a global colour table";
  EXPECT_EQ(gif->SColorMap->ColorCount, 256);

  ASSERT_EQ(gif->ImageCount, 1);
  const SavedImage& frame = gif->SavedImages[0];
  EXPECT_EQ(frame.ImageDesc.Left, 0);
  EXPECT_EQ(frame.ImageDesc.Top, 0);
  EXPECT_EQ(frame.ImageDesc.Width, 276);
  EXPECT_EQ(frame.ImageDesc.Height, 33);
  EXPECT_EQ(frame.ImageDesc.ColorMap, nullptr) << "no local table: the global one holds";
  // A drawing on the black ground, not an empty strip.
  const std::set<GifByteType> used(frame.RasterBits, frame.RasterBits + 276 * 33);
  EXPECT_GT(used.size(), 16u);
  EXPECT_EQ(*used.begin(), 0);
}

}  // namespace
