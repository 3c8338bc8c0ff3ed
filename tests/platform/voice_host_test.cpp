// The desktop's voice transports without the voice module: unavailable with a reason, never a transport.
#include "platform/desktop/gst_voice_host.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using platform::VoiceTransportOptions;
using platform::desktop::GstVoiceTransportHost;

TEST(VoiceHost, WithoutTheModuleVoiceIsUnavailableWithAReason) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    for (const QString& folder : {empty.path(), QString()}) {
        GstVoiceTransportHost host(folder);
        EXPECT_FALSE(host.isAvailable());
        EXPECT_FALSE(host.unavailableReason().isEmpty());
        EXPECT_EQ(host.create(VoiceTransportOptions{}), nullptr);
    }
}

TEST(VoiceHost, SettingsTextsChooseTheDevices) {
    EXPECT_EQ(platform::voiceInputFromSetting(QStringLiteral(" Tone ")), platform::VoiceInput::tone);
    EXPECT_EQ(platform::voiceInputFromSetting(QStringLiteral("")), platform::VoiceInput::system);
    EXPECT_EQ(platform::voiceInputFromSetting(QStringLiteral("mic")), platform::VoiceInput::system);
    EXPECT_EQ(platform::voiceOutputFromSetting(QStringLiteral("NONE")), platform::VoiceOutput::none);
    EXPECT_EQ(platform::voiceOutputFromSetting(QStringLiteral("system")), platform::VoiceOutput::system);
}

}  // namespace
