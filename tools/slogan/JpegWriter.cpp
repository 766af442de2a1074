/*
 * Compresses an image into memory with libjpeg, then writes the finished bytes to a file. libjpeg
 * reports fatal errors through a callback that must not return, so stopOnError saves the message
 * and jumps back into compress, which then returns false to writeBaselineJpeg. The output file is
 * opened only after compression succeeds, so a compression error leaves an existing file as it
 * was.
 */
#include "JpegWriter.h"

#include <QFile>
#include <QImage>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

// pub must stay the first member: libjpeg holds a pointer to it, and the casts turn that pointer
// back into the whole ErrorManager.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void stopOnError(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// Everything libjpeg touches lives behind pointers set before setjmp, so the jump
// back leaves nothing half-known in this frame.
bool compress(jpeg_compress_struct* cinfo, const QImage* rgb, int quality, unsigned char** buffer,
              unsigned long* size) {
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (setjmp(errors->jump))
        return false;
    jpeg_create_compress(cinfo);
    // With a null buffer and size 0, libjpeg allocates the memory and grows it as needed; freeing
    // it is left to the caller.
    jpeg_mem_dest(cinfo, buffer, size);
    cinfo->image_width = static_cast<JDIMENSION>(rgb->width());
    cinfo->image_height = static_cast<JDIMENSION>(rgb->height());
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    // Reads in_color_space, so it comes after that field; it also resets sampling factors and
    // density, so those are set after it.
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    // Full colour resolution keeps the red and gold strokes crisp; still baseline.
    for (int i = 0; i < cinfo->num_components; ++i) {
        cinfo->comp_info[i].h_samp_factor = 1;
        cinfo->comp_info[i].v_samp_factor = 1;
    }
    cinfo->density_unit = 1;
    cinfo->X_density = 96;
    cinfo->Y_density = 96;
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(rgb->constScanLine(static_cast<int>(cinfo->next_scanline)));
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    return true;
}

} // namespace

bool writeBaselineJpeg(const QImage& image, const QString& path, int quality, QString* error) {
    // RGB888 stores red, green and blue in one byte each, the layout JCS_RGB expects.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = stopOnError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool compressed = compress(&cinfo, &rgb, quality, &buffer, &size);
    jpeg_destroy_compress(&cinfo);
    if (!compressed) {
        std::free(buffer);
        *error = QString::fromLocal8Bit(errors.message);
        return false;
    }
    QFile file(path);
    // The flush brings out write errors that buffering would otherwise hold back until the file
    // closes.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(reinterpret_cast<const char*>(buffer),
                                    static_cast<qint64>(size)) == static_cast<qint64>(size) &&
                         file.flush();
    std::free(buffer);
    if (!written)
        *error = file.errorString();
    return written;
}
