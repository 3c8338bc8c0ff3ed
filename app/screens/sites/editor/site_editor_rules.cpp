// The site editor's drafts, bodies and small rules.
#include "screens/sites/editor/site_editor_rules.h"

#include "models/sites/zelto_sites_models.h"
#include "models/sites/zelto_sites_utils.h"

#include <boost/json/array.hpp>

#include <algorithm>

namespace site_editor_rules {
namespace {

// A missing key gives a null pointer, while a key that holds JSON null gives a pointer to that
// null, so callers can tell the two apart. The pointer leads into `object` itself and is good only
// while that object lives and isn't changed.
const boost::json::value* find(const boost::json::object& object, std::string_view key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &it->value();
}

// Passes a missing key on as a null pointer, so the shared reader decides when the fallback
// applies.
QString textOr(const boost::json::object& object, std::string_view key, const QString& fallback) {
    return zelto_sites_read::toStr(find(object, key), fallback);
}

// The match is exact and case-sensitive: "Glass" isn't "glass" and gives the fallback, and so does
// an empty text as long as the list has no empty entry.
QString oneOf(const QString& value, std::initializer_list<const char*> allowed, const QString& fallback) {
    for (const char* item : allowed) {
        if (value == QLatin1String(item)) {
            return value;
        }
    }
    return fallback;
}

QString localized(const boost::json::object& object, std::string_view key, const QString& language) {
    const boost::json::value* value = find(object, key);
    return value == nullptr ? QString() : zelto_sites_utils::localizedSiteValue(*value, language);
}

// The size is passed along with the pointer, so the text isn't cut at an embedded zero character.
// The JSON string copies the bytes, which is why the local buffer may go away on return.
boost::json::string jsonText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// Meant for colour texts, where "#c79a3b" and "#C79A3B" are the same colour.
bool sameIgnoringCase(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

bool flagOr(const boost::json::value* value, bool fallback) {
    // Any text other than "1" and "true" is false here (the shared reader keeps the fallback for it).
    if (value != nullptr && value->is_string()) {
        const QString text = zelto_sites_read::toStr(value);
        return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return zelto_sites_read::toBool(value, fallback);
}

// Returns an optional rather than a number with a default, because the two callers treat "none"
// differently: takeTheme keeps the earlier radius, and activePresetKey counts it as no match.
std::optional<int> wholeNumber(const boost::json::value* value) {
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    const QString text = zelto_sites_read::toStr(value);
    bool ok = false;
    // Spaces around the digits are allowed, so " 24 " gives 24. A number beyond the range of int,
    // such as 3000000000, sets ok to false and gives none instead of a wrapped value.
    const int number = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

namespace {

// The nine design tokens a theme holds, each kept when the theme lacks it (or its radius is no whole number).
void takeTheme(SiteEditorDrafts& drafts, const boost::json::object& theme) {
    // Each draft is its own fallback. That lets the same steps serve readDrafts, where the
    // fallbacks are the struct's defaults, and applyPreset, where they are the values being edited
    // at that moment.
    drafts.mode = textOr(theme, "mode", drafts.mode);
    drafts.primary = textOr(theme, "primary", drafts.primary);
    drafts.background = textOr(theme, "background", drafts.background);
    drafts.surface = textOr(theme, "surface", drafts.surface);
    drafts.text = textOr(theme, "text", drafts.text);
    drafts.fontHeading = textOr(theme, "font_heading", drafts.fontHeading);
    drafts.fontBody = textOr(theme, "font_body", drafts.fontBody);
    drafts.buttonStyle = textOr(theme, "button_style", drafts.buttonStyle);
    // Only a missing or unreadable radius falls back; a stored 0 is a real value and replaces the
    // draft.
    drafts.radius = wholeNumber(find(theme, "radius")).value_or(drafts.radius);
}

}  // namespace

SiteEditorDrafts readDrafts(const boost::json::object& theme, const boost::json::object& settings,
                            const boost::json::object& seo) {
    SiteEditorDrafts drafts;
    takeTheme(drafts, theme);
    // Unlike applyPreset, this takes the stored density text without checking it against the known
    // names, and designBody sends it back unchanged.
    drafts.density = textOr(settings, "density", drafts.density);

    const boost::json::value* navigationValue = find(settings, "navigation");
    // If the navigation is missing or isn't an object, the whole block is skipped: the flags,
    // style and alignment keep their defaults and the button's label and address stay empty.
    if (navigationValue != nullptr && navigationValue->is_object()) {
        const boost::json::object& nav = navigationValue->get_object();
        drafts.showHeader = flagOr(find(nav, "show_header"), drafts.showHeader);
        drafts.showMenu = flagOr(find(nav, "show_menu"), drafts.showMenu);
        drafts.sticky = flagOr(find(nav, "sticky"), drafts.sticky);
        drafts.showLogo = flagOr(find(nav, "show_logo"), drafts.showLogo);
        drafts.showLanguageSwitcher =
            flagOr(find(nav, "show_language_switcher"), drafts.showLanguageSwitcher);
        drafts.showCta = flagOr(find(nav, "show_cta"), drafts.showCta);
        // The empty fallback for the text is in neither list of allowed names, so a missing key
        // and an unknown name both end at the draft's default. The alignment below works the same
        // way.
        drafts.style = oneOf(textOr(nav, "style", {}), {"glass", "solid", "transparent", "minimal", "hidden"},
                             drafts.style);
        drafts.alignment = oneOf(textOr(nav, "alignment", {}), {"left", "center", "right"}, drafts.alignment);
        drafts.ctaLabel = localized(nav, "cta_label", QStringLiteral("en"));
        drafts.ctaUrl = textOr(nav, "cta_url", {});
    }

    // Both languages are read whatever the site's language is; the choice of what to send is made
    // later, in loc.
    drafts.seoTitleEn = localized(seo, "title", QStringLiteral("en"));
    drafts.seoTitleAr = localized(seo, "title", QStringLiteral("ar"));
    drafts.seoDescriptionEn = localized(seo, "description", QStringLiteral("en"));
    drafts.seoDescriptionAr = localized(seo, "description", QStringLiteral("ar"));
    if (const boost::json::value* keywords = find(seo, "keywords");
        keywords != nullptr && keywords->is_array()) {
        QStringList parts;
        for (const boost::json::value& item : keywords->get_array()) {
            parts.append(zelto_sites_read::toStr(&item));
        }
        // Joined into one editable line that keywordList can take apart again: ["villa", "sea
        // view"] becomes "villa, sea view", and the split at commas followed by trimming drops the
        // added space.
        drafts.keywords = parts.join(QStringLiteral(", "));
    }
    drafts.ogImage = textOr(seo, "og_image", {});
    return drafts;
}

// Both keys are written for a two-language site even when one of the drafts is blank; that
// language then holds an empty text.
boost::json::value loc(const QString& siteLanguage, const QString& english, const QString& arabic) {
    if (siteLanguage == QLatin1String("both")) {
        boost::json::object both;
        both["en"] = jsonText(english.trimmed());
        both["ar"] = jsonText(arabic.trimmed());
        return both;
    }
    return jsonText(english.trimmed());
}

// Duplicates are kept: "a, , b,a" gives a, b, a.
QStringList keywordList(const QString& text) {
    QStringList keywords;
    for (const QString& part : text.split(QLatin1Char(','))) {
        if (const QString trimmed = part.trimmed(); !trimmed.isEmpty()) {
            keywords.append(trimmed);
        }
    }
    return keywords;
}

// Every key is written even when its draft is blank, so a cleared field goes out as an empty text,
// and cleared keywords as an empty array, rather than being left out.
boost::json::object seoBody(const QString& siteLanguage, const SiteEditorDrafts& drafts) {
    boost::json::object seo;
    seo["title"] = loc(siteLanguage, drafts.seoTitleEn, drafts.seoTitleAr);
    seo["description"] = loc(siteLanguage, drafts.seoDescriptionEn, drafts.seoDescriptionAr);
    seo["og_image"] = jsonText(drafts.ogImage.trimmed());
    boost::json::array keywords;
    for (const QString& keyword : keywordList(drafts.keywords)) {
        keywords.emplace_back(jsonText(keyword));
    }
    seo["keywords"] = std::move(keywords);
    boost::json::object body;
    body["seo"] = std::move(seo);
    return body;
}

boost::json::object designBody(const boost::json::object& storedSettings, const SiteEditorDrafts& drafts) {
    boost::json::object navigation;
    navigation["show_header"] = drafts.showHeader;
    navigation["show_menu"] = drafts.showMenu;
    navigation["sticky"] = drafts.sticky;
    navigation["style"] = jsonText(drafts.style);
    navigation["alignment"] = jsonText(drafts.alignment);
    navigation["show_logo"] = drafts.showLogo;
    navigation["show_language_switcher"] = drafts.showLanguageSwitcher;
    navigation["show_cta"] = drafts.showCta;
    // The label and address are trimmed because they are free text; the style and alignment above
    // come from fixed names in readDrafts.
    navigation["cta_label"] = jsonText(drafts.ctaLabel.trimmed());
    navigation["cta_url"] = jsonText(drafts.ctaUrl.trimmed());

    // Starts from a copy so that stored settings this editor has no draft for are sent back as
    // they were. The copy has to come before the two assignments, which replace the density and
    // the whole navigation object; nothing of the stored navigation is merged in.
    boost::json::object settings = storedSettings;
    settings["density"] = jsonText(drafts.density);
    settings["navigation"] = std::move(navigation);

    boost::json::object theme;
    theme["mode"] = jsonText(drafts.mode);
    theme["primary"] = jsonText(drafts.primary);
    theme["background"] = jsonText(drafts.background);
    theme["surface"] = jsonText(drafts.surface);
    theme["text"] = jsonText(drafts.text);
    theme["font_heading"] = jsonText(drafts.fontHeading);
    theme["font_body"] = jsonText(drafts.fontBody);
    theme["radius"] = static_cast<std::int64_t>(drafts.radius);
    theme["button_style"] = jsonText(drafts.buttonStyle);

    boost::json::object body;
    body["theme"] = std::move(theme);
    body["settings"] = std::move(settings);
    return body;
}

// The density and the navigation aren't compared, so changing only those leaves the same preset
// active.
std::optional<QString> activePresetKey(const QList<ZeltoSiteThemePreset>& presets,
                                       const SiteEditorDrafts& drafts) {
    for (const ZeltoSiteThemePreset& preset : presets) {
        const boost::json::object& theme = preset.theme;
        // A key the preset lacks reads as an empty text here, not as the draft's value, so it
        // matches only an empty draft.
        const auto text = [&theme](std::string_view key) { return textOr(theme, key, {}); };
        // The radius is compared as optionals: a preset radius of "18" equals a draft of 18, while
        // a preset without a readable radius gives none and never matches.
        const bool matches = text("mode") == drafts.mode && text("font_heading") == drafts.fontHeading &&
                             text("font_body") == drafts.fontBody &&
                             text("button_style") == drafts.buttonStyle &&
                             sameIgnoringCase(text("primary"), drafts.primary) &&
                             sameIgnoringCase(text("background"), drafts.background) &&
                             sameIgnoringCase(text("surface"), drafts.surface) &&
                             sameIgnoringCase(text("text"), drafts.text) &&
                             wholeNumber(find(theme, "radius")) == std::optional<int>(drafts.radius);
        if (matches) {
            return preset.key;
        }
    }
    return std::nullopt;
}

void applyPreset(SiteEditorDrafts& drafts, const boost::json::object& theme,
                 const boost::json::object& settings) {
    takeTheme(drafts, theme);
    // A missing or unknown density leaves the current one in place.
    drafts.density =
        oneOf(textOr(settings, "density", {}), {"compact", "comfortable", "spacious"}, drafts.density);
}

QString revisionKindLabel(const boost::json::object& revision) {
    const QString kind = textOr(revision, "kind", QStringLiteral("manual"));
    if (kind == QLatin1String("pre_ai")) {
        return QStringLiteral("Before AI generation");
    }
    if (kind == QLatin1String("publish")) {
        return QStringLiteral("At publish");
    }
    if (kind == QLatin1String("manual")) {
        return QStringLiteral("Manual snapshot");
    }
    return kind;
}

// With middles 20, 60 and 100, a pointer at 70 gives 2, and one at exactly 60 gives 1 because a
// middle level with the pointer doesn't count. The result runs from 0 to the number of other rows,
// which is the form of index reorderedIds takes as `to`.
int dropPosition(const QList<int>& otherMiddles, int pointerY) {
    int position = 0;
    for (const int middle : otherMiddles) {
        if (middle < pointerY) {
            ++position;
        }
    }
    return position;
}

// Works on its own copy of the list. For 10, 20, 30, 40 with from 0 and to 2, taking out 10 leaves
// 20, 30, 40, and inserting at 2 gives 20, 30, 10, 40.
QList<std::int64_t> reorderedIds(QList<std::int64_t> ids, int from, int to) {
    if (from < 0 || from >= ids.size()) {
        return ids;
    }
    const std::int64_t moved = ids.takeAt(from);
    // The size is read after the removal, so the upper limit means "at the end": with three ids
    // left, a `to` of 9 becomes 3. The cast is there because std::clamp needs all its arguments to
    // be of one type.
    ids.insert(std::clamp(to, 0, static_cast<int>(ids.size())), moved);
    return ids;
}

QString sectionPreview(const boost::json::object& content, const QString& siteLanguage) {
    const QString language =
        siteLanguage == QLatin1String("ar") ? QStringLiteral("ar") : QStringLiteral("en");
    for (const std::string_view key :
         {std::string_view("title"), std::string_view("subtitle"), std::string_view("body")}) {
        // The search ends at the first non-null value even if its text turns out empty; a blank
        // title doesn't lead on to the subtitle.
        if (const boost::json::value* value = find(content, key); value != nullptr && !value->is_null()) {
            return zelto_sites_utils::localizedSiteValue(*value, language);
        }
    }
    return {};
}

namespace {

// {nameKey: the trimmed name, "slug": the slug form}; none for a blank name or an empty slug form.
std::optional<boost::json::object> namedSlugBody(const char* nameKey, const QString& name,
                                                 const QString& slug) {
    const QString trimmedName = name.trimmed();
    // The check below looks at the slug form and not at the typed text, so a slug made up only of
    // characters that slugify drops also gives no body.
    const QString slugForm = zelto_sites_utils::zeltoSiteSlugify(slug);
    if (trimmedName.isEmpty() || slugForm.isEmpty()) {
        return std::nullopt;
    }
    boost::json::object body;
    body[nameKey] = jsonText(trimmedName);
    body["slug"] = jsonText(slugForm);
    return body;
}

}  // namespace

std::optional<boost::json::object> pageBody(const QString& title, const QString& slug,
                                            const QString& seoTitle, const QString& seoDescription) {
    // The title and slug are settled first; without them the SEO texts don't matter and the empty
    // optional is passed on.
    std::optional<boost::json::object> body = namedSlugBody("title", title, slug);
    if (!body) {
        return body;
    }
    boost::json::object seo;
    if (const QString text = seoTitle.trimmed(); !text.isEmpty()) {
        seo["title"] = jsonText(text);
    }
    if (const QString text = seoDescription.trimmed(); !text.isEmpty()) {
        seo["description"] = jsonText(text);
    }
    // Blank SEO texts are left out rather than sent empty, and with both blank the "seo" key is
    // absent altogether, unlike in seoBody.
    if (!seo.empty()) {
        (*body)["seo"] = std::move(seo);
    }
    return body;
}

std::optional<boost::json::object> renameBody(const QString& name, const QString& slug) {
    return namedSlugBody("name", name, slug);
}

const QStringList& sectionTypes() {
    // Built once on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const QStringList types{
        QStringLiteral("hero"),          QStringLiteral("feature"),      QStringLiteral("highlights"),
        QStringLiteral("steps"),         QStringLiteral("stats"),        QStringLiteral("services"),
        QStringLiteral("amenities"),     QStringLiteral("text"),         QStringLiteral("image"),
        QStringLiteral("gallery"),       QStringLiteral("logos"),        QStringLiteral("property_cards"),
        QStringLiteral("project_cards"), QStringLiteral("testimonials"), QStringLiteral("banner"),
        QStringLiteral("faq"),           QStringLiteral("pricing"),      QStringLiteral("team"),
        QStringLiteral("contact_form"),  QStringLiteral("whatsapp_cta"), QStringLiteral("map_embed"),
        QStringLiteral("custom_cta"),    QStringLiteral("footer"),
    };
    return types;
}

PresetShelfLayout presetShelfLayout(int width) {
    PresetShelfLayout layout;
    if (width < 620) {
        layout.row = true;
        // A row has no column count, so callers must check `row` before dividing by `columns`.
        layout.columns = 0;
        // A width of 360 gives 316 (316.8 cut down), 280 gives 246 and is raised to 250, and 600
        // gives 528 and is lowered to 340.
        layout.cardWidth = std::clamp(static_cast<int>(width * 0.88), 250, 340);
        return layout;
    }
    layout.columns = width >= 960 ? 3 : 2;
    // The bracket is the total of the gaps, one fewer than the columns. At 960 that is (960 - 24)
    // / 3 = 312, and at 620 it is (620 - 12) / 2 = 304. The division rounds down, so the cards
    // never add up to more than the width; a pixel or two may stay unused.
    layout.cardWidth = (width - (layout.columns * kPresetCardSpacing - kPresetCardSpacing)) / layout.columns;
    return layout;
}

}  // namespace site_editor_rules
