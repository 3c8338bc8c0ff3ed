// The project explorer and the project details sheet: a project opened from the classic map, a
// launches card or a market page pushes the explorer; a project the AI chat's maps mode listed opens
// the details sheet over the chat. Their files (viewer, downloads, save and share), masked documents and
// developer-network bundle and tab come from the project documents feature, plugged in through the
// explorer's file hooks.
#include "main/wiring/feature_wiring.h"

#include "networks/projects/project_api_service.h"
#include "networks/projects/qova_project_service.h"
#include "screens/ai_chat/chat_page.h"
#include "screens/maps/documents/explorer_files.h"
#include "screens/maps/documents/explorer_media_tab.h"
#include "screens/maps/documents/in_app_pdf_viewer_page.h"
#include "screens/maps/documents/qova_tab.h"
#include "screens/maps/explorer/project_details_sheet.h"
#include "screens/maps/explorer/project_explorer_page.h"
#include "screens/maps/explorer/project_file_hooks.h"
#include "screens/maps/maps_openers.h"
#include "screens/navigation/desktop_navigation.h"
#include "services/maps/explorer_documents.h"
#include "services/maps/explorer_file_actions.h"

#include <memory>

namespace feature_wiring {
namespace {

// The opening page's client is its own (it may close first): the explorer gets a client of its own.
std::shared_ptr<projects::ApiService> newApi() {
    return std::make_shared<projects::ApiService>();
}

// The file actions of the explorer page or details sheet that holds `from` (made on first use, ended
// with that page).
ExplorerFileActions* actionsFor(QWidget* from) {
    QWidget* host = from;
    while (host != nullptr && host->objectName() != QLatin1String("project_explorer") &&
           host->objectName() != QLatin1String("project_details_sheet")) {
        host = host->parentWidget();
    }
    QWidget* owner = host != nullptr ? host : from;
    return owner != nullptr ? &ExplorerFiles::of(owner).actions() : nullptr;
}

// The bundle for the overview's counts, with the bundle itself for the developer-network tab; a failure
// or time-out gives the empty bundle.
QCoro::Task<project_files::NetworkBundle> bundleFor(projects::Project project) {
    auto service = std::make_shared<QovaProjectService>();
    QovaProjectBundle bundle;
    try {
        QCoro::Task<QovaProjectBundle> loading = service->getBundleForProject(std::move(project));
        bundle = co_await std::move(loading);
    } catch (const std::exception&) {
        bundle = QovaProjectBundle::empty();
    }
    project_files::NetworkBundle summary;
    summary.managers = static_cast<int>(bundle.managers.size());
    summary.brochures = static_cast<int>(bundle.brochures.size());
    summary.documents = static_cast<int>(bundle.documents.size());
    summary.data = std::make_shared<const QovaProjectBundle>(std::move(bundle));
    co_return summary;
}

project_file_hooks::Hooks fileHooks() {
    project_file_hooks::Hooks hooks;
    hooks.loadBundle = [](projects::Project project) { return bundleFor(std::move(project)); };
    hooks.documents = [](const boost::json::object& details, const projects::Project& project,
                         const project_files::NetworkBundle&) {
        return project_explorer_page::maskedDocuments(details, project.brochureUrl);
    };
    hooks.openPdf = [](QWidget* from, QString address, QString title) {
        if (ExplorerFileActions* actions = actionsFor(from)) {
            // The details sheet's media tab: the viewer loads through the plain file client.
            pdf_viewer_pages::openPdf(from, title, actions->plainViewerLoader(address));
        }
    };
    hooks.downloadAndShare = [](QWidget* from, QString address, QString title) {
        if (ExplorerFileActions* actions = actionsFor(from)) {
            actions->downloadAndShare(address, title);
        }
    };
    hooks.viewDocument = [](QWidget* from, MaskedFileItem file) {
        if (ExplorerFileActions* actions = actionsFor(from)) {
            actions->viewDocument(file);
        }
    };
    hooks.saveDocument = [](QWidget* from, MaskedFileItem file) {
        if (ExplorerFileActions* actions = actionsFor(from)) {
            actions->downloadDocument(file);
        }
    };
    hooks.shareDocument = [](QWidget* from, MaskedFileItem file) {
        if (ExplorerFileActions* actions = actionsFor(from)) {
            actions->shareDocument(file);
        }
    };
    hooks.saveImage = [](QWidget* from, QString address, int index) {
        if (ExplorerFileActions* actions = actionsFor(from)) {
            actions->downloadImage(address, index);
        }
    };
    hooks.shareImage = [](QWidget* from, QString address, int index) {
        if (ExplorerFileActions* actions = actionsFor(from)) {
            actions->shareImage(address, index);
        }
    };
    hooks.networkTab = [](const project_files::NetworkBundle& bundle, QWidget* parent) -> QWidget* {
        auto* tab = new QovaTab(parent);
        if (const auto* data = static_cast<const QovaProjectBundle*>(bundle.data.get())) {
            tab->setBundle(*data);
        }
        return tab;
    };
    hooks.mediaTab = [](const QStringList& images, const QList<MaskedFileItem>& documents,
                        QWidget* parent) -> QWidget* {
        ExplorerFileActions* actions = actionsFor(parent);
        if (actions == nullptr) {
            return nullptr;
        }
        auto* tab = new ExplorerMediaTab(*actions, parent);
        tab->setContent(images, documents);
        return tab;
    };
    return hooks;
}

}  // namespace

void installExplorer() {
    project_file_hooks::install(fileHooks());
    maps_openers::setProjectOpener([](QWidget* from, const projects::Project& project, projects::ApiService*) {
        desktop_navigation::desktopPush(
            from,
            [project](QWidget* parent) -> QWidget* {
                auto* page = new project_explorer_page::ProjectExplorerPage(project, newApi(), parent);
                page->playEntrance();
                return page;
            },
            QStringLiteral("/project-explorer"));
    });
    ChatPage::setProjectOpener([](QWidget* from, const QString& projectKey, const QString& name) {
        // The record the maps mode listed, else what the answer named.
        auto* page = qobject_cast<ChatPage*>(from);
        const projects::Project* listed = page != nullptr ? page->state().mapRecord(projectKey) : nullptr;
        projects::Project project;
        if (listed != nullptr) {
            project = *listed;
        } else {
            bool number = false;
            project.id = projectKey.toLongLong(&number);
            if (!number) {
                project.idText = projectKey;
            }
            project.name = name;
        }
        project_details::ProjectDetailsSheet::open(from, newApi(), std::move(project));
    });
}

}  // namespace feature_wiring
