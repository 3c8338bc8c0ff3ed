// The voice transport on GStreamer's webrtcbin (see the header for the pipeline).
#include "platform/desktop/gst_voice/gst_voice_transport.h"

#include "platform/desktop/gst_voice/gst_voice_bridge.h"
#include "platform/desktop/gst_voice/heard_meter.h"

#define GST_USE_UNSTABLE_API
#include <gst/gst.h>
#include <gst/sdp/sdp.h>
#include <gst/webrtc/webrtc.h>

#include <QLoggingCategory>
#include <QUrl>
#include <QObject>
#include <QAbstractEventDispatcher>

#include <atomic>
#include <mutex>
#include <optional>

Q_LOGGING_CATEGORY(lcGstVoice, "zelto.voice.transport", QtInfoMsg)

namespace gst_voice {
namespace {

using platform::VoiceChannelState;
using platform::VoicePeerState;
using platform::VoiceTransportError;

std::atomic<int> g_livePipelines{0};
std::atomic<int> g_nextProbe{0};

constexpr const char* kElements[] = {"webrtcbin",    "webrtcdsp",    "webrtcechoprobe", "opusenc",
                                     "opusdec",      "rtpopuspay",   "rtpopusdepay",    "audiotestsrc",
                                     "audiomixer",   "audioconvert", "audioresample",   "volume",
                                     "capsfilter",   "identity",     "autoaudiosrc",    "autoaudiosink",
                                     "fakesink"};
constexpr const char* kRawCaps = "audio/x-raw,format=S16LE,layout=interleaved,rate=48000,channels=1";
// The jitter buffer's length: enough for loopback and a quiet network, short enough for a conversation.
constexpr int kJitterMs = 100;

VoiceTransportError negotiationError(const QString& what) {
    return VoiceTransportError(platform::kVoiceErrorNegotiation, what);
}

VoiceTransportError closedError() {
    return VoiceTransportError(platform::kVoiceErrorClosed, QStringLiteral("the voice transport was closed"));
}

VoicePeerState peerStateOf(GstWebRTCPeerConnectionState state) {
    switch (state) {
    case GST_WEBRTC_PEER_CONNECTION_STATE_NEW: return VoicePeerState::created;
    case GST_WEBRTC_PEER_CONNECTION_STATE_CONNECTING: return VoicePeerState::connecting;
    case GST_WEBRTC_PEER_CONNECTION_STATE_CONNECTED: return VoicePeerState::connected;
    case GST_WEBRTC_PEER_CONNECTION_STATE_DISCONNECTED: return VoicePeerState::disconnected;
    case GST_WEBRTC_PEER_CONNECTION_STATE_FAILED: return VoicePeerState::failed;
    case GST_WEBRTC_PEER_CONNECTION_STATE_CLOSED: return VoicePeerState::closed;
    }
    return VoicePeerState::failed;
}

VoiceChannelState channelStateOf(GstWebRTCDataChannelState state) {
    switch (state) {
    case GST_WEBRTC_DATA_CHANNEL_STATE_CONNECTING: return VoiceChannelState::connecting;
    case GST_WEBRTC_DATA_CHANNEL_STATE_OPEN: return VoiceChannelState::open;
    case GST_WEBRTC_DATA_CHANNEL_STATE_CLOSING: return VoiceChannelState::closing;
    case GST_WEBRTC_DATA_CHANNEL_STATE_CLOSED: return VoiceChannelState::closed;
    }
    // A channel made by this side reads 0 (new) until it connects: not yet open, never closed.
    return VoiceChannelState::connecting;
}

// The error of a failing microphone, in the names a browser uses: refused, busy, or (any other failure of
// the input, a missing device among them) not found.
QString codeOfInputError(const GError* error) {
    if (error != nullptr && error->domain == GST_RESOURCE_ERROR) {
        switch (error->code) {
        case GST_RESOURCE_ERROR_NOT_AUTHORIZED: return platform::kVoiceErrorNotAllowed;
        case GST_RESOURCE_ERROR_BUSY: return platform::kVoiceErrorNotReadable;
        default: break;
        }
    }
    return platform::kVoiceErrorNotFound;
}

// webrtcbin's local description as SDP text, if it has one.
std::optional<QString> localSdp(GstElement* webrtc) {
    GstWebRTCSessionDescription* local = nullptr;
    g_object_get(webrtc, "local-description", &local, nullptr);
    if (local == nullptr) {
        return std::nullopt;
    }
    gchar* text = gst_sdp_message_as_text(local->sdp);
    QString sdp = QString::fromUtf8(text);
    g_free(text);
    gst_webrtc_session_description_free(local);
    return sdp;
}

// A text of an SDP for logs: its size only (it carries the ICE credentials).
QString describeSdp(const QString& sdp) {
    return QStringLiteral("SDP of %1 bytes").arg(sdp.toUtf8().size());
}

}  // namespace

// What GStreamer's threads reach: the bridge to the owner's thread, the meter and the first error.
struct GstVoiceLink {
    Bridge bridge;
    HeardMeter meter;
    bool offerer = false;
    std::atomic<bool> offerStarted{false};
    GstElement* webrtc = nullptr;  // borrowed from the pipeline
    GstElement* source = nullptr;  // borrowed
    bool call = false;  // a call peer: the offer is ready once set, candidates trickle
    std::mutex errorMutex;
    std::optional<VoiceTransportError> firstError;
};

class GstVoiceTransport final : public platform::VoiceTransport, public GstCallPeer {
public:
    explicit GstVoiceTransport(const platform::VoiceTransportOptions& options) : m_options(options) {}
    explicit GstVoiceTransport(const platform::CallPeerOptions& call)
        : m_options{call.input, call.toneHz, call.output, call.voiceProcessing},
          m_iceServers(call.iceServers),
          m_callMode(true) {}
    ~GstVoiceTransport() override { close(); }
    GstVoiceTransport(const GstVoiceTransport&) = delete;
    GstVoiceTransport& operator=(const GstVoiceTransport&) = delete;

    void setCallbacks(VoiceTransport::Callbacks callbacks) override { m_callbacks = std::move(callbacks); }
    void setCallbacks(CallPeer::Callbacks callbacks) override { m_callCallbacks = std::move(callbacks); }
    void setSpeakerOn(bool on) override { m_speakerOn = on; }
    [[nodiscard]] bool isSpeakerOn() const override { return m_speakerOn; }
    void addRemoteCandidate(int sdpMLineIndex, const QString& candidate) override;
    QCoro::Task<QString> createOffer() override;
    QCoro::Task<void> acceptAnswer(QString sdp) override;
    QCoro::Task<QString> answerOffer(QString sdp) override;
    bool sendText(const QString& text) override;
    [[nodiscard]] VoiceChannelState channelState() const override { return m_channelState; }
    void setMuted(bool muted) override;
    [[nodiscard]] bool isMuted() const override { return m_muted; }
    void setOutputVolume(double volume) override;
    [[nodiscard]] platform::HeardAudio heard() const override {
        return m_link ? m_link->meter.heard() : platform::HeardAudio{};
    }
    void close() override;

    // On the owner's thread, queued from GStreamer's (never after close()).
    void handleLatency();
    void handleError();
    void handleGatheringComplete();
    void handleChannelState(VoiceChannelState state);
    void failPendingSdp(const VoiceTransportError& error);
    void attachChannel(GstWebRTCDataChannel* channel);
    void notifyPeerState(VoicePeerState state);
    void notifyText(const QString& text);
    void notifyBinary(const QByteArray& bytes);
    void notifyRemoteAudio();
    void notifyCandidate(int sdpMLineIndex, const QString& candidate);
    void handleLocalDescriptionSet();

private:
    // Builds the pipeline and brings it to playing; throws VoiceTransportError.
    void start(bool offerer);
    void applyIceServers(GstElement* webrtc);
    void teardown();
    // Sets a description and waits for webrtcbin's answer (a few milliseconds: webrtcbin's own thread).
    void setDescription(const char* signal, GstWebRTCSessionDescription* description);

    platform::VoiceTransportOptions m_options;
    VoiceTransport::Callbacks m_callbacks;
    CallPeer::Callbacks m_callCallbacks;
    std::vector<platform::CallIceServer> m_iceServers;
    bool m_callMode = false;
    bool m_speakerOn = false;
    std::unique_ptr<QObject> m_context = std::make_unique<QObject>();
    std::unique_ptr<GstVoiceLink> m_link;
    GstElement* m_pipeline = nullptr;
    GstElement* m_micVolume = nullptr;
    GstElement* m_outVolume = nullptr;
    GstWebRTCDataChannel* m_channel = nullptr;
    std::shared_ptr<Pending<QString>> m_sdp;
    VoiceChannelState m_channelState = VoiceChannelState::connecting;
    bool m_muted = false;
    double m_volume = 1.0;
    bool m_started = false;
    bool m_closed = false;
    bool m_failed = false;
};

namespace {

// ---- GStreamer's threads: each hands its news to the owner's thread ----

GstBusSyncReply onBusMessage(GstBus*, GstMessage* message, gpointer data) {
    auto* link = static_cast<GstVoiceLink*>(data);
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR: {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        const bool fromInput = link->source != nullptr && GST_MESSAGE_SRC(message) != nullptr &&
                               (GST_MESSAGE_SRC(message) == GST_OBJECT(link->source) ||
                                gst_object_has_as_ancestor(GST_MESSAGE_SRC(message), GST_OBJECT(link->source)));
        const QString text = QString::fromUtf8(error != nullptr ? error->message : "stream error");
        {
            const std::lock_guard lock(link->errorMutex);
            if (!link->firstError) {
                link->firstError.emplace(fromInput ? codeOfInputError(error) : QString(platform::kVoiceErrorNegotiation),
                                         text);
            }
        }
        g_clear_error(&error);
        link->bridge.post([](GstVoiceTransport* transport) { transport->handleError(); });
        break;
    }
    case GST_MESSAGE_LATENCY:
        link->bridge.post([](GstVoiceTransport* transport) { transport->handleLatency(); });
        break;
    default:
        break;
    }
    // A dropped message is the handler's to release.
    gst_message_unref(message);
    return GST_BUS_DROP;
}

void onLocalDescriptionSet(GstPromise* promise, gpointer data) {
    gst_promise_unref(promise);
    static_cast<GstVoiceLink*>(data)->bridge.post(
        [](GstVoiceTransport* transport) { transport->handleLocalDescriptionSet(); });
}

void onIceCandidate(GstElement*, guint mline, gchar* candidate, gpointer data) {
    QString text = QString::fromUtf8(candidate != nullptr ? candidate : "");
    const int index = static_cast<int>(mline);
    static_cast<GstVoiceLink*>(data)->bridge.post(
        [index, text = std::move(text)](GstVoiceTransport* transport) { transport->notifyCandidate(index, text); });
}

// A STUN or TURN address of the call ("stun:host:port", "turn:host:port?transport=udp") as webrtcbin
// takes it ("stun://host:port", "turn://user:password@host:port"); empty when it is neither.
QByteArray webrtcbinServer(const QString& url, const QString& username, const QString& credential) {
    const qsizetype colon = url.indexOf(QLatin1Char(':'));
    if (colon <= 0) {
        return {};
    }
    const QString scheme = url.left(colon).toLower();
    QString rest = url.mid(colon + 1);
    if (rest.startsWith(QLatin1String("//"))) {
        rest = rest.mid(2);
    }
    rest = rest.section(QLatin1Char('?'), 0, 0);
    if (rest.isEmpty() || rest.contains(QLatin1Char('@')) || rest.contains(QLatin1Char('/'))) {
        return {};
    }
    if (scheme == QLatin1String("stun") || scheme == QLatin1String("stuns")) {
        return "stun://" + rest.toUtf8();
    }
    if (scheme == QLatin1String("turn") || scheme == QLatin1String("turns")) {
        return scheme.toUtf8() + "://" + QUrl::toPercentEncoding(username) + ':' + QUrl::toPercentEncoding(credential) +
               '@' + rest.toUtf8();
    }
    return {};
}

void onOfferCreated(GstPromise* promise, gpointer data) {
    auto* link = static_cast<GstVoiceLink*>(data);
    const GstStructure* reply = gst_promise_get_reply(promise);
    GstWebRTCSessionDescription* offer = nullptr;
    if (reply != nullptr) {
        gst_structure_get(reply, "offer", GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &offer, nullptr);
    }
    gst_promise_unref(promise);
    if (offer == nullptr) {
        link->bridge.post([](GstVoiceTransport* transport) {
            transport->failPendingSdp(negotiationError(QStringLiteral("webrtcbin made no offer")));
        });
        return;
    }
    GstPromise* set = link->call ? gst_promise_new_with_change_func(onLocalDescriptionSet, link, nullptr) : nullptr;
    g_signal_emit_by_name(link->webrtc, "set-local-description", offer, set);
    gst_webrtc_session_description_free(offer);
}

void onNegotiationNeeded(GstElement* webrtc, gpointer data) {
    auto* link = static_cast<GstVoiceLink*>(data);
    if (!link->offerer || link->offerStarted.exchange(true)) {
        return;
    }
    GstPromise* promise = gst_promise_new_with_change_func(onOfferCreated, link, nullptr);
    g_signal_emit_by_name(webrtc, "create-offer", nullptr, promise);
}

void onGatheringState(GstElement* webrtc, GParamSpec*, gpointer data) {
    GstWebRTCICEGatheringState state = GST_WEBRTC_ICE_GATHERING_STATE_NEW;
    g_object_get(webrtc, "ice-gathering-state", &state, nullptr);
    if (state == GST_WEBRTC_ICE_GATHERING_STATE_COMPLETE) {
        static_cast<GstVoiceLink*>(data)->bridge.post(
            [](GstVoiceTransport* transport) { transport->handleGatheringComplete(); });
    }
}

void onConnectionState(GstElement* webrtc, GParamSpec*, gpointer data) {
    GstWebRTCPeerConnectionState state = GST_WEBRTC_PEER_CONNECTION_STATE_NEW;
    g_object_get(webrtc, "connection-state", &state, nullptr);
    const VoicePeerState mapped = peerStateOf(state);
    static_cast<GstVoiceLink*>(data)->bridge.post([mapped](GstVoiceTransport* transport) {
        transport->notifyPeerState(mapped);
    });
}

void onDataChannel(GstElement*, GstWebRTCDataChannel* channel, gpointer data) {
    gst_object_ref(channel);
    static_cast<GstVoiceLink*>(data)->bridge.post([channel](GstVoiceTransport* transport) {
        transport->attachChannel(channel);
        gst_object_unref(channel);
    });
}

void onChannelOpen(GstWebRTCDataChannel*, gpointer data) {
    static_cast<GstVoiceLink*>(data)->bridge.post(
        [](GstVoiceTransport* transport) { transport->handleChannelState(VoiceChannelState::open); });
}

void onChannelClose(GstWebRTCDataChannel*, gpointer data) {
    static_cast<GstVoiceLink*>(data)->bridge.post(
        [](GstVoiceTransport* transport) { transport->handleChannelState(VoiceChannelState::closed); });
}

void onChannelText(GstWebRTCDataChannel*, const gchar* text, gpointer data) {
    QString message = QString::fromUtf8(text != nullptr ? text : "");
    static_cast<GstVoiceLink*>(data)->bridge.post(
        [message = std::move(message)](GstVoiceTransport* transport) { transport->notifyText(message); });
}

void onChannelData(GstWebRTCDataChannel*, GBytes* bytes, gpointer data) {
    gsize size = 0;
    const auto* raw = static_cast<const char*>(bytes != nullptr ? g_bytes_get_data(bytes, &size) : nullptr);
    QByteArray message(raw, static_cast<qsizetype>(size));
    static_cast<GstVoiceLink*>(data)->bridge.post(
        [message = std::move(message)](GstVoiceTransport* transport) { transport->notifyBinary(message); });
}

GstPadProbeReturn onHeardBuffer(GstPad*, GstPadProbeInfo* info, gpointer data) {
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    GstMapInfo map;
    if (buffer != nullptr && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        static_cast<GstVoiceLink*>(data)->meter.add(
            std::span(reinterpret_cast<const std::int16_t*>(map.data), map.size / sizeof(std::int16_t)));
        gst_buffer_unmap(buffer, &map);
    }
    return GST_PAD_PROBE_OK;
}

// The remote audio: depayload, decode and mix it into the playback branch.
void onPadAdded(GstElement* webrtc, GstPad* pad, gpointer data) {
    if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC) {
        return;
    }
    auto* link = static_cast<GstVoiceLink*>(data);
    GstElement* pipeline = GST_ELEMENT(gst_element_get_parent(webrtc));
    if (pipeline == nullptr) {
        return;
    }
    GError* error = nullptr;
    const QByteArray description = QByteArray("rtpopusdepay ! opusdec plc=true ! audioconvert ! audioresample ! capsfilter caps=\"") + kRawCaps + "\"";
    GstElement* decode = gst_parse_bin_from_description(description.constData(), TRUE, &error);
    GstElement* mixer = gst_bin_get_by_name(GST_BIN(pipeline), "mix");
    bool linked = false;
    if (decode != nullptr && mixer != nullptr) {
        gst_bin_add(GST_BIN(pipeline), decode);
        GstPad* decodeSink = gst_element_get_static_pad(decode, "sink");
        GstPad* decodeSource = gst_element_get_static_pad(decode, "src");
        GstPad* mixerSink = gst_element_request_pad_simple(mixer, "sink_%u");
        linked = gst_pad_link(pad, decodeSink) == GST_PAD_LINK_OK && gst_pad_link(decodeSource, mixerSink) == GST_PAD_LINK_OK;
        gst_element_sync_state_with_parent(decode);
        gst_object_unref(decodeSink);
        gst_object_unref(decodeSource);
        gst_object_unref(mixerSink);
    }
    if (mixer != nullptr) {
        gst_object_unref(mixer);
    }
    g_clear_error(&error);
    gst_object_unref(pipeline);
    if (linked) {
        link->bridge.post([](GstVoiceTransport* transport) { transport->notifyRemoteAudio(); });
    } else {
        qCWarning(lcGstVoice) << "the remote audio could not be played";
    }
}

}  // namespace

// ---- The owner's thread ----

void GstVoiceTransport::start(bool offerer) {
    if (m_closed) {
        throw closedError();
    }
    if (m_started) {
        throw negotiationError(QStringLiteral("this transport has already negotiated"));
    }
    m_started = true;
    const int probeNumber = g_nextProbe.fetch_add(1);
    const QByteArray probeName = "zelto_echo_probe_" + QByteArray::number(probeNumber);
    const QByteArray source = m_options.input == platform::VoiceInput::tone
                                  ? "audiotestsrc name=source is-live=true wave=sine volume=0.5 freq=" +
                                        QByteArray::number(m_options.toneHz, 'f', 1)
                                  : QByteArray("autoaudiosrc name=source");
    const QByteArray sink = m_options.output == platform::VoiceOutput::none ? QByteArray("fakesink sync=true")
                                                                             : QByteArray("autoaudiosink");
    const QByteArray processing =
        m_options.voiceProcessing ? "webrtcdsp probe=" + probeName + " ! audioconvert ! " : QByteArray();
    const QByteArray description =
        "webrtcbin name=webrtc bundle-policy=max-bundle latency=" + QByteArray::number(kJitterMs) + " " +
        // Playback first: its echo probe must exist before webrtcdsp starts.
        "audiotestsrc wave=silence is-live=true ! " + kRawCaps + " ! audiomixer name=mix ! " + kRawCaps +
        " ! identity name=heard ! volume name=outvol ! webrtcechoprobe name=" + probeName +
        " ! audioconvert ! audioresample ! " + sink + " " +
        // The microphone.
        source + " ! audioconvert ! audioresample ! " + kRawCaps + " ! " + processing +
        "volume name=mic ! audioconvert ! opusenc ! rtpopuspay pt=111 ! "
        "application/x-rtp,media=audio,encoding-name=OPUS,payload=111,clock-rate=48000 ! webrtc.sink_0";
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.constData(), &error);
    if (pipeline == nullptr || error != nullptr) {
        const QString reason = QString::fromUtf8(error != nullptr ? error->message : "no pipeline");
        g_clear_error(&error);
        if (pipeline != nullptr) {
            gst_object_unref(pipeline);
        }
        throw negotiationError(QStringLiteral("the voice pipeline cannot be built: ") + reason);
    }
    m_pipeline = pipeline;
    ++g_livePipelines;
    m_link = std::make_unique<GstVoiceLink>();
    m_link->offerer = offerer;
    m_link->bridge.connect(m_context.get(), this);
    m_link->webrtc = gst_bin_get_by_name(GST_BIN(pipeline), "webrtc");
    m_link->source = gst_bin_get_by_name(GST_BIN(pipeline), "source");
    m_micVolume = gst_bin_get_by_name(GST_BIN(pipeline), "mic");
    m_outVolume = gst_bin_get_by_name(GST_BIN(pipeline), "outvol");
    g_object_set(m_micVolume, "mute", m_muted ? TRUE : FALSE, nullptr);
    g_object_set(m_outVolume, "volume", m_volume, nullptr);

    GstBus* bus = gst_element_get_bus(pipeline);
    gst_bus_set_sync_handler(bus, onBusMessage, m_link.get(), nullptr);
    gst_object_unref(bus);
    if (GstElement* heard = gst_bin_get_by_name(GST_BIN(pipeline), "heard")) {
        GstPad* pad = gst_element_get_static_pad(heard, "src");
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, onHeardBuffer, m_link.get(), nullptr);
        gst_object_unref(pad);
        gst_object_unref(heard);
    }
    // The one audio transceiver sends the microphone and receives the other side's voice.
    if (GstPad* sinkPad = gst_element_get_static_pad(m_link->webrtc, "sink_0")) {
        GstWebRTCRTPTransceiver* transceiver = nullptr;
        g_object_get(sinkPad, "transceiver", &transceiver, nullptr);
        if (transceiver != nullptr) {
            g_object_set(transceiver, "direction", GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_SENDRECV, nullptr);
            gst_object_unref(transceiver);
        }
        gst_object_unref(sinkPad);
    }
    GstElement* webrtc = m_link->webrtc;
    m_link->call = m_callMode;
    if (m_callMode) {
        applyIceServers(webrtc);
        g_signal_connect(webrtc, "on-ice-candidate", G_CALLBACK(onIceCandidate), m_link.get());
    }
    g_signal_connect(webrtc, "on-negotiation-needed", G_CALLBACK(onNegotiationNeeded), m_link.get());
    g_signal_connect(webrtc, "notify::ice-gathering-state", G_CALLBACK(onGatheringState), m_link.get());
    g_signal_connect(webrtc, "notify::connection-state", G_CALLBACK(onConnectionState), m_link.get());
    g_signal_connect(webrtc, "on-data-channel", G_CALLBACK(onDataChannel), m_link.get());
    g_signal_connect(webrtc, "pad-added", G_CALLBACK(onPadAdded), m_link.get());

    // Opening the devices: a refused or missing microphone fails here.
    if (gst_element_set_state(pipeline, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE) {
        std::optional<VoiceTransportError> failure;
        {
            const std::lock_guard lock(m_link->errorMutex);
            failure = m_link->firstError;
        }
        teardown();
        throw failure.value_or(VoiceTransportError(platform::kVoiceErrorNotFound,
                                                   QStringLiteral("the audio devices could not be opened")));
    }
    if (offerer && !m_callMode) {
        GstWebRTCDataChannel* channel = nullptr;
        g_signal_emit_by_name(webrtc, "create-data-channel", kChannelLabel.data(), nullptr, &channel);
        if (channel == nullptr) {
            teardown();
            throw negotiationError(QStringLiteral("the data channel could not be created"));
        }
        attachChannel(channel);
        gst_object_unref(channel);
    }
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        std::optional<VoiceTransportError> failure;
        {
            const std::lock_guard lock(m_link->errorMutex);
            failure = m_link->firstError;
        }
        teardown();
        throw failure.value_or(negotiationError(QStringLiteral("the voice pipeline did not start")));
    }
}

QCoro::Task<QString> GstVoiceTransport::createOffer() {
    start(true);
    m_sdp = std::make_shared<Pending<QString>>();
    const std::shared_ptr<Pending<QString>> pending = m_sdp;
    // Nothing of `this` is touched after the wait: close() may have destroyed it.
    QString sdp = co_await PendingAwaiter<QString>{pending};
    co_return sdp;
}

void GstVoiceTransport::setDescription(const char* signal, GstWebRTCSessionDescription* description) {
    GstPromise* promise = gst_promise_new();
    g_signal_emit_by_name(m_link->webrtc, signal, description, promise);
    gst_promise_wait(promise);
    const GstStructure* reply = gst_promise_get_reply(promise);
    QString failure;
    if (reply != nullptr && gst_structure_has_field(reply, "error")) {
        GError* error = nullptr;
        gst_structure_get(reply, "error", G_TYPE_ERROR, &error, nullptr);
        failure = QString::fromUtf8(error != nullptr ? error->message : "refused");
        g_clear_error(&error);
    }
    gst_promise_unref(promise);
    if (!failure.isEmpty()) {
        throw negotiationError(QStringLiteral("the description was refused: ") + failure);
    }
}

QCoro::Task<void> GstVoiceTransport::acceptAnswer(QString sdp) {
    if (m_closed) {
        throw closedError();
    }
    if (m_link == nullptr || !m_link->offerer) {
        throw negotiationError(QStringLiteral("no offer to answer"));
    }
    GstSDPMessage* message = nullptr;
    gst_sdp_message_new_from_text(sdp.toUtf8().constData(), &message);
    if (message == nullptr || gst_sdp_message_medias_len(message) == 0) {
        if (message != nullptr) {
            gst_sdp_message_free(message);
        }
        qCWarning(lcGstVoice).noquote() << "an unreadable answer:" << describeSdp(sdp);
        throw negotiationError(QStringLiteral("the answer is not a usable SDP"));
    }
    GstWebRTCSessionDescription* answer = gst_webrtc_session_description_new(GST_WEBRTC_SDP_TYPE_ANSWER, message);
    try {
        setDescription("set-remote-description", answer);
    } catch (...) {
        gst_webrtc_session_description_free(answer);
        throw;
    }
    gst_webrtc_session_description_free(answer);
    co_return;
}

QCoro::Task<QString> GstVoiceTransport::answerOffer(QString sdp) {
    GstSDPMessage* message = nullptr;
    gst_sdp_message_new_from_text(sdp.toUtf8().constData(), &message);
    if (message == nullptr || gst_sdp_message_medias_len(message) == 0) {
        if (message != nullptr) {
            gst_sdp_message_free(message);
        }
        throw negotiationError(QStringLiteral("the offer is not a usable SDP"));
    }
    GstWebRTCSessionDescription* offer = gst_webrtc_session_description_new(GST_WEBRTC_SDP_TYPE_OFFER, message);
    try {
        start(false);
        setDescription("set-remote-description", offer);
    } catch (...) {
        gst_webrtc_session_description_free(offer);
        throw;
    }
    gst_webrtc_session_description_free(offer);

    GstPromise* promise = gst_promise_new();
    g_signal_emit_by_name(m_link->webrtc, "create-answer", nullptr, promise);
    gst_promise_wait(promise);
    GstWebRTCSessionDescription* answer = nullptr;
    if (const GstStructure* reply = gst_promise_get_reply(promise)) {
        gst_structure_get(reply, "answer", GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &answer, nullptr);
    }
    gst_promise_unref(promise);
    if (answer == nullptr) {
        throw negotiationError(QStringLiteral("webrtcbin made no answer"));
    }
    m_sdp = std::make_shared<Pending<QString>>();
    const std::shared_ptr<Pending<QString>> pending = m_sdp;
    try {
        setDescription("set-local-description", answer);
    } catch (...) {
        gst_webrtc_session_description_free(answer);
        throw;
    }
    gst_webrtc_session_description_free(answer);
    QString local = co_await PendingAwaiter<QString>{pending};
    co_return local;
}

void GstVoiceTransport::applyIceServers(GstElement* webrtc) {
    bool stunSet = false;
    for (const platform::CallIceServer& server : m_iceServers) {
        for (const QString& url : server.urls) {
            const QByteArray address = webrtcbinServer(url, server.username, server.credential);
            if (address.startsWith("stun://")) {
                if (!stunSet) {
                    g_object_set(webrtc, "stun-server", address.constData(), nullptr);
                    stunSet = true;
                }
            } else if (!address.isEmpty()) {
                gboolean added = FALSE;
                g_signal_emit_by_name(webrtc, "add-turn-server", address.constData(), &added);
                if (added == FALSE) {
                    qCWarning(lcGstVoice) << "a TURN server of the call was refused";
                }
            }
        }
    }
}

void GstVoiceTransport::handleLocalDescriptionSet() {
    if (!m_callMode || m_sdp == nullptr || m_sdp->done || m_link == nullptr || !m_link->offerer) {
        return;
    }
    std::optional<QString> local = localSdp(m_link->webrtc);
    if (!local) {
        failPendingSdp(negotiationError(QStringLiteral("no local description")));
        return;
    }
    const std::shared_ptr<Pending<QString>> pending = m_sdp;
    pending->succeed(std::move(*local));
}

void GstVoiceTransport::notifyCandidate(int sdpMLineIndex, const QString& candidate) {
    if (m_closed || !m_callCallbacks.localCandidate || m_link == nullptr) {
        return;
    }
    platform::CallIceCandidate local{candidate, QString::number(sdpMLineIndex), sdpMLineIndex};
    GstWebRTCSessionDescription* description = nullptr;
    g_object_get(m_link->webrtc, "local-description", &description, nullptr);
    if (description != nullptr) {
        if (static_cast<guint>(sdpMLineIndex) < gst_sdp_message_medias_len(description->sdp)) {
            const GstSDPMedia* media = gst_sdp_message_get_media(description->sdp, static_cast<guint>(sdpMLineIndex));
            if (const gchar* mid = gst_sdp_media_get_attribute_val(media, "mid")) {
                local.sdpMid = QString::fromUtf8(mid);
            }
        }
        gst_webrtc_session_description_free(description);
    }
    m_callCallbacks.localCandidate(local);
}

void GstVoiceTransport::addRemoteCandidate(int sdpMLineIndex, const QString& candidate) {
    if (m_closed || m_link == nullptr || candidate.isEmpty()) {
        return;
    }
    QByteArray text = candidate.toUtf8();
    if (text.startsWith("a=")) {
        text = text.mid(2);
    }
    g_signal_emit_by_name(m_link->webrtc, "add-ice-candidate", static_cast<guint>(std::max(0, sdpMLineIndex)),
                          text.constData());
}

void GstVoiceTransport::handleGatheringComplete() {
    if (m_sdp == nullptr || m_sdp->done || m_link == nullptr) {
        return;
    }
    std::optional<QString> local = localSdp(m_link->webrtc);
    if (!local) {
        failPendingSdp(negotiationError(QStringLiteral("no local description after gathering")));
        return;
    }
    QString sdp = std::move(*local);
    qCDebug(lcGstVoice).noquote() << "ICE gathering complete:" << describeSdp(sdp);
    const std::shared_ptr<Pending<QString>> pending = m_sdp;
    pending->succeed(std::move(sdp));
}

void GstVoiceTransport::failPendingSdp(const VoiceTransportError& error) {
    if (m_sdp != nullptr && !m_sdp->done) {
        const std::shared_ptr<Pending<QString>> pending = m_sdp;
        pending->fail(error);
    }
}

void GstVoiceTransport::handleLatency() {
    if (!m_closed && m_pipeline != nullptr) {
        gst_bin_recalculate_latency(GST_BIN(m_pipeline));
    }
}

void GstVoiceTransport::handleError() {
    if (m_closed || m_pipeline == nullptr) {
        return;
    }
    std::optional<VoiceTransportError> failure;
    {
        const std::lock_guard lock(m_link->errorMutex);
        failure = m_link->firstError;
    }
    const VoiceTransportError error = failure.value_or(negotiationError(QStringLiteral("stream error")));
    qCWarning(lcGstVoice).noquote() << "voice pipeline error:" << error.what();
    if (m_sdp != nullptr && !m_sdp->done) {
        failPendingSdp(error);
        return;
    }
    if (!m_failed) {
        m_failed = true;
        notifyPeerState(VoicePeerState::failed);
    }
}

void GstVoiceTransport::attachChannel(GstWebRTCDataChannel* channel) {
    if (m_closed || m_channel != nullptr) {
        return;
    }
    gchar* label = nullptr;
    g_object_get(channel, "label", &label, nullptr);
    const bool ours = label != nullptr && kChannelLabel == label;
    g_free(label);
    if (!ours) {
        return;
    }
    m_channel = GST_WEBRTC_DATA_CHANNEL(gst_object_ref(channel));
    g_signal_connect(channel, "on-open", G_CALLBACK(onChannelOpen), m_link.get());
    g_signal_connect(channel, "on-close", G_CALLBACK(onChannelClose), m_link.get());
    g_signal_connect(channel, "on-message-string", G_CALLBACK(onChannelText), m_link.get());
    g_signal_connect(channel, "on-message-data", G_CALLBACK(onChannelData), m_link.get());
    GstWebRTCDataChannelState state = GST_WEBRTC_DATA_CHANNEL_STATE_CONNECTING;
    g_object_get(channel, "ready-state", &state, nullptr);
    // A channel the other side opened may be open already.
    if (const VoiceChannelState now = channelStateOf(state); now != VoiceChannelState::connecting) {
        m_link->bridge.post([now](GstVoiceTransport* transport) { transport->handleChannelState(now); });
    }
}

void GstVoiceTransport::handleChannelState(VoiceChannelState state) {
    if (m_closed || state == m_channelState) {
        return;
    }
    m_channelState = state;
    if (m_callbacks.channelState) {
        m_callbacks.channelState(state);
    }
}

void GstVoiceTransport::notifyPeerState(VoicePeerState state) {
    if (!m_closed && m_callbacks.peerState) {
        m_callbacks.peerState(state);
    }
    if (!m_closed && m_callCallbacks.peerState) {
        m_callCallbacks.peerState(state);
    }
}

void GstVoiceTransport::notifyText(const QString& text) {
    if (!m_closed && m_callbacks.textMessage) {
        m_callbacks.textMessage(text);
    }
}

void GstVoiceTransport::notifyBinary(const QByteArray& bytes) {
    if (!m_closed && m_callbacks.binaryMessage) {
        m_callbacks.binaryMessage(bytes);
    }
}

void GstVoiceTransport::notifyRemoteAudio() {
    if (!m_closed && m_callbacks.remoteAudio) {
        m_callbacks.remoteAudio();
    }
    if (!m_closed && m_callCallbacks.remoteAudio) {
        m_callCallbacks.remoteAudio();
    }
}

bool GstVoiceTransport::sendText(const QString& text) {
    if (m_closed || m_channel == nullptr || m_channelState != VoiceChannelState::open) {
        return false;
    }
    GError* error = nullptr;
    const bool sent = gst_webrtc_data_channel_send_string_full(m_channel, text.toUtf8().constData(), &error) != FALSE;
    if (!sent) {
        qCWarning(lcGstVoice).noquote() << "a channel message of" << text.size() << "characters was not sent:"
                                        << (error != nullptr ? error->message : "");
    }
    g_clear_error(&error);
    return sent;
}

void GstVoiceTransport::setMuted(bool muted) {
    m_muted = muted;
    if (m_micVolume != nullptr) {
        g_object_set(m_micVolume, "mute", muted ? TRUE : FALSE, nullptr);
    }
}

void GstVoiceTransport::setOutputVolume(double volume) {
    m_volume = std::clamp(volume, 0.0, 10.0);
    if (m_outVolume != nullptr) {
        g_object_set(m_outVolume, "volume", m_volume, nullptr);
    }
}

void GstVoiceTransport::teardown() {
    if (m_link != nullptr) {
        m_link->bridge.cut();
    }
    if (m_channel != nullptr) {
        g_signal_handlers_disconnect_by_data(m_channel, m_link.get());
        gst_webrtc_data_channel_close(m_channel);
        gst_object_unref(m_channel);
        m_channel = nullptr;
    }
    if (m_pipeline != nullptr) {
        if (m_link != nullptr && m_link->webrtc != nullptr) {
            g_signal_handlers_disconnect_by_data(m_link->webrtc, m_link.get());
        }
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        GstBus* bus = gst_element_get_bus(m_pipeline);
        gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
        gst_object_unref(bus);
        for (GstElement** element : {&m_micVolume, &m_outVolume}) {
            if (*element != nullptr) {
                gst_object_unref(*element);
                *element = nullptr;
            }
        }
        if (m_link != nullptr) {
            for (GstElement** element : {&m_link->webrtc, &m_link->source}) {
                if (*element != nullptr) {
                    gst_object_unref(*element);
                    *element = nullptr;
                }
            }
        }
        gst_object_unref(m_pipeline);
        m_pipeline = nullptr;
        --g_livePipelines;
    }
}

void GstVoiceTransport::close() {
    if (m_closed) {
        return;
    }
    m_closed = true;
    m_channelState = VoiceChannelState::closed;
    m_callbacks = {};
    m_callCallbacks = {};
    teardown();
    // Queued calls of GStreamer's threads are dropped with the context; a pending negotiation fails
    // after close() has returned.
    m_context.reset();
    if (m_sdp != nullptr && !m_sdp->done) {
        std::shared_ptr<Pending<QString>> pending = std::move(m_sdp);
        QMetaObject::invokeMethod(
            QAbstractEventDispatcher::instance(), [pending] { pending->fail(closedError()); }, Qt::QueuedConnection);
    }
}

// ---- Module entry points ----

bool probe(QString* reason) {
    GError* error = nullptr;
    if (gst_init_check(nullptr, nullptr, &error) == FALSE) {
        if (reason != nullptr) {
            *reason = QStringLiteral("GStreamer cannot start: ") + QString::fromUtf8(error != nullptr ? error->message : "");
        }
        g_clear_error(&error);
        return false;
    }
    QStringList missing;
    for (const char* name : kElements) {
        if (GstElementFactory* factory = gst_element_factory_find(name)) {
            gst_object_unref(factory);
        } else {
            missing.append(QString::fromLatin1(name));
        }
    }
    if (!missing.isEmpty()) {
        if (reason != nullptr) {
            *reason = QStringLiteral("GStreamer elements are missing: ") + missing.join(QStringLiteral(", "));
        }
        return false;
    }
    return true;
}

std::unique_ptr<platform::VoiceTransport> create(const platform::VoiceTransportOptions& options) {
    static const bool available = probe(nullptr);
    if (!available) {
        return nullptr;
    }
    return std::make_unique<GstVoiceTransport>(options);
}

std::unique_ptr<GstCallPeer> createCallPeer(const platform::CallPeerOptions& options) {
    static const bool available = probe(nullptr);
    if (!available) {
        return nullptr;
    }
    return std::make_unique<GstVoiceTransport>(options);
}

bool hasMicrophone() {
    if (gst_init_check(nullptr, nullptr, nullptr) == FALSE) {
        return false;
    }
    GstDeviceMonitor* monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, "Audio/Source", nullptr);
    bool found = false;
    if (gst_device_monitor_start(monitor) != FALSE) {
        GList* devices = gst_device_monitor_get_devices(monitor);
        found = devices != nullptr;
        g_list_free_full(devices, gst_object_unref);
        gst_device_monitor_stop(monitor);
    }
    gst_object_unref(monitor);
    return found;
}

int livePipelines() {
    return g_livePipelines.load();
}

}  // namespace gst_voice
