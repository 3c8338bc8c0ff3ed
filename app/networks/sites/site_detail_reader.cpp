// A site's answer read with simdjson's On-Demand API straight into its records.
#include "networks/sites/site_detail_reader.h"

#include "utils/json_ondemand.h"
#include "utils/json_read.h"

#include <span>
#include <unordered_map>

namespace site_detail_reader {

namespace {

using json_ondemand::Scalar;
namespace od = simdjson::ondemand;

// ---- Values, by the tolerant readers' rules (zelto_sites_read) --------------------------------------

std::int64_t intOf(const Scalar& value) {
    if (value.kind == Scalar::Kind::int64) {
        return value.int64;
    }
    const boost::json::value tree = value.tree();
    return zelto_sites_read::toInt(&tree);
}

QString textOf(const Scalar& value, const QString& fallback = {}) {
    if (value.isNull()) {
        return fallback;
    }
    return json_ondemand::textForm(value);
}

bool boolOf(const Scalar& value, bool fallback) {
    if (value.kind == Scalar::Kind::boolean) {
        return value.boolean;
    }
    const boost::json::value tree = value.tree();
    return zelto_sites_read::toBool(&tree, fallback);
}

// A nested object read into a tree; anything else an empty object.
boost::json::object objectOf(od::value& value, std::string_view member) {
    if (json_ondemand::typeOf(value, member) != od::json_type::object) {
        return {};
    }
    return std::move(json_ondemand::tree(value, member).get_object());
}

// A section's content or settings as given: not given, null, an object (its JSON text) or another value.
struct Kept {
    bool given = false;
    bool null = false;
    std::string_view objectText;  // empty unless an object
};

class SiteReader {
public:
    explicit SiteReader(std::string_view body) : m_document(body) {}

    std::optional<ZeltoSiteDetail> read(Nesting nesting) {
        od::json_type type{};
        json_ondemand::check(m_document.root().type().get(type), "the answer");
        if (type != od::json_type::object) {
            // Not an object: the answer is its own data (read by the tree's parser: a form the back end
            // does not send).
            return siteOfOther(json_read::parse(m_document.text()), nesting);
        }
        od::object root;
        json_ondemand::check(m_document.root().get_object().get(root), "the answer");
        static constexpr std::string_view kSite[] = {"site"};
        static constexpr std::string_view kGeneration[] = {"data", "site"};
        const std::span<const std::string_view> wrappers =
            nesting == Nesting::generation ? std::span<const std::string_view>(kGeneration)
                                           : std::span<const std::string_view>(kSite);
        std::optional<ZeltoSiteDetail> site;
        boost::json::value other;  // "data" when it is not an object
        bool refused = false;
        json_ondemand::forEachMember(root, "the answer", [&](std::string_view key, od::value& value) {
            if (key == "data") {
                site.reset();
                if (json_ondemand::typeOf(value, key) == od::json_type::object) {
                    site = readLevel(value, wrappers);
                } else {
                    other = json_ondemand::tree(value, key);
                }
            } else if (key == "status") {
                const Scalar status = json_ondemand::read(value, key);
                refused = status.kind == Scalar::Kind::boolean && !status.boolean;
            }
        });
        m_document.expectEnd();
        if (refused) {
            return std::nullopt;
        }
        if (!site) {
            site = siteOfOther(other, nesting);
        }
        return site;
    }

private:
    // The site of a "data" that is not an object: the defaults; a generation's data must be an object.
    static ZeltoSiteDetail siteOfOther(const boost::json::value& data, Nesting nesting) {
        if (nesting == Nesting::generation) {
            (void)json_read::asObject(data, "data");
        }
        return {};
    }

    // An object read by the site's rules, after its wrappers: the first of `wrappers`
    // given and not null is read in its place (with the wrappers after it), else the object's own members.
    ZeltoSiteDetail readLevel(od::value& value, std::span<const std::string_view> wrappers) {
        if (json_ondemand::typeOf(value, "data") != od::json_type::object) {
            return {};
        }
        std::optional<ZeltoSiteDetail> wrapped[2];
        ZeltoSiteDetail own;
        json_ondemand::forEachMember(value, "the site", [&](std::string_view key, od::value& member) {
            for (std::size_t i = 0; i < wrappers.size(); ++i) {
                if (key == wrappers[i]) {
                    wrapped[i].reset();
                    if (json_ondemand::typeOf(member, key) != od::json_type::null) {
                        wrapped[i] = readLevel(member, wrappers.subspan(i + 1));
                    }
                    return;
                }
            }
            readSiteMember(key, member, own);
        });
        for (std::size_t i = 0; i < wrappers.size(); ++i) {
            if (wrapped[i]) {
                return std::move(*wrapped[i]);
            }
        }
        return own;
    }

    void readSiteMember(std::string_view key, od::value& value, ZeltoSiteDetail& site) {
        if (key == "id") {
            site.id = intOf(json_ondemand::read(value, key));
        } else if (key == "name") {
            site.name = textOf(json_ondemand::read(value, key));
        } else if (key == "slug") {
            site.slug = textOf(json_ondemand::read(value, key));
        } else if (key == "status") {
            site.status = textOf(json_ondemand::read(value, key), ZeltoSiteDetail().status);
        } else if (key == "language") {
            site.language = textOf(json_ondemand::read(value, key), ZeltoSiteDetail().language);
        } else if (key == "ai_brief") {
            site.aiBrief = textOf(json_ondemand::read(value, key));
        } else if (key == "theme") {
            site.theme = objectOf(value, key);
        } else if (key == "seo") {
            site.seo = objectOf(value, key);
        } else if (key == "settings") {
            site.settings = objectOf(value, key);
        } else if (key == "pages") {
            site.pages = readList<ZeltoSitePage>(value, key, &SiteReader::readPage);
        }
    }

    // A list's records, one for each element (an element that is not an object reads as defaults); an
    // empty list for anything but a list.
    template <typename Record>
    QList<Record> readList(od::value& value, std::string_view member,
                           Record (SiteReader::*readOne)(od::value&)) {
        QList<Record> records;
        if (json_ondemand::typeOf(value, member) != od::json_type::array) {
            return records;
        }
        json_ondemand::forEachElement(value, member, [&](od::value& element) {
            if (json_ondemand::typeOf(element, member) != od::json_type::object) {
                records.append(Record());
            } else {
                records.append((this->*readOne)(element));
            }
        });
        return records;
    }

    ZeltoSitePage readPage(od::value& value) {
        ZeltoSitePage page;
        json_ondemand::forEachMember(value, "a page", [&](std::string_view key, od::value& member) {
            if (key == "id") {
                page.id = intOf(json_ondemand::read(member, key));
            } else if (key == "slug") {
                page.slug = textOf(json_ondemand::read(member, key));
            } else if (key == "title") {
                page.title = textOf(json_ondemand::read(member, key));
            } else if (key == "is_home") {
                page.isHome = boolOf(json_ondemand::read(member, key), false);
            } else if (key == "seo") {
                page.seo = objectOf(member, key);
            } else if (key == "sections") {
                // The sections' content and settings are kept as their checked text and sent back on a
                // save.
                page.sections = readList<ZeltoSiteSection>(member, key, &SiteReader::readSection);
            }
        });
        return page;
    }

    ZeltoSiteSection readSection(od::value& value) {
        ZeltoSiteSection section;
        Kept content;
        Kept contentTwin;
        Kept settings;
        Kept settingsTwin;
        json_ondemand::forEachMember(value, "a section", [&](std::string_view key, od::value& member) {
            if (key == "id") {
                section.id = intOf(json_ondemand::read(member, key));
            } else if (key == "type") {
                section.type = typeText(json_ondemand::read(member, key));
            } else if (key == "is_visible") {
                section.isVisible = boolOf(json_ondemand::read(member, key), true);
            } else if (key == "content") {
                content = keep(member, key);
            } else if (key == "content_json") {
                contentTwin = keep(member, key);
            } else if (key == "settings") {
                settings = keep(member, key);
            } else if (key == "settings_json") {
                settingsTwin = keep(member, key);
            }
        });
        section.contentJson = keptText(content, contentTwin);
        section.settingsJson = keptText(settings, settingsTwin);
        return section;
    }

    // The one of `key` and its twin (read when `key` is missing or null) that the record keeps: its
    // place in the answer's padded copy, which the site's sections share.
    ZeltoSiteJsonText keptText(const Kept& key, const Kept& twin) const {
        const Kept& chosen = !key.given || key.null ? twin : key;
        if (chosen.objectText.empty()) {
            return {};
        }
        const QByteArray& block = m_document.bytes();
        return {block, static_cast<qsizetype>(chosen.objectText.data() - block.constData()),
                static_cast<qsizetype>(chosen.objectText.size())};
    }

    // A section's content or settings; an object's JSON text kept (checked with its page's sections).
    Kept keep(od::value& value, std::string_view member) {
        Kept kept;
        kept.given = true;
        const od::json_type type = json_ondemand::typeOf(value, member);
        kept.null = type == od::json_type::null;
        if (type == od::json_type::object) {
            kept.objectText = m_document.textOf(value, member);
        }
        return kept;
    }

    // A section's type: the few a site uses made once and shared by its sections.
    QString typeText(const Scalar& value) {
        if (!value.isText()) {
            return textOf(value);
        }
        auto found = m_types.find(value.bytes);
        if (found == m_types.end()) {
            found = m_types.emplace(value.bytes, value.textBytes()).first;
        }
        return found->second;
    }

    json_ondemand::Document m_document;
    std::unordered_map<std::string_view, QString> m_types;
};

}  // namespace

std::optional<ZeltoSiteDetail> read(std::string_view body, Nesting nesting) {
    SiteReader reader(body);
    return reader.read(nesting);
}

}  // namespace site_detail_reader
