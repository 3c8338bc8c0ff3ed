// The benchmarks' floor for WebRTC on loopback: a bare pair of webrtcbin peers (the voice transport's,
// tone in, no output) negotiated directly in this process, and the time a muted tone takes to be heard.
#pragma once

#include "platform/desktop/gst_voice/gst_voice_transport.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

#include <memory>
#include <optional>

namespace webrtc_pair {

// Runs the event loop until `done` or `ms` passed; false on time-out.
template <class Done>
bool spinUntil(Done done, int ms) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.elapsed() > ms) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        QThread::usleep(500);
    }
    return true;
}

struct Peer {
    std::unique_ptr<platform::VoiceTransport> transport;
    bool open = false;

    Peer(double toneHz, bool processing) {
        platform::VoiceTransportOptions options;
        options.input = platform::VoiceInput::tone;
        options.toneHz = toneHz;
        options.output = platform::VoiceOutput::none;
        options.voiceProcessing = processing;
        transport = gst_voice::create(options);
        if (transport) {
            transport->setCallbacks({.channelState = [this](platform::VoiceChannelState state) {
                open = state == platform::VoiceChannelState::open;
            }});
        }
    }
};

// The first answer of a coroutine, or none when it failed.
template <class T>
QCoro::Task<std::optional<T>> settled(QCoro::Task<T> task) {
    try {
        co_return co_await task;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

inline QCoro::Task<bool> accepted(QCoro::Task<void> task) {
    try {
        co_await task;
        co_return true;
    } catch (const std::exception&) {
        co_return false;
    }
}

// A bare pair connected; the caller's channel open. Milliseconds from start, or -1.
inline double bareStart(std::unique_ptr<Peer>* keepCaller = nullptr, std::unique_ptr<Peer>* keepAnswerer = nullptr) {
    QElapsedTimer elapsed;
    elapsed.start();
    auto caller = std::make_unique<Peer>(440.0, true);
    auto answerer = std::make_unique<Peer>(880.0, false);
    const std::optional<QString> offer = QCoro::waitFor(settled(caller->transport->createOffer()));
    const std::optional<QString> answer =
        offer ? QCoro::waitFor(settled(answerer->transport->answerOffer(*offer))) : std::nullopt;
    if (!answer || !QCoro::waitFor(accepted(caller->transport->acceptAnswer(*answer))) ||
        !spinUntil([&] { return caller->open; }, 10000)) {
        return -1;
    }
    const double ms = static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
    if (keepCaller != nullptr) {
        *keepCaller = std::move(caller);
        *keepAnswerer = std::move(answerer);
    }
    return ms;
}

// `sender` muted until `receiver` hears silence (below −60 dBFS), then unmuted: milliseconds until
// `receiver` hears the tone (above −30 dBFS over its last 200 ms: about 2 ms of it), or -1.
template <class Sender, class Receiver>
double toneOnset(Sender& sender, const Receiver& receiver) {
    sender.setMuted(true);
    if (!spinUntil([&] { return receiver.heard().levelDbfs < -60; }, 5000)) {
        return -1;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    sender.setMuted(false);
    if (!spinUntil([&] { return receiver.heard().levelDbfs > -30; }, 5000)) {
        return -1;
    }
    return static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
}

}  // namespace webrtc_pair
