// Switching skins: opening a pack of 500 entries, then loading what a screen
// takes from it, 200 small button glyphs and 8 photos of 800 x 600, and the
// trial of the whole skin before it is used. Targets: the open under 5 ms;
// the loading and the trial under 100 ms each, bound by decoding.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/catalogue/BlockStream.h"
#include "platform/core/Files.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Picture.h"
#include "services/SkinPack.h"
#include "tests/tools/pictures/JpegBytes.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 500;
constexpr int kGlyphs = 200;
constexpr int kPhotos = 8;

std::string Bytes(TMemoryStream& stream) {
  return std::string(reinterpret_cast<const char*>(stream.Memory()), size_t(stream.Size()));
}

// A picture with some texture, so the JPEG coder has real work.
void Paint(TBitmap& bitmap, int w, int h, int seed) {
  bitmap.SetPixelFormat(pf32bit);
  bitmap.SetSize(w, h);
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<uint32_t*>(bitmap.ScanLine(y));
    for (int x = 0; x < w; ++x)
      row[x] = uint32_t((x * 255 / w) << 16 | (y * 255 / h) << 8 | ((x ^ y ^ seed) & 0xFF));
  }
}

std::string GlyphBmp(int seed) {
  TBitmap glyph;
  Paint(glyph, 40, 30, seed);
  glyph.SetPixelFormat(pf24bit);
  TMemoryStream out;
  glyph.SaveToStream(out);
  return Bytes(out);
}

std::string PhotoJpeg(int seed) {
  TBitmap photo;
  Paint(photo, 800, 600, seed);
  return JpegBytes(photo, 85);
}

std::string GlyphName(int i) { return "btn-" + std::to_string(i) + "-up.bmp"; }
std::string PhotoName(int i) { return "bg-" + std::to_string(i) + ".jpg"; }

// A program folder holding data/skins/bench.skin: the glyphs, the photos and
// small ini-sized entries to make up 500.
class SkinFolder {
 public:
  SkinFolder() {
    std::string name = (fs::temp_directory_path() / "larkspur-bench-skin-XXXXXX").string();
    if (!mkdtemp(name.data())) std::abort();
    path_ = name + "/";
    ForceDirectories(path_ + "data/skins");
    SetProgramPathOverride(path_ + "Larkspur");
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < kGlyphs; ++i) entries.push_back({GlyphName(i), GlyphBmp(i)});
    for (int i = 0; i < kPhotos; ++i) entries.push_back({PhotoName(i), PhotoJpeg(i)});
    while (int(entries.size()) < kEntries)
      entries.push_back({"extra-" + std::to_string(entries.size()) + ".ini", std::string(300, 'x')});
    TFileStream pack(path_ + "data/skins/bench.skin", fmCreate);
    const std::string preview = GlyphBmp(7);
    WriteBinaryBlock(pack, preview.data(), int64_t(preview.size()));
    WriteValueBlock(pack, int32_t(entries.size()));
    for (const auto& e : entries) WriteStringBlock(pack, e.first);
    for (const auto& e : entries) WriteBinaryBlock(pack, e.second.data(), int64_t(e.second.size()));
  }
  ~SkinFolder() {
    SetProgramPathOverride("");
    fs::remove_all(path_);
  }
  std::string TempPrefix() const { return path_ + "data/tmp"; }

 private:
  std::string path_;
};

SkinFolder& Folder() {
  static SkinFolder folder;
  return folder;
}

void BM_OpenPack(benchmark::State& state) {
  TSkinPack pack(Folder().TempPrefix());
  for (auto _ : state) {
    if (!pack.Open("bench", false)) state.SkipWithError("the pack does not open");
    benchmark::DoNotOptimize(pack.Entries().size());
    pack.Close();
  }
}
BENCHMARK(BM_OpenPack)->Unit(benchmark::kMillisecond);

void BM_LoadGlyphsAndPhotos(benchmark::State& state) {
  TSkinPack pack(Folder().TempPrefix());
  pack.Open("bench", false);
  for (auto _ : state) {
    for (int i = 0; i < kGlyphs; ++i) {
      TBitmap glyph;
      pack.LoadBitmap(&glyph, GlyphName(i), true);
      benchmark::DoNotOptimize(glyph.Width());
    }
    for (int i = 0; i < kPhotos; ++i) {
      TPicture photo;
      pack.LoadPicture(&photo, PhotoName(i));
      benchmark::DoNotOptimize(photo.Width());
    }
  }
}
BENCHMARK(BM_LoadGlyphsAndPhotos)->Unit(benchmark::kMillisecond);

// The trial a skin passes before it is used, at start and when chosen in the
// settings: opened on a pack of its own and every picture decoded once. What
// it adds to either is this time.
void BM_TrySkinWhole(benchmark::State& state) {
  for (auto _ : state)
    if (!SkinOpensWhole("bench", Folder().TempPrefix())) state.SkipWithError("the skin is not whole");
}
BENCHMARK(BM_TrySkinWhole)->Unit(benchmark::kMillisecond);

}  // namespace
