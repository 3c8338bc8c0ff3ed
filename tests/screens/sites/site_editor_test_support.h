// The site editor's tests: a site on the loopback back end (both languages, two pages, a hero, a text
// and an FAQ section on the home page) and what the back end was sent.
#pragma once

#include "networks/network_test_support.h"

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

#include <QFile>
#include <QImage>
#include <QStringList>

#include <string>

namespace site_editor_tests {

using namespace std::chrono_literals;

inline constexpr char kSitePath[] = "/api/zelto-sites/7";

// A small PNG picture, and a file with an image's name that holds text, written in `dir`.
inline QString writePicture(const QString& dir, const QString& name) {
    const QString path = dir + u'/' + name;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image.save(path) ? path : QString();
}
inline QString writeNotPicture(const QString& dir, const QString& name) {
    const QString path = dir + u'/' + name;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("not a picture at all") > 0 ? path : QString();
}

// A site in both languages with two pages; `status` and the home page's sections vary per test.
inline std::string siteJson(
    const char* status = "draft",
    const char* sections =
        R"([{"id":11,"type":"hero","content":{"title":"Hi"}},{"id":12,"type":"text"},{"id":13,"type":"faq"}])",
    const char* seoTitle = R"({"en":"Villas","ar":"فلل"})") {
    return std::string(
               R"({"status":true,"data":{"site":{"id":7,"name":"Al Waha","slug":"al-waha","status":")") +
           status +
           R"(","language":"both","ai_brief":"Luxury villas","theme":{"primary":"#795548","radius":"24"},
              "settings":{"density":"spacious","languages":["en","ar"]},"seo":{"title":)" +
           seoTitle + R"(},"pages":[{"id":1,"slug":"home","title":"Home","is_home":true,"sections":)" +
           sections + R"(},{"id":2,"slug":"about","title":"About","sections":[]}]}}})";
}

class SiteBackendFixture : public network_tests::NetworkFixture {
protected:
    SiteBackendFixture() {
        backend.start();
        configure(backend.baseUrl());
        (void)transport();
        backend.respondJson("GET", kSitePath, 200, siteJson());
        backend.respondJson("GET", "/api/zelto-sites/theme-presets", 200, R"({"data":[]})");
        backend.respondJson("GET", "/api/zelto-sites/ai-design-prompts", 200, R"({"data":[]})");
    }
    ~SiteBackendFixture() override { backend.stop(); }

    // The body of the last `method` request to `path` (null, and a failure, when none came).
    boost::json::value lastBody(const char* method, const QString& path) {
        const QList<RecordedRequest> sent = backend.requestsTo(method, path);
        if (sent.isEmpty()) {
            ADD_FAILURE() << "no " << method << " " << path.toStdString();
            return nullptr;
        }
        return boost::json::parse(sent.last().body.toStdString());
    }
    int count(const char* method, const QString& path) {
        return static_cast<int>(backend.requestsTo(method, path).size());
    }

    LoopbackServer backend;
};

}  // namespace site_editor_tests
