// The exclusive catalogue's list page state (one section: its search with a 350 ms pause after the last
// keystroke, pages of 20 with "Load more", the newest first-page load winning by generation) and its
// item page state; with the texts, price and link rules both pages show.
#pragma once

#include "networks/exclusive/exclusive_catalog_repository.h"
#include "utils/clock.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

namespace exclusive_catalog {

// "Offers" / "Exclusive inventory" in the current language.
[[nodiscard]] QString title(ExclusiveCatalogCategory category);
// An outside link: https as it is, a text without a scheme under "https://"; anything else none.
[[nodiscard]] std::optional<QUrl> webUri(const QString& text);
// A picture's address: https, or the back end's own origin; none otherwise.
[[nodiscard]] std::optional<QUrl> imageUri(const QString& text);
// The same against a given back-end origin.
[[nodiscard]] std::optional<QUrl> imageUri(const QString& text, const QUrl& origin);
// "price_from" as a currency amount in the language ("en", "ar"; the app's when empty) with "currency"
// as its code and symbol (no decimals when whole, else 2); a text that is not a number as it comes.
[[nodiscard]] QString price(const ExclusiveCatalogItem& item, const QString& languageCode = QString());
// "ends_at" (an ISO 8601 date-time) as a local date in the language's medium date format; the text as
// it comes when it is not one.
[[nodiscard]] QString validUntil(const QString& endsAt, const QString& languageCode = QString());
// Whether the item's texts are read in Arabic (the app's language).
[[nodiscard]] bool arabic();

// What the pages ask the back end (the repository; a test's fake).
struct Source {
    std::function<QCoro::Task<ExclusiveCatalogPage>(ExclusiveCatalogCategory, int, QString)> list;
    std::function<QCoro::Task<ExclusiveCatalogItem>(ExclusiveCatalogCategory, qint64)> detail;
    [[nodiscard]] static Source of(std::shared_ptr<ExclusiveCatalogRepository> repository);
};

}  // namespace exclusive_catalog

class ExclusiveCatalogListState final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSearchPause{350};

    ExclusiveCatalogListState(ExclusiveCatalogCategory category, exclusive_catalog::Source source, QObject* parent = nullptr);
    ~ExclusiveCatalogListState() override;

    // A first-page load, or with `more` the next page (nothing while a load runs).
    void load(bool more = false);
    // A keystroke: older answers are dropped at once, a first-page load follows 350 ms after the last one.
    void setSearch(const QString& text);
    // The search field submitted: the first page at once.
    void submit();

    [[nodiscard]] ExclusiveCatalogCategory category() const { return m_category; }
    [[nodiscard]] const exclusive_catalog::Source& source() const { return m_source; }
    [[nodiscard]] const QString& search() const { return m_search; }
    [[nodiscard]] const std::vector<ExclusiveCatalogItem>& items() const { return m_items; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool loadingMore() const { return m_loadingMore; }
    [[nodiscard]] bool enabled() const { return m_enabled; }
    [[nodiscard]] const QString& error() const { return m_error; }
    [[nodiscard]] int currentPage() const { return m_currentPage; }
    [[nodiscard]] int lastPage() const { return m_lastPage; }
    [[nodiscard]] bool offersMore() const { return !m_loadingMore && m_currentPage < m_lastPage && m_error.isEmpty(); }

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> run(QPointer<ExclusiveCatalogListState> self, quint64 generation, bool more,
                                 exclusive_catalog::Source source, ExclusiveCatalogCategory category, int page, QString search);

    ExclusiveCatalogCategory m_category;
    exclusive_catalog::Source m_source;
    QString m_search;
    TimerHandle m_pause;
    std::vector<ExclusiveCatalogItem> m_items;
    bool m_loading = true;
    bool m_loadingMore = false;
    bool m_enabled = true;
    QString m_error;
    int m_currentPage = 0;
    int m_lastPage = 1;
    quint64 m_generation = 0;
};

class ExclusiveCatalogDetailState final : public QObject {
    Q_OBJECT
public:
    ExclusiveCatalogDetailState(ExclusiveCatalogCategory category, qint64 id, exclusive_catalog::Source source,
                                QObject* parent = nullptr);
    ~ExclusiveCatalogDetailState() override;

    void load();
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const std::optional<ExclusiveCatalogItem>& item() const { return m_item; }
    [[nodiscard]] const QString& error() const { return m_error; }
    [[nodiscard]] ExclusiveCatalogCategory category() const { return m_category; }

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> run(QPointer<ExclusiveCatalogDetailState> self, quint64 generation,
                                 exclusive_catalog::Source source, ExclusiveCatalogCategory category, qint64 id);

    ExclusiveCatalogCategory m_category;
    qint64 m_id;
    exclusive_catalog::Source m_source;
    std::optional<ExclusiveCatalogItem> m_item;
    bool m_loading = true;
    QString m_error;
    quint64 m_generation = 0;
};
