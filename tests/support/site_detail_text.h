// A site record written out whole as JSON text (the sections' content and settings as the trees a save
// sends), so that a record compares byte for byte with the one expected and a difference shows where it is.
#pragma once

#include <boost/json.hpp>
#include "models/sites/zelto_sites_models.h"

#include <string>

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

}  // namespace site_detail_text
