// The employee editor page.
#include "screens/team/handyman_add_update_screen.h"

#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_text.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "screens/auth/access_task_future.h"
#include "screens/auth/phone_countries.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/team/team_access_state.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/page_controls.h"
#include "ui/controls/layout_items.h"
#include "screens/team/team_permission_tile.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "store/reactive.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>

namespace {

using State = HandymanAddUpdateScreenState;
using Field = State::Field;

struct TileText {
    const char* key;
    const char* title;
    const char* description;
};
constexpr TileText kTiles[] = {
    {"home", "Dashboard", "Personal dashboard and activity"},
    {"exclusive", "Exclusive", "Partner-exclusive resources"},
    {"deals", "Deals", "Assigned deals and bookings"},
    {"crm", "CRM", "Permitted leads, clients and tasks"},
    {"ai", "ZELTO AI", "AI assistant, insights and studio tools"},
    {"maps", "ZELTO Maps", "Project and location maps"},
    {"intelligence_map", "Intelligence Map", "DLD intelligence and signals"},
    {"tools", "Real estate tools", "Calculators and reports"},
    {"calls", "Calls", "Calling and CX features"},
    {"support", "Support", "Support contact and tickets"},
    {"lead_store", "Lead Store", "Browse or purchase team leads"},
    {"finance", "Team finance", "Permitted earnings and wallet data"},
    {"team_management", "Manage employees", "Add employees and assign team work"},
};

QCoro::Task<void> saveForm(State* state, QString language) {
    [[maybe_unused]] const State::Outcome outcome = co_await state->save(language);
}

void styleRole(ZeltoLiquidButton* button, bool selected) {
    if (selected) {
        button->setGlass(false);
        button->setFill(design::palette().primary);
    } else {
        button->setFill(std::nullopt);
        button->setGlass(true);
    }
    accessibility::setChecked(button, true, selected);
}

QWidget* section(const char* title, const char* subtitle, QWidget* parent, QVBoxLayout** layout) {
    auto* panel = SectionCard::panel(parent, 10);
    *layout = panel->body();
    (*layout)->addWidget(page_text::label(design::context().copy(title), page_text::Role::heading, panel, true));
    (*layout)->addWidget(page_text::label(design::context().copy(subtitle), page_text::Role::secondary, panel, true));
    return panel;
}

}  // namespace

HandymanAddUpdateScreen::HandymanAddUpdateScreen(std::optional<UserData> record, State::Collaborators collaborators,
                                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("handyman_add_update_screen"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    QPointer<HandymanAddUpdateScreen> self(this);
    collaborators.changed = [self] {
        if (self) {
            self->refresh();
        }
    };
    if (!collaborators.close) {
        collaborators.close = [self] {
            if (self) {
                desktop_navigation::desktopSafePop(self);
            }
        };
    }
    const bool edit = record.has_value();
    m_state = std::make_unique<State>(std::move(record), std::move(collaborators));
    const QString title = design::context().copy(edit ? "Edit team member" : "Add team member");
    setAccessibleName(title);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* barColumn = nullptr;
    auto* bar = SectionCard::panel(this, 0);
    barColumn = bar->body();
    auto* barRow = new QHBoxLayout();
    auto* back = new ZeltoBackButton(48, bar);
    back->setObjectName(QStringLiteral("editor_back"));
    connect(back, &TapControl::tapped, this, [self] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    });
    barRow->addWidget(back);
    barRow->addWidget(page_text::named(page_text::label(title, page_text::Role::title, bar, true), QStringLiteral("editor_title")), 1);
    barColumn->addLayout(barRow);
    outer->addWidget(bar);

    QScrollArea* area = nullptr;
    auto* pageFrame = new PageFrame(PageFrame::Options{860, QMargins(16, 12, 16, 24), 12}, this);
    area = pageFrame;
    QVBoxLayout* column = pageFrame->column();
    m_form = area->widget();
    outer->addWidget(area, 1);

    QVBoxLayout* headerColumn = nullptr;
    auto* header = SectionCard::panel(this, 4);
    headerColumn = header->body();
    headerColumn->addWidget(page_text::named(page_text::label(design::context().copy(edit ? "Employee profile & access" : "Invite a teammate to ZELTO"), page_text::Role::heading, header, true), QStringLiteral("editor_header")));
    column->addWidget(header);

    const bool enabled = m_state->inputsEnabled();
    const auto makeField = [&](Field field, const char* hint, const QString& name, QWidget* parent) {
        auto* input = new GlassTextField(QString(), design::context().copy(hint), 1.0, parent);
        input->setObjectName(name);
        input->lineEdit()->setAccessibleName(design::context().copy(hint));
        input->setText(m_state->text(field));
        input->setEnabled(enabled || field == Field::split);
        connect(input->lineEdit(), &QLineEdit::textChanged, this, [this, field](const QString& text) {
            m_state->setText(field, text);
            m_edited = true;
            showErrors();
        });
        m_fields[field] = input;
        return input;
    };

    QVBoxLayout* account = nullptr;
    column->addWidget(section("Account details", "Identity and private login information", this, &account));
    auto* names = new QHBoxLayout();
    names->addWidget(makeField(Field::firstName, "First name", QStringLiteral("editor_first_name"), this));
    names->addWidget(makeField(Field::lastName, "Last name", QStringLiteral("editor_last_name"), this));
    account->addLayout(names);
    account->addWidget(makeField(Field::username, "Username", QStringLiteral("editor_username"), this));
    account->addWidget(makeField(Field::email, "Email address", QStringLiteral("editor_email"), this));
    auto* phone = new QHBoxLayout();
    m_country = new GlassComboBox(1.0, this);
    m_country->setObjectName(QStringLiteral("editor_calling_code"));
    m_country->setAccessibleName(design::context().copy("Calling code"));
    for (const phone_countries::Country& country : phone_countries::all()) {
        m_country->addItem(phone_countries::flag(country.isoCode) + QStringLiteral(" +") + country.callingCode + QLatin1Char(' ') +
                               phone_countries::displayName(country, DesignContext::instance().languageCode()),
                           country.callingCode);
    }
    m_country->setEnabled(enabled);
    connect(m_country, &QComboBox::activated, this, [this](int row) {
        m_state->setCallingCode(m_country->itemData(row).toString());
    });
    phone->addWidget(m_country);
    phone->addWidget(makeField(Field::mobile, "Contact number", QStringLiteral("editor_mobile"), this), 1);
    account->addLayout(phone);
    account->addWidget(makeField(Field::designation, "Job title / designation", QStringLiteral("editor_designation"), this));
    if (!edit) {
        GlassTextField* password = makeField(Field::password, "Temporary password", QStringLiteral("editor_password"), this);
        password->lineEdit()->setEchoMode(QLineEdit::Password);
        account->addWidget(password);
    }
    // The submit key moves on in the form's order; on the password it saves.
    const Field order[] = {Field::firstName, Field::lastName, Field::username, Field::email,
                           Field::mobile,    Field::designation, Field::password};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        if (m_fields.count(order[i]) != 0 && m_fields.count(order[i + 1]) != 0) {
            connect(m_fields[order[i]]->lineEdit(), &QLineEdit::returnPressed, m_fields[order[i + 1]]->lineEdit(),
                    qOverload<>(&QWidget::setFocus));
        }
    }

    QVBoxLayout* roleColumn = nullptr;
    column->addWidget(section("Role & visibility", "Control exactly what appears after login", this, &roleColumn));
    auto* roles = new QHBoxLayout();
    m_member = page_buttons::primary(design::context().copy("Member"), QStringLiteral("editor_role_member"), this);
    m_manager = page_buttons::primary(design::context().copy("Manager"), QStringLiteral("editor_role_manager"), this);
    m_member->setSyncAction([this] { m_state->chooseRole(QStringLiteral("member")); });
    m_manager->setSyncAction([this] { m_state->chooseRole(QStringLiteral("manager")); });
    roles->addWidget(m_member);
    roles->addWidget(m_manager);
    roleColumn->addLayout(roles);
    m_count = page_text::named(page_text::label(QString(), page_text::Role::accent, this, true), QStringLiteral("editor_enabled_count"));
    roleColumn->addWidget(m_count);
    m_tiles = new QVBoxLayout();
    m_tiles->setSpacing(6);
    roleColumn->addLayout(m_tiles);

    QVBoxLayout* work = nullptr;
    column->addWidget(section("Work setup", "Commission split and assigned territory", this, &work));
    work->addWidget(makeField(Field::split, "Employee split percent", QStringLiteral("editor_split"), this));
    auto* split = new QHBoxLayout();
    auto* gets = new QVBoxLayout();
    gets->addWidget(page_text::label(design::context().copy("Employee gets"), page_text::Role::secondary, this, true));
    m_gets = page_text::named(page_text::label(QString(), page_text::Role::heading, this, true), QStringLiteral("editor_employee_gets"));
    gets->addWidget(m_gets);
    auto* keeps = new QVBoxLayout();
    keeps->addWidget(page_text::label(design::context().copy("Partner keeps"), page_text::Role::secondary, this, true));
    m_keeps = page_text::named(page_text::label(QString(), page_text::Role::heading, this, true), QStringLiteral("editor_partner_keeps"));
    keeps->addWidget(m_keeps);
    split->addLayout(gets, 1);
    split->addLayout(keeps, 1);
    work->addLayout(split);
    m_zoneLabel = page_text::label(design::context().copy("Deal request zone"), page_text::Role::secondary, this, true);
    work->addWidget(m_zoneLabel);
    m_zone = new GlassComboBox(1.0, this);
    m_zone->setObjectName(QStringLiteral("editor_zone"));
    m_zone->setAccessibleName(design::context().copy("Deal request zone"));
    m_zone->setEnabled(enabled);
    connect(m_zone, &QComboBox::activated, this, [this](int row) {
        if (row >= 0 && static_cast<std::size_t>(row) < m_state->zones().size()) {
            m_state->chooseZone(m_state->zones()[static_cast<std::size_t>(row)]);
        }
    });
    work->addWidget(m_zone);

    const QString joined = m_state->joinedText(dart::DartDateTime::now());
    if (!joined.isEmpty()) {
        column->addWidget(page_text::named(page_text::label(joined, page_text::Role::success, this, true), QStringLiteral("editor_joined")));
    }

    m_save = page_buttons::primary(design::context().copy(edit ? "Save employee" : "Add employee"), QStringLiteral("editor_save"), this);
    m_save->setAction([this] {
        m_edited = true;
        showErrors();
        QCoro::Task<void> saving = saveForm(m_state.get(), DesignContext::instance().languageCode());
        return access_tasks::toFuture(std::move(saving));
    });
    if (m_fields.count(Field::password) != 0) {
        connect(m_fields[Field::password]->lineEdit(), &QLineEdit::returnPressed, m_save, &TapControl::activate);
    }
    column->addWidget(m_save);
    column->addStretch(1);

    m_loader = new LoaderWidget(this);
    m_loader->setObjectName(QStringLiteral("editor_loader"));
    reactive::observe(this, [this] {
        const bool busy = app_stores::appStore().isLoading();
        m_loader->setVisible(busy);
        m_save->setButtonEnabled(!busy);
        m_save->setLabel(busy ? design::context().copy("Saving…")
                              : design::context().copy(m_state->isEditMode() ? "Save employee" : "Add employee"));
        if (busy) {
            m_loader->raise();
        }
    });
    m_state->init();
    refresh();
}

void HandymanAddUpdateScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The zone lookup holds the busy flag while it runs; it is not set again after the first frame,
    // which could outlast both lookups and leave the loader over the page.
    m_busyStarted = true;
}

void HandymanAddUpdateScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_loader->setGeometry(rect());
}

void HandymanAddUpdateScreen::showErrors() {
    if (!m_edited) {
        return;
    }
    const QString language = DesignContext::instance().languageCode();
    for (auto& [field, input] : m_fields) {
        input->setError(m_state->error(field, language));
    }
}

void HandymanAddUpdateScreen::refresh() {
    const bool manager = m_state->role() == QLatin1String("manager");
    styleRole(m_member, !manager);
    styleRole(m_manager, manager);
    m_member->setButtonEnabled(!m_state->roleLocked());
    m_manager->setButtonEnabled(!m_state->roleLocked());
    page_text::setText(m_count, QString::number(m_state->enabledCount()) + design::context().copy(" features enabled"));
    page_text::setText(m_gets, m_state->employeeGetsText());
    page_text::setText(m_keeps, m_state->partnerKeepsText());
    const int code = m_country->findData(m_state->callingCode());
    if (code >= 0) {
        m_country->setCurrentIndex(code);
    }
    const bool zones = !m_state->zones().empty();
    m_zoneLabel->setVisible(zones);
    m_zone->setVisible(zones);
    if (zones && m_zone->count() != static_cast<int>(m_state->zones().size())) {
        m_zone->clear();
        for (const ZoneResponse& zone : m_state->zones()) {
            m_zone->addItem(zone.name.value_or(QString()));
        }
        m_zone->setCurrentIndex(-1);
    }
    if (zones && m_state->selectedZone()) {
        for (std::size_t i = 0; i < m_state->zones().size(); ++i) {
            if (m_state->zones()[i].id == m_state->selectedZone()->id) {
                m_zone->setCurrentIndex(static_cast<int>(i));
            }
        }
    }
    rebuildTiles();
}

void HandymanAddUpdateScreen::rebuildTiles() {
    layout_items::clear(m_tiles);
    for (const TileText& tile : kTiles) {
        const QString key = QString::fromLatin1(tile.key);
        std::function<void(bool)> change;
        if (!m_state->tileLocked(key)) {
            State* state = m_state.get();
            change = [state, key](bool granted) { state->setPermission(key, granted); };
        }
        m_tiles->addWidget(new TeamPermissionTile(design::context().copy(tile.title), design::context().copy(tile.description),
                                                  TeamAccessState::iconFor(key),
                                                  m_state->permissions().value(key).value_or(false), std::move(change),
                                                  QStringLiteral("team-permission-") + key, this));
    }
}
