// The exclusive catalogue's pages: one section's searchable, paged list, and one item in full with its
// contact and link actions.
#pragma once

#include "kivo/pages/virtual_list.h"
#include "screens/exclusive/exclusive_catalog_state.h"

#include <QPointer>
#include <QWidget>

class EmptyState;
class GlassButton;
class KivoTextButton;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class VirtualList;
class ZeltoOverlaySearchField;

// An item as a list card (its picture, title, project, developer, offer, location and price).
[[nodiscard]] VirtualCard exclusiveCatalogCard(const ExclusiveCatalogItem& item, bool opens);

// Both screens hand out their state by reference, so callers can drive loading and searching
// through it, while the private render() has no arguments and so works from the members.
class ExclusiveCatalogScreen final : public QWidget {
    Q_OBJECT
public:
    ExclusiveCatalogScreen(ExclusiveCatalogCategory category, exclusive_catalog::Source source, QWidget* parent = nullptr);
    [[nodiscard]] ExclusiveCatalogListState& state() const { return *m_state; }
    [[nodiscard]] VirtualList* list() const { return m_list; }

private:
    void render();
    void openItem(const QString& key);
    // Static and given a QPointer instead of `this`: the screen can be destroyed while the
    // coroutine is suspended, and the pointer then reads null rather than dangling. Test it after
    // each co_await before touching the screen.
    static QCoro::Task<void> openAndReload(QPointer<ExclusiveCatalogScreen> self, qint64 id);

    // No default here, unlike the widget pointers below, so the constructor has to set it before
    // state() dereferences it.
    ExclusiveCatalogListState* m_state;
    QWidget* m_reload = nullptr;
    ZeltoOverlaySearchField* m_search = nullptr;
    QStackedWidget* m_area = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_content = nullptr;
    VirtualList* m_list = nullptr;
    QLabel* m_message = nullptr;
    KivoTextButton* m_retry = nullptr;
    GlassButton* m_more = nullptr;
    QWidget* m_moreLoading = nullptr;
};

class ExclusiveCatalogDetailScreen final : public QWidget {
    Q_OBJECT
public:
    ExclusiveCatalogDetailScreen(ExclusiveCatalogCategory category, qint64 id, exclusive_catalog::Source source,
                                 QWidget* parent = nullptr);
    [[nodiscard]] ExclusiveCatalogDetailState& state() const { return *m_state; }

private:
    void render();

    // Without a default too: state() dereferences it with no null check.
    ExclusiveCatalogDetailState* m_state;
    QWidget* m_reload = nullptr;
    QVBoxLayout* m_body = nullptr;
};
