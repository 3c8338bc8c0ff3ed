// What the website builder's own screens share and no other feature could use: the failure text, the
// page header, the accent colour, and the cards of a site and of a lead on the kit's virtual list.
#pragma once

#include "kivo/pages/virtual_list.h"
#include "platform/subscription.h"
#include "models/sites/zelto_sites_models.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class GlobalGlassAppBar;

namespace sites_kit {

// The failure's text: the network failure's message, any other failure's own text.
[[nodiscard]] QString errorText(const std::exception& error);
// A text through the UI copy (the English text is the key).
[[nodiscard]] QString ui(const QString& english);
// The website builder's accent (selection, emphasis, new items), readable on the theme's cards.
[[nodiscard]] QColor accent();
// The accent itself (0xFFFF5A1F), for controls that make a colour readable on their own surface when painting.
[[nodiscard]] QColor accentBase();
// A short toast.
void toast(const QString& message);

// The standard page header: the title, an icon, back (leaves the page when there is one below it), a
// reload action when given, the guide key when given, trailing controls.
struct HeaderOptions {
    QString title;
    QString icon;
    std::function<void()> onReload;
    std::optional<QString> guideKey;
    QList<QWidget*> trailing;
    // No back action (a page that must not be left now).
    bool noBack = false;
};
[[nodiscard]] GlobalGlassAppBar* header(QWidget* page, const HeaderOptions& options);

// Awaits `change`; when it succeeded and the owner (`alive`) still lives, awaits the task `reload` gives.
// A failure of either shows its text as a toast while the owner lives. True when the change succeeded.
// `succeeded` runs between the two (a toast saying what was done).
[[nodiscard]] QCoro::Task<bool> changeThenReload(std::weak_ptr<int> alive, QCoro::Task<void> change,
                                                 std::function<QCoro::Task<void>()> reload,
                                                 std::function<void()> succeeded = {});
// A task of a call whose answer the caller does not need.
template <class T>
QCoro::Task<void> ignoringAnswer(QCoro::Task<T> task) {
    (void)co_await std::move(task);
}

// The change notification every screen state of the builder has: listeners, and the owner token its
// coroutines check after each wait.
class StateSignal {
public:
    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener) {
        return m_listeners.subscribe(std::move(listener));
    }

protected:
    void changed() { m_listeners.notify(); }
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);

private:
    platform::Listeners<> m_listeners;
};

// A row of widgets that wraps onto more lines as its width needs (chips), 8 apart, from the start edge.
class WrapRow final : public QWidget {
    Q_OBJECT
public:
    explicit WrapRow(QWidget* parent = nullptr);
    void add(QWidget* child);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return place(width, false); }
    [[nodiscard]] QSize sizeHint() const override { return {400, place(400, false)}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, place(width() > 0 ? width() : 400, false)}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int place(int width, bool move) const;
    std::vector<QWidget*> m_children;
};

// The actions of a site card (as its screen names them) and the buttons painted on a lead card.
namespace site_action {
inline constexpr char kEdit[] = "edit";
inline constexpr char kPreview[] = "preview";
inline constexpr char kToggle[] = "toggle";
inline constexpr char kLeads[] = "leads";
inline constexpr char kDomains[] = "domains";
inline constexpr char kDelete[] = "delete";
}  // namespace site_action
namespace lead_action {
inline constexpr char kCall[] = "call";
inline constexpr char kWhatsApp[] = "whatsapp";
inline constexpr char kEmail[] = "email";
inline constexpr char kMarkRead[] = "mark_read";
}  // namespace lead_action

// A lead's card, keyed by leadKey: the name (a new lead marked with the accent), the time, the site
// when `showSite`, phone and e-mail, the message (two lines); Call and WhatsApp with a phone, Email
// with an address, and "Mark read" for a new lead when `withMarkRead`.
[[nodiscard]] VirtualCard leadCard(const ZeltoSiteLead& lead, bool showSite, bool withMarkRead);
[[nodiscard]] QString leadKey(const ZeltoSiteLead& lead);

}  // namespace sites_kit
