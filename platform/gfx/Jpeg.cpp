/*
 * Decodes JPEG bytes with libjpeg into a 32-bit bitmap, or reads only the declared size from the
 * headers. Decode is the only caller of libjpeg. Its errors long-jump back to Decode through
 * ErrorManager, so Decode works on plain structs and hands each scanline to a rowOf callback.
 * Sink, with RowOf and CmykToRow, sizes the bitmap on the first row and converts CMYK rows out of
 * a buffer. TJPEGImage keeps the raw bytes for saving and takes the decoded bitmap only after a
 * whole decode succeeds.
 */
#include "platform/gfx/Jpeg.h"

// clang-format off
#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>
// clang-format on

#include <cstring>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/GfxErrors.h"

namespace {

// Limit on width times height, checked before any pixel is decoded: 8192 × 4096 = 33,554,432 is
// just allowed, while 8192 × 4097 is refused. Header-only reads skip this check.
constexpr uint64_t kMaxPixels = uint64_t(1) << 25;

// libjpeg's error manager with room for a jump target and the formatted message. base must stay
// first, because OnError casts the library's pointer back to this struct.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
  ErrorManager* err = reinterpret_cast<ErrorManager*>(info->err);
  info->err->format_message(info, err->message);
  // Jumping back to Decode's setjmp turns a libjpeg error into a returned message instead of the
  // library's default exit.
  std::longjmp(err->jump, 1);
}

// Warnings and trace messages are dropped.
void Quiet(j_common_ptr, int) {}

// The size of the picture and where its rows go (no rowOf: the size alone is
// read). Filled by Decode, which keeps to plain data so that a long jump out
// of libjpeg skips no destructor.
struct Target {
  unsigned width = 0, height = 0;
  bool cmyk = false;
  uint8_t* (*rowOf)(void* self, unsigned y, unsigned w, unsigned h, bool cmyk) = nullptr;
  void* self = nullptr;
};

// Returns 0 or an error text held by err.
const char* Decode(const uint8_t* data, std::size_t size, Target& target, ErrorManager& err,
                   uint8_t* cmykRow(void*, unsigned)) {
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnError;
  err.base.emit_message = Quiet;
  // Every libjpeg error after this point lands here with the decompress struct still to destroy.
  // The message lives in err, so it outlives Decode.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return err.message;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (!target.rowOf) {  // the size alone is asked for
    target.width = info.image_width;
    target.height = info.image_height;
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  // The product is taken in 64 bits so two large sides cannot wrap.
  if (uint64_t(info.image_width) * info.image_height > kMaxPixels) {
    jpeg_destroy_decompress(&info);
    return "JPEG image too large";
  }
  // CMYK and YCCK data are decoded as CMYK and converted by cmykRow. All other data is written by
  // libjpeg straight into the row as B, G, R and a filler byte.
  target.cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = target.cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  jpeg_start_decompress(&info);
  target.width = info.output_width;
  target.height = info.output_height;
  while (info.output_scanline < info.output_height) {
    const unsigned y = info.output_scanline;
    // rowOf receives the full size with every row, so a sink can allocate on its first call.
    uint8_t* row = target.rowOf(target.self, y, target.width, target.height, target.cmyk);
    if (!row) {
      jpeg_destroy_decompress(&info);
      return "out of memory";
    }
    jpeg_read_scanlines(&info, &row, 1);
    if (target.cmyk) cmykRow(target.self, y);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return nullptr;
}

// Rows are decoded into a new bitmap; CMYK rows go through a row buffer.
struct Sink {
  TBitmap* bitmap = nullptr;
  std::vector<uint8_t> cmyk;
};

uint8_t* RowOf(void* self, unsigned y, unsigned w, unsigned h, bool isCmyk) {
  Sink& sink = *static_cast<Sink*>(self);
  // Only the first row finds the bitmap at the wrong size. An empty bitmap after SetSize means the
  // allocation failed, and Decode then stops with "out of memory".
  if (sink.bitmap->Width() != int(w) || sink.bitmap->Height() != int(h)) {
    sink.bitmap->SetPixelFormat(pf32bit);
    sink.bitmap->SetSize(int(w), int(h));
    if (sink.bitmap->Empty()) return nullptr;
  }
  if (isCmyk) {
    // CMYK rows go to one reused buffer of 4 bytes per pixel; CmykToRow then writes the bitmap's
    // row from it.
    sink.cmyk.resize(std::size_t(w) * 4);
    return sink.cmyk.data();
  }
  return static_cast<uint8_t*>(sink.bitmap->ScanLine(int(y)));
}

// Adobe files store CMYK inverted: each channel is (255 - ink).
uint8_t* CmykToRow(void* self, unsigned y) {
  Sink& sink = *static_cast<Sink*>(self);
  uint8_t* out = static_cast<uint8_t*>(sink.bitmap->ScanLine(int(y)));
  const uint8_t* in = sink.cmyk.data();
  for (int x = 0; x < sink.bitmap->Width(); ++x, in += 4, out += 4) {
    const unsigned k = in[3];
    // Each colour is its stored inverted channel scaled by the stored K. For example, stored
    // C=255, M=0, Y=255, K=255 gives B=255, G=0, R=255.
    out[0] = uint8_t(in[2] * k / 255);
    out[1] = uint8_t(in[1] * k / 255);
    out[2] = uint8_t(in[0] * k / 255);
    out[3] = 0;
  }
  return out;
}

}  // namespace

bool ReadJpegSize(const uint8_t* data, std::size_t size, int& width, int& height) {
  if (size == 0) return false;
  ErrorManager err;
  Target target;  // without rows: the headers only
  // A null rowOf makes Decode stop after the headers, so no cmykRow is needed.
  if (Decode(data, size, target, err, nullptr) != nullptr) return false;
  width = int(target.width);  // a JPEG side is at most 65,500
  height = int(target.height);
  return true;
}

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

int TJPEGImage::Width() const { return bitmap_.Width(); }
int TJPEGImage::Height() const { return bitmap_.Height(); }
bool TJPEGImage::Empty() const { return bitmap_.Empty(); }

void TJPEGImage::Draw(TCanvas& canvas, const TRect& rect) { bitmap_.Draw(canvas, rect); }

void TJPEGImage::LoadFromStream(TStream& stream) {
  std::vector<uint8_t> bytes;
  // Only the bytes from the current position to the end of the stream are read.
  const int64_t left = stream.Size() - stream.Position();
  if (left > 0) {
    bytes.resize(std::size_t(left));
    stream.ReadBuffer(bytes.data(), left);
  }
  // Decoding goes into a local bitmap, so any throw below leaves data_ and bitmap_ as they were.
  TBitmap decoded;
  Sink sink{&decoded, {}};
  Target target;
  target.rowOf = RowOf;
  target.self = &sink;
  ErrorManager err;
  if (bytes.empty()) throw EJPEG("JPEG error: the file is empty");
  if (const char* error = Decode(bytes.data(), bytes.size(), target, err, CmykToRow))
    throw EJPEG(std::string("JPEG error: ") + error);
  data_ = std::move(bytes);
  bitmap_.Assign(&decoded);
  Changed();
}

void TJPEGImage::SaveToStream(TStream& stream) const {
  // Writes the bytes exactly as loaded, and nothing when nothing was loaded.
  if (!data_.empty()) stream.WriteBuffer(data_.data(), int64_t(data_.size()));
}

bool TJPEGImage::AssignFrom(const TGraphic& source) {
  // Only another TJPEGImage is taken here. Returning false lets Assign fall back to
  // TGraphic::Assign.
  auto* other = dynamic_cast<const TJPEGImage*>(&source);
  if (!other) return false;
  data_ = other->data_;
  bitmap_.Assign(const_cast<TBitmap*>(&other->bitmap_));
  Changed();
  return true;
}

void TJPEGImage::Assign(TPersistent* source) {
  auto* graphic = dynamic_cast<TGraphic*>(source);
  if (graphic && AssignFrom(*graphic)) return;
  TGraphic::Assign(source);
}
