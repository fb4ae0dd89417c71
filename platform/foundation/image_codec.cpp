// JPEG and PNG decoding and encoding.
//
//   SniffImageFormat, ReadImageHeader, DecodeImage, ReadImageFile
//   EncodeJpeg, EncodePng, ReadFileBytes, WriteFileBytes
//
// Notes:
//  1. Both libraries report fatal errors by longjmp from their error
//     handlers; every object with a destructor lives outside the setjmp
//     scope, so nothing is skipped when an error jumps back.
//  2. The limits are checked right after the header is read, so a crafted
//     header cannot make us allocate a huge buffer.
//  3. The EXIF orientation is read from the APP1 segment; values 1..8 map
//     to the eight orientation tags.
#include "platform/foundation/image_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <jpeglib.h>
#include <png.h>

#include "platform/foundation/atomic_file.h"

namespace platform {

namespace {

// Callers may pass a null error when they do not need the reason.
void SetError(std::string* error, const std::string& why) {
  if (error) *error = why;
}

bool WithinLimits(uint64_t w, uint64_t h, const ImageLimits& limits, std::string* error) {
  if (w == 0 || h == 0) {
    SetError(error, "image has no pixels");
    return false;
  }
  // The sides are tested first and the product is taken in 64 bits: 70000 x 70000 is 4.9 billion
  // and would wrap in 32 bits, slipping under a pixel limit.
  if (w > static_cast<uint64_t>(limits.maxSide) || h > static_cast<uint64_t>(limits.maxSide) ||
      w * h > limits.maxPixels) {
    SetError(error, "image too large: " + std::to_string(w) + " x " + std::to_string(h));
    return false;
  }
  return true;
}

// ---- JPEG ------------------------------------------------------------------

struct JpegError {
  // Must stay the first member: libjpeg hands back a pointer to this part, and JpegErrorExit casts
  // it to the whole struct to reach the jump buffer.
  jpeg_error_mgr mgr;
  jmp_buf jump;
  // The text is kept here because it has to outlive the jump out of the failing libjpeg call.
  char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr cinfo) {
  JpegError* err = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  // libjpeg expects error_exit not to return; coming back would let it carry on with a broken
  // state.
  longjmp(err->jump, 1);
}

// Swallows warnings and trace messages, which libjpeg would otherwise print to stderr. Recoverable
// damage therefore does not stop a decode; only error_exit does.
void JpegQuiet(j_common_ptr, int) {}

// The bytes 0x01 0x12 read as 0x0112 in big-endian order and as 0x1201 in little-endian order.
uint16_t Read16(const uint8_t* p, bool little) { return little ? (p[0] | p[1] << 8) : (p[0] << 8 | p[1]); }
uint32_t Read32(const uint8_t* p, bool little) {
  // The top byte is widened to unsigned first, since shifting a value of 128 or more by 24 would
  // not fit a signed int.
  return little ? (p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24)
                : (static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
}

// The EXIF orientation (1..8) of an APP1 payload, or 0.
int ExifOrientation(const uint8_t* p, size_t n) {
  // Fourteen bytes cover the six-byte Exif prefix and the eight-byte TIFF header, so the reads up
  // to tiff + 7 stay in range.
  if (n < 14 || std::memcmp(p, "Exif\0\0", 6) != 0) return 0;
  const uint8_t* tiff = p + 6;
  size_t size = n - 6;
  bool little;
  if (tiff[0] == 'I' && tiff[1] == 'I') {
    little = true;
  } else if (tiff[0] == 'M' && tiff[1] == 'M') {
    little = false;
  } else {
    return 0;
  }
  // Offsets in the block count from the TIFF header, not from the payload, hence tiff as the base
  // for the reads that follow.
  uint32_t ifd = Read32(tiff + 4, little);
  // The first test keeps size - ifd from wrapping; the second leaves room for the two-byte entry
  // count.
  if (ifd > size || size - ifd < 2) return 0;
  uint16_t count = Read16(tiff + ifd, little);
  for (uint32_t i = 0; i < count; ++i) {
    size_t entry = ifd + 2 + static_cast<size_t>(i) * 12;
    // The entry count comes from the file, so each 12-byte entry is checked against the real size
    // before it is read.
    if (entry + 12 > size) return 0;
    if (Read16(tiff + entry, little) == 0x0112) {
      // A 16-bit value sits in the first two bytes of the four-byte value field, eight bytes into
      // the entry, in either byte order.
      int v = Read16(tiff + entry + 8, little);
      return v >= 1 && v <= 8 ? v : 0;
    }
  }
  return 0;
}

// The inverse of ToExif for 1 to 8, so an orientation survives encoding and decoding as JPEG.
// Other numbers, including the 0 that ExifOrientation gives for none, mean upright.
ImageOrientation FromExif(int v) {
  switch (v) {
    case 2: return ImageOrientation::kUpMirrored;
    case 3: return ImageOrientation::kDown;
    case 4: return ImageOrientation::kDownMirrored;
    case 5: return ImageOrientation::kLeftMirrored;
    case 6: return ImageOrientation::kRight;
    case 7: return ImageOrientation::kRightMirrored;
    case 8: return ImageOrientation::kLeft;
    default: return ImageOrientation::kUp;
  }
}

int ToExif(ImageOrientation o) {
  switch (o) {
    case ImageOrientation::kUp: return 1;
    case ImageOrientation::kUpMirrored: return 2;
    case ImageOrientation::kDown: return 3;
    case ImageOrientation::kDownMirrored: return 4;
    case ImageOrientation::kLeftMirrored: return 5;
    case ImageOrientation::kRight: return 6;
    case ImageOrientation::kRightMirrored: return 7;
    case ImageOrientation::kLeft: return 8;
  }
  return 1;
}

// Decodes into *out; returns false with *error. No C++ objects with
// destructors are created between setjmp and the end of the jump scope.
bool DecodeJpegInto(const uint8_t* data, size_t size, const ImageLimits& limits, PixelBuffer* out, int* exif,
                    std::string* error, bool headerOnly, int* hw, int* hh) {
  jpeg_decompress_struct cinfo;
  JpegError jerr;
  // The error manager must be in place before jpeg_create_decompress, because creating the object
  // can already report an error.
  cinfo.err = jpeg_std_error(&jerr.mgr);
  jerr.mgr.error_exit = JpegErrorExit;
  jerr.mgr.emit_message = JpegQuiet;
  jerr.message[0] = '\0';
  // setjmp returns 0 on the direct call and 1 when JpegErrorExit jumps back. From here on, a
  // libjpeg failure ends in this block, which releases the decoder and passes on the saved
  // message.
  if (setjmp(jerr.jump)) {
    jpeg_destroy_decompress(&cinfo);
    SetError(error, std::string("corrupt JPEG: ") + jerr.message);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  // Has to come before jpeg_read_header, which otherwise skips APP1 segments. The limit of 0xFFFF
  // keeps a segment whole.
  jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
  jpeg_read_header(&cinfo, TRUE);
  if (hw) *hw = static_cast<int>(cinfo.image_width);
  if (hh) *hh = static_cast<int>(cinfo.image_height);
  // The header-only path stops before the limits and the markers, so ReadImageHeader may pass a
  // null exif and reports the size of images that DecodeImage would refuse.
  if (headerOnly) {
    jpeg_destroy_decompress(&cinfo);
    return true;
  }
  if (!WithinLimits(cinfo.image_width, cinfo.image_height, limits, error)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // A file can hold several APP1 segments, for example XMP beside Exif. Those without a usable
  // orientation give 0 and are passed over; the last usable value wins.
  for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next) {
    if (m->marker == JPEG_APP0 + 1) {
      int v = ExifOrientation(m->data, m->data_length);
      if (v) *exif = v;
    }
  }
  bool grey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
  if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
    jpeg_destroy_decompress(&cinfo);
    SetError(error, "unsupported JPEG colour space (CMYK)");
    return false;
  }
  // Must be set between reading the header and starting the decoder. Grey files stay at one byte a
  // pixel, while others are converted to RGB by libjpeg, matching the buffer layout chosen below.
  cinfo.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&cinfo);
  *out = PixelBuffer::MakeUninitialised(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                           grey ? PixelFormat::kGrey8 : PixelFormat::kRGB8);
  // jpeg_read_scanlines advances output_scanline itself. Each row is decoded straight into the
  // buffer, with no copy in between.
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out->row(static_cast<int>(cinfo.output_scanline));
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// ---- PNG -------------------------------------------------------------------

struct PngReader {
  const uint8_t* data;
  size_t size;
  size_t offset;
  char message[200];
};

void PngRead(png_structp png, png_bytep out, png_size_t n) {
  PngReader* r = static_cast<PngReader*>(png_get_io_ptr(png));
  // offset stays at or below size, so the subtraction cannot wrap. png_error does not return, so
  // the copy below runs only when enough bytes are left.
  if (n > r->size - r->offset) png_error(png, "truncated PNG");
  std::memcpy(out, r->data + r->offset, n);
  r->offset += n;
}

void PngErrorFn(png_structp png, png_const_charp msg) {
  PngReader* r = static_cast<PngReader*>(png_get_error_ptr(png));
  // The pointer is null when encoding, since EncodePngInto registers no reader. Longer messages
  // are cut to fit the array.
  if (r) std::snprintf(r->message, sizeof r->message, "%s", msg);
  // libpng requires an error handler not to return; this jumps to the setjmp of the decoding or
  // encoding function in progress.
  png_longjmp(png, 1);
}

void PngWarnFn(png_structp, png_const_charp) {}

// Width and height straight from the IHDR chunk, which must come first.
bool PngHeaderSize(const uint8_t* data, size_t size, uint32_t* w, uint32_t* h) {
  // The 24 bytes are the 8-byte signature, the chunk's length and type at 4 bytes each, then width
  // and height. Both sizes are big-endian: 0, 0, 4, 0 reads as 1024.
  if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
  *w = static_cast<uint32_t>(data[16]) << 24 | data[17] << 16 | data[18] << 8 | data[19];
  *h = static_cast<uint32_t>(data[20]) << 24 | data[21] << 16 | data[22] << 8 | data[23];
  return true;
}

bool DecodePngInto(const uint8_t* data, size_t size, const ImageLimits& limits, PixelBuffer* out,
                   std::string* error, bool headerOnly, int* hw, int* hh) {
  uint32_t header_w = 0, header_h = 0;
  if (!PngHeaderSize(data, size, &header_w, &header_h)) {
    SetError(error, "corrupt PNG: no header");
    return false;
  }
  if (headerOnly) {
    // Both sides must be positive and fit a signed 32-bit int, because the casts below hand them
    // out as int. The header-only path also needs hw and hh to be non-null.
    if (header_w == 0 || header_h == 0 || header_w > 0x7fffffffu || header_h > 0x7fffffffu) {
      SetError(error, "corrupt PNG: bad size");
      return false;
    }
    *hw = static_cast<int>(header_w);
    *hh = static_cast<int>(header_h);
    return true;
  }
  // Refused before libpng reads anything.
  if (!WithinLimits(header_w, header_h, limits, error)) return false;
  // The offset starts at 0 because libpng reads and checks the signature itself; skipping those
  // bytes here would make it fail.
  PngReader reader{data, size, 0, {0}};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, PngErrorFn, PngWarnFn);
  if (!png) {
    SetError(error, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // Rows are read into a plain array so nothing with a destructor spans the jump.
  png_bytep* volatile rows = nullptr;
  volatile bool too_large = false;
  if (setjmp(png_jmpbuf(png))) {
    delete[] rows;
    png_destroy_read_struct(&png, &info, nullptr);
    // WithinLimits has already written its own reason when too_large is set; this keeps it from
    // being replaced by a corrupt-file message.
    if (!too_large) SetError(error, std::string("corrupt PNG: ") + reader.message);
    return false;
  }
  // Tested only after setjmp, since png_error needs a jump target to return to.
  if (!info) png_error(png, "out of memory");
  png_set_read_fn(png, &reader, PngRead);
#ifdef PNG_IGNORE_ADLER32
  // Every byte of the compressed stream is under its chunk's CRC, which is
  // still checked: the stream's own Adler-32 would only add a pass over the
  // pixels (a sixth of the decoding).
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  // Opens libpng's own limits on width and height to the format's maximum, leaving the decision to
  // the caller's limits.
  png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
  png_read_info(png, info);
  png_uint_32 w = png_get_image_width(png, info);
  png_uint_32 h = png_get_image_height(png, info);
  if (hw) *hw = static_cast<int>(w);
  if (hh) *hh = static_cast<int>(h);
  if (headerOnly) {
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
  }
  if (!WithinLimits(w, h, limits, error)) {
    too_large = true;
    png_error(png, "too large");
  }
  // The transformations below reduce the PNG variants to 8 bits a component with 1, 3 or 4
  // channels, the layouts PixelBuffer can hold.
  int color = png_get_color_type(png, info);
  int depth = png_get_bit_depth(png, info);
  if (depth == 16) png_set_strip_16(png);
  if (color == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (color == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  // A tRNS chunk marks transparency without an alpha channel. Expanding it turns a palette image
  // into RGBA and a grey one into grey plus alpha.
  bool has_trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (has_trns) png_set_tRNS_to_alpha(png);
  // No pixel format holds grey with alpha, so two channels are widened to four: grey 90 with alpha
  // 128 becomes 90, 90, 90, 128.
  if (color == PNG_COLOR_TYPE_GRAY_ALPHA || (color == PNG_COLOR_TYPE_GRAY && has_trns)) png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  // Applies the requested transformations to the info struct. The channel count and row size read
  // below describe the output only after this call.
  png_read_update_info(png, info);
  int channels = png_get_channels(png, info);
  PixelFormat format = channels == 1 ? PixelFormat::kGrey8 : channels == 3 ? PixelFormat::kRGB8 : PixelFormat::kRGBA8;
  if (channels != 1 && channels != 3 && channels != 4) png_error(png, "unsupported PNG layout");
  // png_read_image writes every byte of a row as long as the buffer's (an
  // interlaced image's passes together): such rows are not zeroed first.
  const size_t rowBytes = png_get_rowbytes(png, info);
  *out = PixelBuffer::MakeUninitialised(static_cast<int>(w), static_cast<int>(h), format);
  // Longer rows would make libpng write past the end of each buffer row, so the sizes are compared
  // before a row pointer is handed out.
  if (rowBytes > out->bytesPerRow) png_error(png, "unexpected PNG row size");
  // Shorter rows would leave bytes that nobody writes, so the buffer is replaced by a zeroed one.
  if (rowBytes < out->bytesPerRow) *out = PixelBuffer::Make(static_cast<int>(w), static_cast<int>(h), format);
  rows = new png_bytep[h];
  // The pointers refer into out's storage, so *out must not be reassigned or resized between here
  // and the end of png_read_image.
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = out->row(static_cast<int>(y));
  png_read_image(png, rows);
  // Reads on to the end chunk, so a file cut off after its pixels is still refused.
  png_read_end(png, nullptr);
  delete[] rows;
  // Cleared after the delete so the cleanup block could not free the array twice if a later call
  // jumped back.
  rows = nullptr;
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

void PngWrite(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  // Appends as libpng produces data, so a failed encode leaves a partial file in the vector;
  // EncodePng clears it in that case.
  out->insert(out->end(), data, data + n);
}

void PngFlush(png_structp) {}

bool EncodePngInto(const PixelBuffer& px, PngEffort effort, std::vector<uint8_t>* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngErrorFn, PngWarnFn);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  if (!info) png_error(png, "out of memory");
  png_set_write_fn(png, out, PngWrite, PngFlush);
  // Anything but grey and RGB is labelled RGBA, so kBGRA8 pixels must be converted beforehand, as
  // EncodePng does; otherwise red and blue would be exchanged.
  int type = px.format == PixelFormat::kGrey8 ? PNG_COLOR_TYPE_GRAY
             : px.format == PixelFormat::kRGB8 ? PNG_COLOR_TYPE_RGB
                                               : PNG_COLOR_TYPE_RGB_ALPHA;
  png_set_IHDR(png, info, static_cast<png_uint_32>(px.width), static_cast<png_uint_32>(px.height), 8, type,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (effort == PngEffort::kQuickest) {
    // Without row filters and at the lowest compressing level the encoder does little work, at the
    // price of a larger file. The pixels stay lossless.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
  }
  png_write_info(png, info);
  for (int y = 0; y < px.height; ++y) png_write_row(png, const_cast<png_bytep>(px.row(y)));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool EncodeJpegInto(const PixelBuffer& px, int quality, int exif, unsigned char** buffer, unsigned long* length) {
  jpeg_compress_struct cinfo;
  JpegError jerr;
  cinfo.err = jpeg_std_error(&jerr.mgr);
  jerr.mgr.error_exit = JpegErrorExit;
  jerr.mgr.emit_message = JpegQuiet;
  if (setjmp(jerr.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  // The caller passes a null buffer, so libjpeg allocates the memory and the caller has to release
  // it with free.
  jpeg_mem_dest(&cinfo, buffer, length);
  cinfo.image_width = static_cast<JDIMENSION>(px.width);
  cinfo.image_height = static_cast<JDIMENSION>(px.height);
  bool grey = px.format == PixelFormat::kGrey8;
  cinfo.input_components = grey ? 1 : 3;
  cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  // Needs in_color_space to be set already, because the defaults, including the file's colour
  // space, are derived from it. The quality must follow, or the defaults would overwrite it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // Orientation 1 is what readers assume without a tag, so upright images carry no extra segment.
  if (exif != 1) {
    // A minimal big-endian TIFF block with the one orientation entry.
    const uint8_t app1[] = {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1,
                            0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, static_cast<uint8_t>(exif), 0, 0, 0, 0, 0, 0};
    // Markers must be written after jpeg_start_compress and before the first scanline.
    // ExifOrientation finds this entry at offset 10 of the TIFF block and its value at offset 18.
    jpeg_write_marker(&cinfo, JPEG_APP0 + 1, app1, sizeof app1);
  }
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(px.row(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

ImageFormat SniffImageFormat(const uint8_t* data, size_t size) {
  // Recognition goes by the leading bytes, not by a file name. The size is tested before the bytes
  // are read, so short or null input gives kUnknown.
  if (data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageFormat::kJpeg;
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (data && size >= 8 && std::memcmp(data, kPng, 8) == 0) return ImageFormat::kPng;
  return ImageFormat::kUnknown;
}

bool ReadImageHeader(const uint8_t* data, size_t size, int* width, int* height, std::string* error) {
  int w = 0, h = 0;
  PixelBuffer unused;
  bool ok = false;
  switch (SniffImageFormat(data, size)) {
    case ImageFormat::kJpeg:
      // The limits and the buffer are unused when just the header is wanted, and the null exif is
      // not reached on that path.
      ok = DecodeJpegInto(data, size, {}, &unused, nullptr, error, true, &w, &h);
      break;
    case ImageFormat::kPng:
      ok = DecodePngInto(data, size, {}, &unused, error, true, &w, &h);
      break;
    case ImageFormat::kUnknown:
      SetError(error, size == 0 ? "no image data" : "not a JPEG or PNG image");
      return false;
  }
  // The outputs are written only on success, so a caller's values survive a failed read.
  if (ok) {
    if (width) *width = w;
    if (height) *height = h;
  }
  return ok;
}

ImageRef DecodeImage(const uint8_t* data, size_t size, std::string* error, const ImageLimits& limits) {
  PixelBuffer pixels;
  int exif = 1;
  bool ok = false;
  switch (SniffImageFormat(data, size)) {
    case ImageFormat::kJpeg:
      ok = DecodeJpegInto(data, size, limits, &pixels, &exif, error, false, nullptr, nullptr);
      break;
    case ImageFormat::kPng:
      ok = DecodePngInto(data, size, limits, &pixels, error, false, nullptr, nullptr);
      break;
    case ImageFormat::kUnknown:
      SetError(error, size == 0 ? "no image data" : "not a JPEG or PNG image");
      return nullptr;
  }
  if (!ok) return nullptr;
  // PNG decoding leaves exif at its initial 1, so PNG images come out upright. The pixels are not
  // turned; the orientation travels as a tag, at scale 1.
  return Image::Make(std::move(pixels), 1, FromExif(exif));
}

ImageRef DecodeImage(const std::vector<uint8_t>& data, std::string* error, const ImageLimits& limits) {
  return DecodeImage(data.data(), data.size(), error, limits);
}

bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>* out, size_t maxBytes) {
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(path, ec);
  // The size is checked before allocating, so an oversized file costs no memory.
  if (ec || size > maxBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->resize(static_cast<size_t>(size));
  // A read that comes up short, for example because the file shrank after its size was taken,
  // counts as failure. By then *out has been resized, so its content should be ignored.
  if (size > 0 && !in.read(reinterpret_cast<char*>(out->data()), static_cast<std::streamsize>(size))) return false;
  return true;
}

bool WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  return WriteFileAtomically(path.string(), bytes.data(), bytes.size());
}

ImageRef ReadImageFile(const std::filesystem::path& path, std::string* error, const ImageLimits& limits) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, &bytes)) {
    SetError(error, "cannot read " + path.string());
    return nullptr;
  }
  return DecodeImage(bytes, error, limits);
}

std::vector<uint8_t> EncodeJpeg(const Image* image, double quality) {
  std::vector<uint8_t> out;
  if (!image) return out;
  // Written as a negation so that NaN becomes 0 as well as negative values.
  if (!(quality >= 0)) quality = 0;
  if (quality > 1) quality = 1;
  // Maps 0..1 to libjpeg's 1..100 with rounding: 0.8 gives 80, and 0 is raised to 1 below.
  int q = static_cast<int>(quality * 100 + 0.5);
  if (q < 1) q = 1;
  const PixelBuffer& src = image->bitmap();
  // The encoder takes one or three components, so alpha is dropped first, without blending onto a
  // background.
  PixelBuffer px = (src.format == PixelFormat::kGrey8 || src.format == PixelFormat::kRGB8)
                       ? src
                       : ConvertPixels(src, PixelFormat::kRGB8);
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  bool ok = EncodeJpegInto(px, q, ToExif(image->orientation()), &buffer, &length);
  if (ok && buffer) out.assign(buffer, buffer + length);
  // libjpeg allocated this with malloc, so it is released with free and not delete; out holds its
  // own copy.
  std::free(buffer);
  return out;
}

// Writes the pixels as stored. Unlike EncodeJpeg it records no orientation, so a sideways tag is
// not in the file.
std::vector<uint8_t> EncodePng(const Image* image, PngEffort effort) {
  std::vector<uint8_t> out;
  if (!image) return out;
  const PixelBuffer& src = image->bitmap();
  PixelBuffer px = src.format == PixelFormat::kBGRA8 ? ConvertPixels(src, PixelFormat::kRGBA8) : src;
  if (!EncodePngInto(px, effort, &out)) out.clear();
  return out;
}

}  // namespace platform
