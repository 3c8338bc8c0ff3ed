// One buyer order's state.
#include "screens/pemqa_marketplace/order_state.h"

#include "networks/pemqa_marketplace_api.h"
#include "screens/pemqa_marketplace/pemqa_rules.h"

#include <boost/json.hpp>

// Holds one order by its id, fetches it and sends the seller's steps, telling listeners after
// every change. Loads go through fetch() and steps through send(); in both, a successful answer
// replaces the whole order. A failed load is kept as error text, while a failed step goes to the
// toast. Both coroutines carry a weak reference to m_alive and check it after waiting, before they
// touch the state again.
PemqaOrderState::PemqaOrderState(QString orderPublicId) : m_id(std::move(orderPublicId)) {}
PemqaOrderState::~PemqaOrderState() = default;

// Accepts 1 to 64 characters from ASCII letters, digits, "_" and "-": "ord_12-A" passes, "ord/12"
// does not. The ranges are spelled out because QChar's own letter test would also let Arabic and
// other letters through.
bool PemqaOrderState::isValidOrderId(const QString& id) {
    if (id.isEmpty() || id.size() > 64) {
        return false;
    }
    for (const QChar character : id) {
        const char16_t unit = character.unicode();
        const bool allowed = (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') ||
                             (unit >= u'0' && unit <= u'9') || unit == u'_' || unit == u'-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

QString PemqaOrderState::invalidLinkText() {
    return pemqa::text(QStringLiteral("This order link is not valid."), QStringLiteral("رابط الطلب هذا غير صالح."));
}

// Nothing is notified at the start, so listeners keep showing what they had until the answer or
// failure comes. The dropped task runs on by itself.
void PemqaOrderState::load() {
    QCoro::Task<void> loading = fetch(m_alive, this);
    (void)loading;
}

QCoro::Task<void> PemqaOrderState::fetch(std::weak_ptr<int> alive, PemqaOrderState* self) {
    std::optional<boost::json::object> answer;
    QString failure;
    try {
        QCoro::Task<boost::json::object> request = PemqaMarketplaceApi::instance().order(self->m_id);
        answer = co_await std::move(request);
    } catch (const std::exception& error) {
        failure = pemqa::loadFailureText(error);
    }
    // The state may have been destroyed during the wait, which leaves `self` dangling; this check
    // has to come before any use of it.
    if (alive.expired()) {
        co_return;
    }
    if (answer) {
        self->m_order = std::move(answer);
        self->m_error.clear();
    } else {
        // The order loaded earlier is kept, so the error text can be set while an order is still
        // held.
        self->m_error = failure;
    }
    self->changed();
}

QString PemqaOrderState::title() const {
    const QString number = m_order ? pemqa::textOf(*m_order, "order_number") : QString();
    return number.isEmpty() ? pemqa::text(QStringLiteral("PEMQA order"), QStringLiteral("طلب PEMQA")) : number;
}

namespace pemqa_order_parts {

// A missing order, a missing key or a value that is not an array gives no lines, and entries that
// are not objects are skipped. `missing` stands in for the detail only, not for the title.
std::vector<PemqaOrderState::Line> linesOf(const std::optional<boost::json::object>& order, std::string_view key,
                                           std::string_view titleKey, std::string_view detailKey, const QString& missing) {
    std::vector<PemqaOrderState::Line> lines;
    const boost::json::value* list = order ? order->if_contains(key) : nullptr;
    if (list == nullptr || !list->is_array()) {
        return lines;
    }
    for (const boost::json::value& entry : list->get_array()) {
        if (entry.is_object()) {
            lines.push_back({pemqa::textOf(entry.get_object(), titleKey),
                             pemqa::textOf(entry.get_object(), detailKey, missing)});
        }
    }
    return lines;
}

}  // namespace pemqa_order_parts

using pemqa_order_parts::linesOf;

std::vector<PemqaOrderState::Line> PemqaOrderState::requirements() const {
    return linesOf(m_order, "requirements", "label", "value", QStringLiteral("—"));
}

std::vector<PemqaOrderState::Line> PemqaOrderState::deliveries() const {
    return linesOf(m_order, "deliveries", "note", "submitted_at", QString());
}

// The result follows the fixed order below, not the back end's; unknown names are dropped and
// repeated ones appear once. ["rejected_by_seller", "accepted", "other"] becomes ["accepted",
// "rejected_by_seller"].
QStringList PemqaOrderState::steps() const {
    const QStringList offered = m_order ? pemqa::itemsOf(*m_order, "available_actions") : QStringList();
    QStringList steps;
    for (const char* action : {pemqa_api::kAccepted, pemqa_api::kInProgress, pemqa_api::kDelivered, pemqa_api::kRejectedBySeller}) {
        if (offered.contains(QLatin1String(action))) {
            steps.append(QLatin1String(action));
        }
    }
    return steps;
}

// Busy is announced before the request is made, so the buttons are already disabled while it runs.
// A call made while busy is not refused; the caller checks busy() first.
void PemqaOrderState::runStep(const QString& action, std::optional<QString> reason) {
    m_busy = true;
    changed();
    QCoro::Task<void> sending = send(m_alive, this, PemqaMarketplaceApi::instance().transitionOrder(m_id, action, std::move(reason)));
    (void)sending;
}

void PemqaOrderState::deliver(const QStringList& links, const QString& note) {
    m_busy = true;
    changed();
    QCoro::Task<void> sending = send(m_alive, this, PemqaMarketplaceApi::instance().deliver(m_id, links, note));
    (void)sending;
}

QCoro::Task<void> PemqaOrderState::send(std::weak_ptr<int> alive, PemqaOrderState* self, QCoro::Task<boost::json::object> step) {
    std::optional<boost::json::object> answer;
    QString failure;
    try {
        answer = co_await std::move(step);
    } catch (const std::exception& error) {
        failure = pemqa::failureText(error);
    }
    if (alive.expired()) {
        co_return;
    }
    if (answer) {
        self->m_order = std::move(answer);
    } else if (self->m_toast) {
        self->m_toast(failure);
    }
    // Cleared after success and failure alike, and before the notification, so listeners that
    // redraw enable the buttons again.
    self->m_busy = false;
    self->changed();
}

bool PemqaOrderState::isSendable(const QString& text) {
    // Blanks at the ends do not count. The length is in UTF-16 units, so an emoji outside the
    // basic plane counts as two.
    return text.trimmed().size() >= kMinimumText;
}

QStringList PemqaOrderState::links(const QString& text) {
    return pemqa::lines(text);
}

platform::Subscription PemqaOrderState::onChanged(std::function<void()> listener) {
    return m_listeners.subscribe(std::move(listener));
}

void PemqaOrderState::changed() {
    m_listeners.notify();
}
