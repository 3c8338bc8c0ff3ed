// The stage documents of a deal case.
#include "screens/deal_case/uploads/service_proof_list.h"

#include "kivo/pages/page_text.h"
#include "kivo/content/cached_image.h"
#include "platform/platform_services.h"
#include "platform/url_launcher.h"
#include "screens/deal_case/uploads/case_ui.h"
#include "screens/employee/zoom_image_screen.h"
#include "screens/navigation/desktop_navigation.h"
#include "ui/controls/fitting_label.h"
#include "ui/controls/painted_text.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QUrl>

#include <algorithm>
#include <cmath>


// The name comes from the path alone, so a query does not show up in it:
// "/files/my%20plan.pdf?v=2" splits into "files" and "my plan.pdf" and gives "my plan.pdf". Empty
// parts are skipped, so "/files/a.pdf/" still gives "a.pdf". Parsing is tolerant here, unlike in
// proofAttachmentOpenable: an address can have a name to show and still be refused for opening. An
// empty or unparsable address, or one without a path, gets the fallback word.
QString proofAttachmentName(const QString& url) {
    const QUrl parsed(url, QUrl::TolerantMode);
    if (parsed.isValid()) {
        const QStringList segments = parsed.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!segments.isEmpty()) {
            return segments.last();
        }
    }
    return design::context().copy(QStringLiteral("Attachment"));
}

// Judged by the name, not by the file's content or the query: "/get?file=a.png" has the name "get"
// and counts as a plain file. The row's preview and hint and the choice between viewer and
// launcher in openAttachment rest on this same answer, which keeps what a row promises in step
// with what a tap does.
bool proofAttachmentIsImage(const QString& url) {
    const QString name = proofAttachmentName(url).toLower();
    for (const char* extension : {".jpg", ".jpeg", ".png", ".webp", ".gif", ".heic", ".heif", ".bmp"}) {
        if (name.endsWith(QLatin1String(extension))) {
            return true;
        }
    }
    return false;
}

// Picks the icon of a row; the way the file is opened does not depend on it.
bool proofAttachmentIsPdf(const QString& url) {
    return proofAttachmentName(url).toLower().endsWith(QLatin1String(".pdf"));
}

// Strict parsing refuses an address with, for example, a raw space in its path, which the tolerant
// parsing above would repair. QUrl keeps schemes in lower case, so "HTTPS" passes the comparison
// too. The host check turns away addresses that have a scheme and a path but no server.
bool proofAttachmentOpenable(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() && (parsed.scheme() == QLatin1String("https") || parsed.scheme() == QLatin1String("http")) &&
           !parsed.host().isEmpty();
}

namespace {

// One attachment: preview, name with "View image" / "Open file", open-in-new icon; the whole row taps.
class AttachmentRow final : public TapControl {
public:
    // The row is put together once from the address and keeps a copy of it; a changed address
    // needs a new row. Whether it is an image is worked out once and used for both the preview and
    // the hint.
    AttachmentRow(const QString& url, QWidget* parent) : TapControl(parent, 0.98), m_url(url) {
        const QString name = proofAttachmentName(url);
        const bool image = proofAttachmentIsImage(url);
        setAccessibleName(design::context().copy(QStringLiteral("Open file")) + QStringLiteral(": ") + name);
        // Lets the row take focus by Tab as well as by a click.
        setFocusPolicy(Qt::StrongFocus);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 10, 10, 10);
        row->setSpacing(10);
        if (image) {
            CachedImageWidget::Options options;
            options.height = 48;
            options.width = 48;
            options.fit = ImageFit::cover;
            options.radius = 10;
            auto* preview = new CachedImageWidget(url, options, this);
            preview->setFixedSize(48, 48);
            row->addWidget(preview);
        } else {
            // A PDF sheet or a plain file, in the primary colour, centred in the preview's square.
            auto* box = new QWidget(this);
            box->setFixedSize(48, 48);
            auto* centre = new QHBoxLayout(box);
            centre->setContentsMargins(0, 0, 0, 0);
            const QString glyph = proofAttachmentIsPdf(url) ? QStringLiteral("picture_as_pdf") : QStringLiteral("description");
            centre->addWidget(case_ui::glyph(glyph, [] { return design::palette().primaryText; }, 28, box), 0, Qt::AlignCenter);
            row->addWidget(box);
        }
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        auto* nameLabel = page_text::label(name, page_text::Role::body, this, true);
        QFont font = nameLabel->font();
        font.setWeight(QFont::Medium);
        nameLabel->setFont(font);
        // Room for two lines and 2 px to spare: with a line spacing of 18 the name may be 38 px
        // high, so a long file name cannot stretch the row further.
        nameLabel->setMaximumHeight(QFontMetrics(font).lineSpacing() * 2 + 2);
        texts->addWidget(nameLabel);
        // "View image" or "Open file", 12 px in the primary colour.
        auto* hint = page_text::label(design::context().copy(image ? QStringLiteral("View image") : QStringLiteral("Open file")),
                                      design::theme().text.bodySmall.withSize(12), this, true);
        hint->setObjectName(QStringLiteral("service_proof_hint"));
        // The label is handed out as a general type. If it is not a FittingLabel the hint keeps
        // the colour it was made with; if it is, it takes a function and not a fixed colour, so
        // the accent can be read again later.
        if (auto* fitting = dynamic_cast<FittingLabel*>(hint)) {
            fitting->followColour([] { return page_text::color(page_text::Role::accent); });
        }
        texts->addWidget(hint);
        // The stretch of 1 gives the texts the width left between the 48 px preview and the
        // trailing icon.
        row->addLayout(texts, 1);
        row->addWidget(case_ui::glyph(QStringLiteral("open_in_new"), [] { return page_text::color(page_text::Role::secondary); }, 18,
                                      this));
    }
    [[nodiscard]] const QString& url() const { return m_url; }

protected:
    void paintContent(QPainter& painter) override {
        const AppTheme& theme = DesignContext::instance().theme();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(theme.palette.divider, 1));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel in on each side puts the 1 px pen on pixel centres: the line stays inside
        // the widget and is drawn sharp instead of being spread over two pixels.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }

private:
    QString m_url;
};

}  // namespace

namespace {

// The description's lines at `width`: the text's own line breaks start new lines; words break only
// when one is wider than a line. `link` follows the text on its last line in `linkColour`.
int layOutDescription(QTextLayout& layout, const QFont& font, const QString& text, const QString& link, int width,
                      Qt::LayoutDirection direction, const QColor& linkColour = QColor()) {
    // Text and link are laid out as one string, so the link wraps like the words before it and its
    // place is a plain offset: it begins at text.size().
    QString shown = text + link;
    // QTextLayout does not break a line at '\n' but does at the line separator. One character
    // replaces one, so the offsets of the link stay valid.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(shown);
    layout.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(direction);
    option.setAlignment(direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    layout.setTextOption(option);
    // Callers that measure pass no colour, and painting passes one. The format changes the
    // foreground alone, so both get the same line breaks.
    if (linkColour.isValid() && !link.isEmpty()) {
        QTextCharFormat format;
        format.setForeground(linkColour);
        QTextLayout::FormatRange range;
        // For a text of 100 characters followed by " ...read more" (13 characters) the range
        // starts at 100 and is 13 long.
        range.start = static_cast<int>(text.size());
        range.length = static_cast<int>(link.size());
        range.format = format;
        layout.setFormats({range});
    }
    // Lines are placed at a fixed step, whatever their own height, so the total is the number of
    // lines times the spacing, rounded up: three lines at 17.25 take 51.75 and return 52.
    const double spacing = QFontMetricsF(font).lineSpacing();
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A width of 0 or below is laid out as 1, since a widget can be asked for its height
        // before it has a size.
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, y));
        y += spacing;
    }
    layout.endLayout();
    return static_cast<int>(std::ceil(y));
}

int lineCount(const QFont& font, const QString& text, const QString& link, int width, Qt::LayoutDirection direction) {
    QTextLayout layout;
    layOutDescription(layout, font, text, link, width, direction);
    return layout.lineCount();
}

}  // namespace

ProofDescription::ProofDescription(const QString& text, QWidget* parent) : QWidget(parent), m_full(text) {
    setObjectName(QStringLiteral("service_proof_description"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The whole text is the accessible name, so assistive technology gets it even while the
    // drawing is cut to three lines.
    setAccessibleName(m_full);
    // Without tracking, move events arrive only while a mouse button is held, and the hand cursor
    // over the link would not show.
    setMouseTracking(true);
}

QFont ProofDescription::textFont() const {
    return page_text::font(page_text::Role::secondary);
}

// Measures the full text without a link and regardless of the expanded state, so the answer
// depends on width, font, direction and text alone. Three lines fit and four overflow. Before the
// widget has a width nothing counts as overflowing.
bool ProofDescription::overflows(int width) const {
    if (width <= 0) {
        return false;
    }
    return lineCount(textFont(), m_full, QString(), width, layoutDirection()) > kCollapsedLines;
}

// The one place that decides what is visible: measuring, painting, hit testing and the accessible
// description go through it and so agree. Overflow is tested before the expanded state, so an
// expanded text that fits after widening loses its link, and gets " read less" back when narrowed
// again.
ProofDescription::Shown ProofDescription::shown(int width) const {
    if (!overflows(width)) {
        return {m_full, QString()};
    }
    if (m_expanded) {
        return {m_full, QStringLiteral(" read less")};
    }
    // Shown as written in both languages: the longest start of the text that, with the link after it,
    // still ends on the third line.
    const QString link = QStringLiteral(" ...read more");
    const QFont font = textFont();
    // Binary search for the longest start that fits. It relies on a longer start not needing fewer
    // lines. With 200 characters the first try is 100; if that fits, low becomes 101 and the next
    // try is 150; if that fails, high becomes 149. At most 8 layouts are needed for 200
    // characters. If nothing fits, 0 remains and the link stands alone.
    qsizetype fits = 0;
    qsizetype low = 1;
    qsizetype high = m_full.size();
    while (low <= high) {
        const qsizetype middle = (low + high) / 2;
        if (lineCount(font, m_full.left(middle).trimmed(), link, width, layoutDirection()) <= kCollapsedLines) {
            fits = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    // Trimmed exactly as in the search, so the measured string is the returned one and no space
    // doubles up before the link.
    return {m_full.left(fits).trimmed(), link};
}

// Does nothing while the text fits, so a call from outside cannot flip a state that has no link to
// flip it back. The flag changes first, because updateGeometry makes the layout ask for a height
// that depends on it.
void ProofDescription::activate() {
    if (!overflows(width())) {
        return;
    }
    m_expanded = !m_expanded;
    updateGeometry();
    update();
}

// Uses the width passed in, not the current one, as layouts try out widths. The overhang is added
// to the lines' height here, and its `above` part is the vertical offset in paintEvent and
// linkBoxes; the three have to use it alike, or the text is clipped or the link's click area slips
// off the drawn link.
int ProofDescription::heightForWidth(int width) const {
    const Shown now = shown(width);
    QTextLayout layout;
    const int height = layOutDescription(layout, textFont(), now.text, now.link, width, layoutDirection());
    return height + painted_text::overhang(textFont(), now.text).height();
}

QSize ProofDescription::sizeHint() const {
    const int width = this->width() > 0 ? this->width() : 240;
    return {240, heightForWidth(width)};
}

// One line high, so a tight layout may squeeze the description below its full height.
QSize ProofDescription::minimumSizeHint() const {
    return {40, QFontMetrics(textFont()).lineSpacing()};
}

// Repeats the layout that paintEvent draws and asks for the boxes of the link's characters, from
// the end of the text to the end of the string. The list is empty when there is no link, so the
// mouse handlers need no check of their own.
QList<QRectF> ProofDescription::linkBoxes() const {
    const Shown now = shown(width());
    if (now.link.isEmpty()) {
        return {};
    }
    QTextLayout layout;
    layOutDescription(layout, textFont(), now.text, now.link, width(), layoutDirection());
    const int above = painted_text::overhang(textFont(), now.text).above;
    const int start = static_cast<int>(now.text.size());
    return painted_text::rangeBoxes(layout, start, start + static_cast<int>(now.link.size()), above);
}

void ProofDescription::paintEvent(QPaintEvent* /*event*/) {
    const Shown now = shown(width());
    QPainter painter(this);
    painter.setPen(page_text::color(page_text::Role::secondary));
    QTextLayout layout;
    layOutDescription(layout, textFont(), now.text, now.link, width(), layoutDirection(),
                      page_text::color(page_text::Role::accent));
    layout.draw(&painter, QPointF(0, painted_text::overhang(textFont(), now.text).above), layout.formats());
}

void ProofDescription::mouseMoveEvent(QMouseEvent* event) {
    const QList<QRectF> boxes = linkBoxes();
    const bool over = std::any_of(boxes.begin(), boxes.end(), [event](const QRectF& box) { return box.contains(event->position()); });
    setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

// Toggles on release of the left button inside a link box. Other releases go to the base class,
// which leaves them for the parent.
void ProofDescription::mouseReleaseEvent(QMouseEvent* event) {
    const QList<QRectF> boxes = linkBoxes();
    if (event->button() == Qt::LeftButton &&
        std::any_of(boxes.begin(), boxes.end(), [event](const QRectF& box) { return box.contains(event->position()); })) {
        activate();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// The keys are taken only while there is a link to toggle. Otherwise the base class ignores them
// and they travel on to the parent.
void ProofDescription::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
        overflows(width())) {
        activate();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ProofDescription::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool overflow = overflows(width());
    // The description is a Tab stop only while it has something to activate. Whether it does
    // depends on the width, so this is settled on each resize.
    setFocusPolicy(overflow ? Qt::TabFocus : Qt::NoFocus);
    setAccessibleDescription(overflow ? shown(width()).link.trimmed() : QString());
    // A new height alone does not change the wrapping, so the layout is asked again only when the
    // width differs.
    if (event->oldSize().width() != width()) {
        updateGeometry();
    }
}

namespace {

// The card of one document.
class ProofCard final : public QWidget {
public:
    explicit ProofCard(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        const AppTheme& theme = DesignContext::instance().theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(theme.palette.divider, 1));
        painter.setBrush(theme.palette.surfaceCard);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    }
};

}  // namespace

ServiceProofListWidget::ServiceProofListWidget(std::vector<ServiceProof> proofs, QWidget* parent)
    : QWidget(parent), m_proofs(std::move(proofs)) {
    setObjectName(QStringLiteral("service_proof_list"));
    build();
}

void ServiceProofListWidget::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    if (m_proofs.empty()) {
        // Hidden and also fixed at height 0: should a parent show the widget later, it still takes
        // no height.
        setVisible(false);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setFixedHeight(0);
        return;
    }
    for (std::size_t index = 0; index < m_proofs.size(); ++index) {
        const ServiceProof& proof = m_proofs[index];
        auto* card = new ProofCard(this);
        card->setObjectName(QStringLiteral("service_proof_card"));
        auto* inner = new QVBoxLayout(card);
        inner->setContentsMargins(12, 12, 12, 12);
        inner->setSpacing(0);
        // A title of spaces alone counts as missing. The check trims, but the label gets the title
        // as it was given.
        if (proof.title && !proof.title->trimmed().isEmpty()) {
            auto* title = page_text::label(*proof.title, page_text::Role::body, card, true);
            QFont font = title->font();
            font.setWeight(QFont::DemiBold);
            title->setFont(font);
            inner->addWidget(title);
        }
        if (proof.description && !proof.description->trimmed().isEmpty()) {
            inner->addSpacing(4);
            inner->addWidget(new ProofDescription(*proof.description, card));
        }
        inner->addSpacing(10);
        for (const QString& url : proof.attachments.value_or(QStringList())) {
            auto* row = new AttachmentRow(url, card);
            row->setObjectName(QStringLiteral("service_proof_attachment"));
            // The handler keeps the index and its own copy of the address, and looks the document
            // up again at the tap. That holds because m_proofs is not changed after build; code
            // that edits the vector would have to rebuild the rows.
            connect(row, &TapControl::tapped, this, [this, index, url] { openAttachment(m_proofs[index], url); });
            inner->addWidget(row);
            inner->addSpacing(6);
        }
        column->addWidget(card);
    }
}

// Images go to the in-app viewer and other files to the system launcher. The viewer gets the
// document's images without its other files: for a.jpg, b.pdf and c.png, a tap on c.png passes
// {a.jpg, c.png} and start 1, not 2.
void ServiceProofListWidget::openAttachment(const ServiceProof& proof, const QString& url) {
    if (proofAttachmentIsImage(url)) {
        QStringList images;
        for (const QString& attachment : proof.attachments.value_or(QStringList())) {
            if (proofAttachmentIsImage(attachment)) {
                images << attachment;
            }
        }
        // indexOf gives the first match, so an address listed twice opens at its first place. The
        // lower bound of 0 keeps a missing one (-1) from becoming the start page.
        const int start = static_cast<int>(std::max<qsizetype>(0, images.indexOf(url)));
        desktop_navigation::desktopPush(
            this,
            [start, images, opener = QPointer<QWidget>(this)](QWidget* parent) -> QWidget* {
                auto* viewer = new ZoomImageScreen(start, images, parent);
                // The tapped attachment's picture flies into the viewer.
                viewer->flyFrom(opener.data());
                return viewer;
            },
            QStringLiteral("Zoom image"));
        return;
    }
    auto* launcher = platform_services::get<platform::UrlLauncher>();
    // An address that may not be opened, a missing launcher, a refusal and an exception all leave
    // this false and end in the same message. The exception is caught here so that it does not
    // leave the tap handler.
    bool opened = false;
    if (proofAttachmentOpenable(url) && launcher != nullptr) {
        try {
            opened = launcher->launch(QUrl(url));
        } catch (...) {
            opened = false;
        }
    }
    if (!opened) {
        common::showAppToast(design::context().copy(QStringLiteral("Could not open this file. Please try again.")), AppToastType::error);
    }
}
