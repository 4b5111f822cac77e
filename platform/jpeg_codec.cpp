// JPEG through libjpeg. The library's default error handler ends the process; ours
// jumps back to the call with the message. Only trivially destructible objects live in
// the frames between setjmp and the jump.
#include "platform/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace hlc {
namespace {

struct JpegError {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

extern "C" void jpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings (level -1) mean corrupt data (a short file, a bad Huffman code): treated as
// errors, so a damaged picture is reported instead of shown half grey.
extern "C" void jpegEmitMessage(j_common_ptr cinfo, int level) {
    if (level < 0) jpegErrorExit(cinfo);
}

void initError(JpegError& err) {
    jpeg_std_error(&err.pub);
    err.pub.error_exit = jpegErrorExit;
    err.pub.emit_message = jpegEmitMessage;
    err.message[0] = 0;
}

// Returns false with err.message set. out is the caller's vector, so nothing in this
// frame needs unwinding when libjpeg jumps back.
bool decodeInto(const std::uint8_t* data, std::size_t size, int maxSide, int* width, int* height,
                std::vector<std::uint8_t>* out, JpegError* err) {
    jpeg_decompress_struct cinfo;
    cinfo.err = &err->pub;
    if (setjmp(err->jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    // the sides come from the header: checked before the library sets up its buffers
    const long side = static_cast<long>(maxSide);
    if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > side ||
        cinfo.image_height > side) {
        std::snprintf(err->message, sizeof err->message, "picture of %u x %u pixels, more than %d a side",
                      cinfo.image_width, cinfo.image_height, maxSide);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 3) {
        std::snprintf(err->message, sizeof err->message, "unsupported colours");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // rows are added as they are decoded: a file that ends early has cost only its rows
    const std::size_t stride = std::size_t(cinfo.output_width) * 3;
    out->clear();
    while (cinfo.output_scanline < cinfo.output_height) {
        out->resize(stride * (cinfo.output_scanline + 1));
        JSAMPROW row = out->data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    *width = static_cast<int>(cinfo.output_width);
    *height = static_cast<int>(cinfo.output_height);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool encodeInto(const std::uint8_t* rgb, int width, int height, int quality, unsigned char** buf,
                unsigned long* len, JpegError* err) {
    jpeg_compress_struct cinfo;
    cinfo.err = &err->pub;
    if (setjmp(err->jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, buf, len);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t stride = std::size_t(width) * 3;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<std::uint8_t*>(rgb) + stride * cinfo.next_scanline;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

bool JpegDecode(const std::uint8_t* data, std::size_t size, int maxSide, int& width, int& height,
                std::vector<std::uint8_t>& rgbTopFirst, std::string& error) {
    JpegError err;
    initError(err);
    width = height = 0;
    if (size == 0) {
        error = "empty file";
        return false;
    }
    if (!decodeInto(data, size, maxSide, &width, &height, &rgbTopFirst, &err)) {
        width = height = 0;
        rgbTopFirst.clear();
        error = err.message;
        return false;
    }
    return true;
}

bool JpegEncode(const std::uint8_t* rgbTopFirst, int width, int height, int quality,
                std::vector<std::uint8_t>& out, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "empty picture";
        return false;
    }
    JpegError err;
    initError(err);
    unsigned char* buf = nullptr;
    unsigned long len = 0;
    bool ok = encodeInto(rgbTopFirst, width, height, quality, &buf, &len, &err);
    if (ok) out.assign(buf, buf + len);
    else error = err.message;
    std::free(buf);
    return ok;
}

}  // namespace hlc
