#include "engine/audio/WavCodec.h"

#include <gtest/gtest.h>

namespace {

using engine::PcmData;
using engine::WavCodec;

std::string le32(std::uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
            static_cast<char>((v >> 24) & 0xFF)};
}

std::string fmt_chunk(int tag, int channels, int rate, int bits) {
    std::string body;
    body += std::string{static_cast<char>(tag & 0xFF), static_cast<char>(tag >> 8)};
    body += std::string{static_cast<char>(channels), 0};
    body += le32(rate) + le32(rate * channels * bits / 8);
    body += std::string{static_cast<char>(channels * bits / 8), 0, static_cast<char>(bits), 0};
    return "fmt " + le32(static_cast<std::uint32_t>(body.size())) + body;
}

std::string riff(const std::string& chunks) { return "RIFF" + le32(4 + chunks.size()) + "WAVE" + chunks; }

TEST(WavCodecTest, StereoRoundTripKeepsSamplesRateAndLength) {
    PcmData pcm{2, 22050, {0, -1, 32767, -32768, 1234, -4321}};
    std::string error;
    auto back = WavCodec::Decode(WavCodec::Encode(pcm), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->sampleRate, 22050);
    EXPECT_EQ(back->samples, pcm.samples);
    EXPECT_EQ(back->FrameCount(), 3);
    EXPECT_DOUBLE_EQ(back->Seconds(), 3.0 / 22050);
}

TEST(WavCodecTest, UnknownChunksBeforeTheDataAreSkipped) {
    std::string data = "data" + le32(4) + std::string("\x01\x00\xff\xff", 4);
    std::string list = "LIST" + le32(3) + "abc" + std::string(1, '\0');  // odd size, padded
    std::string error;
    auto pcm = WavCodec::Decode(riff(fmt_chunk(1, 1, 8000, 16) + list + data), error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->samples, (std::vector<std::int16_t>{1, -1}));
}

TEST(WavCodecTest, FilesItCannotReadAreRejectedWithTheReason) {
    const std::string data = "data" + le32(2) + std::string(2, '\0');
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        {"not RIFF", "OggS and more bytes here", "not a RIFF/WAVE file"},
        {"8-bit", riff(fmt_chunk(1, 1, 8000, 8) + data), "8-bit samples (only 16-bit are read)"},
        {"float", riff(fmt_chunk(3, 1, 8000, 32) + data), "the sample format is not PCM (format tag 3)"},
        {"six channels", riff(fmt_chunk(1, 6, 8000, 16) + data), "6 channels (only mono and stereo are read)"},
        {"no data", riff(fmt_chunk(1, 1, 8000, 16)), "no data chunk"},
        {"no fmt", riff(data), "no fmt chunk"},
        {"truncated data", riff(fmt_chunk(1, 1, 8000, 16) + "data" + le32(1000) + "xy"),
         "the 'data' chunk runs past the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(WavCodec::Decode(c.bytes, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
