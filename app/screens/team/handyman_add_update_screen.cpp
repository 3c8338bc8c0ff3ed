// The employee editor page.
#include "screens/team/handyman_add_update_screen.h"

#include "kivo/content/cached_image.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_text.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "screens/auth/access_task_future.h"
#include "screens/auth/phone_countries.h"
#include "screens/auth/sign_in_screen.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/team/team_access_state.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/page_controls.h"
#include "ui/controls/layout_items.h"
#include "screens/team/team_permission_tile.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/painted_text.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>

namespace {

using State = HandymanAddUpdateScreenState;
using Field = State::Field;

// Builds the form for adding or editing an employee and keeps it in step with a state object that
// holds the values and rules. Typing and choices go into the state; its change callback leads to
// refresh(), which reads the role, counts, split, zones and permissions back into the widgets.
// Text fields are filled once and afterwards only write to the state, so a refresh does not
// disturb typing. Errors stay hidden until the first edit or save. The constructor must create all
// widgets before it starts the state, because refresh() uses them without checks.
struct TileText {
    const char* key;
    const char* title;
    const char* description;
};
// The order here is the order on the page. A key links a tile to its permission, lock and icon,
// and also ends the tile's object name, by which rebuildTiles() finds the focused switch again;
// keys must therefore be unique. Titles and descriptions are the English texts handed to copy().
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

// Wraps the state's save in a task without a result, as the save button's action needs no outcome.
// The language is taken by value so that the coroutine keeps its own copy while it is suspended.
QCoro::Task<void> saveForm(State* state, QString language) {
    auto saving = state->save(language);
    [[maybe_unused]] const State::Outcome outcome = co_await std::move(saving);
}

// The editor's own texts read in English in both languages; only the permission tiles' texts and the
// messages that name an Arabic text follow the language.
QString english(const char* text) {
    // UTF-8 and not Latin-1, because texts such as "Saving…" hold characters outside Latin-1.
    return QString::fromUtf8(text);
}

// Both branches set glass, fill and text colour, so a button can change either way without keeping
// anything of its former look. The palette is read on each call.
void styleRole(ZeltoLiquidButton* button, bool selected) {
    if (selected) {
        button->setGlass(false);
        button->setFill(design::palette().primary);
        button->setTextColor(design::palette().onPrimary);
    } else {
        button->setFill(std::nullopt);
        button->setTextColor(std::nullopt);
        button->setGlass(true);
    }
    // Colour alone would not tell a screen reader which role is chosen.
    accessibility::setChecked(button, true, selected);
}

// A glass panel headed by an accent icon tile, the title and the subtitle.
QWidget* section(const char* icon, const char* title, const char* subtitle, QWidget* parent, QVBoxLayout** layout) {
    // Returns the whole panel for the page's column and hands out its body through `layout`, so
    // that the caller's rows follow the heading.
    auto* panel = SectionCard::panel(parent, 10);
    *layout = panel->body();
    auto* head = new QHBoxLayout();
    head->setSpacing(12);
    head->addWidget(new TeamAccentIconSquare(QString::fromLatin1(icon), 40, panel), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(page_text::label(english(title), page_text::Role::heading, panel, true));
    texts->addWidget(page_text::label(english(subtitle), page_text::Role::secondary, panel, true));
    head->addLayout(texts, 1);
    (*layout)->addLayout(head);
    return panel;
}

// A strip on an inset surface: an icon and one text.
ZeltoSurface* strip(QWidget* parent, GlyphView* icon, QLabel** text) {
    auto* surface = new ZeltoSurface(ZeltoSurfaceRole::denseContent, ZeltoSurfaceLevel::inset, parent);
    surface->setRadius(14);
    auto* row = new QHBoxLayout(surface);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    // Callers create the icon without a parent, since the surface does not exist until this
    // function runs; here the surface takes ownership.
    icon->setParent(surface);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    *text = page_text::label(QString(), page_text::Role::strong, surface, true);
    row->addWidget(*text, 1);
    return surface;
}

// A split metric: the icon and label over the value.
QWidget* splitMetric(const char* icon, const char* label, QLabel** value, const QString& valueName, QWidget* parent) {
    // The value label starts empty and is handed out through `value`; refresh() fills it from the
    // state.
    auto* cell = new QWidget(parent);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* head = new QHBoxLayout();
    head->setSpacing(6);
    head->addWidget(GlyphView::inRole(QString::fromLatin1(icon), page_text::Role::accent, 18, cell), 0, Qt::AlignVCenter);
    head->addWidget(page_text::label(english(label), page_text::Role::secondary, cell, true), 1);
    column->addLayout(head);
    *value = page_text::named(page_text::label(QString(), page_text::Role::heading, cell, true), valueName);
    column->addWidget(*value);
    return cell;
}

// The thin line between the two split metrics.
class MetricDivider final : public QWidget {
public:
    explicit MetricDivider(QWidget* parent) : QWidget(parent) {
        setFixedWidth(1);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The colour is read at each paint, so a repaint after a change of look is enough.
        painter.fillRect(rect(), design::palette().divider);
    }
};

}  // namespace

// The calling-code button: a flag, the "+" code label and a drop-down arrow on an input's box.
class CallingCodeButton final : public TapControl {
public:
    // The size is fixed so that the button keeps its place beside the phone number field, which
    // takes the rest of the row.
    explicit CallingCodeButton(QWidget* parent) : TapControl(parent, 0.97) {
        setFixedHeight(48);
        setMinimumWidth(112);
        setFocusRingRadius(18);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // paintContent() reads the palette, font and icon colours afresh, so a repaint is all that
        // a new look needs.
        connect(&DesignContext::instance(), &DesignContext::changed, this, qOverload<>(&QWidget::update));
    }
    void setLabel(const QString& label) {
        m_label = label;
        // The button paints its text itself, so a screen reader learns the current code from this
        // name, which has to change along with the label.
        setAccessibleName(english("Calling code") + QLatin1Char(' ') + label);
        update();
    }
    [[nodiscard]] const QString& label() const { return m_label; }
    [[nodiscard]] QSize sizeHint() const override { return {112, 48}; }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& p = design::palette();
        painter.setRenderHint(QPainter::Antialiasing);
        // A one-pixel pen is centred on the path; half a pixel of inset keeps the whole stroke
        // inside the widget instead of cutting off its outer half.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(isEnabled() ? p.outlineStrong : p.divider, 1));
        painter.setBrush(p.surfaceInset);
        painter.drawRoundedRect(box, 18, 18);
        const QColor ink = isEnabled() ? p.textPrimary : p.textDisabled;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double y = (height() - 20) / 2.0;
        // Positions are mirrored by hand, as painting does not follow the layout direction. At the
        // width of 112, left to right puts the flag at 12 to 32, the text at 38 to 82 and the
        // arrow at 84 to 104. Right to left puts the arrow at 8 to 28, the text at 30 to 74 and
        // the flag at 80 to 100. Both leave 6 beside the flag and 2 beside the arrow, which is
        // where 68 = 38 + 30 comes from.
        const QRectF flag(rtl ? width() - 12 - 20 : 12, y, 20, 20);
        const QRectF arrow(rtl ? 8 : width() - 8 - 20, y, 20, 20);
        app_icons::paint(painter, flag, u"flag", isEnabled() ? p.primaryText : p.textDisabled);
        app_icons::paint(painter, arrow, u"keyboard_arrow_down", ink);
        painter.setFont(design::font(design::theme().text.bodyLarge));
        painter.setPen(ink);
        const QRectF text(rtl ? 30 : 38, 0, width() - 68, height());
        painted_text::drawAtStart(painter, text, Qt::AlignVCenter, m_label, layoutDirection());
    }
    void changeEvent(QEvent* event) override {
        // Carries setEnabled() over to the tap handling, so that the two cannot disagree. The base
        // class still gets the event afterwards.
        if (event->type() == QEvent::EnabledChange) {
            setInteractive(isEnabled());
        }
        TapControl::changeEvent(event);
    }

private:
    QString m_label;
};

// A present record means edit mode, a missing one means add mode; the choice decides the titles,
// the photo or icon in the header, and whether there is a password field. The order matters:
// callbacks go into the collaborators before the state takes them, widgets follow, and init() and
// the first refresh() come last.
HandymanAddUpdateScreen::HandymanAddUpdateScreen(std::optional<UserData> record, State::Collaborators collaborators,
                                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("handyman_add_update_screen"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    // The callbacks below may be called after the screen is gone. A QPointer turns null when its
    // widget is destroyed, so they then do nothing.
    QPointer<HandymanAddUpdateScreen> self(this);
    // Replaces whatever the caller supplied, because the screen depends on this callback to stay
    // current; `close`, in contrast, is filled in only when the caller left it empty.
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
    // Read before the record is moved into the state; from then on the record is reached through
    // m_state.
    const bool edit = record.has_value();
    m_state = std::make_unique<State>(std::move(record), std::move(collaborators));
    const QString title = english(edit ? "Edit team member" : "Add team member");
    setAccessibleName(title);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    GlobalGlassAppBar::Options barOptions;
    barOptions.title = title;
    barOptions.icon = edit ? QStringLiteral("manage_accounts") : QStringLiteral("person_add");
    barOptions.showBack = true;
    barOptions.canGoBack = true;
    barOptions.onBack = [self] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    };
    m_bar = new GlobalGlassAppBar(barOptions, this);
    m_bar->setObjectName(QStringLiteral("editor_app_bar"));
    outer->addWidget(m_bar);

    QScrollArea* area = nullptr;
    auto* pageFrame = new PageFrame(PageFrame::Options{860, QMargins(16, 12, 16, 24), 12}, this);
    area = pageFrame;
    QVBoxLayout* column = pageFrame->column();
    m_form = area->widget();
    outer->addWidget(area, 1);

    // The header, edged in the accent colour: the employee's round photo (edit) or a group-add icon.
    auto* header = SectionCard::panel(this, 4);
    header->setObjectName(QStringLiteral("editor_header_panel"));
    header->setAccentBorder(design::palette().primary);
    auto* headerRow = new QHBoxLayout();
    headerRow->setSpacing(14);
    if (edit) {
        // An absent photo, an empty one and the literal word "null" all lead to the stock profile
        // picture.
        QString photo = m_state->record()->profileImage.value_or(QString());
        if (photo.isEmpty() || photo == QLatin1String("null")) {
            photo = QStringLiteral("assets/icons/ic_profile.png");
        }
        CachedImageWidget::Options options;
        options.height = 56;
        options.width = 56;
        options.fit = ImageFit::cover;
        options.circle = true;
        auto* image = new CachedImageWidget(photo, options, header);
        image->setObjectName(QStringLiteral("editor_photo"));
        headerRow->addWidget(image, 0, Qt::AlignVCenter);
    } else {
        auto* icon = new TeamAccentIconSquare(QStringLiteral("group_add"), 56, header);
        icon->setObjectName(QStringLiteral("editor_header_icon"));
        headerRow->addWidget(icon, 0, Qt::AlignVCenter);
    }
    headerRow->addWidget(page_text::named(page_text::label(english(edit ? "Employee profile & access" : "Invite a teammate to ZELTO"),
                                                           page_text::Role::heading, header, true),
                                          QStringLiteral("editor_header")),
                         1, Qt::AlignVCenter);
    header->body()->addLayout(headerRow);
    column->addWidget(header);

    // Read once for the fields, the calling-code button and the zone list; refresh() does not set
    // it again.
    const bool enabled = m_state->inputsEnabled();
    // Creates a text field bound to one state field and enters it in m_fields, through which
    // showErrors() and the submit-key wiring reach it.
    const auto makeField = [&](Field field, const char* hint, const char* icon, const QString& name, QWidget* parent) {
        auto* input = new GlassTextField(QString(), english(hint), 1.0, parent);
        input->setObjectName(name);
        input->setLeadingIcon(QString::fromLatin1(icon));
        input->lineEdit()->setAccessibleName(english(hint));
        // The text is set before the signal is connected. The other way round, filling in a stored
        // value would count as an edit and show errors on a form nobody has touched.
        input->setText(m_state->text(field));
        input->setEnabled(enabled);
        connect(input->lineEdit(), &QLineEdit::textChanged, this, [this, field](const QString& text) {
            // The state must have the new text first, because showErrors() asks the state to judge
            // it.
            m_state->setText(field, text);
            m_edited = true;
            showErrors();
        });
        m_fields[field] = input;
        return input;
    };

    QVBoxLayout* account = nullptr;
    column->addWidget(section("badge", "Account details", "Identity and private login information", this, &account));
    auto* names = new QHBoxLayout();
    names->addWidget(makeField(Field::firstName, "First name", "person", QStringLiteral("editor_first_name"), this));
    names->addWidget(makeField(Field::lastName, "Last name", "person", QStringLiteral("editor_last_name"), this));
    account->addLayout(names);
    account->addWidget(makeField(Field::username, "Username", "alternate_email", QStringLiteral("editor_username"), this));
    account->addWidget(makeField(Field::email, "Email address", "email", QStringLiteral("editor_email"), this));
    auto* phone = new QHBoxLayout();
    m_country = new CallingCodeButton(this);
    m_country->setObjectName(QStringLiteral("editor_calling_code"));
    m_country->setEnabled(enabled);
    // Whether input is allowed is asked again at the time of the tap. The sheet's answer comes
    // later still, so it checks for itself that the screen exists.
    connect(m_country, &TapControl::tapped, this, [self] {
        if (!self || !self->m_state->inputsEnabled()) {
            return;
        }
        SignInScreen::showCountrySheet(
            self,
            [self](const phone_countries::Country& country) {
                if (self) {
                    self->m_state->setCallingCode(country.callingCode);
                }
            },
            true,
            DesignContext::instance().languageCode() == QLatin1String("ar") ? QStringLiteral("بحث")
                                                                            : QStringLiteral("Search"));
    });
    phone->addWidget(m_country, 0, Qt::AlignTop);
    phone->addWidget(makeField(Field::mobile, "Contact number", "phone", QStringLiteral("editor_mobile"), this), 1);
    account->addLayout(phone);
    account->addWidget(
        makeField(Field::designation, "Job title / designation", "work", QStringLiteral("editor_designation"), this));
    // Only a new employee gets a password field. In edit mode m_fields has no such entry, so later
    // code has to look before using it.
    if (!edit) {
        GlassTextField* password =
            makeField(Field::password, "Temporary password", "lock", QStringLiteral("editor_password"), this);
        password->lineEdit()->setEchoMode(QLineEdit::Password);
        password->setRevealToggle(true);
        account->addWidget(password);
    }
    // The submit key moves on in the form's order; on the password it saves.
    const Field order[] = {Field::firstName, Field::lastName, Field::username, Field::email,
                           Field::mobile,    Field::designation, Field::password};
    // Seven fields give six pairs, hence i + 1 in the bound.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        // count() is asked first because operator[] would add an empty entry for a missing field,
        // and showErrors() would then use its null pointer. In edit mode this skips the pair from
        // job title to password.
        if (m_fields.count(order[i]) != 0 && m_fields.count(order[i + 1]) != 0) {
            connect(m_fields[order[i]]->lineEdit(), &QLineEdit::returnPressed, m_fields[order[i + 1]]->lineEdit(),
                    qOverload<>(&QWidget::setFocus));
        }
    }

    QVBoxLayout* roleColumn = nullptr;
    column->addWidget(section("shield", "Role & visibility", "Control exactly what appears after login", this, &roleColumn));
    auto* roles = new QHBoxLayout();
    m_member = page_buttons::primary(english("Member"), QStringLiteral("editor_role_member"), this);
    m_manager = page_buttons::primary(english("Manager"), QStringLiteral("editor_role_manager"), this);
    m_member->setIcon(QStringLiteral("person"));
    m_manager->setIcon(QStringLiteral("supervisor_account"));
    // The click changes only the state; which button looks chosen is decided by refresh() from the
    // state's role.
    m_member->setSyncAction([this] { m_state->chooseRole(QStringLiteral("member")); });
    m_manager->setSyncAction([this] { m_state->chooseRole(QStringLiteral("manager")); });
    roles->addWidget(m_member);
    roles->addWidget(m_manager);
    roleColumn->addLayout(roles);
    auto* countStrip = strip(this, GlyphView::inRole(QStringLiteral("lock"), page_text::Role::accent, 18, nullptr), &m_count);
    countStrip->setObjectName(QStringLiteral("editor_count_strip"));
    page_text::named(m_count, QStringLiteral("editor_enabled_count"));
    roleColumn->addWidget(countStrip);
    // Stays empty here; the refresh() at the end of the constructor fills it through
    // rebuildTiles().
    m_tiles = new QVBoxLayout();
    m_tiles->setSpacing(6);
    roleColumn->addLayout(m_tiles);

    QVBoxLayout* work = nullptr;
    column->addWidget(section("tune", "Work setup", "Commission split and assigned territory", this, &work));
    GlassTextField* splitField =
        makeField(Field::split, "Employee split percent", "percent", QStringLiteral("editor_split"), this);
    splitField->setSuffix(QStringLiteral("%"));
    work->addWidget(splitField);
    auto* metrics = new ZeltoSurface(ZeltoSurfaceRole::denseContent, ZeltoSurfaceLevel::inset, this);
    metrics->setObjectName(QStringLiteral("editor_split_strip"));
    metrics->setRadius(14);
    auto* split = new QHBoxLayout(metrics);
    split->setContentsMargins(14, 12, 14, 12);
    split->setSpacing(14);
    // Equal stretch on both metrics keeps the divider in the middle.
    split->addWidget(splitMetric("person", "Employee gets", &m_gets, QStringLiteral("editor_employee_gets"), metrics), 1);
    split->addWidget(new MetricDivider(metrics));
    split->addWidget(splitMetric("work", "Partner keeps", &m_keeps, QStringLiteral("editor_partner_keeps"), metrics), 1);
    work->addWidget(metrics);
    m_zoneLabel = page_text::label(english("Deal request zone"), page_text::Role::secondary, this, true);
    work->addWidget(m_zoneLabel);
    // A widget of its own around the icon and the list, because a layout cannot be hidden as a
    // whole and refresh() hides this row while there are no zones.
    m_zoneRow = new QWidget(this);
    auto* zoneRow = new QHBoxLayout(m_zoneRow);
    zoneRow->setContentsMargins(0, 0, 0, 0);
    zoneRow->setSpacing(8);
    zoneRow->addWidget(GlyphView::inRole(QStringLiteral("location_on"), page_text::Role::accent, 20, m_zoneRow), 0,
                       Qt::AlignVCenter);
    m_zone = new GlassComboBox(1.0, m_zoneRow);
    m_zone->setObjectName(QStringLiteral("editor_zone"));
    m_zone->setAccessibleName(english("Deal request zone"));
    m_zone->setEnabled(enabled);
    // QComboBox emits activated only for a choice by the user. Filling the list or setting its
    // index in refresh() therefore does not come back here as a new choice.
    connect(m_zone, &QComboBox::activated, this, [this](int row) {
        // The row is used as an index into the zones, which works because refresh() adds one item
        // per zone in the same order. The first test also keeps -1, no row, from becoming a huge
        // unsigned index.
        if (row >= 0 && static_cast<std::size_t>(row) < m_state->zones().size()) {
            m_state->chooseZone(m_state->zones()[static_cast<std::size_t>(row)]);
        }
    });
    zoneRow->addWidget(m_zone, 1);
    work->addWidget(m_zoneRow);

    const QString joined = m_state->joinedText(dart::DartDateTime::now());
    // An empty text means there is no joining date to show, so the strip is not created at all.
    if (!joined.isEmpty()) {
        QLabel* joinedText = nullptr;
        auto* joinedStrip = strip(this,
                                  new GlyphView(QStringLiteral("verified"), 20,
                                                [] { return design::palette().successText; }, nullptr),
                                  &joinedText);
        joinedStrip->setObjectName(QStringLiteral("editor_joined_strip"));
        page_text::setText(joinedText, joined);
        page_text::named(joinedText, QStringLiteral("editor_joined"));
        column->addWidget(joinedStrip);
    }

    m_save = page_buttons::primary(english(edit ? "Save employee" : "Add employee"), QStringLiteral("editor_save"), this, 52);
    // Marking the form as edited makes showErrors() show the errors of all fields, including those
    // never typed in. The language is read at the press, and the returned future lets the button
    // follow the save to its end.
    m_save->setAction([this] {
        m_edited = true;
        showErrors();
        QCoro::Task<void> saving = saveForm(m_state.get(), DesignContext::instance().languageCode());
        return access_tasks::toFuture(std::move(saving));
    });
    if (m_fields.count(Field::password) != 0) {
        // The submit key goes through the button itself, so it takes the same path as a click.
        connect(m_fields[Field::password]->lineEdit(), &QLineEdit::returnPressed, m_save, &TapControl::activate);
    }
    column->addWidget(m_save);
    column->addStretch(1);

    // Belongs to no layout: it lies over the page, and resizeEvent() gives it the screen's full
    // area.
    m_loader = new LoaderWidget(this);
    m_loader->setObjectName(QStringLiteral("editor_loader"));
    // All that depends on the busy flag is set in this one place: the loader, and the save
    // button's enabled state, label and icon. The flag belongs to the app's store, not to this
    // form, so loading started elsewhere shows here too.
    reactive::observe(this, [this] {
        const bool busy = main::appStore().isLoading();
        m_loader->setVisible(busy);
        m_save->setButtonEnabled(!busy);
        m_save->setLabel(busy ? english("Saving…") : english(m_state->isEditMode() ? "Save employee" : "Add employee"));
        m_save->setIcon(busy ? QString() : QStringLiteral("check"));
        if (busy) {
            // Puts the loader above its sibling widgets, which would otherwise be able to cover
            // it.
            m_loader->raise();
        }
    });
    // Started only now because a change reported by the state runs refresh(), which needs every
    // widget above. The explicit refresh() afterwards draws the first values even if init()
    // reports none.
    m_state->init();
    refresh();
}

QWidget* HandymanAddUpdateScreen::callingCodeButton() const {
    return m_country;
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
    // Keeps an untouched form free of error marks. Typing in a field or pressing save sets the
    // flag, and this class does not reset it.
    if (!m_edited) {
        return;
    }
    const QString language = DesignContext::instance().languageCode();
    for (auto& [field, input] : m_fields) {
        // Goes through all fields and not just the one that changed, so a message that no longer
        // holds is replaced as well.
        input->setError(m_state->error(field, language));
    }
}

// Copies the state into the widgets and may run any number of times. It leaves the text fields and
// their errors alone.
void HandymanAddUpdateScreen::refresh() {
    // Any role other than "manager", an empty one included, is shown as Member.
    const bool manager = m_state->role() == QLatin1String("manager");
    styleRole(m_member, !manager);
    styleRole(m_manager, manager);
    m_member->setButtonEnabled(!m_state->roleLocked());
    m_manager->setButtonEnabled(!m_state->roleLocked());
    // A count of 4 reads "4 features enabled".
    page_text::setText(m_count, QString::number(m_state->enabledCount()) + english(" features enabled"));
    page_text::setText(m_gets, m_state->employeeGetsText());
    page_text::setText(m_keeps, m_state->partnerKeepsText());
    m_country->setLabel(m_state->callingCodeLabel());
    const bool zones = !m_state->zones().empty();
    m_zoneLabel->setVisible(zones);
    m_zoneRow->setVisible(zones);
    // The list is refilled only when its length differs from the state's, for instance when the
    // zones arrive; other refreshes leave its items in place.
    if (zones && m_zone->count() != static_cast<int>(m_state->zones().size())) {
        m_zone->clear();
        for (const ZoneResponse& zone : m_state->zones()) {
            // A zone without a name still gets an item, since skipping it would shift every later
            // row away from its zone.
            m_zone->addItem(zone.name.value_or(QString()));
        }
        // QComboBox selects the first item added to an empty list by itself; -1 undoes that, so no
        // zone looks chosen before one is.
        m_zone->setCurrentIndex(-1);
    }
    if (zones && m_state->selectedZone()) {
        for (std::size_t i = 0; i < m_state->zones().size(); ++i) {
            // Zones are matched by id, not by name. When none matches, the list keeps its present
            // selection.
            if (m_state->zones()[i].id == m_state->selectedZone()->id) {
                m_zone->setCurrentIndex(static_cast<int>(i));
            }
        }
    }
    rebuildTiles();
}

void HandymanAddUpdateScreen::rebuildTiles() {
    // Keeps the keyboard on the switch it was on: the tiles are built anew after every change.
    QString focused;
    // Only the name is kept, because the focused switch itself is about to be replaced. Focus
    // outside this screen is ignored, and so is a focused widget without an object name.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) {
        focused = focus->objectName();
    }
    layout_items::clear(m_tiles);
    for (const TileText& tile : kTiles) {
        const QString key = QString::fromLatin1(tile.key);
        std::function<void(bool)> change;
        // A locked tile gets an empty function, so it has no way to change the permission.
        if (!m_state->tileLocked(key)) {
            State* state = m_state.get();
            // Captures its own copy of the key, as the loop's variable is gone by the time the
            // switch is used.
            change = [state, key](bool granted) { state->setPermission(key, granted); };
        }
        // A permission that is missing or has no value is shown as off. Title and description pass
        // through copy(), so they follow the language, unlike the editor's other texts.
        m_tiles->addWidget(new TeamPermissionTile(design::context().copy(tile.title), design::context().copy(tile.description),
                                                  TeamAccessState::iconFor(key),
                                                  m_state->permissions().value(key).value_or(false), std::move(change),
                                                  QStringLiteral("team-permission-") + key, this));
    }
    if (!focused.isEmpty()) {
        // The lookup goes by object name and may find nothing, in which case the focus is left
        // where it is.
        if (auto* again = findChild<QWidget*>(focused)) {
            again->setFocus(Qt::OtherFocusReason);
        }
    }
}
