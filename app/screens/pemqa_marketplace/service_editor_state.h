// The service editor's state: the texts of one fixed-price service with its three packages (basic,
// standard, premium), read from a record (tier defaults where it has none), checked (minimum lengths;
// prices, days and revisions must be numbers), written as the save's body, replaced by an AI draft, and
// saved for review. Also the AI generator's request.
#pragma once

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

#include <boost/json/object.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace pemqa_editor {

// The fields that are checked, as the screen names them (a package's: "<tier index>.<key>").
inline constexpr char kTitle[] = "title";
inline constexpr char kSummary[] = "summary";
inline constexpr char kDescription[] = "description";

struct Package {
    QString name;
    QString description;
    QString price;
    QString days;
    QString revisions;
    QString features;
};

// "basic", "standard", "premium" and their headings and defaults.
[[nodiscard]] QString tierName(int index);
[[nodiscard]] QString tierHeading(int index);
[[nodiscard]] Package tierDefaults(int index);
// The package of each tier from a list of package objects: the first object of its tier, missing keys
// and tiers from the defaults; a price object's amount / 100 with two decimals.
[[nodiscard]] std::array<Package, 3> packagesFrom(const boost::json::value* list);
// "Please complete this field." in the current language.
[[nodiscard]] QString incompleteText();

// The generator's deliverable kinds (key, English, Arabic), in menu order.
struct Deliverable {
    const char* key;
    const char* english;
    const char* arabic;
};
[[nodiscard]] const std::array<Deliverable, 5>& deliverables();

}  // namespace pemqa_editor

class PemqaServiceEditorState {
public:
    explicit PemqaServiceEditorState(std::optional<boost::json::object> record = std::nullopt);
    ~PemqaServiceEditorState();
    PemqaServiceEditorState(const PemqaServiceEditorState&) = delete;
    PemqaServiceEditorState& operator=(const PemqaServiceEditorState&) = delete;

    QString title, summary, description, included, excluded, cancellation, refund, requirements, faqs;
    std::array<pemqa_editor::Package, 3> packages;

    [[nodiscard]] bool isNew() const { return !m_record; }
    // The service's id in the update path (none when creating).
    [[nodiscard]] std::optional<QString> serviceId() const;

    // The message of every rejected field by its name (empty when the form may be saved).
    [[nodiscard]] QMap<QString, QString> check() const;
    // The save's body (only meaningful when check() is empty).
    [[nodiscard]] boost::json::object payload() const;

    // Replaces the fields with a generation's "draft" (false, and nothing changes, without one). The
    // identity and the category stay.
    bool applyDraft(const boost::json::object& generation);

    // Checks, then saves; `done` gets true after a save, the message of a failure otherwise (nothing
    // is sent when a field is rejected: `done` is not called and check() says why).
    [[nodiscard]] bool saving() const { return m_saving; }
    void save(std::function<void(bool saved, const QString& message)> done);

private:
    static QCoro::Task<void> send(std::weak_ptr<int> alive, PemqaServiceEditorState* self, boost::json::object body,
                                  std::optional<QString> id, std::function<void(bool, const QString&)> done);
    void fill(const boost::json::object& source);

    std::optional<boost::json::object> m_record;
    bool m_saving = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// The AI generator's inputs and request.
class PemqaGeneratorState {
public:
    QString kind = QStringLiteral("building_report");
    QString property, outcome, notes;
    QString price = QStringLiteral("250");
    QString days = QStringLiteral("3");

    // "price" and "days" when they are empty or no number (days: no whole number).
    [[nodiscard]] QMap<QString, QString> check() const;
    // The request, keys in the back end's order, the language by the session's.
    [[nodiscard]] boost::json::object body() const;
};
