// The site creation wizard's state and rules.
#include "screens/sites/sites_wizard_state.h"

#include "models/sites/zelto_sites_utils.h"
#include "screens/sites/sites_backend.h"
#include "screens/sites/sites_screen_kit.h"

#include <boost/json/string.hpp>

namespace {

using Field = SitesWizardState::Field;

// Validation and the composed texts go through this, so a field holding only spaces counts as
// empty. The stored text itself stays untrimmed, which leaves the user's typing alone.
QString trimmedText(const SitesWizardState& state, Field field) {
    return state.text(field).trimmed();
}

}  // namespace

// Built once on the first call and shared afterwards. Each entry is filled by position in the
// order of Preset's members (chip, services, audience, goal, tone), so swapping two of those
// QString members would still compile and put texts into the wrong fields. applyPreset() takes an
// index into this list.
const QList<SitesWizardState::Preset>& SitesWizardState::presets() {
    static const QList<Preset> list = {
        {QStringLiteral("Luxury brokerage"), QStringLiteral("Luxury sales, exclusive listings, private viewings"),
         QStringLiteral("High-net-worth buyers and investors"), QStringLiteral("Book private consultations"),
         QStringLiteral("Premium, discreet, authoritative")},
        {QStringLiteral("Off-plan specialist"), QStringLiteral("Off-plan sales, launch access, payment plan advice"),
         QStringLiteral("Investors looking for early-stage opportunities"), QStringLiteral("Capture investor leads for new launches"),
         QStringLiteral("Confident, data-driven, urgent")},
        {QStringLiteral("Buyer leads landing"), QStringLiteral("Property matching, viewings, negotiation"),
         QStringLiteral("Buyers searching in my market"), QStringLiteral("Collect buyer enquiries via the contact form"),
         QStringLiteral("Helpful, direct, trustworthy")},
        {QStringLiteral("Developer launch"), QStringLiteral("Project launch campaign, unit selection, EOI collection"),
         QStringLiteral("End users and investors for one project"), QStringLiteral("Register interest for the launch"),
         QStringLiteral("Bold, exclusive, premium")},
        {QStringLiteral("Agent portfolio"), QStringLiteral("Residential sales and leasing, area expertise"),
         QStringLiteral("Sellers and landlords in my farming area"), QStringLiteral("Win listing appointments"),
         QStringLiteral("Personal, warm, professional")},
        {QStringLiteral("Property management"), QStringLiteral("Property management, leasing, maintenance coordination"),
         QStringLiteral("Landlords and overseas owners"), QStringLiteral("Get management mandates"),
         QStringLiteral("Reliable, organised, transparent")},
    };
    return list;
}

// Design keys that suit the same template are grouped; a key not named here falls through to the
// last line. That includes kCustomDesign, so an AI-first site with a self-described style is
// created from "agent_profile_pro".
QString SitesWizardState::aiFirstTemplateKey(const QString& designKey) {
    if (designKey == QLatin1String("developer_project_launch") || designKey == QLatin1String("investor_focused_property")) {
        return QStringLiteral("project_showcase_pro");
    }
    if (designKey == QLatin1String("high_converting_lead_capture")) {
        return QStringLiteral("lead_capture_landing_pro");
    }
    if (designKey == QLatin1String("brokerage_corporate")) {
        return QStringLiteral("agency_corporate");
    }
    return QStringLiteral("agent_profile_pro");
}

int SitesWizardState::templateColumns(int width) {
    if (width >= 1000) {
        return 4;
    }
    if (width >= 650) {
        return 3;
    }
    return width >= 370 ? 2 : 1;
}

QString SitesWizardState::categoryLabel(const QString& category) {
    if (category == QLatin1String("all")) {
        return QStringLiteral("All");
    }
    return category.isEmpty() ? category : category.left(1).toUpper() + category.mid(1);
}

SitesWizardState::SitesWizardState() = default;
SitesWizardState::~SitesWizardState() = default;

// May run again after a failure: the old error is dropped and the loading state announced before
// the coroutine starts. The task is not awaited here; runLoad() reports its outcome through
// m_loading, m_loadError and changed().
void SitesWizardState::load() {
    m_loading = true;
    m_loadError.reset();
    changed();
    QCoro::Task<void> loading = runLoad(m_alive, this);
    (void)loading;
}

// Static, with the state passed as a plain pointer, because the state may be destroyed while a
// request is pending. After every co_await the weak pointer has to be tested before self is
// touched again.
QCoro::Task<void> SitesWizardState::runLoad(std::weak_ptr<int> alive, SitesWizardState* self) {
    try {
        QCoro::Task<QList<ZeltoSiteTemplate>> templates = sites_backend::get().templates();
        QList<ZeltoSiteTemplate> loaded = co_await std::move(templates);
        if (alive.expired()) {
            co_return;
        }
        // Stored as soon as it arrives. If the styles request then throws, the templates stay
        // while m_loadError is set, so a filled list alone does not mean that the load succeeded.
        self->m_templates = std::move(loaded);
        QCoro::Task<QList<ZeltoSiteAiDesignPrompt>> styles = sites_backend::get().designPrompts();
        QList<ZeltoSiteAiDesignPrompt> prompts = co_await std::move(styles);
        if (alive.expired()) {
            co_return;
        }
        self->m_designPrompts = std::move(prompts);
        // The first style is preselected rather than the custom direction.
        if (self->m_designKey == QLatin1String(kCustomDesign) && !self->m_designPrompts.isEmpty()) {
            // Only the custom default is replaced. A style key already picked survives another
            // load().
            self->m_designKey = self->m_designPrompts.front().key;
        }
    } catch (const std::exception& error) {
        if (alive.expired()) {
            co_return;
        }
        self->m_loadError = sites_kit::errorText(error);
    }
    self->m_loading = false;
    self->changed();
}

QString SitesWizardState::slugForm() const {
    return zelto_sites_utils::zeltoSiteSlugify(text(Field::slug));
}

QString SitesWizardState::shownSlug() const {
    const QString slug = slugForm();
    return slug.isEmpty() ? QStringLiteral("your-name") : slug;
}

QString SitesWizardState::slugMessage() const {
    // Tested before the availability: a text without a slug form is never sent for a check, so
    // m_slugAvailable stays empty and would give no message.
    if (!text(Field::slug).trimmed().isEmpty() && slugForm().isEmpty()) {
        return QStringLiteral("Use Latin letters or digits for the link.");
    }
    // An empty optional does not equal false, so no message appears while the slug is too short,
    // waiting for its timer or being checked.
    if (m_slugAvailable == false) {
        return QStringLiteral("This slug is unavailable");
    }
    return {};
}

QString SitesWizardState::title() const {
    switch (m_step) {
        case 0:
            return m_aiFirst ? QStringLiteral("How to start") : QStringLiteral("Choose a template");
        case 1:
            return QStringLiteral("Website basics");
        default:
            return m_aiFirst ? QStringLiteral("Business & style") : QStringLiteral("AI brief");
    }
}

QStringList SitesWizardState::stepLabels() const {
    return {m_aiFirst ? QStringLiteral("Start") : QStringLiteral("Template"), QStringLiteral("Basics"), QStringLiteral("AI brief")};
}

QStringList SitesWizardState::categories() const {
    QStringList list{QStringLiteral("all")};
    for (const ZeltoSiteTemplate& entry : m_templates) {
        if (!entry.category.isEmpty() && !list.contains(entry.category)) {
            list << entry.category;
        }
    }
    return list;
}

QList<ZeltoSiteTemplate> SitesWizardState::visibleTemplates() const {
    if (m_category == QLatin1String("all")) {
        return m_templates;
    }
    QList<ZeltoSiteTemplate> shown;
    for (const ZeltoSiteTemplate& entry : m_templates) {
        if (entry.category == m_category) {
            shown << entry;
        }
    }
    return shown;
}

// The pointer leads into m_designPrompts and must not be kept across a load(), which replaces that
// list. Null is a normal result: kCustomDesign or a key that is not among the loaded styles.
const ZeltoSiteAiDesignPrompt* SitesWizardState::chosenStyle() const {
    for (const ZeltoSiteAiDesignPrompt& style : m_designPrompts) {
        if (style.key == m_designKey) {
            return &style;
        }
    }
    return nullptr;
}

bool SitesWizardState::canGoNext() const {
    if (m_step == 0) {
        return m_aiFirst || m_selected.has_value();
    }
    if (m_step == 1) {
        // The length is counted on the field as typed, the slug form only has to be non-empty, and
        // the availability must be a definite true. A check still pending therefore blocks the
        // step just as a refusal does.
        return !trimmedText(*this, Field::websiteName).isEmpty() && text(Field::slug).size() >= 3 && !slugForm().isEmpty() &&
               m_slugAvailable == true;
    }
    // Step 2 has no next step; it is left through finish() or back().
    return false;
}

// One "label: value" line per filled field, in the order of the table. With only the business
// "Palm Homes" and the tone "Warm" the result is "Business: Palm Homes", a line break, "Tone of
// voice: Warm"; the final trim removes the last line break.
QString SitesWizardState::composedBrief() const {
    const std::pair<const char*, Field> lines[] = {
        {"Business", Field::business},         {"Location / market", Field::location}, {"Services / offers", Field::services},
        {"Target audience", Field::audience},  {"Main conversion goal", Field::goal},   {"Tone of voice", Field::tone},
        {"SEO keywords", Field::keywords},     {"Featured areas / properties", Field::featured},
    };
    QString brief;
    for (const auto& [label, field] : lines) {
        const QString value = trimmedText(*this, field);
        if (!value.isEmpty()) {
            brief += QString::fromLatin1(label) + QStringLiteral(": ") + value + QLatin1Char('\n');
        }
    }
    return brief.trimmed();
}

// Blank fields are left out rather than sent as empty strings, so a key is present only with a
// value and the object may be empty.
boost::json::object SitesWizardState::settings() const {
    boost::json::object object;
    const std::pair<const char*, Field> keys[] = {
        {"phone", Field::phone}, {"whatsapp", Field::whatsapp}, {"email", Field::email}, {"location", Field::location}};
    for (const auto& [key, field] : keys) {
        const QString value = trimmedText(*this, field);
        if (!value.isEmpty()) {
            object[key] = boost::json::string(value.toStdString());
        }
    }
    return object;
}

void SitesWizardState::setText(Field field, const QString& value) {
    // An unchanged text must not go further: for the slug it would throw away a finished check and
    // start the delay again.
    if (text(field) == value) {
        return;
    }
    m_texts[static_cast<std::size_t>(field)] = value;
    if (field == Field::websiteName) {
        // Each change of the name replaces the slug, one typed by hand included. It is written
        // directly so that listeners get a single changed() for both fields, which is why
        // slugChanged() has to be called here.
        m_texts[static_cast<std::size_t>(Field::slug)] = zelto_sites_utils::zeltoSiteSlugify(value);
        slugChanged();
    } else if (field == Field::slug) {
        slugChanged();
    }
    changed();
}

// All that is known about the old slug is dropped before the early return. Cancelling stops a
// check that has not started; raising the serial outdates one under way. If "villa" is being
// checked under serial 5 and the text shrinks to "vi", the serial becomes 6 and the answer for 5
// is ignored.
void SitesWizardState::slugChanged() {
    m_slugTimer.cancel();
    m_slugAvailable.reset();
    m_checkingSlug = false;
    ++m_slugSerial;
    // The check asks for the slug form the site will be created with; a field with no Latin letter or
    // digit has none and is refused without asking.
    const QString slug = slugForm();
    if (text(Field::slug).size() < 3 || slug.isEmpty()) {
        return;
    }
    const std::uint64_t serial = m_slugSerial;
    // The slug and serial are copied now, so the request and the later comparison belong to this
    // text. m_checkingSlug turns on when the delay has passed, not at the keystroke.
    m_slugTimer = appClock().singleShot(kSlugDelay, [this, slug, serial] {
        m_checkingSlug = true;
        changed();
        QCoro::Task<void> checking = runSlugCheck(m_alive, this, slug, serial);
        (void)checking;
    });
}

// Since a failed request is stored as false, Next stays blocked until the slug text changes again,
// which is what starts another check. The life test stands before the serial test because reading
// m_slugSerial needs a live object.
QCoro::Task<void> SitesWizardState::runSlugCheck(std::weak_ptr<int> alive, SitesWizardState* self, QString slug,
                                                 std::uint64_t serial) {
    bool available = false;
    try {
        QCoro::Task<bool> check = sites_backend::get().slugAvailable(slug);
        available = co_await std::move(check);
    } catch (const std::exception&) {
        // A failed check counts as unavailable.
        available = false;
    }
    // Gone, or the answer of an older text: dropped.
    if (alive.expired() || serial != self->m_slugSerial) {
        co_return;
    }
    self->m_slugAvailable = available;
    self->m_checkingSlug = false;
    self->changed();
}

void SitesWizardState::setCategory(const QString& category) {
    m_category = category;
    changed();
}

void SitesWizardState::setLanguage(const QString& language) {
    m_language = language.isEmpty() ? QStringLiteral("en") : language;
    changed();
}

void SitesWizardState::setDesignKey(const QString& key) {
    m_designKey = key;
    changed();
}

// Picking the card is itself the step: it moves on to step 1 at once, while selectTemplate() only
// marks the choice and waits for next(). Clearing m_selected keeps the two routes exclusive.
void SitesWizardState::chooseAiFirst() {
    if (m_submitting) {
        return;
    }
    m_aiFirst = true;
    m_selected.reset();
    m_step = 1;
    changed();
}

void SitesWizardState::selectTemplate(const QString& key) {
    m_selected = key;
    m_aiFirst = false;
    changed();
}

void SitesWizardState::next() {
    if (m_step < 2 && canGoNext()) {
        ++m_step;
        changed();
    }
}

bool SitesWizardState::back() {
    // True tells the caller that the press was dealt with, so the wizard is not closed while the
    // site is being created.
    if (m_submitting) {
        return true;
    }
    if (m_step == 0) {
        return false;
    }
    --m_step;
    changed();
    return true;
}

void SitesWizardState::applyPreset(int index) {
    if (index < 0 || index >= presets().size()) {
        return;
    }
    const Preset& preset = presets()[index];
    // Written past setText() so that the four texts cause one changed(). That is sound because
    // none of them affects the slug. Whatever stood in these fields is overwritten; the business
    // name and the other fields stay.
    m_texts[static_cast<std::size_t>(Field::services)] = preset.services;
    m_texts[static_cast<std::size_t>(Field::audience)] = preset.audience;
    m_texts[static_cast<std::size_t>(Field::goal)] = preset.goal;
    m_texts[static_cast<std::size_t>(Field::tone)] = preset.tone;
    changed();
    sites_kit::toast(QStringLiteral("Preset applied — adjust anything you like"));
}

void SitesWizardState::finish(bool withGeneration) {
    if (m_submitting) {
        return;
    }
    // The business name is needed only for generation, since "Template only" sends no brief. The
    // check for a design direction below applies to both ways of finishing an AI-first site.
    if (withGeneration && trimmedText(*this, Field::business).isEmpty()) {
        sites_kit::toast(QStringLiteral("Add your business or brand name first."));
        return;
    }
    if (m_aiFirst && m_designKey == QLatin1String(kCustomDesign) && trimmedText(*this, Field::designNotes).isEmpty()) {
        sites_kit::toast(QStringLiteral("Pick a design style or describe your own."));
        return;
    }
    // Set before the coroutine starts, so a second press returns at the top of finish(). It stays
    // set until the hand-over has ended, which also holds back() off for that time.
    m_submitting = true;
    changed();
    QCoro::Task<void> finishing = runFinish(m_alive, this, withGeneration);
    (void)finishing;
}

QCoro::Task<void> SitesWizardState::runFinish(std::weak_ptr<int> alive, SitesWizardState* self, bool withGeneration) {
    try {
        ZeltoSiteCreateRequest request;
        request.templateKey = self->m_aiFirst ? aiFirstTemplateKey(self->m_designKey) : self->m_selected.value_or(QString());
        request.name = trimmedText(*self, Field::websiteName);
        request.slug = self->slugForm();
        request.language = self->m_language;
        request.settings = self->settings();
        QCoro::Task<ZeltoSiteDetail> creating = sites_backend::get().createSite(std::move(request));
        ZeltoSiteDetail site = co_await std::move(creating);
        // The site exists by now, but without the wizard there is nobody to hand it on, so the
        // coroutine just ends.
        if (alive.expired()) {
            co_return;
        }
        std::optional<sites_openers::GeneratorRequest> generation;
        if (withGeneration) {
            sites_openers::GeneratorRequest handed;
            // These values are copied while site is still intact; it is moved into the hand-over
            // further down.
            handed.siteId = site.id;
            handed.siteName = site.name;
            handed.siteAiBrief = site.aiBrief;
            handed.initialBrief = self->composedBrief();
            handed.aiDesign = self->m_aiFirst;
            // With a loaded style both its key and its prompt are sent, and the notes go along as
            // an addition. With the custom direction the notes are the only design text. On the
            // template route all three stay unset or empty.
            const bool custom = self->m_designKey == QLatin1String(kCustomDesign);
            if (self->m_aiFirst && !custom) {
                handed.designPromptKey = self->m_designKey;
            }
            handed.customDesignPrompt = self->m_aiFirst ? trimmedText(*self, Field::designNotes) : QString();
            if (self->m_aiFirst && !custom) {
                if (const ZeltoSiteAiDesignPrompt* style = self->chosenStyle()) {
                    handed.designPrompt = style->prompt;
                }
            }
            generation = std::move(handed);
        }
        if (self->m_handOver) {
            QCoro::Task<void> handing = self->m_handOver(std::move(site), std::move(generation));
            co_await std::move(handing);
        }
        if (alive.expired()) {
            co_return;
        }
        self->m_submitting = false;
        self->changed();
        if (self->m_onFinished) {
            // The last use of self on this path: the callback closes the wizard, so nothing after
            // it may touch the state.
            self->m_onFinished();
        }
        co_return;
    } catch (const std::exception& error) {
        if (!alive.expired()) {
            sites_kit::toast(sites_kit::errorText(error));
        }
    }
    if (alive.expired()) {
        co_return;
    }
    self->m_submitting = false;
    self->changed();
}


