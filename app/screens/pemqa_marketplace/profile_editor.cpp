// The seller's marketplace profile sheet.
#include "screens/pemqa_marketplace/profile_editor.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "networks/pemqa_marketplace_api.h"
#include "screens/pemqa_marketplace/pemqa_rules.h"
#include "screens/pemqa_marketplace/pemqa_views.h"
#include "ui/controls/kivo_controls.h"

#include <QBoxLayout>

#include <QCoro/QCoroFuture>

namespace pemqa_profile_parts {

// Makes one JSON string per item, in UTF-8 and in the same order. No items give an empty list, not
// null.
boost::json::array textArray(const QStringList& items) {
    boost::json::array list;
    for (const QString& item : items) {
        list.push_back(boost::json::string(item.toStdString()));
    }
    return list;
}

}  // namespace pemqa_profile_parts

// Copies the profile into editable form values. Missing or null texts start empty, and a switch is
// on only for a JSON true. The two lists are joined with ", ", so ["English", "Hindi"] is edited
// as "English, Hindi" and body splits it again at the commas.
PemqaProfileEditorState::PemqaProfileEditorState(const boost::json::object& profile)
    : title(pemqa::textOf(profile, "professional_title")),
      bio(pemqa::textOf(profile, "biography")),
      agency(pemqa::textOf(profile, "agency_name")),
      license(pemqa::textOf(profile, "license_number")),
      phone(pemqa::textOf(profile, "contact_phone")),
      whatsapp(pemqa::textOf(profile, "whatsapp_number")),
      languages(pemqa::itemsOf(profile, "languages").join(QStringLiteral(", "))),
      areas(pemqa::itemsOf(profile, "areas_served").join(QStringLiteral(", "))),
      allowCalls(pemqa::isOn(profile, "allow_calls")),
      allowWhatsapp(pemqa::isOn(profile, "allow_whatsapp")) {}

// Every field is written each time, changed or not, so a text the user emptied goes out as "" and
// an emptied list as []. Trimming happens only here; the form keeps the text as typed.
boost::json::object PemqaProfileEditorState::body() const {
    boost::json::object body;
    body["professional_title"] = title.trimmed().toStdString();
    body["biography"] = bio.trimmed().toStdString();
    body["agency_name"] = agency.trimmed().toStdString();
    body["license_number"] = license.trimmed().toStdString();
    body["contact_phone"] = phone.trimmed().toStdString();
    body["whatsapp_number"] = whatsapp.trimmed().toStdString();
    body["languages"] = pemqa_profile_parts::textArray(pemqa::commaItems(languages));
    body["areas_served"] = pemqa_profile_parts::textArray(pemqa::commaItems(areas));
    body["allow_calls"] = allowCalls;
    body["allow_whatsapp"] = allowWhatsapp;
    return body;
}

// The state is filled before the fields are built, because each field takes its first text from it
// and then writes edits straight back. There is no separate step that collects the form before
// saving.
PemqaProfileEditor::PemqaProfileEditor(const boost::json::object& profile, std::function<void()> saved, QWidget* parent)
    : QWidget(parent), m_state(profile), m_saved(std::move(saved)) {
    using pemqa::text;
    setObjectName(QStringLiteral("pemqa_profile_editor"));
    SectionCard* card = pemqa_views::sheetPanel(this);
    card->addWidget(page_text::label(text(QStringLiteral("Marketplace profile"), QStringLiteral("ملف السوق")), page_text::Role::title, card));
    // Each field is bound to the address of a member of m_state, which stays put because the state
    // is part of this widget. The short name is the key in m_fields, and with its prefix the
    // object name, so it must be unique.
    const auto bind = [this, card](const QString& name, const QString& label, int lines, QString* bound, bool leftToRight = false) {
        m_fields.insert(name, pemqa_views::boundField(card, QStringLiteral("pemqa_profile_") + name, label, lines, bound, nullptr, leftToRight));
    };
    bind(QStringLiteral("title"), text(QStringLiteral("Professional title"), QStringLiteral("المسمى المهني")), 1, &m_state.title);
    bind(QStringLiteral("bio"), text(QStringLiteral("Biography"), QStringLiteral("النبذة")), 5, &m_state.bio);
    bind(QStringLiteral("agency"), text(QStringLiteral("Agency"), QStringLiteral("الشركة")), 1, &m_state.agency);
    bind(QStringLiteral("license"), text(QStringLiteral("Licence number"), QStringLiteral("رقم الترخيص")), 1, &m_state.license);
    bind(QStringLiteral("phone"), text(QStringLiteral("Phone"), QStringLiteral("الهاتف")), 1, &m_state.phone, true);
    bind(QStringLiteral("whatsapp"), QStringLiteral("WhatsApp"), 1, &m_state.whatsapp, true);
    bind(QStringLiteral("languages"), text(QStringLiteral("Languages, comma separated"), QStringLiteral("اللغات مفصولة بفواصل")), 1,
         &m_state.languages);
    bind(QStringLiteral("areas"), text(QStringLiteral("Areas served, comma separated"), QStringLiteral("المناطق مفصولة بفواصل")), 2, &m_state.areas);
    m_calls = new KivoSwitchRow(text(QStringLiteral("Allow buyer calls"), QStringLiteral("السماح بمكالمات المشترين")), {},
                                {}, card);
    m_calls->setObjectName(QStringLiteral("pemqa_profile_calls"));
    m_calls->setValue(m_state.allowCalls);
    // The handler stores the choice for body and sets the row to the same value, so the switch and
    // the state agree.
    connect(m_calls, &KivoSwitchRow::toggled, this, [this](bool on) {
        m_state.allowCalls = on;
        m_calls->setValue(on);
    });
    card->addWidget(m_calls);
    auto* whatsapp = new KivoSwitchRow(text(QStringLiteral("Allow WhatsApp enquiries"), QStringLiteral("السماح باستفسارات واتساب")), {},
                                       {}, card);
    whatsapp->setObjectName(QStringLiteral("pemqa_profile_whatsapp_switch"));
    whatsapp->setValue(m_state.allowWhatsapp);
    connect(whatsapp, &KivoSwitchRow::toggled, this, [this, whatsapp](bool on) {
        m_state.allowWhatsapp = on;
        whatsapp->setValue(on);
    });
    card->addWidget(whatsapp);
    // The button is created without label or icon; setSaving supplies both.
    m_save = new GlassButton({}, {}, true, card);
    m_save->setObjectName(QStringLiteral("pemqa_profile_save"));
    pemqa_views::stretch(m_save);
    m_save->setOnPressed([this] { save(); });
    card->addWidget(m_save);
    // Has to come after m_save exists. It gives the button its first label and icon and leaves the
    // form ready to send.
    setSaving(false);
}

PemqaProfileEditor::~PemqaProfileEditor() = default;

// The one place that changes m_saving, so the flag, the label, the icon and the enabled state
// cannot drift apart.
void PemqaProfileEditor::setSaving(bool saving) {
    m_saving = saving;
    m_save->setLabel(saving ? pemqa::text(QStringLiteral("Saving…"), QStringLiteral("جارٍ الحفظ…"))
                            : pemqa::text(QStringLiteral("Save profile"), QStringLiteral("حفظ الملف")));
    // The save icon, none while saving.
    m_save->setIcon(saving ? QString() : QStringLiteral("save"));
    m_save->setEnabled(!saving);
}

void PemqaProfileEditor::save() {
    // The flag also stops a second request when save is reached by some way other than the
    // disabled button.
    if (m_saving) {
        return;
    }
    setSaving(true);
    // The body is built now, so edits made while the request runs are not part of it. A QCoro task
    // starts at once and runs on when its handle is dropped, so the local going out of scope does
    // not cancel the request.
    QCoro::Task<void> sending = send(this, m_state.body());
    (void)sending;
}

// The body is taken by value and lives in the coroutine, independent of the form. The editor is
// held by a guarded pointer because the sheet can be dismissed while the request is under way.
QCoro::Task<void> PemqaProfileEditor::send(QPointer<PemqaProfileEditor> self, boost::json::object body) {
    QString failure;
    bool saved = false;
    try {
        QCoro::Task<boost::json::object> request = PemqaMarketplaceApi::instance().updateProfile(std::move(body));
        (void)co_await std::move(request);
        saved = true;
    } catch (const std::exception& error) {
        // The text is taken inside the handler, while the exception exists, and shown only after
        // the check that the editor is still there.
        failure = pemqa::failureText(error);
    }
    // Nothing of the editor may be touched before this check once the request has been awaited. If
    // it is gone, the result is dropped without a toast, though the request itself may have
    // succeeded.
    if (!self) {
        co_return;
    }
    // Comes before the callback, which may close the sheet. After a failure it enables the button
    // again, with the typed values still in place for another try.
    self->setSaving(false);
    if (!saved) {
        page_toast::show(failure, AppToastType::error);
    } else if (self->m_saved) {
        // When the editor was made by open, this is the sheet's close function, so a successful
        // save ends the sheet with true.
        self->m_saved();
    }
}

QCoro::Task<bool> PemqaProfileEditor::open(QWidget* context, boost::json::object profile) {
    QFuture<QVariant> closed = pemqa_views::openSheet(
        context, [profile](std::function<void()> close) -> QWidget* { return new PemqaProfileEditor(profile, std::move(close)); });
    const QVariant value = co_await std::move(closed);
    // A dismissed sheet gives an invalid value and so false; only a close after a successful save
    // gives true.
    co_return value.isValid() && value.toBool();
}
