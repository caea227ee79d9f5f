#pragma once
// Reading and writing RIFF/WAVE files of 16-bit PCM samples, mono or stereo.
// Used by AudioClip to decode content and by tools/soundgen to write it.
// Depends on the standard library only, so tools can compile it on its own.
//
// Decoding accepts any chunk order and skips unknown chunks (LIST, fact, ...);
// a file whose sizes run past its end, or of another sample format, is
// rejected with a reason instead of being read partially.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PcmData {
    int channels = 1;                  // 1 or 2
    int sampleRate = 44100;            // frames per second
    std::vector<std::int16_t> samples;  // interleaved, channels × frames

    int FrameCount() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0; }
};

class WavCodec {
public:
    // The PCM data of a WAV file's bytes; nothing, with `error` saying why,
    // when the bytes are not a 16-bit PCM mono or stereo WAV file.
    static std::optional<PcmData> Decode(std::string_view bytes, std::string& error);
    // A canonical 44-byte-header WAV file holding `pcm`.
    static std::string Encode(const PcmData& pcm);
};

}  // namespace engine
