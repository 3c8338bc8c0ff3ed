// A proposal's project page.
#include "screens/rfp/rfp_project.h"

#include "kivo/pages/page_kit.h"
#include "screens/navigation/desktop_navigation.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "networks/maps_v3/maps_v3_http.h"
#include "services/maps_v3/maps_v3_selection_store.h"
#include "shell/module_gates/module_gate_views.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/controls/liquid_button.h"

#include <QBoxLayout>
#include <QProgressBar>

namespace rfp_project {
namespace {

Environment& stored() {
    static Environment instance;
    return instance;
}

}  // namespace

void setEnvironment(Environment environment) {
    stored() = std::move(environment);
}

const Environment& environment() {
    return stored();
}

}  // namespace rfp_project

// ---- Loader ------------------------------------------------------------------------------------------

RfpProjectLoader::RfpProjectLoader(QString projectId, std::shared_ptr<MapsV3Api> api,
                                   std::function<std::unique_ptr<MapsV3SelectionStore>()> makeSelection, QObject* parent)
    : QObject(parent), m_projectId(std::move(projectId)), m_api(std::move(api)), m_makeSelection(std::move(makeSelection)) {}

RfpProjectLoader::~RfpProjectLoader() {
    close();
}

void RfpProjectLoader::close() {
    m_closed = true;
    if (m_cancel) {
        m_cancel->cancel(QString::fromLatin1(rfp_project::kClosedReason));
    }
    m_selection.reset();
}

QCoro::Task<void> RfpProjectLoader::load() {
    auto steps = loadSteps(QPointer<RfpProjectLoader>(this));
    co_await std::move(steps);
}

QCoro::Task<void> RfpProjectLoader::loadSteps(QPointer<RfpProjectLoader> self) {
    if (self->m_closed || !self->m_api) {
        co_return;
    }
    self->m_failed = false;
    self->m_project.reset();
    if (self->m_cancel) {
        self->m_cancel->cancel(QString::fromLatin1(rfp_project::kClosedReason));
    }
    const std::shared_ptr<MapsV3CancelToken> cancel = MapsV3CancelToken::create();
    self->m_cancel = cancel;
    Q_EMIT self->changed();
    const std::shared_ptr<MapsV3Api> api = self->m_api;
    const QString id = self->m_projectId;
    std::unique_ptr<MapsV3SelectionStore> selection;
    try {
        auto asking = api->project(id, cancel);
        const boost::json::object json = co_await std::move(asking);
        const MapsV3Project project = MapsV3Project::fromJson(json);
        if (project.id != id) {
            throw std::runtime_error("Project identity mismatch");
        }
        if (!self || self->m_closed || cancel->isCancelled()) {
            co_return;
        }
        if (self->m_makeSelection) {
            selection = self->m_makeSelection();
            if (selection) {
                selection->load();
            }
        }
        self->m_project = project;
        self->m_selection = std::move(selection);
    } catch (...) {
        selection.reset();
        if (self && !self->m_closed && !cancel->isCancelled()) {
            self->m_failed = true;
        }
    }
    if (self && !self->m_closed) {
        Q_EMIT self->changed();
    }
}

// ---- Message page ------------------------------------------------------------------------------------

RfpProjectMessage::RfpProjectMessage(const RfpCopy& copy, std::optional<QString> message, std::function<void()> onRetry,
                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("rfp_project_message"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new PageFrame(this);
    PageHeader* header = frame->setHeader(copy.pick("Project details", "تفاصيل المشروع"), QString(), {});
    layout->addWidget(frame);
    // The frame's back action closes the page.
    auto* leave = new ZeltoBackButton(40);
    leave->setObjectName(QStringLiteral("rfp_project_back"));
    leave->setAccessibleName(copy.pick("Back to proposals", "العودة إلى المقترحات"));
    const QPointer<QWidget> self(this);
    connect(leave, &TapControl::tapped, this, [self] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    });
    header->setLeading(leave);
    auto* card = SectionCard::panel(frame->body(), 12, 24);
    if (message) {
        QLabel* text = page_text::label(*message, page_text::Role::body, card, true);
        text->setAlignment(Qt::AlignCenter);
        card->addWidget(text);
    } else {
        auto* progress = new QProgressBar(card);
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        progress->setMaximumHeight(4);
        progress->setAccessibleName(copy.pick("Loading", "جارٍ التحميل"));
        card->addWidget(progress);
    }
    if (onRetry) {
        auto* retry = page_buttons::primary(copy.retry(), QStringLiteral("rfp_project_retry"), card);
        retry->setIcon(QStringLiteral("refresh"));
        retry->setSyncAction([onRetry] { onRetry(); });
        card->addWidget(retry);
    }
    const QString backText = copy.pick("Back to proposals", "العودة إلى المقترحات");
    auto* back = page_buttons::secondary(backText, QStringLiteral("rfp_back_to_proposals"), card);
    const QPointer<QWidget> page(this);
    back->setSyncAction([page] {
        if (page) {
            desktop_navigation::desktopSafePop(page);
        }
    });
    card->addWidget(back);
    frame->addWidget(card);
}

// ---- Maps-project screen -----------------------------------------------------------------------------

RfpMapsProject::RfpMapsProject(QString projectId, QWidget* parent) : QWidget(parent), m_copy(RfpCopy::current()) {
    setObjectName(QStringLiteral("rfp_maps_project"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    const rfp_project::Environment& environment = rfp_project::environment();
    m_loader = new RfpProjectLoader(std::move(projectId), environment.makeApi ? environment.makeApi() : nullptr,
                                    environment.makeSelection, this);
    connect(m_loader, &RfpProjectLoader::changed, this, [this] { showCurrent(); });
    showCurrent();
    (void)m_loader->load();
}

RfpMapsProject::~RfpMapsProject() {
    m_loader->close();
}

void RfpMapsProject::showCurrent() {
    QWidget* next = nullptr;
    const rfp_project::Environment& environment = rfp_project::environment();
    if (m_loader->project() && environment.sheet) {
        next = environment.sheet(*m_loader->project(), m_loader->api(), m_loader->selection(),
                                 m_copy.pick("Back to proposals", "العودة إلى المقترحات"), this);
    }
    if (next == nullptr && m_loader->failed()) {
        const QPointer<RfpProjectLoader> loader(m_loader);
        next = new RfpProjectMessage(m_copy,
                                     m_copy.pick("Project details could not be loaded. Return to proposals or try again.",
                                                 "تعذر تحميل تفاصيل المشروع. عُد إلى المقترحات أو حاول مجدداً."),
                                     [loader] {
                                         if (loader) {
                                             (void)loader->load();
                                         }
                                     },
                                     this);
    }
    if (next == nullptr) {
        next = new RfpProjectMessage(m_copy, std::nullopt, {}, this);
    }
    if (m_current != nullptr) {
        m_current->hide();
        m_current->deleteLater();
    }
    m_current = next;
    m_layout->addWidget(next);
}

// ---- Destination -------------------------------------------------------------------------------------

namespace {

// The destination's content: the project while the account may see it on the third-generation map,
// else the unavailable message; evaluated again whenever the session's values change.
class RfpDestinationContent final : public QWidget {
public:
    RfpDestinationContent(QString account, QString projectId, QWidget* parent)
        : QWidget(parent), m_account(std::move(account)), m_projectId(std::move(projectId)) {
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        evaluate();
        const QPointer<RfpDestinationContent> self(this);
        reactive::observe(this, [self] {
            const AppStore& store = main::appStore();
            (void)store.isLoggedIn();
            (void)store.userId();
            (void)store.userType();
            if (self) {
                QMetaObject::invokeMethod(
                    self,
                    [self] {
                        if (self) {
                            self->evaluate();
                        }
                    },
                    Qt::QueuedConnection);
            }
        });
    }

private:
    void evaluate() {
        const rfp_project::Environment& environment = rfp_project::environment();
        const bool project = environment.identityAllowed && environment.identityAllowed(m_account) && environment.mapsV3 &&
                             environment.mapsV3();
        if (m_content != nullptr && project == m_showsProject) {
            return;
        }
        m_showsProject = project;
        if (m_content != nullptr) {
            m_content->hide();
            m_content->deleteLater();
        }
        if (project) {
            m_content = new RfpMapsProject(m_projectId, this);
        } else {
            const RfpCopy copy = RfpCopy::current();
            m_content = new RfpProjectMessage(copy,
                                              copy.pick("Maps V3 project details are currently unavailable for this account or device.",
                                                        "تفاصيل مشاريع الخرائط V3 غير متاحة حالياً لهذا الحساب أو الجهاز."),
                                              {}, this);
        }
        m_layout->addWidget(m_content);
    }

    QString m_account;
    QString m_projectId;
    QVBoxLayout* m_layout;
    QWidget* m_content = nullptr;
    bool m_showsProject = false;
};

}  // namespace

RfpProjectDestination::RfpProjectDestination(QString account, QString projectId, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rfp_project_destination"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WorkspaceModuleBoundary(
        QString::fromLatin1(rfp_project::kRfpModule),
        [account, projectId](QWidget* rfpParent) -> QWidget* {
            return new WorkspaceModuleBoundary(
                QString::fromLatin1(rfp_project::kMapsModule),
                [account, projectId](QWidget* mapsParent) -> QWidget* { return new RfpDestinationContent(account, projectId, mapsParent); },
                rfpParent);
        },
        this));
}

QCoro::Task<void> RfpProjectDestination::open(QPointer<QWidget> context, QString account, QString projectId) {
    const rfp_project::Environment& environment = rfp_project::environment();
    const RfpCopy copy = RfpCopy::current();
    const auto allowed = [&environment, &account] { return environment.identityAllowed && environment.identityAllowed(account); };
    if (!allowed()) {
        if (environment.message) {
            environment.message(copy.pick("Maps access is not enabled for this account.", "صلاحية الخرائط غير متاحة لهذا الحساب."));
        }
        co_return;
    }
    if (environment.canOpenModule) {
        auto asking = environment.canOpenModule(context, QString::fromLatin1(rfp_project::kMapsModule));
        const bool open = co_await std::move(asking);
        if (!open) {
            co_return;
        }
    }
    if (!context || !allowed()) {
        co_return;
    }
    if (environment.requireMaps) {
        auto asking = environment.requireMaps(context);
        const bool open = co_await std::move(asking);
        if (!open) {
            co_return;
        }
    }
    if (!context || !allowed() || !environment.pushAndWait) {
        co_return;
    }
    auto pushing = environment.pushAndWait(context.data(), [account, projectId](QWidget* parent) -> QWidget* {
        return new RfpProjectDestination(account, projectId, parent);
    });
    co_await std::move(pushing);
}
