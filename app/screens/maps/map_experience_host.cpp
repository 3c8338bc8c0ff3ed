// The map host and the notice shown when maps are off.
#include "screens/maps/map_experience_host.h"

#include "kivo/pages/page_text.h"
#include "screens/maps/project_map/project_map_page.h"
#include "services/module_controls/module_gate_service.h"
#include "store/reactive.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>


// Keeps one map page on screen that matches the mode resolved from the module gates. The host's
// constructor and its gate observer both go through rebuild(), which keeps the page while the mode
// is unchanged and otherwise deletes it and has build() make the next. No layout manages the page,
// so rebuild() and resizeEvent() both size it to the host. MapsUnavailable is the page used when
// maps are off.
MapsUnavailable::MapsUnavailable(std::function<void()> onBack, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MapsUnavailable"));
    auto* canvas = new ZeltoAppCanvas(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(canvas);
    auto* column = new QVBoxLayout(canvas);
    column->setContentsMargins(16, 12, 16, 24);
    // An empty function tests false, so the button exists only when its tap has something to call;
    // calling an empty std::function would throw.
    if (onBack) {
        auto* back = new ZeltoBackButton(48, canvas);
        const QString label = design::context().copy(QStringLiteral("Back"));
        back->setAccessibleName(label);
        back->setToolTip(label);
        connect(back, &TapControl::tapped, this, [onBack] { onBack(); });
        column->addWidget(back, 0, Qt::AlignLeading | Qt::AlignTop);
    }
    // This stretch of 1 and the closing one of 2 split the spare height, which puts the notice
    // above the middle: 300 spare pixels become 100 above and 200 below.
    column->addStretch(1);
    auto* icon = new QLabel(canvas);
    icon->setTextFormat(Qt::PlainText);
    icon->setPixmap(app_icons::icon(u"map_outlined", design::palette().textSecondary, 64).pixmap(64, 64));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = page_text::label(design::context().copy(QStringLiteral("Maps are currently unavailable.")),
                                   page_text::Role::title, canvas);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto* message = page_text::label(design::context().copy(QStringLiteral("Launches and Intelligence remain available.")),
                                     page_text::Role::secondary, canvas);
    message->setAlignment(Qt::AlignHCenter);
    column->addWidget(message, 0, Qt::AlignHCenter);
    column->addStretch(2);
}

MapExperienceHost::MapExperienceHost(MapPageOptions options, QWidget* parent, ZeltoModuleGateService* gates)
    : QWidget(parent), m_options(std::move(options)), m_gates(gates ? gates : &ZeltoModuleGateService::instance()) {
    setObjectName(QStringLiteral("MapExperienceHost"));
    // No page exists yet, so this call builds one whatever the mode is.
    rebuild();
    // Every change of the module controls may switch the generation.
    reactive::observe(this, [this] {
        (void)m_gates->revision();
        // The revision read above is what the observer depends on. Rebuilding untracked keeps
        // values read while resolving the mode or constructing a page from becoming further
        // triggers.
        reactive::untracked([this] { rebuild(); });
    });
    maps_pages::startModuleControls(*m_gates);
}

void MapExperienceHost::rebuild() {
    const MapExperienceMode mode = MapExperienceResolver::resolve(m_gates);
    // The QPointer turns null if the page is destroyed elsewhere, so the same mode then still gets
    // a new page.
    if (m_page && m_mode == mode) {
        return;
    }
    // The old page is destroyed at once, before its successor is built, so its own code must not
    // be running when the mode changes.
    delete m_page;
    m_mode = mode;
    m_page = build(mode);
    m_page->setGeometry(rect());
    // A child added to a parent that is already visible stays hidden until it is shown.
    m_page->show();
}

// The returned page is a child of the host and never null for the modes handled here with a
// notice; a registered builder must return a page too, since its object name is set straight away.
QWidget* MapExperienceHost::build(MapExperienceMode mode) {
    QWidget* page = nullptr;
    switch (mode) {
        case MapExperienceMode::classic:
            page = new ProjectMapPage(m_options, this);
            page->setObjectName(QStringLiteral("maps-classic"));
            return page;
        case MapExperienceMode::v2:
            page = maps_pages::v2Builder()
                       ? maps_pages::v2Builder()(m_options, this)
                       : maps_pages::unavailablePage(
                             QStringLiteral("The second-generation map is not available in this version yet."), this);
            page->setObjectName(QStringLiteral("maps-v2"));
            return page;
        case MapExperienceMode::v3:
            page = maps_pages::v3Builder()
                       ? maps_pages::v3Builder()(m_options, this)
                       : maps_pages::unavailablePage(
                             QStringLiteral("The third-generation map is not available in this version yet."), this);
            page->setObjectName(QStringLiteral("maps-v3"));
            return page;
        case MapExperienceMode::off:
            break;
    }
    return new MapsUnavailable(m_options.onBack, this);
}

void MapExperienceHost::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_page) {
        m_page->setGeometry(rect());
    }
}
