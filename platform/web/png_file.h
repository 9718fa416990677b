// A small PNG reader and writer for builds without libpng (the browser's): reads the 8-bit,
// non-interlaced files the game's pictures are, writes uncompressed-deflate RGB files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Reads PATH into `bgra` (0xAARRGGBB per pixel, rows top to bottom). False when the file is
// missing, damaged or of a kind this reader does not handle (16-bit, interlaced).
bool png_file_read(const std::string& path, int* width, int* height, std::vector<uint32_t>* bgra);
// Decodes a PNG held in memory; same result as png_file_read.
bool png_file_decode(const uint8_t* data, size_t size, int* width, int* height, std::vector<uint32_t>* bgra);
// Writes `rgb` (3 bytes per pixel) as an 8-bit RGB PNG at PATH. False when it cannot be written.
bool png_file_write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);
