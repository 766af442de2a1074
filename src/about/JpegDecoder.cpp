#include "JpegDecoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// libjpeg's default error handler calls exit(); ours jumps back to the decoder.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void stopOnError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// A warning means the data is corrupt (a premature end, a bad marker): libjpeg would
// go on and fill in grey, so it counts as a failure too. Trace messages are dropped.
void stopOnWarning(j_common_ptr cinfo, int level) {
    if (level < 0)
        stopOnError(cinfo);
}

// The jump back lands here with every value it needs behind the pointers passed in,
// so no local state is left half-known; the caller owns and destroys `cinfo`.
bool decodeInto(jpeg_decompress_struct* cinfo, const QByteArray* data, QImage* image) {
    if (setjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump))
        return false;
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, reinterpret_cast<const unsigned char*>(data->constData()),
                 static_cast<unsigned long>(data->size()));
    jpeg_read_header(cinfo, TRUE);
    cinfo->out_color_space = JCS_RGB;
    jpeg_start_decompress(cinfo);
    *image = QImage(static_cast<int>(cinfo->output_width), static_cast<int>(cinfo->output_height),
                    QImage::Format_RGB888);
    if (image->isNull())
        return false;
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(cinfo->output_scanline));
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

} // namespace

QImage decodeJpeg(const QByteArray& data) {
    if (data.isEmpty())
        return {};
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = stopOnError;
    errors.pub.emit_message = stopOnWarning;
    QImage image;
    const bool decoded = decodeInto(&cinfo, &data, &image);
    jpeg_destroy_decompress(&cinfo);
    if (!decoded)
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}
