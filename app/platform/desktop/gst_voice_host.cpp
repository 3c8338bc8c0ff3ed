// The desktop's voice transports, from the voice module loaded on first use.
#include "platform/desktop/gst_voice_host.h"

#include "platform/desktop/gst_voice_module.h"

#include <QDir>
#include <QLibrary>
#include <QLoggingCategory>

#include <array>
#include <memory>

Q_LOGGING_CATEGORY(lcVoiceHost, "zelto.voice")

namespace platform::desktop {

namespace module = gst_voice_module;

void GstVoiceTransportHost::load() {
    if (m_loaded) {
        return;
    }
    m_loaded = true;
    if (m_dataDir.isEmpty()) {
        m_reason = QStringLiteral("no data folder to load the voice module from");
        return;
    }
    auto library = std::make_unique<QLibrary>(QDir(m_dataDir).absoluteFilePath(QString::fromLatin1(module::kModuleName)));
    if (!library->load()) {
        m_reason = QStringLiteral("the voice module cannot be loaded: ") + library->errorString();
        qCWarning(lcVoiceHost).noquote() << "voice is unavailable:" << m_reason;
        return;
    }
    const auto probe = reinterpret_cast<module::ProbeFunction>(library->resolve(module::kProbeSymbol));
    const auto create = reinterpret_cast<module::CreateFunction>(library->resolve(module::kCreateSymbol));
    if (probe == nullptr || create == nullptr) {
        m_reason = QStringLiteral("%1 is not a voice module").arg(library->fileName());
        qCWarning(lcVoiceHost).noquote() << "voice is unavailable:" << m_reason;
        return;
    }
    std::array<char, 512> reason{};
    if (!probe(module::kVersion, reason.data(), static_cast<int>(reason.size()))) {
        m_reason = QString::fromUtf8(reason.data());
        qCWarning(lcVoiceHost).noquote() << "voice is unavailable:" << m_reason;
        return;
    }
    // Kept loaded for the run: the transports it creates run its code, and GStreamer is not unloadable.
    (void)library.release();
    m_create = reinterpret_cast<void*>(create);
}

bool GstVoiceTransportHost::isAvailable() {
    load();
    return m_create != nullptr;
}

QString GstVoiceTransportHost::unavailableReason() {
    load();
    return m_reason;
}

std::unique_ptr<VoiceTransport> GstVoiceTransportHost::create(const VoiceTransportOptions& options) {
    load();
    if (m_create == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<VoiceTransport>(reinterpret_cast<module::CreateFunction>(m_create)(&options));
}

}  // namespace platform::desktop
