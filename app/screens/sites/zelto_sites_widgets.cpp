// The website builder's shared controls on the page kit; colours from the theme's roles only.
#include "screens/sites/zelto_sites_widgets.h"

#include "kivo/controls/icon_button.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_kit.h"
#include "locale/launchers.h"
#include "locale/ui_copy.h"
#include "models/sites/zelto_sites_utils.h"
#include "networks/failure_text.h"
#include "ui/app_theme/app_theme.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/frame_animation.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace zs_ui {

// Upper-cased before the lookup, so the translations are asked for "PUBLISHED" and not for
// "published".
QString statusText(const QString& status) {
    return DesignContext::instance().copy(status.toUpper());
}

// Matching is exact and case-sensitive; every other value, the empty one included, is neutral.
// statusColour() splits the statuses in the same way, so a status added here belongs there too.
PillTone statusTone(const QString& status) {
    if (status == QLatin1String("published")) {
        return PillTone::success;
    }
    if (status == QLatin1String("unpublished")) {
        return PillTone::warning;
    }
    return PillTone::neutral;
}

QColor statusColour(const QString& status) {
    if (status == QLatin1String("published")) {
        return colors::argb(0xFF33D6A6);
    }
    if (status == QLatin1String("unpublished")) {
        return colors::argb(0xFFFF9800);  // orange
    }
    return colors::argb(0xFF607D8B);  // blue-grey
}

QString sectionTypeGlyph(const QString& type) {
    // The catalogue's types on their Material icons (line icons, the outlined ones where there are two).
    static const QHash<QString, QString> glyphs{
        {QStringLiteral("hero"), QStringLiteral("web_asset")},
        {QStringLiteral("text"), QStringLiteral("notes")},
        {QStringLiteral("image"), QStringLiteral("image")},
        {QStringLiteral("gallery"), QStringLiteral("grid_view")},
        {QStringLiteral("services"), QStringLiteral("design_services")},
        {QStringLiteral("property_cards"), QStringLiteral("home_work")},
        {QStringLiteral("project_cards"), QStringLiteral("apartment")},
        {QStringLiteral("testimonials"), QStringLiteral("format_quote")},
        {QStringLiteral("faq"), QStringLiteral("help_outline")},
        {QStringLiteral("contact_form"), QStringLiteral("contact_mail")},
        {QStringLiteral("whatsapp_cta"), QStringLiteral("chat")},
        {QStringLiteral("map_embed"), QStringLiteral("map_outlined")},
        {QStringLiteral("stats"), QStringLiteral("bar_chart")},
        {QStringLiteral("team"), QStringLiteral("groups")},
        {QStringLiteral("pricing"), QStringLiteral("sell")},
        {QStringLiteral("footer"), QStringLiteral("vertical_align_bottom")},
        {QStringLiteral("custom_cta"), QStringLiteral("ads_click")},
        {QStringLiteral("logos"), QStringLiteral("workspaces_outline")},
        {QStringLiteral("steps"), QStringLiteral("format_list_numbered")},
        {QStringLiteral("feature"), QStringLiteral("view_carousel")},
        {QStringLiteral("banner"), QStringLiteral("crop_landscape")},
        {QStringLiteral("amenities"), QStringLiteral("pool")},
        {QStringLiteral("highlights"), QStringLiteral("auto_awesome_outlined")},
    };
    // A type that is not in the table still gets a picture, so a new section type shows up before
    // it has a glyph of its own.
    return glyphs.value(type, QStringLiteral("widgets"));
}

UsageReading usageReading(std::int64_t used, std::optional<std::int64_t> max) {
    UsageReading reading;
    const QString usedText = QString::number(used);
    // A missing limit and one below 1 are both read as unlimited, which also keeps a zero from
    // reaching the division below. The ratio is then left at its default and carries no meaning.
    if (!max || *max < 1) {
        reading.unlimited = true;
        reading.text = ui_copy::formatZeltoUiCopy(DesignContext::instance().copy(QStringLiteral("{used} · unlimited")), {{"used", usedText}});
        return reading;
    }
    // The ratio is held within 0 to 1 for the bar, while the text keeps the true numbers. 9 of 10
    // gives 0.9 and already counts as near the limit; 12 of 10 gives a full bar and still reads
    // "12 of 10".
    reading.ratio = std::clamp(static_cast<double>(used) / static_cast<double>(*max), 0.0, 1.0);
    reading.nearLimit = reading.ratio >= 0.9;
    reading.text = ui_copy::formatZeltoUiCopy(DesignContext::instance().copy(QStringLiteral("{used} of {max}")),
                                              {{"used", usedText}, {"max", QString::number(*max)}});
    return reading;
}

QString errorText(std::exception_ptr error) {
    return network_failure::text(error);
}

// Shrinks the font in proportion to the overflow: a text 200 wide at 28 pixels, to be fitted into
// 100, gets a scale of 0.5 and 14 pixels. A text that already fits, or a width of zero or less,
// returns the base font unchanged.
QFont fittedFont(const QFont& base, const QString& text, int width) {
    QFont font = base;
    const double natural = QFontMetricsF(base).horizontalAdvance(text);
    if (width <= 0 || natural <= width) {
        return font;
    }
    const double scale = width / natural;
    // Qt reports a pixel size of -1 for a font set in points, so such a font is scaled by its
    // point size. The loop below then ends at once, as it trims pixel sizes only.
    if (base.pixelSize() > 0) {
        font.setPixelSize(std::max(1, static_cast<int>(std::floor(base.pixelSize() * scale))));
    } else {
        font.setPointSizeF(std::max(1.0, base.pointSizeF() * scale));
    }
    // Rounding and hinting may leave it a hair too wide: one step more until it fits.
    while (QFontMetricsF(font).horizontalAdvance(text) > width && font.pixelSize() > 1) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

}  // namespace zs_ui

namespace {

// One line in the value role's large bold type, scaled down as a whole to fit its width (never cut,
// never enlarged); the theme's type and colour read when painting.
class ZsFittedValue final : public QLabel {
public:
    // The Ignored width policy lets a layout make the label narrower than its text, which is what
    // brings the shrinking into play. The theme connection is queued, so the font is read again
    // only after the signal's emission has finished.
    ZsFittedValue(const QString& text, QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setFont(page_text::font(page_text::Role::value));
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        page_text::setText(this, text);
        connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
            setFont(page_text::font(page_text::Role::value));
            update();
        }, Qt::QueuedConnection);
    }

    // Measured with the full-size font. The height therefore stays the same when a long value is
    // drawn smaller, and cards side by side keep equal rows.
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()) + 1, metrics.height() + 2};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    // Replaces QLabel's own painting. The fitted font goes to the painter only; calling setFont()
    // here would change the size hint and ask for yet another paint.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(zs_ui::fittedFont(font(), text(), width()));
        painter.setPen(page_text::color(page_text::Role::value));
        painter.drawText(rect(), int(alignment()), text());
    }
};


const KivoPalette& zsPalette() {
    return DesignContext::instance().palette();
}

// Where a glyph's colour comes from: asked each time the glyph paints, so a live theme switch (or a
// changed state the colour follows) shows at the next paint.
using ZsColour = std::function<QColor()>;

// The palette's colour `role`, read when asked.
ZsColour role(QColor KivoPalette::*member) {
    return [member] { return zsPalette().*member; };
}

// A glyph of the application's set in a colour read at paint. With a box larger than the glyph, it
// sits centred on a rounded wash of its colour (`washAlpha` of it) with corners of `radius`.
class ZsGlyph final : public QWidget {
public:
    // The widget is a square of the larger of size and box, so a box of 0 means just the glyph.
    // The colour function must not be empty, because painting calls it without a test. Mouse
    // events pass through to whatever the glyph sits on.
    ZsGlyph(const QString& name, int size, ZsColour color, QWidget* parent, int box = 0, double radius = 0,
            double washAlpha = 0)
        : QWidget(parent), m_name(name), m_color(std::move(color)), m_size(size), m_radius(radius),
          m_washAlpha(washAlpha) {
        setFixedSize(std::max(size, box), std::max(size, box));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setColor(ZsColour color) {
        m_color = std::move(color);
        update();
    }
    void setName(const QString& name) {
        m_name = name;
        update();
    }
    [[nodiscard]] QColor color() const { return m_color(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = m_color();
        if (m_washAlpha > 0) {
            QColor wash = color;
            wash.setAlphaF(static_cast<float>(m_washAlpha));
            painter.setPen(Qt::NoPen);
            painter.setBrush(wash);
            painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
        }
        // Centres the glyph in the square: a glyph of 18 in a box of 34 gets an inset of 8 on each
        // side. Without a box the inset is 0.
        const double inset = (width() - m_size) / 2.0;
        app_icons::paint(painter, QRectF(inset, inset, m_size, m_size), m_name, color);
    }

private:
    QString m_name;
    ZsColour m_color;
    int m_size;
    double m_radius;
    double m_washAlpha;
};

// A row of child widgets that runs one tap (the link row).
class ZsTapRow final : public TapControl {
public:
    explicit ZsTapRow(QWidget* parent) : TapControl(parent, 0.98) { setFocusRingRadius(10); }

protected:
    // Nothing to draw here: the child glyphs and the label paint themselves on top of the row.
    void paintContent(QPainter&) override {}
};

// A small on/off switch; it asks for the opposite value when tapped.
// The lead card's 8-px dot: the accent for a new lead, faint otherwise (read when painting).
class ZsDot final : public QWidget {
public:
    ZsDot(bool lit, QWidget* parent) : QWidget(parent), m_lit(lit) {
        setFixedSize(8, 8);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    [[nodiscard]] bool isLit() const { return m_lit; }

protected:
    void paintEvent(QPaintEvent*) override {
        const KivoPalette& palette = zsPalette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_lit ? palette.primary : palette.divider);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    bool m_lit;
};

// It never flips by itself. The owner listens for the tap, decides, and calls setOn(), so the
// switch keeps showing the accepted value when a change is turned down.
class ZsSwitch final : public TapControl {
public:
    ZsSwitch(bool on, const QString& name, QWidget* parent) : TapControl(parent, 0.96), m_on(on) {
        setFixedSize(46, 28);
        setAccessibleName(name);
        refreshDescription();
    }
    void setOn(bool on) {
        m_on = on;
        refreshDescription();
        update();
    }
    [[nodiscard]] bool isOn() const { return m_on; }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = zsPalette();
        painter.setRenderHint(QPainter::Antialiasing);
        // The 46 by 28 widget leaves a track of 42 by 20 inside, starting at (2, 4). The knob is
        // then 16 wide and stands at x = 4 on the left or at x = 26 on the right.
        const QRectF track = QRectF(rect()).adjusted(2, 4, -2, -4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_on ? palette.primary : palette.surfaceInset);
        painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
        const double knob = track.height() - 4;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The knob is on the right when exactly one of "on" and "right to left" holds: on in
        // English, off in Arabic. The switch is thereby mirrored with the layout.
        const bool atEnd = m_on != rtl;
        const double x = atEnd ? track.right() - knob - 2 : track.left() + 2;
        painter.setBrush(m_on ? palette.onPrimary : palette.outlineStrong);
        painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
    }

private:
    // Called on construction and from setOn(), so a screen reader hears the state in words; the
    // accessible name says only what is being switched.
    void refreshDescription() {
        setAccessibleDescription(DesignContext::instance().copy(m_on ? QStringLiteral("Shown") : QStringLiteral("Hidden")));
    }
    bool m_on;
};

// A label inside a tappable row or card must let the mouse through, or a click on its text would
// not reach the control around it. Returns its argument so that it can wrap a call in place.
QLabel* transparentLabel(QLabel* label) {
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The layout has no parent yet. It must be handed to addLayout(), which takes it over and gives
// its widgets their place in the owner.
QHBoxLayout* row(int spacing = 8) {
    auto* layout = new QHBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// Installs itself as the owner's layout, so the owner must not have one already; Qt refuses a
// second layout on a widget.
QVBoxLayout* column(QWidget* owner, int spacing = 0) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// The card's glass panel filling `owner`, with the panel rule's corner: 28 for a card, 20 for a row or
// bar no taller than 72.
SectionCard* fillPanel(QWidget* owner, int spacing, double radius = 28) {
    auto* outer = column(owner);
    auto* panel = SectionCard::panel(owner, spacing, radius);
    outer->addWidget(panel);
    return panel;
}

// A plain function with the signature of ZsColour, so it can be passed to a glyph as it is and is
// asked again at every paint.
QColor faint() {
    return zsPalette().textTertiary;
}

}  // namespace

// ---- Status chip and type icon --------------------------------------------------------------------------

ZeltoSiteStatusChip::ZeltoSiteStatusChip(const QString& status, QWidget* parent)
    : QWidget(parent), m_pill(new StatusPill(status.toUpper(), zs_ui::statusTone(status), {}, this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pill);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The status colour on a 16 % tint with a 35 % border (its text kept readable on the tint), in small
    // bold letter-spaced type.
    m_pill->setTint(0.16, 0.35);
    m_pill->setTextLook(10, 700, 0.8);
    m_pill->setColour(zs_ui::statusColour(status));
}

void ZeltoSiteStatusChip::setStatus(const QString& status) {
    // The colour is set after the tone, as in the constructor, so the status colour is what was
    // applied last.
    m_pill->setText(status.toUpper());
    m_pill->setTone(zs_ui::statusTone(status));
    m_pill->setColour(zs_ui::statusColour(status));
}

ZsSectionTypeIcon::ZsSectionTypeIcon(const QString& type, QWidget* parent)
    : QWidget(parent), m_glyph(zs_ui::sectionTypeGlyph(type)) {
    setFixedSize(40, 40);
    // A picture beside the type's own label (on the card, on the chooser's chip): nothing of its own to say.
    accessibility::setRole(this, QAccessible::Graphic);
}

QSize ZsSectionTypeIcon::sizeHint() const {
    return {40, 40};
}

void ZsSectionTypeIcon::paintEvent(QPaintEvent*) {
    const KivoPalette& palette = zsPalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.primarySoft);
    painter.drawEllipse(QRectF(rect()));
    // The 20-pixel glyph starts at 10, which centres it in the fixed 40-pixel circle. Both numbers
    // depend on the size set in the constructor.
    app_icons::paint(painter, QRectF(10, 10, 20, 20), m_glyph, palette.primaryText);
}

// ---- Site card ----------------------------------------------------------------------------------------

ZsSiteCard::ZsSiteCard(const ZeltoSiteSummary& site, ZsSiteCardActions actions, bool busy, QWidget* parent)
    : QWidget(parent), m_site(site), m_actions(std::move(actions)), m_busy(busy) {
    using page_text::Role;
    // The constructor only builds the controls, several of them with empty texts, and connects
    // them. Everything that depends on the site or on the busy state is filled in by refresh() at
    // the end, which setSite() and setBusy() use again.
    SectionCard* panel = fillPanel(this, 10);
    setObjectName(QStringLiteral("zs-site-card"));

    auto* head = row();
    m_name = page_text::label({}, Role::strong, panel);
    m_name->setTextInteractionFlags(Qt::NoTextInteraction);
    // With the Ignored policy a long name does not widen the card; the label takes what the chip
    // and the menu button leave over.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_chip = new ZeltoSiteStatusChip(site.status, panel);
    auto* more = new KivoIconButton(QStringLiteral("more_vert"), QStringLiteral("More"), 36, 22, panel);
    head->addWidget(m_name, 1);
    head->addWidget(m_chip);
    head->addWidget(more);
    panel->body()->addLayout(head);

    auto* link = new ZsTapRow(panel);
    link->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Copy link")));
    auto* linkLayout = new QHBoxLayout(link);
    linkLayout->setContentsMargins(0, 2, 0, 2);
    linkLayout->setSpacing(6);
    linkLayout->addWidget(new ZsGlyph(QStringLiteral("link"), 16, role(&KivoPalette::textSecondary), link));
    m_link = transparentLabel(page_text::label({}, Role::secondary, link));
    m_link->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    linkLayout->addWidget(m_link, 1);
    linkLayout->addWidget(new ZsGlyph(QStringLiteral("content_copy"), 16, role(&KivoPalette::textSecondary), link));
    panel->addWidget(link);

    auto* meta = row(6);
    // The accent while there are new leads, faint otherwise.
    m_leadsIcon = new ZsGlyph(QStringLiteral("people_outline"), 16,
                              [this] { return m_site.newLeadsCount > 0 ? zsPalette().primaryText : faint(); }, panel);
    meta->addWidget(m_leadsIcon);
    m_leads = page_text::label({}, Role::secondary, panel);
    meta->addWidget(m_leads);
    m_newBadge = new StatusPill({}, PillTone::primary, {}, panel);
    m_newBadge->setAsWritten(true);
    // "+2 new" reads left to right in both languages (in Arabic the plus would move to the end).
    m_newBadge->setLayoutDirection(Qt::LeftToRight);
    meta->addWidget(m_newBadge);
    meta->addSpacing(8);
    m_clock = new ZsGlyph(QStringLiteral("schedule"), 16, faint, panel);
    meta->addWidget(m_clock);
    m_updated = page_text::label({}, Role::small, panel);
    meta->addWidget(m_updated);
    meta->addStretch(1);
    panel->body()->addLayout(meta);

    auto* buttons = row(8);
    m_edit = page_buttons::secondary(DesignContext::instance().copy(QStringLiteral("Edit")), QStringLiteral("zs-site-edit"), panel, 38);
    m_preview = page_buttons::secondary(DesignContext::instance().copy(QStringLiteral("Preview")), QStringLiteral("zs-site-preview"), panel, 38);
    m_toggle = page_buttons::primary({}, QStringLiteral("zs-site-toggle"), panel, 38);
    m_edit->setIcon(QStringLiteral("edit"));
    m_preview->setIcon(QStringLiteral("visibility"));
    for (ZeltoLiquidButton* button : {m_edit, m_preview, m_toggle}) {
        buttons->addWidget(button, 1);
    }
    panel->body()->addLayout(buttons);

    // The callbacks are looked up in m_actions when the button is pressed, and each may be empty.
    // A missing one makes the press do nothing instead of throwing from an empty std::function.
    m_edit->setSyncAction([this] {
        if (m_actions.onEdit) {
            m_actions.onEdit();
        }
    });
    m_preview->setSyncAction([this] {
        if (m_actions.onPreview) {
            m_actions.onPreview();
        }
    });
    m_toggle->setSyncAction([this] {
        if (m_actions.onTogglePublish) {
            m_actions.onTogglePublish();
        }
    });
    connect(link, &TapControl::tapped, this, &ZsSiteCard::copyLink);
    connect(more, &TapControl::tapped, this, [this, more] {
        // A new menu is made for each tap and deletes itself on closing, so its entries, language
        // and icon colours are those of the moment. popup() below returns at once; the choice
        // arrives later through triggered.
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->setAccessibleName(QStringLiteral("More"));
        for (const QString& value : menuValues()) {
            const bool danger = value == QLatin1String("delete");
            const QString label = value == QLatin1String("leads")     ? QStringLiteral("Leads")
                                  : value == QLatin1String("domains") ? QStringLiteral("Domains")
                                                                      : QStringLiteral("Delete");
            QAction* action = menu->addAction(
                app_icons::icon(danger ? QStringLiteral("delete") : value == QLatin1String("leads") ? QStringLiteral("inbox")
                                                                                                    : QStringLiteral("public"),
                                danger ? zsPalette().danger : zsPalette().textSecondary, 20),
                DesignContext::instance().copy(label));
            connect(action, &QAction::triggered, this, [this, value] { chooseMenu(value); });
            if (danger) {
                // "Delete" in red (at 4.5:1 on the menu and its highlight): the menu's marked entry.
                const QColor red = theme_colors::menuEntryInk(zsPalette(), zsPalette().danger);
                // Marking the entry as the default action is what lets the style sheet reach it
                // alone, through "item:default". Without the mark the colour rule would match no
                // entry.
                menu->setDefaultAction(action);
                menu->setStyleSheet(QStringLiteral("QMenu::item:default { color: %1; }").arg(red.name()));
            }
        }
        menu->setObjectName(QStringLiteral("zs-site-card-menu"));
        // The point (0, height) of the button in screen coordinates is its lower left corner, so
        // the menu opens directly below it.
        menu->popup(more->mapToGlobal(QPoint(0, more->height())));
    });
    // The lead count's colour follows the new leads in the theme's roles: a theme switch takes it again.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { refresh(); });
    refresh();
}

void ZsSiteCard::setSite(const ZeltoSiteSummary& site) {
    m_site = site;
    refresh();
}

void ZsSiteCard::setBusy(bool busy) {
    m_busy = busy;
    refresh();
}

QStringList ZsSiteCard::menuValues() const {
    QStringList values{QStringLiteral("leads"), QStringLiteral("domains")};
    // Delete is offered only to an owner that handles it. Leads and domains are always listed, and
    // chooseMenu() does nothing for one without a callback.
    if (m_actions.onDelete) {
        values.append(QStringLiteral("delete"));
    }
    return values;
}

// Works on the same keys as menuValues() and not on the translated labels, so a choice does not
// depend on the language. A key it does not know is ignored.
void ZsSiteCard::chooseMenu(const QString& value) {
    const auto run = [](const std::function<void()>& action) {
        if (action) {
            action();
        }
    };
    if (value == QLatin1String("leads")) {
        run(m_actions.onLeads);
    } else if (value == QLatin1String("domains")) {
        run(m_actions.onDomains);
    } else if (value == QLatin1String("delete")) {
        run(m_actions.onDelete);
    }
}

void ZsSiteCard::copyLink() {
    common::copyToClipboard(m_site.displayUrl(), QStringLiteral("Link copied"));
}

// Writes the whole visible state from m_site and m_busy, so it can run at any time and in any
// number. New state belongs here and not in the setters, or a theme change would not carry it.
void ZsSiteCard::refresh() {
    page_text::setText(m_name, m_site.name);
    m_chip->setStatus(m_site.status);
    page_text::setText(m_link, m_site.displayUrl());
    page_text::setText(m_leads, QString::number(m_site.leadsCount) + QStringLiteral(" leads"));
    const bool fresh = m_site.newLeadsCount > 0;
    page_text::setColor(m_leads, page_text::color(fresh ? page_text::Role::strong : page_text::Role::secondary));
    // The glyph's colour function reads m_site while painting, so a repaint is all it needs to
    // follow a changed number of new leads.
    m_leadsIcon->update();
    m_newBadge->setVisible(fresh);
    // The badge text is written only while the badge is shown; with no new leads it is hidden and
    // keeps its old text. Two new leads read "+2 new".
    if (fresh) {
        m_newBadge->setText(QStringLiteral("+") + QString::number(m_site.newLeadsCount) + QStringLiteral(" new"));
    }
    const QString ago = zelto_sites_utils::zsTimeAgo(m_site.updatedAt);
    m_clock->setVisible(!m_site.updatedAt.isEmpty());
    m_updated->setVisible(!m_site.updatedAt.isEmpty());
    page_text::setText(m_updated, ago);
    m_toggle->setLabel(m_site.isPublished() ? QStringLiteral("Unpublish") : QStringLiteral("Publish"));
    m_toggle->setIcon(m_site.isPublished() ? QStringLiteral("pause") : QStringLiteral("rocket_launch"));
    m_toggle->setBusyShown(m_busy);
    // Publishing is the emphasised action. For a site that is already published the button gets
    // the quiet inset fill and normal text; an empty optional sets no colour of the card's own.
    m_toggle->setFill(m_site.isPublished() ? std::optional<QColor>(zsPalette().surfaceInset) : std::nullopt);
    m_toggle->setTextColor(m_site.isPublished() ? std::optional<QColor>(zsPalette().textPrimary) : std::nullopt);
    for (ZeltoLiquidButton* button : {m_edit, m_preview, m_toggle}) {
        // All three buttons are locked while work is running, though only the publish button shows
        // it as busy. The link and the menu are not affected.
        button->setButtonEnabled(!m_busy);
    }
    m_toggle->setAccessibleDescription(m_busy ? DesignContext::instance().copy(QStringLiteral("Working…")) : QString());
}

// ---- Lead card --------------------------------------------------------------------------------------

ZsLeadCard::ZsLeadCard(const ZeltoSiteLead& lead, ZsLeadCardActions actions, bool showSite, QWidget* parent)
    : TapControl(parent, 0.99), m_lead(lead), m_actions(std::move(actions)), m_showSite(showSite) {
    setObjectName(QStringLiteral("zs-lead-card"));
    setFocusRingRadius(28);
    // Without a tap callback the card itself is not interactive, while its quick action buttons
    // still work on their own.
    setInteractive(static_cast<bool>(m_actions.onTap));
    connect(this, &TapControl::tapped, this, [this] {
        if (m_actions.onTap) {
            m_actions.onTap();
        }
    });
    // The outer layout has to exist before rebuild(), which adds the content widget to layout().
    column(this);
    rebuild();
}

void ZsLeadCard::setLead(const ZeltoSiteLead& lead) {
    m_lead = lead;
    rebuild();
}

// Decides both which buttons exist and what runAction() accepts, in display order. A lead with a
// phone number and no email gives Call and WhatsApp; Mark read is added only when the lead is new
// and a callback is there.
QStringList ZsLeadCard::shownActions() const {
    QStringList names;
    if (!m_lead.phone.isEmpty()) {
        names << QStringLiteral("Call") << QStringLiteral("WhatsApp");
    }
    if (!m_lead.email.isEmpty()) {
        names << QStringLiteral("Email");
    }
    if (m_actions.onMarkRead && m_lead.isNew()) {
        names << QStringLiteral("Mark read");
    }
    return names;
}

void ZsLeadCard::runAction(const QString& name) {
    // A name that is not offered for this lead is refused, so no call starts with an empty number.
    // It also guarantees that onMarkRead is set when it is called below without a test of its own.
    if (!shownActions().contains(name)) {
        return;
    }
    if (name == QLatin1String("Call")) {
        zelto_sites_utils::zsCall(m_lead.phone);
    } else if (name == QLatin1String("WhatsApp")) {
        zelto_sites_utils::zsWhatsApp(m_lead.phone);
    } else if (name == QLatin1String("Email")) {
        zelto_sites_utils::zsEmail(m_lead.email);
    } else if (name == QLatin1String("Mark read")) {
        m_actions.onMarkRead();
    }
}

void ZsLeadCard::paintContent(QPainter&) {}

// Which rows exist depends on the lead, so the content is built afresh instead of being updated
// piece by piece. The outer layout stays, and deleting the old content widget takes it out of that
// layout.
void ZsLeadCard::rebuild() {
    using page_text::Role;
    delete m_content;
    m_content = new QWidget(this);
    layout()->addWidget(m_content);
    SectionCard* panel = fillPanel(m_content, 6);
    const KivoPalette& palette = zsPalette();
    setAccessibleName(m_lead.name);

    auto* head = row(8);
    auto* dot = new ZsDot(m_lead.isNew(), panel);
    dot->setObjectName(QStringLiteral("zs-lead-dot"));
    head->addWidget(dot);
    auto* name = transparentLabel(page_text::label(m_lead.name, m_lead.isNew() ? Role::strong : Role::body, panel));
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    head->addWidget(name, 1);
    head->addWidget(transparentLabel(page_text::label(zelto_sites_utils::zsTimeAgo(m_lead.createdAt), Role::small, panel)));
    panel->body()->addLayout(head);

    if (m_showSite && !m_lead.siteName.isEmpty()) {
        auto* site = row(6);
        site->addWidget(new ZsGlyph(QStringLiteral("public"), 14, faint, panel));
        site->addWidget(transparentLabel(page_text::label(m_lead.siteName, Role::caption, panel)), 1);
        panel->body()->addLayout(site);
    }
    QStringList contact;
    // Empty parts are skipped before joining, so the separator appears only between two real
    // values and never at an edge.
    for (const QString& part : {m_lead.phone, m_lead.email}) {
        if (!part.isEmpty()) {
            contact.append(part);
        }
    }
    if (!contact.isEmpty()) {
        panel->addWidget(transparentLabel(page_text::label(contact.join(QStringLiteral("  ·  ")), Role::secondary, panel)));
    }
    if (!m_lead.message.isEmpty()) {
        ClampedText* message = page_text::clamped(m_lead.message, Role::body, 2, panel);
        message->setAttribute(Qt::WA_TransparentForMouseEvents);
        panel->addWidget(message);
    }
    const QStringList actions = shownActions();
    if (!actions.isEmpty()) {
        auto* quick = row(4);
        const QHash<QString, QString> glyphs{{QStringLiteral("Call"), QStringLiteral("phone_in_talk")},
                                             {QStringLiteral("WhatsApp"), QStringLiteral("chat_bubble_outline")},
                                             {QStringLiteral("Email"), QStringLiteral("mail_outline")}};
        for (const QString& action : actions) {
            if (action == QLatin1String("Mark read")) {
                // The stretch goes in before the button and pushes it to the far end, away from
                // the contact icons. This relies on Mark read being the last name in the list.
                quick->addStretch(1);
                auto* markRead = new KivoTextButton(DesignContext::instance().copy(action), panel);
                markRead->setColor(palette.primaryText);
                connect(markRead, &TapControl::tapped, this, [this] { runAction(QStringLiteral("Mark read")); });
                quick->addWidget(markRead);
                continue;
            }
            auto* button = new KivoIconButton(glyphs.value(action), action, 36, 20, panel);
            button->setColor(palette.primaryText);
            connect(button, &TapControl::tapped, this, [this, action] { runAction(action); });
            quick->addWidget(button);
        }
        // Without Mark read no stretch has been added yet; this one keeps the icons together at
        // the start of the row.
        if (!actions.contains(QStringLiteral("Mark read"))) {
            quick->addStretch(1);
        }
        panel->body()->addLayout(quick);
    }
}

// ---- Section card -----------------------------------------------------------------------------------

ZsSectionCard::ZsSectionCard(const QString& type, const QString& subtitle, bool visible, ZsSectionCardActions actions,
                             QWidget* dragHandle, QWidget* parent)
    : QWidget(parent), m_actions(std::move(actions)) {
    using page_text::Role;
    setObjectName(QStringLiteral("zs-section-card"));
    SectionCard* panel = fillPanel(this, 0, 20);
    panel->setPadding(QMargins(12, 10, 8, 10));
    auto* line = row(10);
    m_icon = new ZsSectionTypeIcon(type, panel);
    line->addWidget(m_icon);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    m_title = page_text::label(zelto_sites_utils::zeltoSiteSectionLabel(type), Role::strong, panel);
    texts->addWidget(m_title);
    if (!subtitle.isEmpty()) {
        QLabel* sub = page_text::label(subtitle, Role::caption, panel);
        sub->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The subtitle is shortened once, to a fixed 360 pixels and not to the card's real width.
        // The Ignored policy then lets the label get narrower still without holding the card open.
        sub->setText(sub->fontMetrics().elidedText(subtitle, Qt::ElideRight, 360));
        texts->addWidget(sub);
    }
    line->addLayout(texts, 1);
    auto* toggle = new ZsSwitch(visible, DesignContext::instance().copy(QStringLiteral("Visible")), panel);
    m_switch = toggle;
    line->addWidget(toggle);
    auto* edit = new KivoIconButton(QStringLiteral("edit_note"), QStringLiteral("Edit content"), 36, 20, panel);
    auto* remove = new KivoIconButton(QStringLiteral("delete"), QStringLiteral("Remove section"), 36, 20, panel);
    remove->setColor(zsPalette().danger);
    // The red of the theme in force, after a live switch too.
    connect(&DesignContext::instance(), &DesignContext::changed, remove, [remove] { remove->setColor(zsPalette().danger); });
    line->addWidget(edit);
    line->addWidget(remove);
    if (dragHandle != nullptr) {
        // The handle comes from the caller and becomes a child of the panel, so from here on it is
        // deleted together with the card.
        dragHandle->setParent(panel);
        line->addWidget(dragHandle);
    }
    panel->body()->addLayout(line);

    connect(toggle, &TapControl::tapped, this, [this, toggle] {
        if (m_actions.onToggle) {
            // Hands over the value the user wants, the opposite of the one shown, and leaves the
            // switch alone. The card changes when the owner answers with setVisibleSection().
            m_actions.onToggle(!toggle->isOn());
        }
    });
    connect(edit, &TapControl::tapped, this, [this] {
        if (m_actions.onEdit) {
            m_actions.onEdit();
        }
    });
    connect(remove, &TapControl::tapped, this, [this] {
        if (m_actions.onRemove) {
            m_actions.onRemove();
        }
    });
    // Comes last because it needs both the switch and the title, and it gives the title of a
    // hidden section its faded colour from the start.
    setVisibleSection(visible);
}

void ZsSectionCard::setVisibleSection(bool visible) {
    // m_switch is held as a more general type, but the constructor stores nothing except a
    // ZsSwitch in it, which makes the static cast valid.
    static_cast<ZsSwitch*>(m_switch)->setOn(visible);
    QColor colour = page_text::color(page_text::Role::strong);
    if (!visible) {
        colour = page_text::color(page_text::Role::secondary);  // faded, still readable
    }
    page_text::setColor(m_title, colour);
}

// ---- Dashboard cards --------------------------------------------------------------------------------

ZsDashboardStatCard::ZsDashboardStatCard(const QString& icon, const QString& value, const QString& label,
                                         std::optional<QColor> color, std::function<void()> onTap, QWidget* parent)
    : TapControl(parent, 0.97), m_label(DesignContext::instance().copy(label)) {
    using page_text::Role;
    setObjectName(QStringLiteral("zs-stat-card"));
    setFocusRingRadius(28);
    setMinimumWidth(136);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Must be read before the callback is moved into the connection below, since a moved-from
    // std::function can no longer tell whether there was one.
    setInteractive(static_cast<bool>(onTap));
    if (onTap) {
        connect(this, &TapControl::tapped, this, std::move(onTap));
    }
    SectionCard* panel = fillPanel(this, 6);
    // The panel covers the whole card. Letting the mouse through it, children included, is what
    // brings a click on the icon or the number to the card itself.
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The icon in `color` (the theme's primary when none, read at paint) on a 14 % wash of it.
    auto* badge = new ZsGlyph(
        icon, 18,
        [color] { return page_text::readable(color.value_or(zsPalette().primary), zsPalette().surfaceCard, 3.0); },
        panel, 34, 10, 0.14);
    panel->addWidget(badge);
    m_value = new ZsFittedValue(value, panel);
    m_value->setObjectName(QStringLiteral("zs-stat-value"));
    panel->addWidget(m_value);
    QLabel* caption = page_text::label(m_label, Role::label, panel);
    caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    panel->addWidget(caption);
    // Label and value are joined into one spoken name, for example "Visitors: 120". setValue() has
    // to rebuild it, or a screen reader would go on reading the old number.
    setAccessibleName(m_label + QStringLiteral(": ") + value);
}

void ZsDashboardStatCard::setValue(const QString& value) {
    page_text::setText(m_value, value);
    setAccessibleName(m_label + QStringLiteral(": ") + value);
}

void ZsDashboardStatCard::paintContent(QPainter&) {}

ZsQuickActionCard::ZsQuickActionCard(const QString& icon, const QString& label, std::function<void()> onTap,
                                     std::optional<QColor> color, QWidget* parent)
    : TapControl(parent, 0.97) {
    setObjectName(QStringLiteral("zs-quick-action"));
    setFocusRingRadius(28);
    setMinimumWidth(120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Translated once and used both for the visible text and for the accessible name, so the two
    // cannot differ.
    const QString shown = DesignContext::instance().copy(label);
    setAccessibleName(shown);
    if (onTap) {
        connect(this, &TapControl::tapped, this, std::move(onTap));
    }
    SectionCard* panel = fillPanel(this, 6);
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* glyphRow = row();
    glyphRow->addStretch(1);
    glyphRow->addWidget(new ZsGlyph(
        icon, 22,
        [color] { return page_text::readable(color.value_or(zsPalette().primary), zsPalette().surfaceCard, 3.0); },
        panel));
    glyphRow->addStretch(1);
    panel->body()->addLayout(glyphRow);
    QLabel* text = page_text::label(shown, page_text::Role::strong, panel, true);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    panel->addWidget(text);
}

void ZsQuickActionCard::paintContent(QPainter&) {}

// ---- Meter --------------------------------------------------------------------------------------------

ZsMeterBar::ZsMeterBar(int thickness, QWidget* parent)
    : QWidget(parent), m_thickness(thickness), m_color(zsPalette().primary),
      m_animation(new FrameAnimation(std::chrono::milliseconds(1400), this)) {
    setFixedHeight(thickness);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Each animation step only asks for a repaint; paintEvent() reads the current value itself.
    // While the animation stands still the bar causes no work.
    connect(m_animation, &FrameAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

// No ratio means "amount unknown" and turns the bar into a travelling segment; 0 is a known amount
// and draws an empty track. sync() must follow, as this choice decides whether the animation may
// run.
void ZsMeterBar::setRatio(std::optional<double> ratio) {
    m_ratio = ratio ? std::optional<double>(std::clamp(*ratio, 0.0, 1.0)) : std::nullopt;
    sync();
    update();
}

void ZsMeterBar::setColor(const QColor& color) {
    m_color = color;
    update();
}

bool ZsMeterBar::isMoving() const {
    return m_animation->isRunning();
}

QSize ZsMeterBar::sizeHint() const {
    return {120, m_thickness};
}

void ZsMeterBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // By the time this event arrives Qt has set the visible flag, so sync() can start the
    // animation. On hiding the flag is already cleared and the same call stops it.
    sync();
}

void ZsMeterBar::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    sync();
}

void ZsMeterBar::sync() {
    // The one place that starts or stops the animation: it runs only without a ratio, while
    // visible, and with animations allowed. Comparing with isRunning() first keeps a repeated call
    // from restarting the movement.
    const bool move = !m_ratio && isVisible() && !DesignContext::instance().animationsDisabled();
    if (move && !m_animation->isRunning()) {
        m_animation->repeat();
    } else if (!move && m_animation->isRunning()) {
        m_animation->stop();
    }
    if (!move && !m_ratio) {
        m_animation->setValue(0.6);  // a still segment in the middle under reduced motion
    }
}

void ZsMeterBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track(rect());
    const double radius = track.height() / 2;
    painter.setBrush(zsPalette().surfaceInset);
    painter.drawRoundedRect(track, radius, radius);
    QRectF fill = track;
    if (m_ratio) {
        fill.setWidth(track.width() * *m_ratio);
    } else {
        // The segment is 30 % of the track and travels from just outside the left edge to just
        // outside the right one. On a track of 100 the value 0 gives a start of -30, 0.6 gives 48
        // and 1 gives 100.
        const double segment = track.width() * 0.3;
        const double start = (track.width() + segment) * m_animation->value() - segment;
        // Cut to the track, so the segment slides in and out at the edges. With a start of -17 and
        // a length of 30 only the part from 0 to 13 is drawn.
        fill = QRectF(start, 0, segment, track.height()).intersected(track);
    }
    if (layoutDirection() == Qt::RightToLeft) {
        // Mirrors the fill for right-to-left layouts: what began at the left edge now ends at the
        // right one. On a track of 100 a ratio of 0.25 covers 75 to 100 instead of 0 to 25.
        fill.moveRight(track.right() - (fill.left() - track.left()));
    }
    if (fill.width() > 0) {
        painter.setBrush(m_color);
        painter.drawRoundedRect(fill, radius, radius);
    }
}

ZsUsageMeter::ZsUsageMeter(const QString& label, std::int64_t used, std::optional<std::int64_t> max, const QString& icon,
                           QWidget* parent)
    : QWidget(parent) {
    using page_text::Role;
    setObjectName(QStringLiteral("zs-usage-meter"));
    auto* layout = column(this, 6);
    auto* line = row(8);
    line->addWidget(new ZsGlyph(icon, 18, role(&KivoPalette::textSecondary), this));
    QLabel* name = page_text::label(DesignContext::instance().copy(label), Role::label, this);
    line->addWidget(name, 1);
    m_usage = page_text::label({}, Role::strong, this);
    line->addWidget(m_usage);
    layout->addLayout(line);
    m_bar = new ZsMeterBar(5, this);
    layout->addWidget(m_bar);
    setAccessibleName(DesignContext::instance().copy(label));
    setUsage(used, max);
}

void ZsUsageMeter::setUsage(std::int64_t used, std::optional<std::int64_t> max) {
    // The raw numbers are not kept; the label, the bar and the accessible description all draw on
    // this one reading and so cannot disagree.
    m_reading = zs_ui::usageReading(used, max);
    refresh();
}

QColor ZsUsageMeter::meterColor() const {
    const KivoPalette& palette = zsPalette();
    if (m_reading.unlimited) {
        return palette.textTertiary;
    }
    return m_reading.nearLimit ? palette.warning : palette.primary;
}

void ZsUsageMeter::refresh() {
    const KivoPalette& palette = zsPalette();
    page_text::setText(m_usage, m_reading.text);
    // Follows the same three cases as meterColor(), but with colours meant for text: the warning
    // colour is adapted to the card's surface here, while the bar uses it as it is.
    const QColor text = m_reading.unlimited ? page_text::color(page_text::Role::secondary)
                        : m_reading.nearLimit ? page_text::readable(palette.warning, palette.surfaceCard)
                                              : page_text::color(page_text::Role::accent);
    page_text::setColor(m_usage, text);
    m_bar->setColor(meterColor());
    // An unlimited plan has no share to show, so the bar gets no ratio and displays its segment,
    // moving or still, in the faint colour.
    m_bar->setRatio(m_reading.unlimited ? std::nullopt : std::optional<double>(m_reading.ratio));
    setAccessibleDescription(m_reading.text);
}

// ---- Search and filters -----------------------------------------------------------------------------

ZsSearchBar::ZsSearchBar(const QString& hint, std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent), m_onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("zs-search-bar"));
    SectionCard* panel = fillPanel(this, 0, 20);
    panel->setPadding(QMargins(14, 4, 6, 4));
    auto* line = row(8);
    line->addWidget(new ZsGlyph(QStringLiteral("search"), 20, role(&KivoPalette::textSecondary), panel));
    m_field = new QLineEdit(panel);
    m_field->setFrame(false);
    m_field->setPlaceholderText(DesignContext::instance().copy(hint));
    m_field->setAccessibleName(DesignContext::instance().copy(hint));
    m_field->setStyleSheet(QStringLiteral("background:transparent;"));
    // The field is copied into the lambda and is also the connection's context object, so the
    // connection ends with the field and never runs on a deleted one.
    const auto recolour = [field = m_field] {
        QPalette colours = field->palette();
        colours.setColor(QPalette::Text, page_text::color(page_text::Role::body));
        colours.setColor(QPalette::PlaceholderText, page_text::color(page_text::Role::secondary));
        field->setPalette(colours);
    };
    recolour();
    connect(&DesignContext::instance(), &DesignContext::changed, m_field, recolour);
    m_field->setMinimumHeight(36);
    line->addWidget(m_field, 1);
    m_clear = new KivoIconButton(QStringLiteral("close"), DesignContext::instance().copy(QStringLiteral("Clear")), 32, 18, panel);
    m_clear->setVisible(false);
    line->addWidget(m_clear);
    panel->body()->addLayout(line);
    // textChanged fires for typing and for setText() alike, so the clear button always matches the
    // content of the field.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) { m_clear->setVisible(!text.isEmpty()); });
    // textEdited fires for the user's own edits only. A text set by the program through setText()
    // is therefore not reported back, which prevents a loop between the owner and the field.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_onChanged) {
            m_onChanged(text);
        }
    });
    connect(m_clear, &TapControl::tapped, this, [this] {
        // clear() does not emit textEdited, so the callback has to be called by hand with an empty
        // text. The button hides itself through textChanged.
        m_field->clear();
        if (m_onChanged) {
            m_onChanged(QString());
        }
    });
}

QString ZsSearchBar::text() const {
    return m_field->text();
}

void ZsSearchBar::setText(const QString& text) {
    m_field->setText(text);
}

ZsFilterChips::ZsFilterChips(const QStringList& options, const QString& selected,
                             std::function<void(const QString&)> onSelected, const QHash<QString, QString>& labels,
                             QWidget* parent)
    : QWidget(parent), m_options(options), m_selected(selected) {
    setObjectName(QStringLiteral("zs-filter-chips"));
    auto* outer = column(this);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    auto* strip = new QWidget(scroll);
    strip->setAutoFillBackground(false);
    auto* line = new QHBoxLayout(strip);
    line->setContentsMargins(0, 2, 0, 2);
    line->setSpacing(8);
    for (const QString& option : options) {
        // An option without an entry in labels is shown under its own key. If selected is not
        // among the options, no chip starts out chosen.
        auto* chip = new SelectChip(labels.value(option, option), option == selected, strip);
        chip->setObjectName(QStringLiteral("zs-filter-") + option);
        // The chosen chip filled with the builder's accent under a dark label, no check mark.
        chip->setSolidSelection([] { return QColor(0xFFFF5A1F); }, [] { return QColor(0xFF211A0E); });
        // A tap only reports the option; m_selected stays as it is until the owner answers with
        // setSelected(). Every chip keeps its own copy of the callback.
        connect(chip, &TapControl::tapped, this, [onSelected, option] {
            if (onSelected) {
                onSelected(option);
            }
        });
        line->addWidget(chip);
        m_chips.append(chip);
    }
    line->addStretch(1);
    scroll->setWidget(strip);
    // The strip's height is taken once, after all chips are in place; measured earlier it would be
    // too low. The fixed height keeps the scroll area from claiming spare vertical room.
    scroll->setFixedHeight(strip->sizeHint().height() + 4);
    outer->addWidget(scroll);
}

void ZsFilterChips::setSelected(const QString& selected) {
    m_selected = selected;
    // m_chips and m_options share their indexes, because the constructor adds one chip for each
    // option in the same order. Every chip is set, so the earlier choice is cleared in the same
    // pass.
    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        m_chips[i]->setSelected(m_options[i] == selected);
    }
}

// ---- Bars, headers, headings ------------------------------------------------------------------------

ZsPremiumBottomActionBar::ZsPremiumBottomActionBar(const QList<QWidget*>& actions, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("zs-bottom-bar"));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(16, 18, 16, 14);
    line->setSpacing(10);
    for (QWidget* action : actions) {
        // The buttons become children of the bar and are deleted with it. The entries must not be
        // null, since they are used without a test. Equal stretch gives them equal shares of the
        // width.
        action->setParent(this);
        action->setSizePolicy(QSizePolicy::Expanding, action->sizePolicy().verticalPolicy());
        line->addWidget(action, 1);
    }
}

void ZsPremiumBottomActionBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor clear = zsPalette().surface;
    // The bar paints no hard upper edge: it is fully clear at the top, 92 % opaque at half its
    // height and solid at the bottom, so the buttons stand on a calm ground.
    clear.setAlphaF(0.0F);
    QColor mid = zsPalette().surface;
    mid.setAlphaF(0.92F);
    QLinearGradient fade(0, 0, 0, height());
    fade.setColorAt(0.0, clear);
    fade.setColorAt(0.5, mid);
    fade.setColorAt(1.0, zsPalette().surface);
    painter.fillRect(rect(), fade);
}

ZsGlassHeader::ZsGlassHeader(const QString& title, const QString& subtitle, const QString& eyebrow, QWidget* parent)
    : QWidget(parent) {
    using page_text::Role;
    setObjectName(QStringLiteral("zs-glass-header"));
    auto* layout = column(this, 6);
    if (!eyebrow.isEmpty()) {
        // Translated first and upper-cased afterwards, the reverse of statusText(), so the lookup
        // uses the eyebrow exactly as the caller wrote it.
        m_eyebrow = page_text::label(DesignContext::instance().copy(eyebrow).toUpper(), Role::accent, this);
        QFont font = m_eyebrow->font();
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
        font.setBold(true);
        m_eyebrow->setFont(font);
        layout->addWidget(m_eyebrow);
    }
    m_title = page_text::label(DesignContext::instance().copy(title), Role::title, this, true);
    layout->addWidget(m_title);
    if (!subtitle.isEmpty()) {
        layout->addWidget(page_text::label(DesignContext::instance().copy(subtitle), Role::secondary, this, true));
    }
}

ZsSectionHeading::ZsSectionHeading(const QString& title, std::function<void()> onSeeAll, const QString& actionLabel,
                                   QWidget* parent)
    : QWidget(parent) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(page_text::label(DesignContext::instance().copy(title), page_text::Role::heading, this), 1);
    if (onSeeAll) {
        // The arrow points in the reading direction and is chosen once, when the heading is built.
        const QString arrow = DesignContext::instance().rightToLeft() ? QStringLiteral(" ←") : QStringLiteral(" →");
        m_action = new KivoTextButton(DesignContext::instance().copy(actionLabel) + arrow, this);
        // Set without the arrow, so that a screen reader speaks the action's words only.
        m_action->setAccessibleName(DesignContext::instance().copy(actionLabel));
        m_action->setColor(zsPalette().primaryText);
        connect(m_action, &TapControl::tapped, this, std::move(onSeeAll));
        line->addWidget(m_action);
    }
}

// ---- States -----------------------------------------------------------------------------------------

ZsEmptyState::ZsEmptyState(const QString& title, const QString& message, std::function<void()> onAction,
                           const QString& actionLabel, const QString& icon, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("zs-empty-state"));
    auto* outer = column(this);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* page = new QWidget(scroll);
    page->setAutoFillBackground(false);
    auto* centre = new QVBoxLayout(page);
    centre->setContentsMargins(16, 24, 16, 24);
    // The equal stretches above and below centre the panel when there is room to spare. When there
    // is not they shrink to nothing and the scroll area takes over.
    centre->addStretch(1);
    auto* panel = SectionCard::panel(page, 8, 28);
    panel->setMaximumWidth(520);
    // Read into a variable first: the call below moves onAction away in the same argument list,
    // and C++ does not fix the order in which arguments are evaluated. Testing it there could see
    // an emptied callback and lose the label.
    const bool withAction = static_cast<bool>(onAction);
    auto* empty = new EmptyState(title, message, icon, withAction ? actionLabel : QString(), std::move(onAction), panel);
    panel->addWidget(empty);
    m_action = empty->actionButton();
    centre->addWidget(panel, 0, Qt::AlignHCenter);
    centre->addStretch(1);
    scroll->setWidget(page);
    outer->addWidget(scroll);
}

ZsErrorState::ZsErrorState(const QString& error, std::function<void()> onRetry, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("zs-error-state"));
    auto* layout = column(this);
    layout->addStretch(1);
    auto* state = new ErrorState(error, std::move(onRetry), this);
    layout->addWidget(state, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    // The message label and the retry button belong to the inner state widget; only pointers to
    // them are kept here, and they live as long as that child does.
    m_message = state->messageLabel();
    m_retry = state->retryButton();
}

// Turns the exception into text and delegates, so both ways of building the widget give the same
// layout.
ZsErrorState::ZsErrorState(std::exception_ptr error, std::function<void()> onRetry, QWidget* parent)
    : ZsErrorState(zs_ui::errorText(error), std::move(onRetry), parent) {}

ZsLoadingList::ZsLoadingList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("zs-loading-list"));
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Loading")));
    auto* layout = column(this, 12);
    for (int i = 0; i < 5; ++i) {
        auto* panel = SectionCard::panel(this, 0, 20);
        panel->setFixedHeight(72);
        panel->setObjectName(QStringLiteral("zs-loading-placeholder"));
        auto* bar = new ZsMeterBar(3, panel);
        // Without a ratio the bars show the travelling segment. They start when the list becomes
        // visible and stop when it is hidden, so a list kept on a hidden page does not animate.
        bar->setRatio(std::nullopt);
        bar->setColor(zsPalette().primary);
        panel->body()->addStretch(1);
        panel->addWidget(bar);
        panel->body()->addStretch(1);
        layout->addWidget(panel);
    }
    layout->addStretch(1);
}

int ZsLoadingList::placeholderCount() const {
    // Counts the panels by the object name given in the constructor; renaming it there alone would
    // make this return 0.
    return static_cast<int>(findChildren<SectionCard*>(QStringLiteral("zs-loading-placeholder")).size());
}
