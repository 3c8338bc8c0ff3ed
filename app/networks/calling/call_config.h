// The in-app calling service's configuration: its own base address and bearer token, settings of
// .env.public read anew each time they are asked (a process environment variable of the same name wins).
#pragma once

#include <QString>

class QUrl;

class ZeltoCallConfig {
public:
    static constexpr char kBaseUrlKey[] = "ZELTO_CALL_API_BASE_URL";
    static constexpr char kTokenKey[] = "ZELTO_CALL_API_TOKEN";
    // The STUN server a call uses when the service sends no ICE server list.
    static constexpr char kDefaultStunKey[] = "ZELTO_CALL_DEFAULT_STUN_URL";
    // Used when that setting is absent or empty.
    static constexpr char kFallbackStunUrl[] = "stun:stun.l.google.com:19302";

    // The base address trimmed, every trailing "/" removed; empty when absent.
    [[nodiscard]] static QString baseUrl();
    // The token trimmed; empty when absent.
    [[nodiscard]] static QString rawToken();
    // The base begins with "http", names no "your-deployment" placeholder and is https or on this
    // computer (the token never travels in clear to another machine), and the token is not empty.
    [[nodiscard]] static bool isConfigured();
    // Everything is set but the base is plain http to another computer, so the token is withheld.
    [[nodiscard]] static bool needsHttps();
    // The "stun:" address of the default ICE entry.
    [[nodiscard]] static QString defaultStunUrl();

    // One key's value, trimmed; empty when absent.
    [[nodiscard]] static QString env(const char* key);
};
