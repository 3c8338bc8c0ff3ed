// A site record written out whole as JSON text (the sections' content and settings as the trees a save
// sends), so that two readers' records compare byte for byte and a difference shows where it is. Also
// read by the bulk readers' fuzz target.
#pragma once

#include "models/sites/zelto_sites_models.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace site_detail_text {

inline std::string describe(const ZeltoSiteDetail& site) {
    boost::json::array pages;
    for (const ZeltoSitePage& page : site.pages) {
        boost::json::array sections;
        for (const ZeltoSiteSection& section : page.sections) {
            sections.push_back({{"id", section.id},
                                {"type", section.type.toStdString()},
                                {"is_visible", section.isVisible},
                                {"content", section.content()},
                                {"settings", section.settings()}});
        }
        pages.push_back({{"id", page.id},
                         {"slug", page.slug.toStdString()},
                         {"title", page.title.toStdString()},
                         {"is_home", page.isHome},
                         {"seo", page.seo},
                         {"sections", std::move(sections)}});
    }
    const boost::json::object out{{"id", site.id},
                                  {"name", site.name.toStdString()},
                                  {"slug", site.slug.toStdString()},
                                  {"status", site.status.toStdString()},
                                  {"language", site.language.toStdString()},
                                  {"ai_brief", site.aiBrief.toStdString()},
                                  {"theme", site.theme},
                                  {"seo", site.seo},
                                  {"settings", site.settings},
                                  {"pages", std::move(pages)}};
    return boost::json::serialize(out);
}

// The site the tree readers give for an answer (the client's unwrapping of "data", and for a generation
// of the data's own non-null "data"), or none where the bulk reader leaves the answer to them: text that
// is not JSON, an answer that is not an object, whose "data" is not an object or whose "status" is false.
inline std::optional<ZeltoSiteDetail> treeSite(std::string_view body, bool generation) {
    boost::json::value answer;
    try {
        answer = json_read::parse(body);
    } catch (const json_read::JsonParseError&) {
        return std::nullopt;
    }
    if (!answer.is_object()) {
        return std::nullopt;
    }
    const boost::json::value* status = answer.get_object().if_contains("status");
    const boost::json::value* data = answer.get_object().if_contains("data");
    if ((status != nullptr && status->is_bool() && !status->get_bool()) || data == nullptr || !data->is_object()) {
        return std::nullopt;
    }
    const boost::json::value* inner = data->get_object().if_contains("data");
    return ZeltoSiteDetail::fromJson(generation && inner != nullptr && !inner->is_null() ? *inner : *data);
}

}  // namespace site_detail_text
