// The glass search field over maps and lists: search icon, one-line field, clear button or a suffix.
#include "kivo/overlays/overlay_search_field.h"

#include "kivo/controls/icon_button.h"
#include "kivo/foundation/kivo_strings.h"
#include "ui/controls/accessibility.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>
#include <QHBoxLayout>
#include <QLineEdit>

namespace {

// The room above and below the field's line, inside the line edit.
constexpr int kTextRoom = 8;

}  // namespace

ZeltoOverlaySearchField::ZeltoOverlaySearchField(const QString& hint, const QString& clearTooltip,
                                                 std::function<void()> onClear, QWidget* parent)
    : ZeltoSurface(ZeltoSurfaceRole::chrome, ZeltoSurfaceLevel::standard, parent),
      m_onClear(std::move(onClear)) {
    setRadius(28);
    m_row = new QHBoxLayout(this);
    m_row->setSpacing(0);
    m_searchIcon = new KivoIconButton(QStringLiteral("search"), QString(), 48, 24, this);
    // A decoration, not a control: no focus stop and no press.
    m_searchIcon->setInteractive(false);
    m_searchIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    accessibility::setRole(m_searchIcon, QAccessible::Graphic);
    m_searchIcon->setToolTip(QString());
    m_row->addWidget(m_searchIcon);
    m_edit = new QLineEdit(this);
    m_edit->setFrame(false);
    m_edit->setPlaceholderText(hint);
    m_edit->setAccessibleName(hint);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    // Once, before any palette: every new style sheet puts back the palette the field had when it was
    // last polished, which would undo the theme's colours set just before it. No padding: a line edit
    // clips its text to within its padding, which would cut the Arabic letters that reach below the
    // font's line; the room above and below the text is the field's own height (restyle).
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
    m_row->addWidget(m_edit, 1);
    m_clear = new KivoIconButton(QStringLiteral("close"), clearTooltip, 44, 22, this);
    m_row->addWidget(m_clear);
    setFocusProxy(m_edit);
    connect(m_clear, &TapControl::tapped, this, [this] {
        if (m_onClear) {
            m_onClear();
        }
        m_edit->setFocus(Qt::OtherFocusReason);
    });
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_onChanged) {
            m_onChanged(text);
        }
    });
    connect(m_edit, &QLineEdit::textChanged, this, &ZeltoOverlaySearchField::refreshEnd);
    restyle();
    refreshEnd();
    // Queued: the window's palette and style sheet are applied on the same change and re-polish the
    // field, which would otherwise keep the old theme's placeholder colour.
    connect(&DesignContext::instance(), &DesignContext::changed, this, &ZeltoOverlaySearchField::restyle,
            Qt::QueuedConnection);
}

void ZeltoOverlaySearchField::setSuffix(QWidget* suffix) {
    if (m_suffix != nullptr) {
        m_suffix->deleteLater();
    }
    m_suffix = suffix;
    if (suffix != nullptr) {
        suffix->setParent(this);
        m_row->addWidget(suffix);
    }
    refreshEnd();
}

void ZeltoOverlaySearchField::setDense(bool dense) {
    m_dense = dense;
    restyle();
}

void ZeltoOverlaySearchField::setBare(bool bare) {
    m_bare = bare;
    update();
}

void ZeltoOverlaySearchField::paintEvent(QPaintEvent* event) {
    if (!m_bare) {
        ZeltoSurface::paintEvent(event);
    }
}

void ZeltoOverlaySearchField::refreshEnd() {
    const bool empty = m_edit->text().isEmpty();
    if (m_suffix != nullptr) {
        m_suffix->setVisible(empty);
    }
    if (m_clearFadeMs <= 0 || m_suffix != nullptr || !isVisible()) {
        if (m_clearFade != nullptr) {
            m_clearFade->stop();
            m_clear->setGraphicsEffect(nullptr);
        }
        m_clear->setVisible(!empty);
        return;
    }
    // Fading: the button keeps its place while it fades out and is hidden at the end.
    if (!empty && m_clear->isVisible() && m_clear->graphicsEffect() == nullptr) {
        return;
    }
    if (empty && !m_clear->isVisible()) {
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(m_clear->graphicsEffect());
    if (effect == nullptr) {
        effect = new QGraphicsOpacityEffect(m_clear);
        effect->setOpacity(empty ? 1.0 : 0.0);
        m_clear->setGraphicsEffect(effect);
    }
    if (m_clearFade == nullptr) {
        m_clearFade = new QVariantAnimation(this);
        connect(m_clearFade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            if (auto* fading = qobject_cast<QGraphicsOpacityEffect*>(m_clear->graphicsEffect())) {
                fading->setOpacity(value.toDouble());
            }
        });
        connect(m_clearFade, &QVariantAnimation::finished, this, [this] {
            const bool gone = m_edit->text().isEmpty();
            m_clear->setGraphicsEffect(nullptr);
            m_clear->setVisible(!gone);
        });
    }
    m_clearFade->stop();
    m_clearFade->setDuration(m_clearFadeMs);
    m_clearFade->setStartValue(effect->opacity());
    m_clearFade->setEndValue(empty ? 0.0 : 1.0);
    m_clear->setVisible(true);
    m_clearFade->start();
}

void ZeltoOverlaySearchField::restyle() {
    const AppTheme& theme = design::theme();
    const ColorScheme& scheme = theme.scheme;
    const int vertical = m_dense ? 9 : 15;
    m_row->setContentsMargins(0, vertical - kTextRoom, 4, vertical - kTextRoom);
    m_edit->setFont(design::font(theme.text.bodyLarge));
    m_edit->setMinimumHeight(m_edit->sizeHint().height() + 2 * kTextRoom);
    QPalette p = m_edit->palette();
    p.setColor(QPalette::Text, scheme.onSurface);
    p.setColor(QPalette::PlaceholderText,
               scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface);
    p.setColor(QPalette::Base, Qt::transparent);
    m_edit->setPalette(p);
    m_searchIcon->setColor(scheme.onSurfaceVariant);
    m_searchIcon->setAccessibleName(kivoStrings(this).search);
}
