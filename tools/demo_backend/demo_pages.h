// Plain HTML pages the stand-in back end shows in a browser (checkout, sign-in consent).
#pragma once

#include "http_stub/scripted_response.h"

#include <QByteArray>

#include <string>

namespace demo_pages {

[[nodiscard]] inline std::string escapeHtml(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// `body` is HTML already; `title` is escaped here.
[[nodiscard]] inline ScriptedResponse htmlPage(int status, const std::string& title, const std::string& body) {
    const std::string html = "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + escapeHtml(title) +
                             "</title></head><body style=\"font-family:sans-serif;max-width:560px;margin:40px auto\">" +
                             body + "</body></html>";
    return ScriptedResponse::text(status, QByteArray::fromStdString(html), "text/html; charset=utf-8");
}

}  // namespace demo_pages
