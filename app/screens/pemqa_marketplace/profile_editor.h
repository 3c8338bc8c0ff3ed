// The seller's marketplace profile in a sheet: title, biography, agency, licence, phone, WhatsApp,
// languages and areas (comma lists), whether buyers may call or write; "Save profile" sends all ten keys.
#pragma once

#include <QCoro/QCoroTask>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <boost/json/object.hpp>

#include <functional>

class GlassButton;
class KivoSwitchRow;

namespace pemqa_views {
class TextBox;
}

class PemqaProfileEditorState {
public:
    explicit PemqaProfileEditorState(const boost::json::object& profile);

    QString title, bio, agency, license, phone, whatsapp, languages, areas;
    bool allowCalls = false;
    bool allowWhatsapp = false;

    // The update's body, keys in the back end's order.
    [[nodiscard]] boost::json::object body() const;
};

class PemqaProfileEditor final : public QWidget {
    Q_OBJECT
public:
    PemqaProfileEditor(const boost::json::object& profile, std::function<void()> saved, QWidget* parent = nullptr);
    ~PemqaProfileEditor() override;

    [[nodiscard]] PemqaProfileEditorState& state() { return m_state; }
    [[nodiscard]] GlassButton* saveButton() const { return m_save; }
    [[nodiscard]] pemqa_views::TextBox* field(const QString& name) const { return m_fields.value(name); }
    [[nodiscard]] KivoSwitchRow* callsSwitch() const { return m_calls; }
    void save();

    // Opens the sheet over `context`'s window: true after a save, false when dismissed.
    static QCoro::Task<bool> open(QWidget* context, boost::json::object profile);

private:
    static QCoro::Task<void> send(QPointer<PemqaProfileEditor> self, boost::json::object body);
    void setSaving(bool saving);

    PemqaProfileEditorState m_state;
    std::function<void()> m_saved;
    QMap<QString, pemqa_views::TextBox*> m_fields;
    KivoSwitchRow* m_calls = nullptr;
    GlassButton* m_save = nullptr;
    bool m_saving = false;
};
