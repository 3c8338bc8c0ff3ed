// The developer contacts of the exclusive module when the network's configuration names the legacy
// directory: the resource API's contact resource read page after page (up to 2,000), or the official
// members, or nothing when hidden; searched by name, title, promo code, languages and developer
// patterns; a contact's page with its call, WhatsApp, e-mail, Instagram and web links.
#pragma once

#include "models/qova/qova_contact_profile.h"
#include "networks/qova/public_qova_network.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QVBoxLayout;
class SectionCard;
class VirtualList;

// A 44-square tile, corner radius 14, on the raised surface with the outline, its icon at 22 in the
// text colour (the contacts' search-person mark) or in orange (a message card's mark).
class SoftIconTile final : public QWidget {
    Q_OBJECT
public:
    SoftIconTile(const QString& icon, QWidget* parent = nullptr);
    void setIcon(const QString& icon);
    // The icon in the theme's orange, kept at 3:1 on the tile, instead of the text colour.
    void setOrange(bool orange);
    [[nodiscard]] bool orange() const { return m_orange; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    bool m_orange = false;
};

// What the contact list reads (the shared network client and the resource API; a test's fake).
struct QovaContactsSource {
    std::function<QCoro::Task<PublicQovaChoices>()> choices;
    std::function<QCoro::Task<std::vector<boost::json::object>>()> members;
    // One page of the contact resource, `limit` rows.
    std::function<QCoro::Task<std::vector<boost::json::object>>(int page, int limit)> page;
    [[nodiscard]] static QovaContactsSource main();
};

class QovaContactsState final : public QObject {
    Q_OBJECT
public:
    static constexpr int kPageSize = 100;
    static constexpr int kMaxContacts = 2000;

    explicit QovaContactsState(QovaContactsSource source, QObject* parent = nullptr);
    ~QovaContactsState() override;

    // Of overlapping loads the last one started wins.
    void load();
    void setQuery(const QString& text);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const QString& error() const { return m_error; }
    [[nodiscard]] const QString& source() const { return m_source; }
    [[nodiscard]] const std::vector<QovaContactProfile>& contacts() const { return m_contacts; }
    [[nodiscard]] std::vector<const QovaContactProfile*> filtered() const;
    // "12 contacts" / "12 جهة اتصال".
    [[nodiscard]] QString countLine() const;
    // "Official QOVA network", "QOVA contacts are hidden" or "QOVA developer contacts".
    [[nodiscard]] QString sourceLine() const;

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> run(QPointer<QovaContactsState> self, quint64 generation, QovaContactsSource source);

    QovaContactsSource m_source_;
    QString m_source = QStringLiteral("legacy");
    QString m_query;
    std::vector<QovaContactProfile> m_contacts;
    bool m_loading = true;
    QString m_error;
    quint64 m_generation = 0;
};

class QovaContactsScreen final : public QWidget {
    Q_OBJECT
public:
    explicit QovaContactsScreen(QovaContactsSource source = QovaContactsSource::main(), QWidget* parent = nullptr);
    [[nodiscard]] QovaContactsState& state() const { return *m_state; }
    [[nodiscard]] VirtualList* list() const { return m_list; }

private:
    void render();

    QovaContactsState* m_state;
    QWidget* m_reload = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_sourceLine = nullptr;
    QWidget* m_loading = nullptr;
    QLabel* m_message = nullptr;
    SectionCard* m_messageCard = nullptr;
    SoftIconTile* m_messageIcon = nullptr;
    VirtualList* m_list = nullptr;
};

class QovaContactDetailScreen final : public QWidget {
    Q_OBJECT
public:
    explicit QovaContactDetailScreen(QovaContactProfile profile, QWidget* parent = nullptr);
};

namespace qova_contacts {
// A text opened as a web address: "https://" before a text without a scheme (only https opens).
[[nodiscard]] QUrl externalAddress(const QString& text);
}  // namespace qova_contacts
