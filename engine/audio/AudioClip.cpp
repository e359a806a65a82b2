/*
 * Turns sound data into checked, shared clips and back: from samples in memory, from the bytes of
 * a WAV file, or out to such a file. Both ways in test rate and channel count with the same
 * formatOk and insist on whole frames, so a clip they return can be divided by its channel count
 * and rate. Loading walks the file chunk by chunk, notes where format and samples lie, and
 * converts after the walk. A failure is logged and comes back as nullptr or false. The byte
 * helpers fix little-endian order whatever the machine.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace sl {

namespace {

// Ten minutes of 48 kHz stereo; the game's sounds are seconds long.
constexpr std::size_t kMaxWavBytes = 128 * kMiB;

// The top byte is widened to unsigned before its shift, because a value of 128 or more shifted by
// 24 would reach the sign bit of an int.
std::uint32_t u32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
bool formatOk(int rate, int channels) { return rate >= 8000 && rate <= 192000 && (channels == 1 || channels == 2); }

}  // namespace

// The format test comes first so that the modulo below has a divisor of 1 or 2. Seven samples in
// stereo leave a remainder of 1 and are refused; zero samples pass and give a clip of no frames,
// which AudioDevice::play declines to start.
std::shared_ptr<const AudioClip> AudioClip::make(std::string name, int sampleRate, int channels,
                                                 std::vector<std::int16_t> samples) {
    if (!formatOk(sampleRate, channels)) {
        Log::error("sound '{}': {} channels at {} Hz is not a format we play (1 or 2 channels, 8000..192000 Hz)", name,
                   channels, sampleRate);
        return nullptr;
    }
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        Log::error("sound '{}': {} samples do not make whole {}-channel frames", name, samples.size(), channels);
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::loadWav(const std::filesystem::path& file, std::string name) {
    const std::string where = file.string();
    DataFileRead read = readDataFile(file, kMaxWavBytes);
    if (!read.ok()) {
        Log::error("sound {}: cannot be read ({})", where, read.problem);
        return nullptr;
    }
    // Copied to unsigned char so that bytes from 128 up don't sign-extend in u16 and u32. `data`
    // below points into this vector, which therefore has to live until the samples are converted.
    const std::vector<unsigned char> bytes(read.bytes.begin(), read.bytes.end());
    auto fail = [&](const char* field, const std::string& what) {
        Log::error("sound {}: {}: {}", where, field, what);
        return std::shared_ptr<const AudioClip>{};
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("header", "not a RIFF WAVE file");
    int channels = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = 12;
    // Chunks may come in any order and unknown ones are stepped over. Fewer than 8 bytes left at
    // the end can't hold a chunk header and are ignored.
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        const std::uint32_t size = u32(chunk + 4);
        // The loop condition guarantees at + 8 <= bytes.size(), so this subtraction can't wrap.
        // Passing the test also keeps the advance at the end of the loop from overflowing.
        if (size > bytes.size() - at - 8) return fail(std::memcmp(chunk, "data", 4) == 0 ? "data" : "chunk", "runs past the end of the file (truncated?)");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at chunk + 24, which is the 8-byte header plus these 16
            // bytes.
            if (size < 16) return fail("fmt", "too short");
            const std::uint16_t format = u16(chunk + 8);
            channels = u16(chunk + 10);
            // A stored rate too large for int turns negative here and then fails formatOk.
            rate = static_cast<int>(u32(chunk + 12));
            bits = u16(chunk + 22);
            if (format != 1) return fail("fmt", "encoding " + std::to_string(format) + " is not plain PCM");
            if (bits != 16) return fail("fmt", std::to_string(bits) + "-bit samples; only 16-bit are read");
            if (!formatOk(rate, channels))
                return fail("fmt", std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz is not a format we play");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = size;
        }
        // A 5-byte chunk moves on by 8 + 5 + 1 = 14 bytes, a 16-byte one by 24.
        at += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) return fail("fmt", "missing");
    if (!data) return fail("data", "missing");
    // haveFormat is set after formatOk has passed, so channels is 1 or 2 and the frame size is 2
    // or 4 bytes.
    const std::size_t frameBytes = static_cast<std::size_t>(2 * channels);
    if (dataSize % frameBytes != 0) return fail("data", "size is not a whole number of frames");
    std::vector<std::int16_t> samples(dataSize / 2);
    // Built from single bytes, so neither alignment nor the machine's byte order matters; the cast
    // keeps the bit pattern, 0xFFFF becoming -1.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(u16(data + 2 * i));
    if (name.empty()) name = file.stem().string();
    return std::make_shared<const AudioClip>(std::move(name), rate, channels, std::move(samples));
}

bool AudioClip::writeWav(const std::filesystem::path& file) const {
    std::vector<unsigned char> out;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
    // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk, 8 for the data
    // chunk's own header.
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36. One second of mono at
    // 44100 Hz has 88200 data bytes and stores 88236.
    put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<std::uint16_t>(channels_));
    put32(out, static_cast<std::uint32_t>(sampleRate_));
    put32(out, static_cast<std::uint32_t>(sampleRate_ * channels_ * 2));
    put16(out, static_cast<std::uint16_t>(channels_ * 2));
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataBytes);
    for (std::int16_t s : samples_) put16(out, static_cast<std::uint16_t>(s));
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (!f) {
        Log::error("sound {}: cannot be written", file.string());
        return false;
    }
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!f) {
        Log::error("sound {}: writing failed (disk full?)", file.string());
        return false;
    }
    return true;
}

}  // namespace sl
