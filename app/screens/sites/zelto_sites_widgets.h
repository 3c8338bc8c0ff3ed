// The website builder's shared controls, built on the page kit: site, lead and section cards, the
// status chip, stat and quick-action cards, the usage meter, search bar, filter chips, bottom action
// bar, headers and the empty, error and loading states. Stateless: they draw what they are given and
// report taps through their callbacks; colours come from the theme's roles only.
#pragma once

#include "models/sites/zelto_sites_models.h"
#include "ui/controls/tap_control.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

class KivoIconButton;
class KivoTextButton;
class QLabel;
class QLineEdit;
class QMenu;
class FrameAnimation;
class SelectChip;
class StatusPill;
class ZeltoLiquidButton;
enum class PillTone;

namespace zs_ui {

// The chip's text ("PUBLISHED", translated) and tone: published success, unpublished warning, any
// other status neutral.
[[nodiscard]] QString statusText(const QString& status);
[[nodiscard]] PillTone statusTone(const QString& status);
// The glyph of a section type (the generic one for a type outside the catalogue).
[[nodiscard]] QString sectionTypeGlyph(const QString& type);
// The status chip's colour: "published" green 0xFF33D6A6, "unpublished" orange, any other blue-grey.
[[nodiscard]] QColor statusColour(const QString& status);

// What a usage meter shows: unlimited when `max` is none or below 1 ("{used} · unlimited", moving
// bar); else the ratio clamped to 0..1, "{used} of {max}" and the warning colour from 0.9 on.
struct UsageReading {
    bool unlimited = false;
    double ratio = 0.0;
    bool nearLimit = false;
    QString text;  // translated, placeholders filled
};
[[nodiscard]] UsageReading usageReading(std::int64_t used, std::optional<std::int64_t> max);

// The failure's text as screens show it (the network error's message, else the exception's text).
[[nodiscard]] QString errorText(std::exception_ptr error);

// `base` shrunk as a whole, never enlarged, so that `text` fits on one line in `width` (a stat card's
// value).
[[nodiscard]] QFont fittedFont(const QFont& base, const QString& text, int width);

}  // namespace zs_ui

// A pill with the status upper-cased and translated, tinted by its tone.
class ZeltoSiteStatusChip final : public QWidget {
    Q_OBJECT
public:
    explicit ZeltoSiteStatusChip(const QString& status, QWidget* parent = nullptr);
    void setStatus(const QString& status);
    [[nodiscard]] StatusPill* pill() const { return m_pill; }

private:
    StatusPill* m_pill;
};

// The round avatar with a section type's glyph.
class ZsSectionTypeIcon final : public QWidget {
    Q_OBJECT
public:
    explicit ZsSectionTypeIcon(const QString& type, QWidget* parent = nullptr);
    [[nodiscard]] const QString& glyph() const { return m_glyph; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_glyph;
};

// ---- Site card --------------------------------------------------------------------------------------
struct ZsSiteCardActions {
    std::function<void()> onEdit;
    std::function<void()> onPreview;
    std::function<void()> onTogglePublish;
    std::function<void()> onLeads;
    std::function<void()> onDomains;
    std::function<void()> onDelete;  // optional: without it the menu has no "Delete"
};

// Name, status chip and a "More" menu (Leads, Domains, Delete); the link row (copies the display URL,
// toast "Link copied"); leads (with "+N new" when there are new ones) and the time since the update;
// "Edit", "Preview" and "Publish"/"Unpublish". Busy: the three buttons are disabled.
class ZsSiteCard final : public QWidget {
    Q_OBJECT
public:
    ZsSiteCard(const ZeltoSiteSummary& site, ZsSiteCardActions actions, bool busy = false, QWidget* parent = nullptr);
    // Redraws in place for a changed summary or busy flag (a list updates only the cards that changed).
    void setSite(const ZeltoSiteSummary& site);
    void setBusy(bool busy);
    [[nodiscard]] const ZeltoSiteSummary& site() const { return m_site; }
    [[nodiscard]] bool isBusy() const { return m_busy; }

    // The menu's entry values in order ("leads", "domains", and "delete" when deleting is offered).
    [[nodiscard]] QStringList menuValues() const;
    // Runs the menu entry of `value` as choosing it does.
    void chooseMenu(const QString& value);
    // Copies the display URL as tapping the link row does.
    void copyLink();
    [[nodiscard]] ZeltoLiquidButton* editButton() const { return m_edit; }
    [[nodiscard]] ZeltoLiquidButton* previewButton() const { return m_preview; }
    [[nodiscard]] ZeltoLiquidButton* toggleButton() const { return m_toggle; }
    // The "+N new" badge (hidden without new leads).
    [[nodiscard]] StatusPill* newLeadsBadge() const { return m_newBadge; }
    [[nodiscard]] QLabel* leadsLabel() const { return m_leads; }

private:
    void refresh();
    ZeltoSiteSummary m_site;
    ZsSiteCardActions m_actions;
    bool m_busy = false;
    QLabel* m_name;
    ZeltoSiteStatusChip* m_chip;
    QLabel* m_link;
    QLabel* m_leads;
    QWidget* m_leadsIcon;  // a ZsGlyph: accent while there are new leads
    StatusPill* m_newBadge;
    QWidget* m_clock;
    QLabel* m_updated;
    ZeltoLiquidButton* m_edit;
    ZeltoLiquidButton* m_preview;
    ZeltoLiquidButton* m_toggle;
};

// ---- Lead card --------------------------------------------------------------------------------------
struct ZsLeadCardActions {
    std::function<void()> onTap;       // optional
    std::function<void()> onMarkRead;  // optional: "Mark read" only with it and for a new lead
};

// The new-dot, name and time; the site (when asked for); phone · e-mail; the message (two lines); the
// quick actions Call, WhatsApp (with a phone), Email (with an e-mail) and "Mark read".
class ZsLeadCard final : public TapControl {
    Q_OBJECT
public:
    ZsLeadCard(const ZeltoSiteLead& lead, ZsLeadCardActions actions, bool showSite, QWidget* parent = nullptr);
    void setLead(const ZeltoSiteLead& lead);
    [[nodiscard]] const ZeltoSiteLead& lead() const { return m_lead; }
    // The names of the quick actions shown, in order ("Call", "WhatsApp", "Email", "Mark read").
    [[nodiscard]] QStringList shownActions() const;
    // Runs the quick action of that name as tapping it does (nothing when it is not shown).
    void runAction(const QString& name);

protected:
    void paintContent(QPainter& painter) override;

private:
    void rebuild();
    ZeltoSiteLead m_lead;
    ZsLeadCardActions m_actions;
    bool m_showSite;
    QWidget* m_content = nullptr;
};

// ---- Section card -----------------------------------------------------------------------------------
struct ZsSectionCardActions {
    std::function<void(bool visible)> onToggle;
    std::function<void()> onEdit;
    std::function<void()> onRemove;
};

// One row: the type icon, the label (faded when hidden) over the subtitle, the visibility switch,
// "Edit content", "Remove section" and the list's drag handle last.
class ZsSectionCard final : public QWidget {
    Q_OBJECT
public:
    ZsSectionCard(const QString& type, const QString& subtitle, bool visible, ZsSectionCardActions actions,
                  QWidget* dragHandle = nullptr, QWidget* parent = nullptr);
    void setVisibleSection(bool visible);
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] ZsSectionTypeIcon* typeIcon() const { return m_icon; }
    [[nodiscard]] QWidget* visibilitySwitch() const { return m_switch; }

private:
    ZsSectionCardActions m_actions;
    ZsSectionTypeIcon* m_icon;
    QLabel* m_title;
    QWidget* m_switch;
};

// ---- Dashboard cards --------------------------------------------------------------------------------
// A small tile: the icon on a tint of `color` (the primary colour when absent), the value large and
// bold, the translated label. Tappable with `onTap`.
class ZsDashboardStatCard final : public TapControl {
    Q_OBJECT
public:
    ZsDashboardStatCard(const QString& icon, const QString& value, const QString& label,
                        std::optional<QColor> color = {}, std::function<void()> onTap = {}, QWidget* parent = nullptr);
    void setValue(const QString& value);
    [[nodiscard]] QLabel* valueLabel() const { return m_value; }

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_label;
    QLabel* m_value;
};

// The icon above the translated label, centred; tapping runs `onTap`.
class ZsQuickActionCard final : public TapControl {
    Q_OBJECT
public:
    ZsQuickActionCard(const QString& icon, const QString& label, std::function<void()> onTap,
                      std::optional<QColor> color = {}, QWidget* parent = nullptr);

protected:
    void paintContent(QPainter& painter) override;
};

// A thin rounded bar: filled to a ratio, or (without one) a segment moving along it, still under
// reduced motion.
class ZsMeterBar final : public QWidget {
    Q_OBJECT
public:
    explicit ZsMeterBar(int thickness = 5, QWidget* parent = nullptr);
    void setRatio(std::optional<double> ratio);
    void setColor(const QColor& color);
    [[nodiscard]] std::optional<double> ratio() const { return m_ratio; }
    [[nodiscard]] bool isMoving() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void sync();
    int m_thickness;
    std::optional<double> m_ratio = 0.0;
    QColor m_color;
    FrameAnimation* m_animation;
};

// The icon, the translated label and the usage text over a 5-px bar (see zs_ui::usageReading).
class ZsUsageMeter final : public QWidget {
    Q_OBJECT
public:
    ZsUsageMeter(const QString& label, std::int64_t used, std::optional<std::int64_t> max, const QString& icon,
                 QWidget* parent = nullptr);
    void setUsage(std::int64_t used, std::optional<std::int64_t> max);
    [[nodiscard]] const zs_ui::UsageReading& reading() const { return m_reading; }
    [[nodiscard]] QLabel* usageLabel() const { return m_usage; }
    [[nodiscard]] ZsMeterBar* bar() const { return m_bar; }
    // The colour of the usage text and the bar: faint when unlimited, warning near the limit, else
    // the accent.
    [[nodiscard]] QColor meterColor() const;

private:
    void refresh();
    zs_ui::UsageReading m_reading;
    QLabel* m_usage;
    ZsMeterBar* m_bar;
};

// ---- Search and filters -----------------------------------------------------------------------------
// A borderless field with a search icon and the translated hint; `onChanged` on every edit. The clear
// button (shown while there is text) empties it and reports the empty text once.
class ZsSearchBar final : public QWidget {
    Q_OBJECT
public:
    ZsSearchBar(const QString& hint, std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);
    [[nodiscard]] QLineEdit* field() const { return m_field; }
    [[nodiscard]] KivoIconButton* clearButton() const { return m_clear; }
    [[nodiscard]] QString text() const;
    void setText(const QString& text);

private:
    QLineEdit* m_field;
    KivoIconButton* m_clear;
    std::function<void(const QString&)> m_onChanged;
};

// A scrolling row of chips, one per option in order, labelled by `labels` (else the option, shown as
// it is); the selected one filled. Any tap, also on the selected chip, reports its option.
class ZsFilterChips final : public QWidget {
    Q_OBJECT
public:
    ZsFilterChips(const QStringList& options, const QString& selected, std::function<void(const QString&)> onSelected,
                  const QHash<QString, QString>& labels = {}, QWidget* parent = nullptr);
    void setSelected(const QString& selected);
    [[nodiscard]] const QString& selected() const { return m_selected; }
    [[nodiscard]] QList<SelectChip*> chips() const { return m_chips; }

private:
    QStringList m_options;
    QString m_selected;
    QList<SelectChip*> m_chips;
};

// ---- Bars, headers, headings ------------------------------------------------------------------------
// The actions side by side in equal shares, 10 apart, over a fade into the surface colour.
class ZsPremiumBottomActionBar final : public QWidget {
    Q_OBJECT
public:
    explicit ZsPremiumBottomActionBar(const QList<QWidget*>& actions, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The eyebrow (upper-cased, translated, accent), the translated title as a headline and the translated
// subtitle, faded.
class ZsGlassHeader final : public QWidget {
    Q_OBJECT
public:
    ZsGlassHeader(const QString& title, const QString& subtitle, const QString& eyebrow = {}, QWidget* parent = nullptr);
    [[nodiscard]] QLabel* eyebrowLabel() const { return m_eyebrow; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }

private:
    QLabel* m_eyebrow = nullptr;
    QLabel* m_title;
};

// The translated title; with `onSeeAll` a text button with the translated action label and an arrow.
class ZsSectionHeading final : public QWidget {
    Q_OBJECT
public:
    ZsSectionHeading(const QString& title, std::function<void()> onSeeAll = {},
                     const QString& actionLabel = QStringLiteral("See all"), QWidget* parent = nullptr);
    [[nodiscard]] KivoTextButton* actionButton() const { return m_action; }

private:
    KivoTextButton* m_action = nullptr;
};

// ---- States -----------------------------------------------------------------------------------------
// Centred in a scroll area, on a panel: the icon badge, the title and message (shown as given) and,
// with `onAction`, a filled button with a plus icon.
class ZsEmptyState final : public QWidget {
    Q_OBJECT
public:
    ZsEmptyState(const QString& title, const QString& message, std::function<void()> onAction = {},
                 const QString& actionLabel = {}, const QString& icon = QStringLiteral("public"),
                 QWidget* parent = nullptr);
    [[nodiscard]] ZeltoLiquidButton* actionButton() const { return m_action; }

private:
    ZeltoLiquidButton* m_action = nullptr;
};

// Centred: the warning glyph, the failure's text and an outlined "Retry".
class ZsErrorState final : public QWidget {
    Q_OBJECT
public:
    ZsErrorState(const QString& error, std::function<void()> onRetry, QWidget* parent = nullptr);
    ZsErrorState(std::exception_ptr error, std::function<void()> onRetry, QWidget* parent = nullptr);
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }
    [[nodiscard]] ZeltoLiquidButton* retryButton() const { return m_retry; }

private:
    QLabel* m_message;
    ZeltoLiquidButton* m_retry;
};

// Five placeholder panels 72 tall, 12 apart, each with a thin moving bar; stands in for a list.
class ZsLoadingList final : public QWidget {
    Q_OBJECT
public:
    explicit ZsLoadingList(QWidget* parent = nullptr);
    [[nodiscard]] int placeholderCount() const;
};
