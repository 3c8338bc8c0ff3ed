// The deal review page.
#include "screens/deal_wizard/deal_review_page.h"

#include "screens/deal_wizard/deal_wizard_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>

using deal_wizard_ui::copy;

DealReviewValues DealReviewValues::from(DealWizardState& s) {
    DealReviewValues v;
    v.dealKind = s.dealType();
    v.stage = s.isAgentDraft() ? s.dealStage() : QStringLiteral("lead");
    v.source = s.text(DealField::dealSource);
    v.fullName = s.text(DealField::buyerName);
    v.nationality = s.text(DealField::buyerNationality);
    v.mobile = s.buildMobileNumber();
    v.email = s.text(DealField::buyerEmail);
    v.idType = s.isAgentDraft() ? s.buyerIdType() : QStringLiteral("emirates_id");
    v.idNumber = s.text(DealField::buyerIdNumber);
    v.residency = s.residency();
    v.address = s.text(DealField::buyerAddress);
    v.price = s.text(DealField::price);
    v.booking = s.text(DealField::bookingAmount);
    v.commissionPct = s.text(DealField::commissionPercent);
    v.commissionAmount = s.text(DealField::commissionAmount);
    v.emirate = s.emirate();
    v.area = s.text(DealField::cityArea);
    v.project = s.text(DealField::projectName);
    v.building = s.text(DealField::building);
    v.community = s.text(DealField::community);
    v.propertyType = s.propertyType();
    v.bedrooms = s.text(DealField::bedrooms);
    v.bathrooms = s.text(DealField::bathrooms);
    v.unitSize = s.text(DealField::unitSize);
    v.parking = s.text(DealField::parking);
    v.furnished = s.furnishedStatus();
    v.view = s.text(DealField::view);
    v.offerDate = s.text(DealField::offerDate);
    v.transferDate = s.text(DealField::transferDate);
    v.sellerTitleDeed = s.text(DealField::sellerTitleDeed);
    v.sellerPhone = s.text(DealField::sellerPhone);
    v.sellerEmail = s.text(DealField::sellerEmail);
    v.sellingPrice = s.text(DealField::sellerSellingPrice);
    v.buyerPhone = s.text(DealField::secondaryBuyerPhone);
    v.buyerEmail = s.text(DealField::secondaryBuyerEmail);
    v.split2Pct = s.text(DealField::commissionPercent2);
    v.split2Amount = s.text(DealField::commissionAmount2);
    v.imageFiles = s.imageFiles();
    v.attachments = s.existingAttachments();
    return v;
}

QStringList DealReviewValues::images() const {
    QStringList out;
    for (const Attachments& attachment : attachments) {
        const QString url = attachment.url.value_or(QString());
        if (!url.isEmpty() && !out.contains(url)) {
            out << url;
        }
    }
    for (const QString& path : imageFiles) {
        if (!path.isEmpty() && !out.contains(path)) {
            out << path;
        }
    }
    return out;
}

namespace {

QString shown(const QString& value) {
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("-") : trimmed;
}

QString pick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

}  // namespace

DealReviewPage::DealReviewPage(DealReviewValues values, std::function<void()> onEdit, std::function<void()> onConfirm,
                               QWidget* parent)
    : QWidget(parent), m_values(std::move(values)) {
    setObjectName(QStringLiteral("deal_review_page"));
    const DealReviewValues& v = m_values;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    auto* title = deal_wizard_ui::label(pick("Review Details", "مراجعة التفاصيل"), this, true);
    root->addWidget(title);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The values wrap inside the page's width; only the page scrolls, up and down.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    const QString kind = v.isSecondary() ? copy("Secondary") : copy("Off-plan");
    const QString stage = v.stage.trimmed().isEmpty() ? QStringLiteral("-") : copy(v.stage);
    column->addWidget(deal_wizard_ui::label(kind + QStringLiteral(" • ") + stage + QStringLiteral("   AED"), body, true));

    QGridLayout* grid = nullptr;
    int row = 0;
    int col = 0;
    const auto section = [&](const QString& heading) {
        column->addWidget(deal_wizard_ui::label(heading, body, true));
        auto* holder = new QWidget(body);
        grid = new QGridLayout(holder);
        grid->setContentsMargins(0, 0, 0, 0);
        column->addWidget(holder);
        row = 0;
        col = 0;
    };
    const auto tile = [&](const char* labelText, const QString& value, bool beside = false) {
        if (!beside && col != 0) {
            ++row;
            col = 0;
        }
        auto* cell = new QWidget(body);
        auto* cellColumn = new QVBoxLayout(cell);
        cellColumn->setContentsMargins(0, 4, 0, 4);
        const QString labelCopy = copy(labelText);
        cellColumn->addWidget(deal_wizard_ui::label(labelCopy, cell, false, true));
        auto* valueLabel = deal_wizard_ui::label(shown(value), cell);
        valueLabel->setAccessibleName(labelCopy + QStringLiteral(": ") + shown(value));
        cellColumn->addWidget(valueLabel);
        grid->addWidget(cell, row, col);
        if (col == 0) {
            col = 1;
        } else {
            ++row;
            col = 0;
        }
    };
    section(pick("Deal Details", "تفاصيل الصفقة العقارية"));
    tile("Type", kind);
    tile("Stage", copy(v.stage), true);
    tile("Source", copy(v.source));
    section(pick("Buyer Details", "تفاصيل المشتري"));
    tile("Full name", v.fullName);
    tile("Nationality", v.nationality);
    tile("Mobile", v.mobile, true);
    tile("Email", v.email);
    tile("ID type", v.idType == QLatin1String("emirates_id") ? copy("Emirates ID") : copy("Passport"));
    tile("ID number", v.idNumber, true);
    tile("Residency", v.residency == QLatin1String("uae_resident") ? copy("UAE Resident") : copy("Non-resident"));
    if (v.isSecondary()) {
        tile("Address", v.address);
    }
    section(pick("Property Info", "العقار المعلومات"));
    tile("Emirate", copy(v.emirate));
    tile("Area", v.area, true);
    tile("Project", v.project);
    tile("Building No", v.building);
    tile("Community", v.community, true);
    tile("Property type", copy(v.propertyType));
    tile("Furnished", copy(v.furnished), true);
    tile("Bedrooms", v.bedrooms);
    tile("Bathrooms", v.bathrooms, true);
    tile("Unit size (sqft)", v.unitSize);
    tile("Parking spaces", v.parking, true);
    tile("View", v.view);
    section(pick("Financial Info", "المعلومات المالية"));
    tile("Price", v.price);
    tile("Booking / Deposit", v.booking, true);
    tile("Commission %", v.commissionPct);
    tile("Commission amount", v.commissionAmount, true);
    if (v.isSecondary() && !v.split2Pct.trimmed().isEmpty()) {
        tile("Split 2 %", v.split2Pct);
        tile("Split 2 amount", v.split2Amount, true);
    }
    section(pick("Key Dates", "تواريخ مهمة"));
    tile("Offer date", v.offerDate);
    tile("Expected transfer", v.transferDate, true);
    if (v.isSecondary()) {
        section(copy("Secondary Details"));
        tile("Contract side", copy("A (Seller)"));
        tile("Seller title deed", v.sellerTitleDeed);
        tile("Seller phone", v.sellerPhone);
        tile("Seller email", v.sellerEmail, true);
        tile("Selling price", v.sellingPrice);
        tile("Buyer phone", v.buyerPhone);
        tile("Buyer email", v.buyerEmail, true);
    }
    section(copy("Attachments"));
    const QStringList images = v.images();
    column->addWidget(deal_wizard_ui::label(copy("Images") + QStringLiteral("  ") + QString::number(images.size()), body));
    if (images.isEmpty()) {
        column->addWidget(deal_wizard_ui::label(copy("No images selected."), body, false, true));
    }
    for (const QString& image : images) {
        const bool uploaded = image.startsWith(QLatin1String("http"));
        column->addWidget(deal_wizard_ui::label(IdPassportPicker::fileName(image) + QStringLiteral(" · ") +
                                                    (uploaded ? copy("Uploaded") : copy("Local")),
                                                body, false, true));
    }
    column->addWidget(deal_wizard_ui::label(
        v.idType == QLatin1String("emirates_id") ? copy("Reminder: Emirates ID should be included in the images.")
                                                  : copy("Reminder: Passport should be included in the images."),
        body, false, true));
    column->addStretch(1);
    scroll->setWidget(body);
    root->addWidget(scroll, 1);

    auto* bar = new QHBoxLayout();
    m_edit = new ZeltoLiquidButton(copy("Edit"), this);
    m_edit->setObjectName(QStringLiteral("deal_review_edit"));
    m_edit->setRequestedHeight(44);
    m_edit->setSyncAction(std::move(onEdit));
    m_confirm = new ZeltoLiquidButton(copy("Confirm"), this);
    m_confirm->setObjectName(QStringLiteral("deal_review_confirm"));
    m_confirm->setRequestedHeight(44);
    m_confirm->setSyncAction([this, onConfirm = std::move(onConfirm)] {
        if (!m_busy) {
            setFocus();
            onConfirm();
        }
    });
    bar->addWidget(m_edit, 1);
    bar->addWidget(m_confirm, 2);
    root->addLayout(bar);

    m_layer = new QWidget(this);
    m_layer->setAutoFillBackground(true);
    QPalette colours = m_layer->palette();
    QColor shade = DesignContext::instance().theme().scheme.scrim;
    shade.setAlphaF(0.35F);
    colours.setColor(QPalette::Window, shade);
    m_layer->setPalette(colours);
    auto* layerColumn = new QVBoxLayout(m_layer);
    auto* card = deal_wizard_ui::panel(m_layer);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(24, 18, 24, 18);
    auto* busyText = deal_wizard_ui::label(copy("To Confirmation..."), card, true);
    busyText->setAlignment(Qt::AlignCenter);
    cardColumn->addWidget(busyText);
    layerColumn->addWidget(card, 0, Qt::AlignCenter);
    m_layer->hide();
}

void DealReviewPage::setBusy(bool busy) {
    m_busy = busy;
    m_edit->setButtonEnabled(!busy);
    m_confirm->setButtonEnabled(!busy);
    m_layer->setVisible(busy);
    if (busy) {
        m_layer->raise();
    }
}

void DealReviewPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_layer->setGeometry(rect());
}
