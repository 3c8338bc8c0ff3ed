// The brochure's preview ("Brochure preview"): the PDF from memory in the PDF module's viewer, with a
// viewer of its own that goes with the page. It follows the session: once nobody or another account is
// signed in, it shows the session-expired text instead of the PDF.
#pragma once

#include <QByteArray>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class PdfPane;
class QBuffer;
class QLabel;
class QStackedWidget;

class MapsV3BrochurePreviewPage final : public QWidget {
    Q_OBJECT
public:
    using AccountSource = std::function<std::optional<QString>()>;

    MapsV3BrochurePreviewPage(QByteArray pdf, QString accountId, AccountSource currentAccount,
                              QWidget* parent = nullptr);
    ~MapsV3BrochurePreviewPage() override;

    // Compares the signed-in account with the page's again (the session's observer calls it).
    void followSession();
    [[nodiscard]] bool showsDocument() const;
    [[nodiscard]] QLabel* expiredLabel() const { return m_expired; }

private:
    QString m_accountId;
    AccountSource m_currentAccount;
    QStackedWidget* m_body = nullptr;
    QWidget* m_document = nullptr;
    QLabel* m_expired = nullptr;
    std::unique_ptr<PdfPane> m_pane;
    std::unique_ptr<QBuffer> m_buffer;
};

namespace maps_v3_brochure {
// Pushes the preview over the navigator that holds `from`, for `accountId` (route
// "maps-v3-brochure-preview").
void openPreview(QWidget* from, const QByteArray& pdf, const QString& accountId,
                 MapsV3BrochurePreviewPage::AccountSource currentAccount);
}  // namespace maps_v3_brochure
