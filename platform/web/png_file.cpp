// A small PNG reader (inflate, unfiltering, the five colour types at 8 bits, and palettes at
// 1 to 8 bits) and writer (stored deflate blocks) for builds without libpng.
#include "platform/web/png_file.h"
#include <cstdio>
#include <algorithm>
#include <cstring>

namespace {

// ---- inflate ----

struct bit_reader {
    const uint8_t* p;
    size_t n;
    size_t pos = 0;
    // Bits already fetched but not yet handed out, the next one lowest; `cnt` says how many of
    // them are valid.
    uint32_t buf = 0;
    int cnt = 0;
    // Stays set once the input has run out, so a caller may do several takes in a row and test it
    // once afterwards.
    bool bad = false;

    // Takes k bits, the first one read becoming the lowest: from the byte 0x05, take(1) gives 1
    // and then take(2) gives 2. With k = 0 it reads nothing and returns 0, which the length and
    // distance codes without extra bits rely on. Fewer than 8 bits remain buffered after a
    // successful take.
    int take(int k) {
        while (cnt < k) {
            if (pos >= n) {
                bad = true;
                return 0;
            }
            buf |= uint32_t(p[pos++]) << cnt;
            cnt += 8;
        }
        int v = int(buf & ((1u << k) - 1));
        buf >>= k;
        cnt -= k;
        return v;
    }
};

constexpr int kMaxBits = 15;

struct huffman {
    // How many codes there are of each bit length; `symbol` lists the symbols by code length and,
    // within a length, by value. These two are all that decode needs.
    uint16_t count[kMaxBits + 1] = {};
    uint16_t symbol[320] = {};
};

// Builds the canonical code of `lengths`; false when the lengths over-subscribe the code.
bool build(huffman& h, const uint8_t* lengths, int n) {
    std::memset(h.count, 0, sizeof h.count);
    for (int i = 0; i < n; ++i) h.count[lengths[i]]++;
    if (h.count[0] == n) return true;   // no codes: only an error if one is used
    // Codes still free at the current length: they double with each extra bit and the codes of
    // that length use them up. Three codes of length 1 give 2 - 3 = -1, which is refused; codes
    // left over at the end are accepted.
    int left = 1;
    for (int len = 1; len <= kMaxBits; ++len) {
        left <<= 1;
        left -= h.count[len];
        if (left < 0) return false;
    }
    // Where each length's symbols start in `symbol`. Lengths {2, 1, 2} give offs[1] = 0 and
    // offs[2] = 1, so `symbol` becomes {1, 0, 2}.
    uint16_t offs[kMaxBits + 1];
    offs[1] = 0;
    for (int len = 1; len < kMaxBits; ++len) offs[len + 1] = uint16_t(offs[len] + h.count[len]);
    for (int i = 0; i < n; ++i)
        if (lengths[i]) h.symbol[offs[lengths[i]]++] = uint16_t(i);
    return true;
}

// Reads a code bit by bit, its highest bit first, until it falls among the codes of the current
// length. `first` is the lowest code of that length and `index` the place of its symbol. With
// lengths {2, 1, 2}, the bits 1, 1 make code 3 at length 2, where first = 2 and index = 1, so
// symbol[2] = 2 is returned. -1 means that the input ended or no symbol has this code.
int decode(bit_reader& s, const huffman& h) {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len <= kMaxBits; ++len) {
        code |= s.take(1);
        if (s.bad) return -1;
        int count = h.count[len];
        if (code - count < first) return h.symbol[index + (code - first)];
        index += count;
        first += count;
        first <<= 1;
        code <<= 1;
    }
    return -1;
}

// Match lengths for symbols 257 to 285: the base plus the value of the extra bits. Symbol 266 is
// entry 9, base 13 with one extra bit, so 13 or 14.
const uint16_t kLenBase[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31,
                               35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const uint8_t kLenExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const uint16_t kDistBase[30] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129,
                                193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097,
                                6145, 8193, 12289, 16385, 24577};
const uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Decodes one block's symbols up to its end mark, 256. `out` doubles as the window for matches, so
// it must still hold the output of the earlier blocks.
bool codes(bit_reader& s, std::vector<uint8_t>& out, const huffman& lit, const huffman& dist,
           size_t limit) {
    for (;;) {
        int sym = decode(s, lit);
        if (sym < 0) return false;
        if (sym < 256) {
            if (out.size() >= limit) return false;
            out.push_back(uint8_t(sym));
        } else if (sym == 256) {
            return true;
        } else {
            sym -= 257;
            // The fixed code also has symbols 286 and 287, which stand for no length.
            if (sym >= 29) return false;
            size_t len = kLenBase[sym] + size_t(s.take(kLenExtra[sym]));
            int d = decode(s, dist);
            if (d < 0 || d >= 30) return false;
            size_t back = kDistBase[d] + size_t(s.take(kDistExtra[d]));
            // `s.bad` covers both takes of extra bits above; the other tests keep the copy from
            // starting before the output or passing the limit.
            if (s.bad || back > out.size() || out.size() + len > limit) return false;
            size_t from = out.size() - back;
            // Byte by byte because a match may overlap what it writes: distance 1 and length 5
            // repeat the last byte five times. Indexing also stays valid if the vector grows.
            for (size_t i = 0; i < len; ++i) out.push_back(out[from + i]);
        }
    }
}

// Inflates a raw deflate stream; at most `limit` bytes come out.
bool inflate(const uint8_t* p, size_t n, std::vector<uint8_t>& out, size_t limit) {
    bit_reader s{p, n};
    int last;
    do {
        last = s.take(1);
        int type = s.take(2);
        if (s.bad) return false;
        if (type == 0) {
            // A stored block starts at a byte boundary. The bits still buffered belong to the
            // current byte, so dropping them leaves `pos` on the length field.
            s.buf = 0;
            s.cnt = 0;
            if (s.pos + 4 > n) return false;
            unsigned len = p[s.pos] | (p[s.pos + 1] << 8);
            unsigned nlen = p[s.pos + 2] | (p[s.pos + 3] << 8);
            s.pos += 4;
            // The second field must be the first with its bits inverted: 5 goes with 0xFFFA.
            if (len != (~nlen & 0xFFFF) || s.pos + len > n || out.size() + len > limit) return false;
            out.insert(out.end(), p + s.pos, p + s.pos + len);
            s.pos += len;
        } else if (type == 1) {
            static huffman lit, dist;
            static bool ready = false;
            if (!ready) {
                uint8_t l[288];
                for (int i = 0; i < 288; ++i) l[i] = uint8_t(i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8);
                build(lit, l, 288);
                // Only 30 of the 32 five-bit codes get a symbol; decode answers -1 for the other
                // two.
                uint8_t d[30];
                std::memset(d, 5, sizeof d);
                build(dist, d, 30);
                ready = true;
            }
            if (!codes(s, out, lit, dist, limit)) return false;
        } else if (type == 2) {
            // The order in which the lengths of the code-length code are stored; those not sent
            // stay 0.
            static const uint8_t order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
            int nlen = s.take(5) + 257, ndist = s.take(5) + 1, ncode = s.take(4) + 4;
            if (s.bad || nlen > 286 || ndist > 30) return false;
            // Used twice: first for the 19 code-length lengths, then, once `lencode` is built from
            // them, for the real ones. The loop below fills at least 258 entries, so none of the
            // first 19 survive; at most 286 + 30 = 316 are needed.
            uint8_t lengths[320] = {};
            for (int i = 0; i < ncode; ++i) lengths[order[i]] = uint8_t(s.take(3));
            huffman lencode;
            if (s.bad || !build(lencode, lengths, 19)) return false;
            int i = 0;
            // Literal and distance lengths form one run, so a repeat may cross from the first set
            // into the second.
            while (i < nlen + ndist) {
                int sym = decode(s, lencode);
                if (sym < 0) return false;
                if (sym < 16) {
                    lengths[i++] = uint8_t(sym);
                    continue;
                }
                int len = 0, rep;
                // 16 repeats the previous length 3 to 6 times, so it cannot come first; 17 writes
                // 3 to 10 zeros and 18 writes 11 to 138.
                if (sym == 16) {
                    if (i == 0) return false;
                    len = lengths[i - 1];
                    rep = 3 + s.take(2);
                } else if (sym == 17) {
                    rep = 3 + s.take(3);
                } else {
                    rep = 11 + s.take(7);
                }
                if (s.bad || i + rep > nlen + ndist) return false;
                while (rep--) lengths[i++] = uint8_t(len);
            }
            // Without a code for 256 the block could not end.
            if (lengths[256] == 0) return false;
            huffman lit, dist;
            if (!build(lit, lengths, nlen) || !build(dist, lengths + nlen, ndist)) return false;
            if (!codes(s, out, lit, dist, limit)) return false;
        } else {
            return false;
        }
    } while (!last);
    return true;
}

// ---- checksums ----

uint32_t crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    // Inverting on the way in and out lets an earlier result be passed as `crc` to carry on over
    // more bytes.
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t adler32(const uint8_t* p, size_t n) {
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < n; ++i) {
        a = (a + p[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void put32(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x >> 24));
    v.push_back(uint8_t(x >> 16));
    v.push_back(uint8_t(x >> 8));
    v.push_back(uint8_t(x));
}

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Chooses the neighbour (left, above, above left) nearest to a + b - c. For 10, 20, 10 the
// estimate is 20, so b is taken. Ties go to a, then b; another order would rebuild different bytes
// from those the encoder filtered.
int paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

// Walks the chunks, joins the IDAT bodies, inflates them, then unfilters and converts row by row.
// Pixels come out as 0xAARRGGBB words, alpha not multiplied in. `width` and `height` are set only
// on success, but `bgra` may already be resized and partly filled when a later row fails.
bool png_file_decode(const uint8_t* data, size_t size, int* width, int* height, std::vector<uint32_t>* bgra) {
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
    size_t pos = 8;
    uint32_t w = 0, h = 0;
    int depth = 0, ctype = -1;
    std::vector<uint8_t> idat;
    uint32_t palette[256];
    int palette_size = 0;
    // Opaque from the start, since tRNS may give alpha for only the first few entries.
    for (auto& c : palette) c = 0xFF000000u;
    int key[3] = {-1, -1, -1};   // the transparent colour of a grey or RGB picture
    bool ended = false;
    while (!ended) {
        // 12 bytes are the length, type and CRC around a body. This test must come first: it keeps
        // the subtraction in the length check below from wrapping.
        if (pos + 12 > size) return false;
        uint32_t len = be32(data + pos);
        const uint8_t* type = data + pos + 4;
        const uint8_t* body = data + pos + 8;
        if (len > size - pos - 12) return false;
        // The CRC covers the type and the body, not the length field.
        if (crc32(type, len + 4) != be32(body + len)) return false;
        if (!std::memcmp(type, "IHDR", 4)) {
            if (len != 13) return false;
            w = be32(body);
            h = be32(body + 4);
            depth = body[8];
            ctype = body[9];
            if (body[10] != 0 || body[11] != 0 || body[12] != 0) return false;   // only non-interlaced
        } else if (!std::memcmp(type, "PLTE", 4)) {
            palette_size = int(len / 3);
            if (palette_size > 256) return false;
            for (int i = 0; i < palette_size; ++i)
                palette[i] = 0xFF000000u | (uint32_t(body[i * 3]) << 16) | (uint32_t(body[i * 3 + 1]) << 8) |
                             body[i * 3 + 2];
        } else if (!std::memcmp(type, "tRNS", 4)) {
            // The meaning of tRNS depends on the colour type, so IHDR must have been read; for a
            // palette, PLTE too, as it would set the alpha back to opaque.
            if (ctype == 3) {
                for (uint32_t i = 0; i < len && i < 256; ++i)
                    palette[i] = (palette[i] & 0xFFFFFFu) | (uint32_t(body[i]) << 24);
            } else if (ctype == 0 && len >= 2) {
                // The key's samples are stored in 16 bits; at 8 bits per sample the low byte is
                // the one that counts.
                key[0] = key[1] = key[2] = body[1];
            } else if (ctype == 2 && len >= 6) {
                key[0] = body[1];
                key[1] = body[3];
                key[2] = body[5];
            }
        } else if (!std::memcmp(type, "IDAT", 4)) {
            idat.insert(idat.end(), body, body + len);
        } else if (!std::memcmp(type, "IEND", 4)) {
            ended = true;
        }
        pos += 12 + size_t(len);
    }
    // Also catches a file without IHDR. The upper bound keeps the buffer sizes computed below
    // within 32 bits.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    int channels;
    switch (ctype) {
    case 0: channels = 1; break;
    case 2: channels = 3; break;
    case 3: channels = 1; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: return false;
    }
    if (ctype == 3 ? (depth != 1 && depth != 2 && depth != 4 && depth != 8) : depth != 8) return false;
    // The zlib header: deflate as the method, no preset dictionary, and both bytes as one
    // big-endian number divisible by 31 (0x7801 is 31 * 991). The 6 bytes are this header and the
    // trailing checksum.
    if (idat.size() < 6 || (idat[0] & 0x0F) != 8 || (idat[1] & 0x20) || ((idat[0] << 8) | idat[1]) % 31)
        return false;
    // Rows are padded to whole bytes: 10 pixels of 1 bit take 2 bytes. Each row also has a filter
    // byte in front, hence the + 1 in `need`.
    size_t stride = (size_t(w) * size_t(channels) * size_t(depth) + 7) / 8;
    size_t need = (stride + 1) * h;
    std::vector<uint8_t> raw;
    raw.reserve(need);
    if (!inflate(idat.data() + 2, idat.size() - 2, raw, need) || raw.size() != need) return false;

    // Distance back to the matching byte of the pixel on the left; 1 when several pixels share a
    // byte.
    size_t bpp = std::max<size_t>(1, size_t(channels) * size_t(depth) / 8);
    // The filters work on rebuilt bytes, not on the filtered ones; the row above the first counts
    // as zeros.
    std::vector<uint8_t> prev(stride, 0), cur(stride);
    bgra->assign(size_t(w) * h, 0);
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* line = raw.data() + y * (stride + 1);
        int filter = line[0];
        for (size_t i = 0; i < stride; ++i) {
            int x = line[1 + i];
            int a = i >= bpp ? cur[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
            switch (filter) {
            case 0: break;
            case 1: x += a; break;
            case 2: x += b; break;
            case 3: x += (a + b) / 2; break;
            case 4: x += paeth(a, b, c); break;
            default: return false;
            }
            // Sums wrap at 256: 200 + 100 is stored as 44.
            cur[i] = uint8_t(x);
        }
        uint32_t* row = bgra->data() + size_t(y) * w;
        for (uint32_t x = 0; x < w; ++x) {
            uint32_t r, g, b, al = 255;
            const uint8_t* px = cur.data() + size_t(x) * size_t(channels);
            switch (ctype) {
            case 0:
                r = g = b = px[0];
                if (key[0] == int(px[0])) al = 0;
                break;
            case 2:
                r = px[0], g = px[1], b = px[2];
                if (key[0] == int(r) && key[1] == int(g) && key[2] == int(b)) al = 0;
                break;
            case 3: {
                size_t bit = size_t(x) * size_t(depth);
                // The leftmost pixel is in the highest bits. At depth 2, x = 5 starts at bit 10:
                // byte 1, shifted right by 8 - 2 - 2 = 4, masked with 3.
                int idx = (cur[bit / 8] >> (8 - depth - int(bit % 8))) & ((1 << depth) - 1);
                if (idx >= palette_size) return false;
                row[x] = palette[idx];
                // The palette entry is already a packed word with its alpha, so the packing below
                // is skipped.
                continue;
            }
            case 4: r = g = b = px[0], al = px[1]; break;
            default: r = px[0], g = px[1], b = px[2], al = px[3]; break;
            }
            row[x] = (al << 24) | (r << 16) | (g << 8) | b;
        }
        std::swap(prev, cur);
    }
    *width = int(w);
    *height = int(h);
    return true;
}

bool png_file_read(const std::string& path, int* width, int* height, std::vector<uint32_t>* bgra) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) data.insert(data.end(), chunk, chunk + got);
    // Asked before fclose, after which the stream can no longer be used; a read cut short by an
    // error must not pass for the whole file.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return !failed && png_file_decode(data.data(), data.size(), width, height, bgra);
}

// Takes 3 bytes a pixel, top row first and without padding; any other size is refused before the
// file is touched.
bool png_file_write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
    if (width <= 0 || height <= 0 || rgb.size() != size_t(width) * size_t(height) * 3) return false;
    std::vector<uint8_t> raw;
    size_t stride = size_t(width) * 3;
    raw.reserve((stride + 1) * size_t(height));
    for (int y = 0; y < height; ++y) {
        // Filter type 0: the row follows unchanged.
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + std::ptrdiff_t(y * stride), rgb.begin() + std::ptrdiff_t((y + 1) * stride));
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    // A stored block's length has 16 bits, so longer data is split: 100000 bytes become blocks of
    // 65535 and 34465, and only the last has its final bit set.
    for (size_t at = 0; at < raw.size() || at == 0;) {
        size_t len = std::min<size_t>(65535, raw.size() - at);
        bool last = at + len == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(len));
        z.push_back(uint8_t(len >> 8));
        z.push_back(uint8_t(~len));
        z.push_back(uint8_t(~len >> 8));
        z.insert(z.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + len));
        at += len;
        if (last) break;
    }
    // Computed over the unpacked rows, filter bytes included, and written high byte first, unlike
    // the block lengths above.
    put32(z, adler32(raw.data(), raw.size()));

    std::vector<uint8_t> out(kSignature, kSignature + 8);
    auto chunk = [&](const char* type, const std::vector<uint8_t>& body) {
        put32(out, uint32_t(body.size()));
        // Taken after the length is written, so that the CRC starts at the type.
        size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), body.begin(), body.end());
        put32(out, crc32(out.data() + start, out.size() - start));
    };
    std::vector<uint8_t> ihdr;
    put32(ihdr, uint32_t(width));
    put32(ihdr, uint32_t(height));
    // 8 bits a sample, colour type 2 (RGB), then the standard compression and filter methods and
    // no interlacing.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    chunk("IHDR", ihdr);
    chunk("IDAT", z);
    chunk("IEND", {});

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // Buffered bytes may reach the disk only at the close, so its result counts too. fclose stands
    // first in the expression so that the file is closed even after a short write.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}
