// The site editor's rules without a window: the Design and SEO drafts read from a site, the bodies the
// editor sends, the preset that matches the drafts, revision labels, reorder ids and preview texts.
#pragma once

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

struct ZeltoSiteThemePreset;

// The working copies the Design and SEO tabs edit; the defaults are what a site without values shows.
struct SiteEditorDrafts {
    QString mode = QStringLiteral("light");
    QString primary = QStringLiteral("#C79A3B");
    QString background = QStringLiteral("#FFFFFF");
    QString surface = QStringLiteral("#F4F4F5");
    QString text = QStringLiteral("#111827");
    QString fontHeading = QStringLiteral("Playfair Display");
    QString fontBody = QStringLiteral("Inter");
    QString buttonStyle = QStringLiteral("solid");
    int radius = 18;
    QString density = QStringLiteral("comfortable");
    bool showHeader = true;
    bool showMenu = true;
    bool sticky = true;
    bool showLogo = true;
    bool showLanguageSwitcher = true;
    bool showCta = false;
    QString style = QStringLiteral("glass");
    QString alignment = QStringLiteral("right");
    QString ctaLabel;
    QString ctaUrl;
    QString seoTitleEn;
    QString seoTitleAr;
    QString seoDescriptionEn;
    QString seoDescriptionAr;
    QString keywords;
    QString ogImage;

    bool operator==(const SiteEditorDrafts&) const = default;
};

namespace site_editor_rules {

// A navigation flag: a boolean as it is, a number unless 0, the texts "1" and "true" (any case) true and
// other texts false; anything else (missing, null, a list or map) the fallback.
[[nodiscard]] bool flagOr(const boost::json::value* value, bool fallback);
// The value's text form read as a whole number: 24 and "24" give 24; 24.0, 18.5 and "24px" give none.
[[nodiscard]] std::optional<int> wholeNumber(const boost::json::value* value);

// Every draft from the site's theme, settings and search settings.
[[nodiscard]] SiteEditorDrafts readDrafts(const boost::json::object& theme,
                                          const boost::json::object& settings,
                                          const boost::json::object& seo);

// A site text as sent: for a site in both languages {"en", "ar"} of the trimmed drafts, else the trimmed
// English draft.
[[nodiscard]] boost::json::value loc(const QString& siteLanguage, const QString& english,
                                     const QString& arabic);
// The keywords text split at commas, trimmed, empty parts dropped, in order.
[[nodiscard]] QStringList keywordList(const QString& text);
// {"seo": {"title", "description", "og_image", "keywords"}}: only these four keys.
[[nodiscard]] boost::json::object seoBody(const QString& siteLanguage, const SiteEditorDrafts& drafts);
// {"theme": the nine design keys, "settings": the stored settings with "density" and a new "navigation"}.
[[nodiscard]] boost::json::object designBody(const boost::json::object& storedSettings,
                                             const SiteEditorDrafts& drafts);

// The key of the first preset whose theme matches the drafts (mode, fonts and button style exactly, the
// four colours ignoring case, the radius as a number); none when none matches.
[[nodiscard]] std::optional<QString> activePresetKey(const QList<ZeltoSiteThemePreset>& presets,
                                                     const SiteEditorDrafts& drafts);
// Copies a preset's theme (and a known density) into the drafts; navigation drafts stay.
void applyPreset(SiteEditorDrafts& drafts, const boost::json::object& theme,
                 const boost::json::object& settings);

// "Before AI generation", "At publish", "Manual snapshot" (also without a kind), or the kind's own text.
[[nodiscard]] QString revisionKindLabel(const boost::json::object& revision);

// The ids after the row at `from` is taken out and put in at `to` (the index once it is out).
[[nodiscard]] QList<std::int64_t> reorderedIds(QList<std::int64_t> ids, int from, int to);
// Where a dragged row lands: given the middles (top to bottom) of the other rows and the pointer's
// height, the number of rows whose middle lies above the pointer.
[[nodiscard]] int dropPosition(const QList<int>& otherMiddles, int pointerY);

// A section's preview line: the first present, non-null of "title", "subtitle", "body", in Arabic for an
// Arabic site and English otherwise.
[[nodiscard]] QString sectionPreview(const boost::json::object& content, const QString& siteLanguage);

// The page dialog's body: "title" trimmed, "slug" slugified, "seo" only with a non-empty SEO text; none
// when the title is blank or the slug has no Latin letter or digit.
[[nodiscard]] std::optional<boost::json::object> pageBody(const QString& title, const QString& slug,
                                                          const QString& seoTitle,
                                                          const QString& seoDescription);
// The rename body {"name", "slug"}; none when the name is blank or the slug has no Latin letter or digit.
[[nodiscard]] std::optional<boost::json::object> renameBody(const QString& name, const QString& slug);

// How the Design tab lays out its preset cards in `width` logical pixels: from 620 a grid (3 columns from
// 960, else 2) whose cards share the width 12 apart; below 620 one sideways-scrolling row of cards 0.88 of
// the width wide, kept within 250…340. Cards are 292 high either way.
struct PresetShelfLayout {
    bool row = false;
    int columns = 2;
    int cardWidth = 0;
};
inline constexpr int kPresetCardHeight = 292;
inline constexpr int kPresetCardSpacing = 12;
[[nodiscard]] PresetShelfLayout presetShelfLayout(int width);

// The 23 section types in the chooser's order.
[[nodiscard]] const QStringList& sectionTypes();

}  // namespace site_editor_rules
