/*
 * Packs a group of bitmaps into one binary file and reads it back, accepting it only if it matches
 * what the caller expects. Saving builds three byte strings in memory (header, a table of sizes,
 * then the pixels end to end) and writes them in that order; loading walks the same order with a
 * bounds-checked reader. The two sides share no layout description, so a field added or moved in
 * one must be changed in the other. Both report failure through a return value and a text to
 * finish a sentence about the file.
 */
#include "content/menu/MenuArtFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace sl {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'S', 'L', 'M', 'A'};
constexpr std::uint32_t kMaxSide = 4096;

// Xors in each byte, then multiplies, letting the 64-bit product wrap; an empty range returns `h`
// unchanged. Saving and loading must use the same constants, or files already written fail their
// checksum.
std::uint64_t fnv1a(const std::uint8_t* p, std::size_t n, std::uint64_t h = 1469598103934665603ull) {
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Lowest byte first whatever the machine's own byte order, to match Reader: 258 is written as the
// bytes 2, 1, 0, 0.
void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Reads little-endian numbers from a byte string, failing (not throwing) past its end.
struct Reader {
    const std::string& data;
    std::size_t at = 0;
    // Stays false once a read has failed, so a run of reads can be checked once at its end.
    bool ok = true;
    std::uint64_t read(int bytes) {
        // A read that does not fit returns 0 and leaves `at` where it was, so `at` does not pass
        // the end through reading.
        if (at + static_cast<std::size_t>(bytes) > data.size()) {
            ok = false;
            return 0;
        }
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(data[at + i])) << (8 * i);
        at += static_cast<std::size_t>(bytes);
        return v;
    }
};

}  // namespace

fs::path MenuArtFile::path(const fs::path& dir, const std::string& group) {
    return dir / (group + ".v" + std::to_string(kVersion) + ".bin");
}

bool MenuArtFile::load(const fs::path& file, const std::string& key, std::size_t count, std::vector<UiBitmap>& out,
                       std::string& problem) {
    problem.clear();
    std::error_code ec;
    // A file that is not there gives false with `problem` still empty, which tells the caller it
    // is no error.
    if (!fs::exists(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Catches a file that exists but could not be opened, since a failed open sets the stream's
    // fail bit.
    if (!in.good() && !in.eof()) {
        problem = "cannot be read";
        return false;
    }
    // Header: magic, format version, key length and key, picture count, pixel bytes, checksum.
    Reader r{data};
    if (data.size() < 4 || std::memcmp(data.data(), kMagic, 4) != 0) {
        problem = "is not a picture file of ours";
        return false;
    }
    r.at = 4;
    // A file that ends inside this field reads as version 0, which differs from kVersion and is
    // refused here too.
    if (r.read(4) != static_cast<std::uint64_t>(kVersion)) {
        problem = "is of another version";
        return false;
    }
    const std::uint64_t keyLength = r.read(4);
    // The length comes from the file, so it is compared with the bytes that remain before the key
    // is touched. The subtraction cannot wrap because `at` is no larger than the size here.
    if (!r.ok || keyLength > data.size() - r.at) {
        problem = "is cut short in its header";
        return false;
    }
    if (data.compare(r.at, keyLength, key) != 0 || keyLength != key.size()) {
        problem = "holds other pictures";
        return false;
    }
    r.at += keyLength;
    const std::uint64_t pictures = r.read(4), pixelBytes = r.read(8), checksum = r.read(8);
    if (!r.ok || pictures != count) {
        problem = r.ok ? "holds " + std::to_string(pictures) + " pictures, not " + std::to_string(count)
                       : "is cut short in its header";
        return false;
    }
    // Each picture has 12 bytes in the size table: width, height and channels, 4 each. With a
    // 10-byte key and 2 pictures the header takes 32 + 10 = 42 bytes and the table 24, so pixels
    // start at byte 66. This check also proves the whole table is present, which is why the reads
    // in the loop below do not test `ok`.
    const std::size_t pixelsStart = r.at + static_cast<std::size_t>(count) * 12;
    if (pixelsStart > data.size() || data.size() - pixelsStart != pixelBytes) {
        problem = "is " + std::to_string(data.size()) + " bytes, not the size its header gives";
        return false;
    }
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(data.data()) + pixelsStart;
    // The checksum covers the pixels alone; the sizes are checked one by one in the loop.
    if (fnv1a(pixels, static_cast<std::size_t>(pixelBytes)) != checksum) {
        problem = "is damaged (its pixels do not match their checksum)";
        return false;
    }
    std::vector<UiBitmap> loaded(count);
    std::uint64_t used = 0;
    for (std::size_t i = 0; i < count; ++i) {
        UiBitmap& b = loaded[i];
        const std::uint64_t w = r.read(4), h = r.read(4), channels = r.read(4);
        if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || (channels != 1 && channels != 4)) {
            problem = "picture " + std::to_string(i) + " has an impossible size";
            return false;
        }
        // With the limits above this is at most 4096 * 4096 * 4 = 67108864 bytes, so neither the
        // product nor the sum below can overflow 64 bits.
        const std::uint64_t bytes = w * h * channels;
        if (used + bytes > pixelBytes) {
            problem = "picture " + std::to_string(i) + " runs past the end of the file";
            return false;
        }
        b.width = static_cast<int>(w);
        b.height = static_cast<int>(h);
        b.channels = static_cast<int>(channels);
        b.pixels.assign(pixels + used, pixels + used + bytes);
        b.version = 1;
        used += bytes;
    }
    // Together with the check in the loop, this makes the sizes account for exactly the pixel
    // bytes of the file.
    if (used != pixelBytes) {
        problem = "has pixels left over after its pictures";
        return false;
    }
    // `out` is replaced only here, so a failed load leaves the caller's pictures as they were.
    out = std::move(loaded);
    return true;
}

bool MenuArtFile::save(const fs::path& file, const std::string& key, const std::vector<UiBitmap>& bitmaps,
                       std::string& problem) {
    std::string header(kMagic, 4), sizes, pixels;
    for (const UiBitmap& b : bitmaps) {
        put32(sizes, static_cast<std::uint32_t>(b.width));
        put32(sizes, static_cast<std::uint32_t>(b.height));
        put32(sizes, static_cast<std::uint32_t>(b.channels));
        pixels.append(reinterpret_cast<const char*>(b.pixels.data()), b.pixels.size());
    }
    put32(header, static_cast<std::uint32_t>(kVersion));
    put32(header, static_cast<std::uint32_t>(key.size()));
    header += key;
    put32(header, static_cast<std::uint32_t>(bitmaps.size()));
    put64(header, pixels.size());
    put64(header, fnv1a(reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size()));
    std::error_code ec;
    // An error here is not looked at on its own: without the directory the stream below fails to
    // open, and that is reported.
    fs::create_directories(file.parent_path(), ec);
    // In the same directory as the final file, so the rename stays within one file system.
    const fs::path temporary = file.string() + ".tmp";
    {
        // The stream lives only in this block, so it is flushed and closed before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << header << sizes << pixels;
        if (!out.good()) {
            problem = "cannot be written in " + file.parent_path().string();
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        problem = "cannot be put in place: " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    // Other versions of this group's file are stale.
    for (int v = 1; v < kVersion; ++v) {
        // Two stems strip ".bin" and then the version: "guns.v3.bin" becomes "guns.v3", then
        // "guns". This relies on the name form made by path(). At version 3 the loop removes v1
        // and v2; at version 1 it does nothing.
        const std::string group = file.stem().stem().string();
        fs::remove(file.parent_path() / (group + ".v" + std::to_string(v) + ".bin"), ec);
    }
    return true;
}

}  // namespace sl
