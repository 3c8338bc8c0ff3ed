// Two real voice transports (GStreamer's webrtcbin) talking over loopback with no ICE servers: the offer
// and the answer carry their candidates, text goes both ways on "oai-events", each side hears the other's
// tone (440 Hz one way, 880 Hz the other), a muted side falls silent, and closing leaves nothing running.
#include "platform/desktop/gst_voice/gst_voice_transport.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::VoiceChannelState;
using platform::VoiceTransport;
using platform::VoiceTransportError;
using platform::VoiceTransportOptions;

// The threads of this process, leaving out GStreamer's process-wide ones: its system clock and the idle
// threads of its task pool, which outlive any one pipeline by design.
QStringList sessionThreads() {
    QStringList names;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly)) {
            const QString name = QString::fromUtf8(comm.readAll()).trimmed();
            if (name != QLatin1String("GstSystemClock") && !name.startsWith(QLatin1String("pool-"))) {
                names.append(name);
            }
        }
    }
    return names;
}

struct Side {
    std::unique_ptr<VoiceTransport> transport;
    QStringList received;
    bool open = false;
    bool remoteAudio = false;

    explicit Side(double toneHz) {
        VoiceTransportOptions options;
        options.input = platform::VoiceInput::tone;
        options.toneHz = toneHz;
        options.output = platform::VoiceOutput::none;
        transport = gst_voice::create(options);
        if (transport) {
            transport->setCallbacks({.channelState = [this](VoiceChannelState state) { open = state == VoiceChannelState::open; },
                                     .textMessage = [this](const QString& text) { received.append(text); },
                                     .remoteAudio = [this] { remoteAudio = true; }});
        }
    }
};

// The code a negotiation step fails with; empty when it succeeds. (QCoro::waitFor does not pass an
// exception on: it would wait for ever.)
template <class T>
QCoro::Task<QString> failureOf(QCoro::Task<T> task) {
    try {
        co_await task;
    } catch (const VoiceTransportError& error) {
        co_return error.code();
    }
    co_return QString();
}

template <class T>
QString codeOf(QCoro::Task<T> task) {
    return QCoro::waitFor(failureOf(std::move(task)));
}

// Waits until `level` of `side` passes `check` (audio takes a moment to arrive, settle or fall silent).
template <class Check>
bool heardWithin(const Side& side, int ms, Check check) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!check(side.transport->heard())) {
        if (elapsed.elapsed() > ms) {
            return false;
        }
        QTest::qWait(100);
    }
    return true;
}

TEST(VoiceTransport, TwoPeersOverLoopbackTalkBothWaysAndMuteFallsSilent) {
    QString reason;
    ASSERT_TRUE(gst_voice::probe(&reason)) << reason.toStdString();
    const QStringList threadsBefore = sessionThreads();
    {
        Side caller(440.0);
        Side speaker(880.0);
        ASSERT_TRUE(caller.transport && speaker.transport);

        const QString offer = QCoro::waitFor(caller.transport->createOffer());
        EXPECT_TRUE(offer.startsWith(QStringLiteral("v=0")));
        EXPECT_TRUE(offer.contains(QStringLiteral("a=candidate:"))) << "the offer goes out with its candidates";
        EXPECT_TRUE(offer.contains(QStringLiteral("webrtc-datachannel")));
        const QString answer = QCoro::waitFor(speaker.transport->answerOffer(offer));
        EXPECT_TRUE(answer.contains(QStringLiteral("a=candidate:")));
        QCoro::waitFor(caller.transport->acceptAnswer(answer));

        ASSERT_TRUE(QTest::qWaitFor([&] { return caller.open && speaker.open; }, 10000));
        EXPECT_TRUE(caller.transport->sendText(QStringLiteral(R"({"type":"response.create"})")));
        EXPECT_TRUE(speaker.transport->sendText(QStringLiteral("مرحبا {\"type\":\"response.done\"}")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !caller.received.isEmpty() && !speaker.received.isEmpty(); }, 5000));
        EXPECT_EQ(speaker.received, QStringList{QStringLiteral(R"({"type":"response.create"})")});
        EXPECT_EQ(caller.received, QStringList{QStringLiteral("مرحبا {\"type\":\"response.done\"}")});

        // Each side hears the other's tone: loud, and strongest in its band.
        const auto tone = [](double hz) {
            return [hz](const platform::HeardAudio& heard) { return heard.levelDbfs > -30 && std::abs(heard.peakHz - hz) <= 20; };
        };
        EXPECT_TRUE(heardWithin(speaker, 8000, tone(440.0)))
            << speaker.transport->heard().levelDbfs << " dBFS at " << speaker.transport->heard().peakHz << " Hz";
        EXPECT_TRUE(heardWithin(caller, 8000, tone(880.0)))
            << caller.transport->heard().levelDbfs << " dBFS at " << caller.transport->heard().peakHz << " Hz";
        // The remote-audio notice is posted to this thread; the level above may be read before it is delivered.
        EXPECT_TRUE(QTest::qWaitFor([&] { return caller.remoteAudio && speaker.remoteAudio; }, 5000));

        caller.transport->setMuted(true);
        EXPECT_TRUE(caller.transport->isMuted());
        EXPECT_TRUE(heardWithin(speaker, 5000, [](const platform::HeardAudio& heard) { return heard.levelDbfs < -60; }))
            << speaker.transport->heard().levelDbfs << " dBFS";
        // The other way still carries its tone.
        EXPECT_TRUE(heardWithin(caller, 1000, tone(880.0)));

        caller.transport->close();
        caller.transport->close();
        EXPECT_FALSE(caller.transport->sendText(QStringLiteral("after close")));
        EXPECT_EQ(caller.transport->channelState(), VoiceChannelState::closed);
    }
    EXPECT_EQ(gst_voice::livePipelines(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sessionThreads() == threadsBefore; }, 5000))
        << sessionThreads().join(QLatin1Char(',')).toStdString() << " after, " << threadsBefore.join(QLatin1Char(',')).toStdString()
        << " before";
}

TEST(VoiceTransport, BadDescriptionsAndACloseDuringTheOfferFailWithTheirCodes) {
    ASSERT_TRUE(gst_voice::probe(nullptr));
    VoiceTransportOptions options;
    options.input = platform::VoiceInput::tone;
    options.output = platform::VoiceOutput::none;
    {
        auto transport = gst_voice::create(options);
        EXPECT_EQ(codeOf(transport->answerOffer(QStringLiteral("not an SDP"))), platform::kVoiceErrorNegotiation);
        EXPECT_EQ(codeOf(transport->acceptAnswer(QStringLiteral("v=0\r\n"))), platform::kVoiceErrorNegotiation)
            << "an answer without an offer";
    }
    {
        auto transport = gst_voice::create(options);
        QCoro::Task<QString> offer = transport->createOffer();
        transport->close();
        EXPECT_EQ(codeOf(std::move(offer)), platform::kVoiceErrorClosed);
        EXPECT_EQ(codeOf(transport->createOffer()), platform::kVoiceErrorClosed);
    }
    EXPECT_EQ(gst_voice::livePipelines(), 0);
}

TEST(VoiceTransport, WithoutAnAudioDeviceTheSystemMicrophoneIsNotFound) {
    if (QFileInfo::exists(QStringLiteral("/dev/snd")) || qEnvironmentVariableIsSet("PULSE_SERVER")) {
        GTEST_SKIP() << "this machine has audio devices";
    }
    ASSERT_TRUE(gst_voice::probe(nullptr));
    VoiceTransportOptions options;  // the system's devices
    auto transport = gst_voice::create(options);
    EXPECT_EQ(codeOf(transport->createOffer()), platform::kVoiceErrorNotFound);
    transport->close();
    EXPECT_EQ(gst_voice::livePipelines(), 0);
}

}  // namespace
