// What arrived of the remote audio: the last half second of samples (mono, 48 kHz), its level and the
// frequency with the most energy. Written by a streaming thread, read by the owner's; thread-safe.
#pragma once

#include "platform/voice_transport.h"

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace gst_voice {

class HeardMeter {
public:
    static constexpr int kSampleRate = 48000;

    HeardMeter();

    void add(std::span<const std::int16_t> samples);
    // Over the last `windowMs` milliseconds (at most 500).
    [[nodiscard]] platform::HeardAudio heard(int windowMs = 200) const;

private:
    mutable std::mutex m_mutex;
    std::vector<float> m_ring;
    std::size_t m_next = 0;
    std::size_t m_filled = 0;
};

// The RMS level of the samples in dBFS (−120 at most as low), and the strongest frequency between 50 and
// 4,000 Hz in 5 Hz steps (0 for silence).
[[nodiscard]] platform::HeardAudio measure(std::span<const float> samples, int sampleRate);

}  // namespace gst_voice
