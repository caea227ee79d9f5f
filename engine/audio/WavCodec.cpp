#include "engine/audio/WavCodec.h"

namespace engine {

namespace {

std::uint32_t read_u32(std::string_view b, size_t at) {
    auto u = [&](size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24);
}

std::uint16_t read_u16(std::string_view b, size_t at) {
    auto u = [&](size_t i) { return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at + i])); };
    return static_cast<std::uint16_t>(u(0) | (u(1) << 8));
}

void write_u32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void write_u16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
};

// Checks the "fmt " chunk body; empty result means acceptable.
std::string check_format(std::string_view body, Format& format) {
    if (body.size() < 16) return "the fmt chunk is shorter than 16 bytes";
    std::uint16_t tag = read_u16(body, 0);
    format.channels = read_u16(body, 2);
    format.sampleRate = static_cast<int>(read_u32(body, 4));
    format.bitsPerSample = read_u16(body, 14);
    // 0xFFFE (extensible) carries the real tag in its sub-format GUID.
    if (tag == 0xFFFE && body.size() >= 26) tag = read_u16(body, 24);
    if (tag != 1) return "the sample format is not PCM (format tag " + std::to_string(tag) + ")";
    if (format.bitsPerSample != 16) return std::to_string(format.bitsPerSample) + "-bit samples (only 16-bit are read)";
    if (format.channels != 1 && format.channels != 2)
        return std::to_string(format.channels) + " channels (only mono and stereo are read)";
    if (format.sampleRate <= 0 || format.sampleRate > 384000)
        return "a sample rate of " + std::to_string(format.sampleRate) + " Hz";
    return {};
}

}  // namespace

std::optional<PcmData> WavCodec::Decode(std::string_view bytes, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    Format format;
    bool haveFormat = false;
    std::optional<std::string_view> data;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string_view id = bytes.substr(at, 4);
        std::uint32_t size = read_u32(bytes, at + 4);
        if (size > bytes.size() - at - 8) {
            error = "the '" + std::string(id) + "' chunk runs past the end of the file";
            return std::nullopt;
        }
        std::string_view body = bytes.substr(at + 8, size);
        if (id == "fmt ") {
            error = check_format(body, format);
            if (!error.empty()) return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            data = body;
        }
        at += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat || !data) {
        error = haveFormat ? "no data chunk" : "no fmt chunk";
        return std::nullopt;
    }
    PcmData pcm;
    pcm.channels = format.channels;
    pcm.sampleRate = format.sampleRate;
    size_t frameBytes = 2 * static_cast<size_t>(format.channels);
    size_t count = (data->size() / frameBytes) * format.channels;  // a trailing partial frame is dropped
    pcm.samples.resize(count);
    for (size_t i = 0; i < count; ++i) pcm.samples[i] = static_cast<std::int16_t>(read_u16(*data, 2 * i));
    return pcm;
}

std::string WavCodec::Encode(const PcmData& pcm) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(pcm.channels);
    const auto rate = static_cast<std::uint32_t>(pcm.sampleRate);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    write_u32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    write_u32(out, 16);
    write_u16(out, 1);
    write_u16(out, channels);
    write_u32(out, rate);
    write_u32(out, rate * channels * 2);
    write_u16(out, static_cast<std::uint16_t>(channels * 2));
    write_u16(out, 16);
    out += "data";
    write_u32(out, dataBytes);
    for (std::int16_t s : pcm.samples) write_u16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace engine
