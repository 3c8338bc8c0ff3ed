// The profile editing page.
#include "screens/auth/profile_edit.h"

#include "components/add_item_dialogs.h"
#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/scaffolds.h"
#include "screens/auth/access_task_future.h"
#include "screens/navigation/desktop_navigation.h"
#include "shell/app_navigator.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "store/reactive.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>

namespace {

ProfileEditState::Collaborators withClose(ProfileEditState::Collaborators collaborators, QWidget* page) {
    if (!collaborators.closePage) {
        QPointer<QWidget> context(page);
        collaborators.closePage = [context] {
            if (context) {
                desktop_navigation::desktopSafePop(context);
            }
        };
    }
    return collaborators;
}

QString pick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

QCoro::Task<void> saveForm(ProfileEditState* state) {
    [[maybe_unused]] const ProfileEditState::SaveOutcome outcome = co_await state->save();
}

void start(QCoro::Task<void> task) {
    // The runner keeps itself alive until the task ends; dropping its handle does not cancel it.
    [[maybe_unused]] auto runner = std::move(task);
}

QLabel* sectionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(design::font(DesignContext::instance().theme().text.titleSmall));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, DesignContext::instance().theme().scheme.onSurface);
    label->setPalette(colours);
    label->setAccessibleName(text);
    return label;
}

}  // namespace

ProfileEditScreen::ProfileEditScreen(ProfileEditState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent), m_state(withClose(std::move(collaborators), this)) {
    setObjectName(QStringLiteral("profile_edit_screen"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(pick("Edit profile", "تعديل الملف الشخصي"));

    m_form = new QWidget();
    auto* column = new QVBoxLayout(m_form);
    column->setContentsMargins(16, 14, 16, 20);
    column->setSpacing(10);
    const auto addField = [&](ProfileField which, const QString& hint, const char* name) {
        auto* field = new GlassTextField(QString(), hint, 1.0, m_form);
        field->setObjectName(QString::fromLatin1(name));
        field->lineEdit()->setAccessibleName(hint);
        m_fields.insert(which, field);
        connect(field->lineEdit(), &QLineEdit::textEdited, this, [this, which, field](const QString& text) {
            m_state.setText(which, text);
            field->setError(
                ProfileEditState::fieldError(which, text, DesignContext::instance().languageCode()));
        });
        return field;
    };
    column->addWidget(
        addField(ProfileField::firstName, pick("First Name", "الاسم الأول"), "profile_first_name"));
    column->addWidget(
        addField(ProfileField::lastName, pick("Last Name", "اسم العائلة"), "profile_last_name"));
    column->addWidget(
        addField(ProfileField::userName, pick("User Name", "اسم المستخدم"), "profile_user_name"));
    column->addWidget(
        addField(ProfileField::email, pick("Email Address", "عنوان البريد الإلكتروني"), "profile_email"));
    m_verify = new KivoTextButton(QString(), m_form);
    m_verify->setObjectName(QStringLiteral("profile_verify_email"));
    connect(m_verify, &TapControl::tapped, this, [this] { start(m_state.verifyEmail()); });
    connect(m_fields.value(ProfileField::email)->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (!m_state.text(ProfileField::email).isEmpty()) {
            start(m_state.verifyEmail());
        }
    });
    column->addWidget(m_verify, 0, Qt::AlignRight);

    auto* phoneRow = new QHBoxLayout();
    m_phoneCode = new GlassTextField(QString(), QStringLiteral("+971"), 1.0, m_form);
    m_phoneCode->setObjectName(QStringLiteral("profile_phone_code"));
    m_phoneCode->lineEdit()->setAccessibleName(pick("Country code", "رمز الدولة"));
    m_phoneCode->setFixedWidth(110);
    // Digits read left to right in both languages.
    m_phoneCode->setLayoutDirection(Qt::LeftToRight);
    connect(m_phoneCode->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        m_refreshing = true;
        m_state.setPhoneCode(text);
        m_refreshing = false;
    });
    phoneRow->addWidget(m_phoneCode);
    GlassTextField* contact =
        addField(ProfileField::contactNumber, pick("Contact Number", "رقم التواصل"), "profile_contact");
    contact->lineEdit()->setMaxLength(ProfileEditState::kContactMaxLength);
    phoneRow->addWidget(contact, 1);
    column->addLayout(phoneRow);
    column->addWidget(
        addField(ProfileField::designation, pick("Designation", "المسمى الوظيفي"), "profile_designation"));

    const auto picker = [&](const QString& label, const char* name) {
        auto* box = new GlassComboBox(1.0, m_form);
        box->setObjectName(QString::fromLatin1(name));
        box->setAccessibleName(label);
        box->setPlaceholderText(label);
        return box;
    };
    auto* places = new QHBoxLayout();
    m_country = picker(pick("Select Country", "اختر الدولة"), "profile_country");
    m_stateBox = picker(pick("Select State", "اختر الولاية"), "profile_state");
    m_city = picker(pick("Select City", "اختر المدينة"), "profile_city");
    places->addWidget(m_country, 1);
    places->addSpacing(10);
    places->addWidget(m_stateBox, 1);
    column->addLayout(places);
    column->addWidget(m_city);
    connect(m_country, &QComboBox::activated, this,
            [this](int index) { start(m_state.pickCountry(m_country->itemData(index).toLongLong())); });
    connect(m_stateBox, &QComboBox::activated, this,
            [this](int index) { start(m_state.pickState(m_stateBox->itemData(index).toLongLong())); });
    connect(m_city, &QComboBox::activated, this,
            [this](int index) { m_state.pickCity(m_city->itemData(index).toLongLong()); });
    column->addWidget(
        addField(ProfileField::address, pick("Enter Address", "أدخل العنوان"), "profile_address"));

    m_zones = new QWidget(m_form);
    m_zoneColumn = new QVBoxLayout(m_zones);
    m_zoneColumn->setContentsMargins(0, 0, 0, 0);
    m_zoneColumn->addWidget(sectionLabel(pick("Select County", "اختر المنطقة"), m_zones));
    column->addWidget(m_zones);

    column->addWidget(listSection(ProfileEditState::TextList::languages,
                                  pick("Known Languages", "اللغات المعروفة"),
                                  pick("Add Known Language", "إضافة لغة معروفة")));
    column->addWidget(listSection(ProfileEditState::TextList::skills,
                                  pick("Essential Skills", "المهارات الأساسية"),
                                  pick("Add Essential Skill", "إضافة مهارة أساسية")));
    GlassTextField* why =
        addField(ProfileField::whyChooseMe,
                 pick("Write short line about, Why Choose Me?", "اكتب سطرًا قصيرًا يوضح لماذا يختارك العملاء؟"),
                 "profile_why");
    why->lineEdit()->setMaxLength(120);
    column->addWidget(why);
    column->addWidget(addField(ProfileField::about, pick("About you", "نبذة عنك"), "profile_about"));
    column->addWidget(
        listSection(ProfileEditState::TextList::reasons,
                    pick("Reasons to choose your Deal Request", "أسباب اختيار طلب الصفقة العقارية الخاص بك"),
                    pick("Add Reasons", "إضافة أسباب")));

    m_save = new ZeltoLiquidButton(pick("Save Changes", "حفظ التغييرات"), m_form);
    m_save->setObjectName(QStringLiteral("profile_save"));
    m_save->setFill(QColor(0xFFFF5A1F));
    m_save->setRequestedHeight(44);
    m_save->setAction([this] {
        // Show every field's message before the save refuses an invalid form.
        const QString language = DesignContext::instance().languageCode();
        for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
            it.value()->setError(ProfileEditState::fieldError(it.key(), it.value()->text(), language));
        }
        return access_tasks::toFuture(saveForm(&m_state));
    });
    column->addWidget(m_save);
    column->addStretch(1);

    auto* scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    scroll->setWidget(m_form);
    m_form->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);

    GlobalGlassScaffold::Options options;
    options.title = pick("Edit profile", "تعديل الملف الشخصي");
    options.onBack = [self = QPointer<QWidget>(this)] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    };
    options.onReload = [this] { start(m_state.loadDetail()); };
    options.body = scroll;
    options.maxWidth = 720;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GlobalGlassScaffold(options, this));

    m_loader = new LoaderWidget(this);
    reactive::observe(this, [this] {
        const bool busy = app_stores::appStore().isLoading();
        m_loader->setVisible(busy);
        m_form->setEnabled(!busy);
        if (busy) {
            m_loader->raise();
        }
    });
    m_subscription = m_state.onChanged([this] { refresh(); });
    refresh();
    start(m_state.open());
    AppNavigator::logScreenTexts(this, QStringLiteral("Edit profile"));
}

void ProfileEditScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_loader->setGeometry(rect());
}

QWidget* ProfileEditScreen::listSection(ProfileEditState::TextList list, const QString& label,
                                        const QString& addLabel) {
    auto* section = new QWidget(m_form);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 4, 0, 4);
    column->addWidget(sectionLabel(label, section));
    auto* chips = new QWidget(section);
    chips->setLayout(new QHBoxLayout());
    chips->layout()->setContentsMargins(0, 0, 0, 0);
    m_listChips.insert(static_cast<int>(list), chips);
    column->addWidget(chips);
    auto* add = new KivoTextButton(addLabel, section);
    add->setColor(DesignContext::instance().theme().palette.primaryText);
    const AddItemComponent::Kind kind =
        list == ProfileEditState::TextList::languages ? AddItemComponent::Kind::knownLanguage
        : list == ProfileEditState::TextList::skills  ? AddItemComponent::Kind::skill
                                                      : AddItemComponent::Kind::reason;
    connect(add, &TapControl::tapped, this, [this, list, kind] {
        if (const std::optional<QString> text = showAddItemDialog(this, kind)) {
            m_state.addTo(list, *text);
        }
    });
    column->addWidget(add, 0, Qt::AlignLeft);
    return section;
}

void ProfileEditScreen::refreshList(ProfileEditState::TextList list) {
    QWidget* chips = m_listChips.value(static_cast<int>(list));
    auto* row = static_cast<QHBoxLayout*>(chips->layout());
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->deleteLater();
        }
        delete item;
    }
    const QStringList& items = list == ProfileEditState::TextList::languages ? m_state.languages()
                               : list == ProfileEditState::TextList::skills  ? m_state.skills()
                                                                             : m_state.reasons();
    for (const QString& item : items) {
        auto* chip = new KivoTextButton(item + QStringLiteral("  \u2715"), chips);
        chip->setAccessibleName(pick("Remove", "إزالة") + u' ' + item);
        connect(chip, &TapControl::tapped, this, [this, list, item] { m_state.removeFrom(list, item); });
        row->addWidget(chip);
    }
    row->addStretch(1);
}

void ProfileEditScreen::fillPicker(GlassComboBox* picker, const QList<QPair<qint64, QString>>& entries,
                                   qint64 selected) {
    const QSignalBlocker block(picker);
    picker->clear();
    for (const auto& [id, name] : entries) {
        picker->addItem(name, id);
    }
    picker->setCurrentIndex(picker->findData(selected));
    picker->setError(picker->currentIndex() < 0 ? pick("This field is required", "هذا الحقل مطلوب")
                                                : QString());
}

void ProfileEditScreen::refresh() {
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        if (it.value()->text() != m_state.text(it.key())) {
            it.value()->setText(m_state.text(it.key()));
        }
    }
    if (!m_refreshing && m_phoneCode->text() != u'+' + m_state.phoneCode()) {
        m_phoneCode->setText(u'+' + m_state.phoneCode());
    }
    const AppTheme& theme = DesignContext::instance().theme();
    m_verify->setLabel(m_state.emailVerified() ? pick("Verified", "تم التحقق")
                                               : pick("Verify Email", "تحقق من البريد الإلكتروني"));
    m_verify->setColor(m_state.emailVerified() ? theme.palette.successText : theme.palette.textPrimary);

    QList<QPair<qint64, QString>> countries;
    for (const CountryListResponse& c : m_state.countries()) {
        countries.append({c.id.value_or(0), c.name.value_or(QString())});
    }
    fillPicker(m_country, countries, m_state.countryId());
    QList<QPair<qint64, QString>> states;
    for (const StateListResponse& s : m_state.states()) {
        states.append({s.id.value_or(0), s.name.value_or(QString())});
    }
    fillPicker(m_stateBox, states, m_state.stateId());
    m_stateBox->setVisible(!states.isEmpty());
    QList<QPair<qint64, QString>> cities;
    for (const CityListResponse& c : m_state.cities()) {
        cities.append({c.id.value_or(0), c.name.value_or(QString())});
    }
    fillPicker(m_city, cities, m_state.cityId());
    m_city->setVisible(!cities.isEmpty());

    m_zones->setVisible(m_state.isAgent());
    while (m_zoneColumn->count() > 1) {
        QLayoutItem* item = m_zoneColumn->takeAt(1);
        if (QWidget* widget = item->widget()) {
            widget->deleteLater();
        }
        delete item;
    }
    for (const ZoneModel& zone : m_state.zones()) {
        auto* box = new QCheckBox(zone.name.value_or(QString()), m_zones);
        const qint64 id = zone.id.value_or(0);
        box->setChecked(m_state.selectedZoneIds().contains(QString::number(id)));
        connect(box, &QCheckBox::toggled, this, [this, id](bool checked) {
            QMetaObject::invokeMethod(
                this, [this, id, checked] { m_state.toggleZone(id, checked); }, Qt::QueuedConnection);
        });
        m_zoneColumn->addWidget(box);
    }
    for (ProfileEditState::TextList list :
         {ProfileEditState::TextList::languages, ProfileEditState::TextList::skills,
          ProfileEditState::TextList::reasons}) {
        refreshList(list);
    }
}
