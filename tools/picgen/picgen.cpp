// picgen OUTDIR: writes logo.gif, hand.cur and app.ico into OUTDIR.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tools/picgen/pictures.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return !bytes.empty() && out.good();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: picgen OUTDIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } files[] = {
      {"logo.gif", picgen::MakeLogoGif()},
      {"hand.cur", picgen::MakeHandCursor()},
      {"app.ico", picgen::MakeAppIcon()},
  };
  for (const auto& file : files) {
    if (!WriteFile(dir / file.name, file.bytes)) {
      std::fprintf(stderr, "picgen: cannot write %s\n", (dir / file.name).string().c_str());
      return 1;
    }
  }
  return 0;
}
