// The service editor ("Create PEMQA service" / "Edit PEMQA service"): the intro strip, the texts, the
// three package cards, the lists, the policies and "Save and send to PEMQA review"; its AI actions open
// the generator sheet, whose draft replaces the fields.
#pragma once

#include "screens/pemqa_marketplace/service_editor_state.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>

class GlassButton;
class KivoIconButton;

namespace pemqa_views {
class IntroStrip;
class TextBox;
}

class PemqaServiceEditorScreen final : public QWidget {
    Q_OBJECT
public:
    // `done` gets true after a save (the page is then closed by its opener).
    PemqaServiceEditorScreen(std::optional<boost::json::object> record, bool openGenerator,
                             std::function<void(bool saved)> done, QWidget* parent = nullptr);
    ~PemqaServiceEditorScreen() override;

    [[nodiscard]] PemqaServiceEditorState& state() { return m_state; }
    [[nodiscard]] GlassButton* saveButton() const { return m_save; }
    // A field by its name (see pemqa_editor: "title", "0.price" …).
    [[nodiscard]] pemqa_views::TextBox* field(const QString& name) const { return m_fields.value(name); }
    // What a save does besides the toast (the wiring closes the page).
    void setOnSaved(std::function<void()> saved) {
        m_done = [saved = std::move(saved)](bool done) {
            if (done && saved) {
                saved();
            }
        };
    }
    // Puts the state's texts back into the fields (after a draft).
    void refill();
    // Opens the generator and applies its draft.
    void generate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void save();
    void setSaving(bool saving);
    static QCoro::Task<void> runGenerator(QPointer<PemqaServiceEditorScreen> self);

    PemqaServiceEditorState m_state;
    std::function<void(bool)> m_done;
    bool m_openGenerator = false;
    bool m_generatorOpened = false;
    QMap<QString, pemqa_views::TextBox*> m_fields;
    QMap<QString, std::function<QString()>> m_readers;
    GlassButton* m_save = nullptr;
    KivoIconButton* m_ai = nullptr;
    pemqa_views::IntroStrip* m_intro = nullptr;
};

// The generator sheet's content: the deliverable, the place, the outcome, the notes, the starting price
// and days, and "Generate complete draft"; `done` gets the generation's data object.
class PemqaGeneratorSheet final : public QWidget {
    Q_OBJECT
public:
    explicit PemqaGeneratorSheet(std::function<void(boost::json::object)> done, QWidget* parent = nullptr);
    ~PemqaGeneratorSheet() override;

    [[nodiscard]] PemqaGeneratorState& state() { return m_state; }
    [[nodiscard]] GlassButton* generateButton() const { return m_generate; }
    [[nodiscard]] pemqa_views::TextBox* field(const QString& name) const { return m_fields.value(name); }
    void run();

    // Opens the sheet over `context`'s window; the data object, or none when it was dismissed.
    static QCoro::Task<std::optional<boost::json::object>> open(QWidget* context);

private:
    static QCoro::Task<void> send(QPointer<PemqaGeneratorSheet> self, boost::json::object body);

    PemqaGeneratorState m_state;
    std::function<void(boost::json::object)> m_done;
    QMap<QString, pemqa_views::TextBox*> m_fields;
    GlassButton* m_generate = nullptr;
    bool m_busy = false;
};
