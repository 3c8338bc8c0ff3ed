// The explorer's media tab: "Image vault" (thumbnails with share and download) and "Masked documents"
// (each file by its title only, marked secured PDF or downloadable asset, with view for PDFs, share and
// download). The actions go to the page's ExplorerFileActions.
#pragma once

#include "services/maps/explorer_documents.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class ExplorerFileActions;
class QVBoxLayout;

class ExplorerMediaTab final : public QWidget {
    Q_OBJECT
public:
    explicit ExplorerMediaTab(ExplorerFileActions& actions, QWidget* parent = nullptr);

    // Replaces what the tab shows.
    void setContent(const QStringList& images, const QList<MaskedFileItem>& documents);

private:
    void rebuild();

    QPointer<ExplorerFileActions> m_actions;
    QStringList m_images;
    QList<MaskedFileItem> m_documents;
    QVBoxLayout* m_column;
};
