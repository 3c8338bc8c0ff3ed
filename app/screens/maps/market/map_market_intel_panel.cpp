// The classic map's floating market panel.
#include "screens/maps/market/map_market_intel_panel.h"
#include "ui/presentation/design_context.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_text.h"
#include "networks/maps/market_client.h"
#include "screens/maps/filters/filter_controls.h"
#include "screens/maps/market/market_screens.h"
#include "screens/maps/market/market_views.h"
#include "services/maps/market_panel_model.h"
#include "ui/glass/liquid_surface.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace maps {
namespace {

// Keeps a label on one line, its text cut with an ellipsis to the width it is given.
class OneLine final : public QObject {
public:
    // The filter is a child of its label and goes with it, so the caller keeps no pointer. The
    // Ignored policy stops the text from demanding width; the accessible name keeps the full text
    // when the shown one is cut.
    OneLine(QLabel* label, QString text) : QObject(label), m_label(label), m_text(std::move(text)) {
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setMinimumWidth(0);
        label->setAccessibleName(m_text);
        label->installEventFilter(this);
        elide();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // At construction the label may not have its final width yet, so the text is cut again on
        // each resize, and on a font change because the glyph widths differ.
        if (watched == m_label && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)) {
            elide();
        }
        return false;
    }

private:
    void elide() {
        const QString shown = m_label->fontMetrics().elidedText(m_text, Qt::ElideRight, std::max(0, m_label->width()));
        // Setting a text can make the surrounding layout update, so an unchanged one is left
        // alone.
        if (m_label->text() != shown) {
            m_label->setText(shown);
        }
    }
    QLabel* m_label;
    QString m_text;
};

}  // namespace

// The pieces that outlive a redraw: the title and the close button get their texts renewed in
// place, while the body's content is thrown away and built again.
struct MapMarketIntelPanel::Parts {
    QLabel* title = nullptr;
    KivoIconButton* close = nullptr;
    QWidget* body = nullptr;
};

// The model is built from *m_client, so the client must not be null, and m_client has to stay
// declared before m_model, since members are initialised in declaration order. The title and the
// close button's texts are filled by the redraw at the end, which needs all of Parts set.
MapMarketIntelPanel::MapMarketIntelPanel(std::shared_ptr<MarketClient> client, QWidget* parent)
    : QWidget(parent),
      m_client(std::move(client)),
      m_model(new MarketIntelPanelModel(*m_client, this)),
      m_parts(std::make_unique<Parts>()) {
    setObjectName(QStringLiteral("MapMarketIntelPanel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* surface = new QWidget;
    outer->addWidget(glass_panel::glassPanelV4(surface, {.borderRadius = 20, .padding = QMargins(16, 14, 16, 14)}, this));
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* head = new QHBoxLayout();
    head->addWidget(filter_kit::icon(QStringLiteral("insights"), surface, 20));
    m_parts->title = page_text::label(QString(), page_text::Role::strong, surface);
    head->addWidget(m_parts->title, 1);
    m_parts->close = new KivoIconButton(QStringLiteral("close"), QString(), 32, 18, surface);
    connect(m_parts->close, &TapControl::tapped, this, &MapMarketIntelPanel::closeRequested);
    head->addWidget(m_parts->close);
    column->addLayout(head);
    m_parts->body = new QWidget(surface);
    (void)new QVBoxLayout(m_parts->body);
    m_parts->body->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_parts->body);
    connect(m_model, &MarketIntelPanelModel::changed, this, &MapMarketIntelPanel::redraw);
    redraw();
}

// Defined here, where Parts is complete, since unique_ptr must see the full type to delete it.
MapMarketIntelPanel::~MapMarketIntelPanel() = default;

void MapMarketIntelPanel::setArea(std::optional<QString> area) {
    m_model->setArea(std::move(area));
    // Redraws whether or not the model emits changed, so the hint or the area's name follows this
    // call at once.
    redraw();
}

// Builds a whole new content widget from the model's present state and then swaps it in. Looking
// up the texts here is also what makes a language change take effect.
void MapMarketIntelPanel::redraw() {
    Parts& p = *m_parts;
    const QString title = DesignContext::instance().copy(QStringLiteral("Market Intelligence"));
    page_text::setText(p.title, title);
    setAccessibleName(title);
    p.close->setToolTip(DesignContext::instance().copy(QStringLiteral("Close market intelligence")));
    p.close->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Close market intelligence")));

    auto* content = new QWidget(p.body);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    if (!m_model->showsArea()) {
        column->addWidget(page_text::label(DesignContext::instance().copy(QStringLiteral("Pan the map to an area to see market data.")),
                                           page_text::Role::secondary, content, true));
    } else {
        auto* place = new QHBoxLayout();
        place->addWidget(filter_kit::icon(QStringLiteral("location_on"), content, 16));
        // area() is an optional; the showsArea check above is what guards this dereference.
        QLabel* name = page_text::label(*m_model->area(), page_text::Role::body, content);
        name->setObjectName(QStringLiteral("MarketArea"));
        (void)new OneLine(name, *m_model->area());
        place->addWidget(name, 1);
        column->addLayout(place);
        // Just the figures wait for the load; the two buttons below are there already, as they
        // need the area alone.
        if (m_model->loading()) {
            column->addWidget(market_views::placeholders({56}, 0, content));
        } else {
            const MarketIntelPanelModel::Figures figures = m_model->figures();
            auto* row = new QWidget(content);
            auto* flow = new ChipFlowLayout(row, 18);
            flow->addWidget(market_views::figure(DesignContext::instance().copy(QStringLiteral("Avg yield")), figures.avgYield, row));
            flow->addWidget(market_views::figure(DesignContext::instance().copy(QStringLiteral("Capital growth")), figures.capitalGrowth, row));
            flow->addWidget(market_views::figure(DesignContext::instance().copy(QStringLiteral("Buildings")), figures.buildings, row));
            flow->addWidget(market_views::figure(DesignContext::instance().copy(QStringLiteral("Projects")), figures.projects, row));
            column->addWidget(row);
        }
        auto* buttons = new QHBoxLayout();
        buttons->setSpacing(8);
        auto* dossier = new GlassButton(DesignContext::instance().copy(QStringLiteral("Dossier")), QStringLiteral("description"), false, content);
        dossier->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        dossier->setOnPressed([this] { openDossier(); });
        auto* buildings = new GlassButton(DesignContext::instance().copy(QStringLiteral("Buildings")), QStringLiteral("apartment"), true, content);
        buildings->setTonal(true);
        buildings->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buildings->setOnPressed([this] { openBuildings(); });
        buttons->addWidget(dossier, 1);
        buttons->addWidget(buildings, 1);
        column->addLayout(buttons);
    }
    QLayout* layout = p.body->layout();
    // takeAt hands over the layout item but not its widget, so the two are deleted separately. The
    // widget is hidden at once to keep old and new content from showing together, and deleted
    // later because a redraw may be triggered from inside one of its own handlers.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    layout->addWidget(content);
}

void MapMarketIntelPanel::openDossier() {
    if (!m_model->showsArea()) {
        return;
    }
    // The page gets its own copies of the area and the shared client, so its request and retries
    // keep asking for this area after the panel moves to another or is destroyed.
    const QString area = *m_model->area();
    std::shared_ptr<MarketClient> client = m_client;
    // The dossier makes its own request, and repeats it on its retry.
    auto* page = new DossierScreen(area, DesignContext::instance().copy(QStringLiteral("Area market analytics")), QStringLiteral("insights"),
                                   [client, area] { return client->getMarketAreaDetail(area); });
    market_screens::push(this, page, QStringLiteral("/maps/market/dossier"));
}

// Takes the area as it is at the press and shares the client with the new page; without an area it
// does nothing.
void MapMarketIntelPanel::openBuildings() {
    if (!m_model->showsArea()) {
        return;
    }
    market_screens::push(this, new MarketBuildingsListScreen(m_client, *m_model->area()),
                         QStringLiteral("/maps/market/buildings"));
}

void MapMarketIntelPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        redraw();
    }
}

}  // namespace maps
