// libpng glue: fixed compression settings and no time chunk, so the bytes never change.
#include "png_io.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace art {

bool write_png(const std::string &path, const Canvas &c) {
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, which then returns nonzero, so a
    // failure in the calls below ends in this cleanup. It has to come before them.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_filter(png, 0, PNG_ALL_FILTERS);
    const bool alpha = c.has_alpha();
    png_set_IHDR(png, info, c.width(), c.height(), 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The canvas flag decides the format, not the pixels: without it, stored alpha values are left
    // out of the file.
    const int ch = alpha ? 4 : 3;
    std::vector<png_byte> row(size_t(c.width()) * ch);
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            Rgb p = c.get(x, y);
            row[size_t(x) * ch + 0] = p.r;
            row[size_t(x) * ch + 1] = p.g;
            row[size_t(x) * ch + 2] = p.b;
            if (alpha) row[size_t(x) * ch + 3] = c.alpha(x, y);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered data, so a full disk may show up only here.
    return std::fclose(f) == 0;
}

bool read_png(const std::string &path, Canvas &out) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    img.format = PNG_FORMAT_RGBA;
    // The size macro reads img.format, so the format must be set first; RGBA takes four bytes per
    // pixel, 24 for a 3 x 2 picture.
    std::vector<png_byte> buf(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) {
        png_image_free(&img);
        return false;
    }
    out = Canvas(int(img.width), int(img.height));
    // The buffer has the same row order and r, g, b, a layout as the canvas, so it can be taken
    // over whole.
    out.rgba().assign(buf.begin(), buf.end());
    out.set_has_alpha(true);
    return true;
}

}  // namespace art
