// The support-ticket composer's state.
#include "screens/help_desk/help_composer_state.h"

#include "locale/app_language.h"
#include "locale/ui_copy.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_services.h"

#include <boost/json.hpp>

namespace {

// Trims the text and treats what is then empty as absent: "  Ann " gives "Ann", while "   " gives
// nullopt. The context and the payload's contact fields both go through it.
std::optional<QString> nonBlank(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// The length is taken from the UTF-8 bytes, not the QString's characters ("é" is one character but
// two bytes). The JSON string copies them, so the local buffer may go when this returns.
boost::json::string composerJson(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace

// Settles the first selection in a fixed order: the context, the offered categories, the initial
// topic, its category, that category's topics, then apply(). The context has to come first because
// apply() builds the title and message from it.
ZeltoHelpComposerState::ZeltoHelpComposerState(Options options, Sender sender)
    : m_options(std::move(options)), m_sender(std::move(sender)) {
    if (!m_sender) {
        m_sender = [](ZeltoSupportTicketPayload payload) {
            return ZeltoHelpService::submitSupportTicket(ZeltoHelpService::enrichPayload(std::move(payload)));
        };
    }
    const AppStore& store = main::appStore();
    m_context.source = m_options.source;
    m_context.userName = nonBlank(store.userFullName());
    m_context.userEmail = nonBlank(store.userEmail());
    m_context.userPhone = nonBlank(store.userContactNumber());
    m_categories = help_topics::categoriesForTopics(m_options.topicKeys, m_options.isSignedIn);
    // The requested topic is kept when this user may use it and its category is offered; otherwise
    // it is dropped without an error and the first offered category and topic take its place.
    const ZeltoHelpTopicDefinition* initial = help_topics::find(m_options.initialTopicKey);
    if (initial != nullptr && (!m_options.isSignedIn && !initial->availableForGuests)) {
        initial = nullptr;
    }
    if (initial != nullptr && !m_categories.contains(initial->category)) {
        initial = nullptr;
    }
    // With no categories at all the state still holds "other", so category() is not empty.
    m_category = initial != nullptr ? initial->category
                                    : (m_categories.isEmpty() ? QStringLiteral("other") : m_categories.constFirst());
    m_topics = help_topics::topicsForCategory(m_category, m_options.topicKeys, m_options.isSignedIn);
    guestName = m_context.userName.value_or(QString());
    guestEmail = m_context.userEmail.value_or(QString());
    guestPhone = m_context.userPhone.value_or(QString());
    // With neither an initial topic nor a topic in the category, apply() is skipped: m_topic stays
    // null, the title and message stay empty and the priority stays medium.
    const ZeltoHelpTopicDefinition* chosen = initial != nullptr ? initial : (m_topics.empty() ? nullptr : m_topics.front());
    if (chosen != nullptr) {
        apply(chosen);
    }
}

// Releases m_alive, whose one shared owner is this object. A run() still waiting for its sender
// then sees its weak pointer expired.
ZeltoHelpComposerState::~ZeltoHelpComposerState() = default;

bool ZeltoHelpComposerState::arabic() const {
    return app_language::currentCode() == u"ar";
}

QString ZeltoHelpComposerState::text(const QString& english) const {
    return ui_copy::zeltoUiCopy(app_language::currentCode(), english);
}

std::optional<QString> ZeltoHelpComposerState::guidance() const {
    return m_topic != nullptr ? m_topic->buildGuidance(m_context) : std::nullopt;
}

// Replaces the title, message and priority, including anything the user typed or picked there;
// additional details, attachments and the guest's contact are kept. m_fill has to rise before
// changed(), because the view compares it during that notification.
void ZeltoHelpComposerState::apply(const ZeltoHelpTopicDefinition* topic) {
    m_topic = topic;
    m_category = topic->category;
    m_priority = topic->priority;
    title = help_topics::topicTitle(*topic, m_context, arabic());
    message = help_topics::topicMessage(*topic, m_context, arabic());
    // Applying a topic also closes details the user had opened, except for "other_issue", which
    // opens them.
    m_detailsShown = topic->key == u"other_issue";
    ++m_fill;
    changed();
}

std::optional<ZeltoHelpComposerState::Picker> ZeltoHelpComposerState::categoryPicker() const {
    if (m_categories.isEmpty()) {
        return std::nullopt;
    }
    Picker picker{text(QStringLiteral("Select category")), {}};
    for (const QString& category : m_categories) {
        picker.options.append({category, help_topics::categoryLabel(category, arabic()),
                               help_topics::categoryIcon(category), category == m_category});
    }
    return picker;
}

std::optional<ZeltoHelpComposerState::Picker> ZeltoHelpComposerState::topicPicker() const {
    if (m_topics.empty()) {
        return std::nullopt;
    }
    Picker picker{text(QStringLiteral("Select support topic")), {}};
    // The current topic is recognised by pointer, not by key, so m_topic and m_topics must point
    // at the same definitions.
    for (const ZeltoHelpTopicDefinition* topic : m_topics) {
        picker.options.append(
            {topic->key, help_topics::topicLabel(*topic, arabic()), topic->icon, topic == m_topic});
    }
    return picker;
}

void ZeltoHelpComposerState::selectCategory(const QString& category) {
    // Picking the current category again returns here, which keeps edits that apply() would
    // overwrite.
    if (category == m_category || !m_categories.contains(category)) {
        return;
    }
    m_category = category;
    m_topics = help_topics::topicsForCategory(category, m_options.topicKeys, m_options.isSignedIn);
    // Without topics the old title and message stay and m_fill does not rise; run() refuses to
    // send while m_topic is null.
    if (m_topics.empty()) {
        m_topic = nullptr;
        changed();
        return;
    }
    apply(m_topics.front());
}

// An unknown key changes nothing. Unlike selectCategory(), picking the current topic again does
// apply it and so restores its generated text.
void ZeltoHelpComposerState::selectTopic(const QString& key) {
    for (const ZeltoHelpTopicDefinition* topic : m_topics) {
        if (topic->key == key) {
            apply(topic);
            return;
        }
    }
}

void ZeltoHelpComposerState::setPriority(ZeltoHelpPriority priority) {
    m_priority = priority;
    changed();
}

void ZeltoHelpComposerState::showDetails() {
    m_detailsShown = true;
    changed();
}

ZeltoSupportTicketPayload ZeltoHelpComposerState::payload() const {
    ZeltoSupportTicketPayload ticket;
    if (m_topic != nullptr) {
        ticket.topicKey = m_topic->key;
        ticket.topicLabel = help_topics::topicLabel(*m_topic, arabic());
    }
    ticket.category = m_category;
    ticket.priority = help_topics::priorityWire(m_priority);
    ticket.title = title.trimmed();
    ticket.message = message.trimmed();
    // A message "Hi" with details "More" becomes "Hi", a blank line, "Additional details:" and
    // "More" on the next line; blank details add nothing.
    if (const auto extra = nonBlank(details)) {
        ticket.message += QStringLiteral("\n\nAdditional details:\n") + *extra;
    }
    ticket.source = help_topics::sourceWire(m_options.source);
    ticket.name = nonBlank(guestName);
    ticket.email = nonBlank(guestEmail);
    ticket.phone = nonBlank(guestPhone);
    boost::json::object extra;
    // The host's metadata goes in first, so the selected_* entries below win over host entries
    // with the same key.
    for (const auto& [key, value] : m_options.metadata) {
        extra[key.toStdString()] = composerJson(value);
    }
    extra["selected_topic"] = composerJson(ticket.topicKey);
    extra["selected_category"] = composerJson(m_category);
    extra["selected_priority"] = composerJson(ticket.priority);
    ticket.metadata = ZeltoHelpService::defaultUserMetadata(extra);
    ticket.attachments = attachments;
    ticket.isGuest = !m_options.isSignedIn;
    return ticket;
}

QCoro::Task<void> ZeltoHelpComposerState::send() {
    return run(m_alive, this);
}

// Static, with a weak pointer beside the raw one, because the composer can be destroyed while the
// sender is awaited. Before the await the checks run in order and the first failure ends the call;
// a blank title and a blank message are reported together.
QCoro::Task<void> ZeltoHelpComposerState::run(std::weak_ptr<int> alive, ZeltoHelpComposerState* self) {
    if (self->m_sending || self->m_submitted) {
        co_return;
    }
    self->m_titleError.clear();
    self->m_messageError.clear();
    const auto stop = [self](const QString& error) {
        self->m_error = error;
        self->changed();
    };
    if (self->m_topic == nullptr) {
        stop(self->text(QStringLiteral("Choose a support topic first.")));
        co_return;
    }
    if (self->m_topic->requiresAttachment && self->attachments.isEmpty()) {
        stop(self->text(QStringLiteral("Please attach at least one screenshot of the lead(s) you want replaced.")));
        co_return;
    }
    if (self->m_detailsShown) {
        if (self->title.trimmed().isEmpty()) {
            self->m_titleError = self->text(QStringLiteral("Title is required."));
        }
        if (self->message.trimmed().isEmpty()) {
            self->m_messageError = self->text(QStringLiteral("Message is required."));
        }
        if (!self->m_titleError.isEmpty() || !self->m_messageError.isEmpty()) {
            self->changed();
            co_return;
        }
    }
    // Can only be true here with the details hidden, as the block above has returned otherwise. It
    // opens them so that the user sees the fields to fill.
    if (self->title.trimmed().isEmpty() || self->message.trimmed().isEmpty()) {
        self->m_detailsShown = true;
        stop(self->text(QStringLiteral("Please add a title and message.")));
        co_return;
    }
    // Either contact is enough for a guest, and only blankness is checked, not the format.
    if (!self->m_options.isSignedIn && self->guestEmail.trimmed().isEmpty() && self->guestPhone.trimmed().isEmpty()) {
        stop(self->text(QStringLiteral("Email or phone is required so ZELTO can reach you.")));
        co_return;
    }
    // Set before the listeners run and before the await, so a second send() meanwhile returns at
    // the top.
    self->m_sending = true;
    self->m_error.clear();
    self->changed();
    ZeltoSupportTicketResult result;
    QString failure;
    try {
        // The payload is built once, here; edits made during the wait are not part of it. The
        // sender is called inside the try, so what it throws before its first suspension is caught
        // too.
        auto sending = self->m_sender(self->payload());
        result = co_await std::move(sending);
    } catch (const std::exception& error) {
        failure = main::services()->errorText(error);
    }
    // Must come before any use of self after the await. The failure text is held in a local for
    // the same reason.
    if (alive.expired()) {
        co_return;
    }
    self->m_sending = false;
    // A thrown error and a refused result both leave m_submitted false, so the user can send
    // again.
    if (!failure.isEmpty()) {
        self->m_error = failure;
    } else if (!result.status) {
        self->m_error = result.message;
    } else {
        self->m_submitted = true;
        self->m_error.clear();
        if (self->m_options.onSent) {
            self->m_options.onSent();
        }
    }
    self->changed();
}

platform::Subscription ZeltoHelpComposerState::onChanged(std::function<void()> listener) {
    return m_listeners.subscribe(std::move(listener));
}

void ZeltoHelpComposerState::changed() {
    m_listeners.notify();
}
