/*
 * Turns catalogue requests into state that a page can draw, and the items' raw texts into prices,
 * dates and links. Both state objects work alike: load() sets the loading flags, emits changed()
 * and starts a static coroutine, which asks the Source, stores the answer or an error text and
 * emits changed() again. Each first-page or item load takes a new generation number, and an answer
 * whose number is no longer current is dropped. The list state can also append further pages and
 * delays its load while the user types. The text helpers hand back the raw text when a price or
 * date cannot be parsed, and the link helpers give no URL for an address they do not accept.
 */
#include "screens/exclusive/exclusive_catalog_state.h"

#include "networks/network_utils.h"
#include "ui/presentation/design_context.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <unicode/datefmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <memory>

namespace exclusive_catalog {

QString title(ExclusiveCatalogCategory category) {
    return category == ExclusiveCatalogCategory::offer ? DesignContext::instance().pick(QStringLiteral("Offers"), QStringLiteral("العروض"))
                                                       : DesignContext::instance().pick(QStringLiteral("Exclusive inventory"),
                                                                                        QString::fromUtf8("المخزون الحصري"));
}

bool arabic() {
    return DesignContext::instance().isArabic();
}

std::optional<QUrl> webUri(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    // A text without a scheme is no web address.
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

std::optional<QUrl> imageUri(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        return std::nullopt;
    }
    // The back end's base URL is built just for addresses that are not https, since https is
    // accepted from any host.
    return url.scheme() == QLatin1String("https") ? std::optional<QUrl>(url) : imageUri(text, network_utils::buildBaseUrl(QString()));
}

std::optional<QUrl> imageUri(const QString& text, const QUrl& origin) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        return std::nullopt;
    }
    if (url.scheme() == QLatin1String("https")) {
        return url;
    }
    // Scheme, host and port must all match. port() is -1 when the address names none, so an origin
    // without a port does not match the same host written with ":80".
    if (url.scheme() == origin.scheme() && url.host() == origin.host() && url.port() == origin.port()) {
        return url;
    }
    return std::nullopt;
}

namespace {

QString languageOr(const QString& languageCode) {
    return languageCode.isEmpty() ? DesignContext::instance().languageCode() : languageCode;
}

}  // namespace

QString price(const ExclusiveCatalogItem& item, const QString& languageCode) {
    const QString text = item.text("price_from");
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return text;
    }
    const QString currency = item.text("currency");
    // "1250000" is whole and gets no decimals; "1250.5" gets two and ends in .50.
    const bool whole = std::floor(value) == value;
    // The language's own digits, grouping and place of the symbol; the currency's text is the symbol.
    const QLocale locale(languageOr(languageCode));
    return locale.toCurrencyString(value, currency, whole ? 0 : 2);
}

QString validUntil(const QString& endsAt, const QString& languageCode) {
    const QDateTime moment = QDateTime::fromString(endsAt.trimmed(), Qt::ISODateWithMs);
    if (!moment.isValid()) {
        return endsAt;
    }
    // ICU takes the locale name as a plain char string, and the fallback below reuses the same
    // bytes.
    const QByteArray language = languageOr(languageCode).toLatin1();
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateInstance(icu::DateFormat::kMedium, icu::Locale(language.constData())));
    if (format == nullptr) {
        return QLocale(QString::fromLatin1(language)).toString(moment.toLocalTime().date(), QLocale::LongFormat);
    }
    // The formatter takes ownership of the zone, so it is not deleted here. The system zone
    // decides the day: "2027-01-05T22:00:00Z" is shown as 6 January at UTC+3.
    format->adoptTimeZone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(QTimeZone::systemTimeZoneId().constData())));
    icu::UnicodeString shown;
    format->format(static_cast<UDate>(moment.toMSecsSinceEpoch()), shown);
    // Both sides hold UTF-16, so the buffer is copied as it is. The length is passed because ICU's
    // buffer need not end in a null.
    return QString(reinterpret_cast<const QChar*>(shown.getBuffer()), shown.length());
}

Source Source::of(std::shared_ptr<ExclusiveCatalogRepository> repository) {
    Source source;
    // Each function keeps its own shared_ptr, so the repository lives as long as a copy of either
    // one does.
    source.list = [repository](ExclusiveCatalogCategory category, int page, QString search) {
        return repository->list(category, page, std::move(search));
    };
    source.detail = [repository](ExclusiveCatalogCategory category, qint64 id) { return repository->detail(category, id); };
    return source;
}

}  // namespace exclusive_catalog

ExclusiveCatalogListState::ExclusiveCatalogListState(ExclusiveCatalogCategory category, exclusive_catalog::Source source,
                                                     QObject* parent)
    : QObject(parent), m_category(category), m_source(std::move(source)) {}

ExclusiveCatalogListState::~ExclusiveCatalogListState() {
    // QPointer is cleared in ~QObject, which runs after this body; the new number makes pending
    // answers stale already from here.
    ++m_generation;
}

void ExclusiveCatalogListState::load(bool more) {
    // A further page keeps the generation of the list it extends, so a later first-page load or
    // search also discards its answer.
    quint64 generation = m_generation;
    if (more) {
        if (m_loading || m_loadingMore) {
            return;
        }
        m_loadingMore = true;
    } else {
        generation = ++m_generation;
        m_loading = true;
        // A further page still under way has just become stale, and its coroutine will return
        // without clearing this flag. Left set, it would block "Load more" until some run
        // finished.
        m_loadingMore = false;
    }
    m_error.clear();
    // Emitted before the request starts, so listeners see the loading flags even if the answer
    // comes without suspending.
    Q_EMIT changed();
    (void)run(QPointer<ExclusiveCatalogListState>(this), generation, more, m_source, m_category,
              more ? m_currentPage + 1 : 1, m_search.trimmed());
}

// The arguments are taken by value because the coroutine outlives the call to load() and may
// outlive the object.
QCoro::Task<void> ExclusiveCatalogListState::run(QPointer<ExclusiveCatalogListState> self, quint64 generation, bool more,
                                                 exclusive_catalog::Source source, ExclusiveCatalogCategory category,
                                                 int page, QString search) {
    try {
        QCoro::Task<ExclusiveCatalogPage> asked = source.list(category, page, std::move(search));
        ExclusiveCatalogPage answer = co_await std::move(asked);
        // The object may be gone or a newer load begun during the wait; both mean nothing here may
        // be written.
        if (!self || self->m_generation != generation) {
            co_return;
        }
        self->m_enabled = answer.enabled;
        // The old items go when the new first page has arrived, so they stay in place during a
        // reload and after a failed one. With page 1 of 3 loaded, load(true) asks for page 2 and
        // appends it.
        if (!more) {
            self->m_items.clear();
        }
        for (ExclusiveCatalogItem& item : answer.items) {
            self->m_items.push_back(std::move(item));
        }
        self->m_currentPage = answer.currentPage;
        self->m_lastPage = answer.lastPage;
    } catch (...) {
        // A failure is checked for staleness like an answer, or an abandoned request could put its
        // error over a newer list.
        if (!self || self->m_generation != generation) {
            co_return;
        }
        self->m_error = DesignContext::instance().copy(QStringLiteral("Unable to load catalog. Please try again."));
    }
    self->m_loading = false;
    self->m_loadingMore = false;
    Q_EMIT self->changed();
}

void ExclusiveCatalogListState::setSearch(const QString& text) {
    // Compared untrimmed, while load() sends the trimmed text: "villa" changed to "villa " still
    // schedules a load, with the same search.
    if (text == m_search) {
        return;
    }
    m_search = text;
    // Whatever is under way no longer answers this search.
    ++m_generation;
    QPointer<ExclusiveCatalogListState> self(this);
    // The handle is kept so that submit() can cancel the wait.
    m_pause = appClock().singleShot(kSearchPause, [self] {
        if (self) {
            self->load();
        }
    });
}

void ExclusiveCatalogListState::submit() {
    // Otherwise the pending pause would start the same first-page load a second time.
    m_pause.cancel();
    load();
}

ExclusiveCatalogDetailState::ExclusiveCatalogDetailState(ExclusiveCatalogCategory category, qint64 id,
                                                         exclusive_catalog::Source source, QObject* parent)
    : QObject(parent), m_category(category), m_id(id), m_source(std::move(source)) {}

ExclusiveCatalogDetailState::~ExclusiveCatalogDetailState() {
    ++m_generation;
}

void ExclusiveCatalogDetailState::load() {
    m_loading = true;
    m_error.clear();
    // Unlike the list, the item is cleared at once, so a reload has no old item to show while it
    // waits or after it fails.
    m_item.reset();
    Q_EMIT changed();
    (void)run(QPointer<ExclusiveCatalogDetailState>(this), ++m_generation, m_source, m_category, m_id);
}

QCoro::Task<void> ExclusiveCatalogDetailState::run(QPointer<ExclusiveCatalogDetailState> self, quint64 generation,
                                                   exclusive_catalog::Source source, ExclusiveCatalogCategory category,
                                                   qint64 id) {
    try {
        QCoro::Task<ExclusiveCatalogItem> asked = source.detail(category, id);
        ExclusiveCatalogItem item = co_await std::move(asked);
        if (!self || self->m_generation != generation) {
            co_return;
        }
        self->m_item = std::move(item);
    } catch (...) {
        if (!self || self->m_generation != generation) {
            co_return;
        }
        self->m_error = DesignContext::instance().copy(QStringLiteral("This item is unavailable or could not be loaded."));
    }
    // Reached after success and after a current failure alike; m_item and m_error tell them apart.
    self->m_loading = false;
    Q_EMIT self->changed();
}
