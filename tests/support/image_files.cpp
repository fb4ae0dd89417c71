// JPEG and PNG files for the test fixtures.
//
//   JPEG:  EncodeJpeg, DecodeJpeg, WriteJpeg (libjpeg-turbo, errors caught by
//          a longjmp out of the library's error handler).
//   PNG:   WritePng and the PNG half of ReadImage (libpng's simplified API).
//   Files: WriteFileBytes, ReadFileBytes, ReadImage.

#include "tests/support/image_files.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <jpeglib.h>
#include <png.h>

namespace testsupport {
namespace {

// Larger images than this are refused rather than allocated.
constexpr long kMaxPixels = 100L * 1000 * 1000;

void SetError(std::string* error, const std::string& message) {
  if (error != nullptr) *error = message;
}

// pub must stay the first member: the library only keeps a pointer to it, and JpegErrorExit casts
// that pointer back to the whole struct.
struct JpegErrorManager {
  jpeg_error_mgr pub;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// The library requires that error_exit does not return, hence the jump to the caller's setjmp. The
// text is formatted first because the caller destroys cinfo before reporting it.
void JpegErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  longjmp(err->jump, 1);
}

// Drops warnings and trace output, so data the library can recover from still decodes, and without
// printing to stderr.
void JpegSilence(j_common_ptr, int) {}

// The limit counts pixels, not bytes: 10000 x 10000 is exactly 100,000,000 and passes, 10001 x
// 10000 does not. The product is taken in long, after both sides are known to be positive.
bool SizeOk(int cols, int rows, int channels) {
  return cols > 0 && rows > 0 && (channels == 1 || channels == 3) &&
         static_cast<long>(cols) * rows <= kMaxPixels;
}

}  // namespace

bool EncodeJpeg(const uint8_t* pixels, int cols, int rows, int channels, int quality,
                std::vector<uint8_t>* out, std::string* error) {
  if (pixels == nullptr || out == nullptr || !SizeOk(cols, rows, channels) || quality < 1 || quality > 100) {
    SetError(error, "bad image for JPEG encoding");
    return false;
  }
  // Nothing with a destructor lives between setjmp and the library calls.
  jpeg_compress_struct cinfo;
  JpegErrorManager jerr;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  cinfo.err = jpeg_std_error(&jerr.pub);
  jerr.pub.error_exit = JpegErrorExit;
  jerr.pub.emit_message = JpegSilence;
  // Armed before the first library call that can fail; an error in any call below resumes here
  // with a nonzero result.
  if (setjmp(jerr.jump)) {
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    SetError(error, std::string("JPEG encoding failed: ") + jerr.message);
    return false;
  }
  jpeg_create_compress(&cinfo);
  // Starting from a null buffer and size 0 makes the library allocate the output and enlarge it as
  // needed. The final address and size are only set by jpeg_finish_compress, and the memory is
  // then the caller's to free.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(cols);
  cinfo.image_height = static_cast<JDIMENSION>(rows);
  cinfo.input_components = channels;
  cinfo.in_color_space = channels == 3 ? JCS_RGB : JCS_GRAYSCALE;
  // The defaults depend on in_color_space, so that is set first. They also reset the quality and
  // the DCT method, so those two are set afterwards.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  cinfo.dct_method = JDCT_ISLOW;
  jpeg_start_compress(&cinfo, TRUE);
  // The library advances next_scanline by the rows it took, so the loop has no counter of its own.
  // The const_cast is there for the API's non-const row type; compression only reads the pixels.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(pixels + static_cast<size_t>(cinfo.next_scanline) * cols * channels);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  out->assign(buffer, buffer + size);
  std::free(buffer);
  return true;
}

// *cols and *rows are set only on success, but *rgb may already be resized and partly filled when
// an error strikes in the middle of the picture.
bool DecodeJpeg(const uint8_t* data, size_t size, std::vector<uint8_t>* rgb, int* cols, int* rows,
                std::string* error) {
  if (data == nullptr || size < 4 || rgb == nullptr || cols == nullptr || rows == nullptr) {
    SetError(error, "no JPEG data");
    return false;
  }
  jpeg_decompress_struct cinfo;
  JpegErrorManager jerr;
  cinfo.err = jpeg_std_error(&jerr.pub);
  jerr.pub.error_exit = JpegErrorExit;
  jerr.pub.emit_message = JpegSilence;
  if (setjmp(jerr.jump)) {
    jpeg_destroy_decompress(&cinfo);
    SetError(error, std::string("JPEG decoding failed: ") + jerr.message);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  // The library has no conversion from these colour spaces to RGB; refusing them here gives a
  // clearer message than its own error would.
  if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
    jpeg_destroy_decompress(&cinfo);
    SetError(error, "CMYK JPEG files are not supported");
    return false;
  }
  // The header alone gives the size, so an oversized picture is refused before the decoder and the
  // output vector allocate for it. The channel count is 3 because the output is RGB even for a
  // grey file.
  if (!SizeOk(static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height), 3)) {
    jpeg_destroy_decompress(&cinfo);
    SetError(error, "JPEG image too large");
    return false;
  }
  // Must follow jpeg_read_header, which fills in default decoding parameters, and precede
  // jpeg_start_decompress, which acts on them.
  cinfo.out_color_space = JCS_RGB;
  cinfo.dct_method = JDCT_ISLOW;
  jpeg_start_decompress(&cinfo);
  // output_width and output_height are valid only once decompression has started.
  int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
  rgb->assign(static_cast<size_t>(w) * h * 3, 0);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = rgb->data() + static_cast<size_t>(cinfo.output_scanline) * w * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  *cols = w;
  *rows = h;
  return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    SetError(error, "cannot write " + path);
    return false;
  }
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Closing flushes the stream's buffer, so a failure such as a full disk may show only now, not
  // at the write.
  if (!out) {
    SetError(error, "cannot write " + path);
    return false;
  }
  return true;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, "cannot read " + path);
    return false;
  }
  // Replaces whatever *bytes held. An empty file is no error here: it gives an empty vector, which
  // ReadImage then refuses for want of a signature.
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    SetError(error, "cannot read " + path);
    return false;
  }
  return true;
}

bool WriteJpeg(const std::string& path, const uint8_t* pixels, int cols, int rows, int channels, int quality,
               std::string* error) {
  std::vector<uint8_t> bytes;
  // When encoding fails the && stops there, so an existing file at path is neither opened nor
  // truncated.
  return EncodeJpeg(pixels, cols, rows, channels, quality, &bytes, error) && WriteFileBytes(path, bytes, error);
}

bool WritePng(const std::string& path, const uint8_t* pixels, int cols, int rows, int channels,
              std::string* error) {
  if (pixels == nullptr || !SizeOk(cols, rows, channels)) {
    SetError(error, "bad image for PNG writing");
    return false;
  }
  png_image image;
  // libpng's simplified API expects a zeroed struct with only version and the picture's
  // description filled in.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(cols);
  image.height = static_cast<png_uint_32>(rows);
  image.format = channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_GRAY;
  // The zeros mean no conversion to 8 bits and a row stride worked out from the width, that is,
  // rows without padding; the null is the absent colour map.
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr)) {
    SetError(error, "cannot write PNG " + path + ": " + image.message);
    png_image_free(&image);
    return false;
  }
  return true;
}

bool ReadImage(const std::string& path, std::vector<uint8_t>* rgb, int* cols, int* rows, std::string* error) {
  if (rgb == nullptr || cols == nullptr || rows == nullptr) {
    SetError(error, "no output for the image");
    return false;
  }
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, &bytes, error)) return false;
  static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The start-of-image marker FF D8 and the first byte of the marker after it. The content
  // decides, so the file's extension does not matter.
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
    return DecodeJpeg(bytes.data(), bytes.size(), rgb, cols, rows, error);
  }
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Reads only the header, which lets the size be checked before any pixel memory is allocated.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
      SetError(error, "cannot read PNG " + path + ": " + image.message);
      png_image_free(&image);
      return false;
    }
    if (!SizeOk(static_cast<int>(image.width), static_cast<int>(image.height), 3)) {
      png_image_free(&image);
      SetError(error, "PNG image too large: " + path);
      return false;
    }
    // Set between the begin and finish calls, this makes libpng convert grey, palette or 16-bit
    // files to 8-bit RGB. PNG_IMAGE_SIZE depends on it too, so it comes before the allocation.
    image.format = PNG_FORMAT_RGB;
    // The zero fill matters for files with transparency: with no background colour given, libpng
    // composes them onto what the buffer already holds, here black.
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
      SetError(error, "cannot read PNG " + path + ": " + image.message);
      png_image_free(&image);
      return false;
    }
    *cols = static_cast<int>(image.width);
    *rows = static_cast<int>(image.height);
    *rgb = std::move(pixels);
    return true;
  }
  SetError(error, "not a JPEG or PNG file: " + path);
  return false;
}

}  // namespace testsupport
