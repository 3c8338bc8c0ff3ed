// The CRM's dialog and sheet frames, the confirmation and the sheet opener.
#include "screens/crm/kit/crm_dialogs.h"

#include "kivo/pages/page_controls.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/kit/crm_wheel_scroll.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"

#include <QBoxLayout>
#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPromise>

#include <memory>

#include <algorithm>

namespace crm_sheet {

int sideMargin(int windowWidth) {
    // The margin on one side; the sheet opener takes it off twice.
    return compact(windowWidth) ? 8 : 14;
}

int maxWidth(int windowWidth) {
    // A compact window has no cap of its own, a larger one stops at 820: 1200 gives 820 and 815
    // gives 815, if neither counts as compact.
    return compact(windowWidth) ? windowWidth : std::min(windowWidth, 820);
}

int maxHeight(int windowWidth, int windowHeight) {
    // The cast drops the fraction. A window 800 high allows 752 when compact and 704 otherwise,
    // which leaves a strip of the page visible above the sheet.
    return static_cast<int>(windowHeight * (compact(windowWidth) ? 0.94 : 0.88));
}

}  // namespace crm_sheet

namespace {

class DragHandle final : public QWidget {
public:
    explicit DragHandle(QWidget* parent) : QWidget(parent) { setFixedSize(46, 4); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(design::palette().outlineStrong);
        // The radius is half of the fixed height of 4, which makes the ends fully round.
        painter.drawRoundedRect(QRectF(rect()), 2, 2);
    }
};

// The header row shared by the dialog and the sheet: tile, title (and subtitle), close button.
QWidget* headerRow(const QString& icon, const QString& title, const QString& subtitle,
                   std::function<void()> onClose, QWidget* parent) {
    const AppTheme& theme = design::theme();
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 14, 12, 12);
    layout->setSpacing(12);
    layout->addWidget(new CrmIconTile(icon, row), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    TextStyle titleStyle = theme.text.titleLarge;
    titleStyle.weight = 800;
    auto* titleLabel =
        crm_home::label(design::context().copy(title), titleStyle, theme.scheme.onSurface, row);
    titleLabel->setObjectName(QStringLiteral("crm_sheet_title"));
    titleLabel->setWordWrap(true);
    texts->addWidget(titleLabel);
    // An empty subtitle adds no label at all, so the title row stays at its single-line height.
    // The dialog uses it this way.
    if (!subtitle.isEmpty()) {
        TextStyle subStyle = theme.text.bodySmall;
        subStyle.size = 12.5;
        auto* subLabel =
            crm_home::label(design::context().copy(subtitle), subStyle, crm_home::secondaryText(), row);
        subLabel->setWordWrap(true);
        texts->addWidget(subLabel);
    }
    // The texts take all the spare width, which pushes the close button to the far edge and gives
    // a long title room to wrap.
    layout->addLayout(texts, 1);
    auto* close =
        new CrmIconAction(QStringLiteral("Close"), QStringLiteral("close"), std::move(onClose), row);
    close->setObjectName(QStringLiteral("crm_sheet_close"));
    layout->addWidget(close, 0, Qt::AlignTop);
    return row;
}

}  // namespace

// ---- GlassDialog ----------------------------------------------------------------------------------------

namespace {

ZeltoLiquidDialog::Options dialogOptions() {
    ZeltoLiquidDialog::Options options;
    options.insetPadding = QMargins(14, 14, 14, 14);
    options.maxWidth = 760;
    options.minWidth = 320;
    options.shape = BorderRadiusSpec{CornerRadii::all(28)};
    return options;
}

}  // namespace

// The base gets no content of its own; the constructor builds header, divider and content and puts
// them as one card into surface(), whose layout the base must already have created.
GlassDialog::GlassDialog(const QString& title, QWidget* content, bool scrollable, QWidget* parent)
    : ZeltoLiquidDialog(nullptr, dialogOptions(), parent), m_title(title) {
    setObjectName(QStringLiteral("crm_glass_dialog"));
    setWindowTitle(design::context().copy(title));
    setAccessibleName(design::context().copy(title));
    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The close action holds a guarded pointer, so calling it after the dialog is gone does
    // nothing. An empty value there means dismissed rather than answered.
    QPointer<GlassDialog> self(this);
    column->addWidget(headerRow(
        QStringLiteral("edit_note"), title, {},
        [self] {
            if (self) {
                self->closeWith({});
            }
        },
        body));
    column->addWidget(new PageDivider(body));
    auto* padded = new QWidget();
    auto* paddedLayout = new QVBoxLayout(padded);
    paddedLayout->setContentsMargins(16, 16, 16, 16);
    if (content != nullptr) {
        paddedLayout->addWidget(content);
    }
    // When scrollable, only the content moves, while the header and its close button stay in
    // place. Otherwise the content is laid out at its own height.
    if (scrollable) {
        column->addWidget(new CrmScrollRegion(padded, body), 1);
    } else {
        padded->setParent(body);
        column->addWidget(padded, 1);
    }
    // No card margins, so that the divider runs from edge to edge; the padding sits around the
    // content instead.
    auto* card = new PremiumCrmCard(body, QMargins(0, 0, 0, 0), surface());
    surface()->layout()->addWidget(card);
}

void GlassDialog::closeWith(const QVariant& value) {
    // Stored before accept() or reject(), because these emit finished at once and the handler in
    // open() reads the value right then.
    m_value = value;
    // What counts is whether a value is there, not what it says: QVariant(false) is valid and
    // accepts the dialog, while only an empty QVariant rejects it.
    if (value.isValid()) {
        accept();
    } else {
        reject();
    }
}

GlassDialog* GlassDialog::around(const QWidget* widget) {
    // The search starts at the parent, so a dialog passed in is not its own result. The nearest
    // enclosing dialog wins, and null comes back for a null widget or when there is none.
    for (QWidget* at = widget != nullptr ? widget->parentWidget() : nullptr; at != nullptr;
         at = at->parentWidget()) {
        if (auto* dialog = qobject_cast<GlassDialog*>(at)) {
            return dialog;
        }
    }
    return nullptr;
}

void GlassDialog::mousePressEvent(QMouseEvent* event) {
    if (m_closeOnOutsideTap && !surface()->geometry().contains(event->position().toPoint())) {
        closeWith({});
        // The press ends here: it has already closed the dialog and must not be handled by the
        // base as well.
        return;
    }
    ZeltoLiquidDialog::mousePressEvent(event);
}

QCoro::Task<QVariant> GlassDialog::open(QWidget* context, GlassDialog* dialog) {
    if (dialog == nullptr) {
        co_return QVariant();
    }
    QPointer<GlassDialog> guard(dialog);
    if (context != nullptr && dialog->parentWidget() == nullptr) {
        // The flags are passed along because the one-argument setParent() clears the window type,
        // which would embed the dialog in the window as a plain child. A dialog that already has a
        // parent keeps it.
        dialog->setParent(context->window(), dialog->windowFlags());
    }
    // Settled from the dialog's own signal; the dialog is deleted only after the value was read.
    auto promise = std::make_shared<QPromise<QVariant>>();
    promise->start();
    QFuture<QVariant> closed = promise->future();
    // Both finished and destroyed lead here, and the first one wins: a second call finds the
    // future finished and leaves the result alone. The lambdas share ownership of the promise, so
    // it lives as long as a signal can still arrive.
    const auto settle = [promise](const QVariant& value) {
        if (!promise->future().isFinished()) {
            promise->addResult(value);
            promise->finish();
        }
    };
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [guard, settle](int) { settle(guard ? guard->value() : QVariant()); });
    // Covers a dialog deleted without being closed, for example together with its window. Without
    // this the awaiting caller would never resume; it gets an empty value instead.
    QObject::connect(dialog, &QObject::destroyed, [settle] { settle(QVariant()); });
    // The static open() of this class hides the one of QDialog, so the name has to be qualified.
    // The call returns at once and the result arrives through the future.
    dialog->QDialog::open();
    const QVariant value = co_await std::move(closed);
    // The guard is null if the dialog was destroyed while we waited. deleteLater() leaves the
    // deletion to the event loop, so a dialog still inside its own signal is not torn down under
    // it.
    if (guard) {
        guard->deleteLater();
    }
    co_return value;
}

// ---- GlassBottomSheet ---------------------------------------------------------------------------------

GlassBottomSheet::GlassBottomSheet(const QString& title, const QString& subtitle, QWidget* content,
                                   QWidget* parent)
    : QWidget(parent), m_content(content) {
    setObjectName(QStringLiteral("crm_bottom_sheet"));
    setAccessibleName(design::context().copy(title));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(0);
    column->addWidget(new DragHandle(body), 0, Qt::AlignHCenter);
    QPointer<GlassBottomSheet> self(this);
    column->addWidget(headerRow(
        QStringLiteral("tune"), title, subtitle,
        [self] {
            if (self) {
                self->closeSheet();
            }
        },
        body));
    column->addWidget(new PageDivider(body));
    auto* inner = new QWidget();
    // Kept as a member because sizeHint() asks this column for the height of the content.
    m_column = new QVBoxLayout(inner);
    m_column->setContentsMargins(16, 14, 16, 16);
    m_column->setSpacing(12);
    if (content != nullptr) {
        m_column->addWidget(content);
    }
    auto* region = new CrmScrollRegion(inner, body);
    region->setObjectName(QStringLiteral("crm_sheet_scroll"));
    column->addWidget(region, 1);
    outer->addWidget(new PremiumCrmCard(body, QMargins(0, 0, 0, 0), this));
}

void GlassBottomSheet::closeSheet(const QVariant& value) {
    // The sheet is looked up at the time of closing, since the frame is built before it has to
    // stand in one. Outside a sheet the call does nothing; without a value the sheet is dismissed
    // instead of closed with a result.
    if (ZeltoBottomSheet* sheet = crm_home::enclosingSheet(this)) {
        if (value.isValid()) {
            sheet->close(value);
        } else {
            sheet->dismiss();
        }
    }
}

QSize GlassBottomSheet::sizeHint() const {
    const QWidget* host = window();
    const int windowWidth = host != nullptr ? host->width() : 800;
    const int windowHeight = host != nullptr ? host->height() : 600;
    const int inner = m_column->sizeHint().height();
    // 10 and 4 repeat the column's top margin and the drag handle's height from above, so change
    // them together.
    const int chrome = 10 + 4 + 70 + 1;
    // The sheet is as high as its content until it meets the cap. Content of 300 asks for 300 + 85
    // + 8 = 393; content of 900 in a non-compact window 800 high is held at 704 and the scroll
    // region takes over.
    const int wanted = std::min(inner + chrome + 8, crm_sheet::maxHeight(windowWidth, windowHeight));
    return {crm_sheet::maxWidth(windowWidth), wanted};
}

namespace crm_home {

ZeltoBottomSheet* enclosingSheet(const QWidget* inside) {
    // Starts at the parent, so a sheet passed in does not find itself, and a null widget gives
    // null.
    for (QWidget* at = inside != nullptr ? inside->parentWidget() : nullptr; at != nullptr;
         at = at->parentWidget()) {
        if (auto* sheet = qobject_cast<ZeltoBottomSheet*>(at)) {
            return sheet;
        }
    }
    return nullptr;
}

QCoro::Task<QVariant> showCrmBottomSheet(QWidget* context,
                                         std::function<QWidget*(ZeltoBottomSheet* sheet)> builder) {
    if (context == nullptr || context->window() == nullptr) {
        co_return QVariant();
    }
    const int windowWidth = context->window()->width();
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.useSafeArea = true;
    // The margins on both sides come off the width cap: a non-compact window of 1200 gives 820 -
    // 28 = 792, a compact one of 400 gives 400 - 16 = 384.
    options.maxWidth = crm_sheet::maxWidth(windowWidth) - 2 * crm_sheet::sideMargin(windowWidth);
    options.shape = SheetShape{SheetShape::Kind::roundedRectangle, BorderRadiusSpec{CornerRadii::all(28)}};
    // The sheet stands on the window, outside the presentation host that styles the app's controls: it
    // takes the theme itself (as the CRM's dialogs do), or its lists would draw the platform's scroll bar
    // (arrows and a light track over the frame's corner).
    const auto themed = [builder = std::move(builder)](ZeltoBottomSheet* sheet) -> QWidget* {
        presentation::applyTheme(sheet);
        // The sheet is the connection's context object, so the connection ends with it and the
        // lambda cannot run on a deleted sheet.
        QObject::connect(&DesignContext::instance(), &DesignContext::changed, sheet,
                         [sheet] { presentation::applyTheme(sheet); });
        return builder(sheet);
    };
    // The sheet takes its frame's title (the frame is named so) as its name to a screen reader.
    QFuture<QVariant> closed = showZeltoLiquidBottomSheet(context, themed, options);
    const QVariant value = co_await std::move(closed);
    co_return value;
}

// Title and message are taken by value: a coroutine copies such parameters into its frame, while
// references could dangle once it is suspended.
QCoro::Task<bool> confirm(QWidget* context, QString title, QString message) {
    if (context == nullptr) {
        co_return false;
    }
    const AppTheme& theme = design::theme();
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* text = crm_home::label(design::context().copy(message), theme.text.bodyMedium,
                                 theme.scheme.onSurface, content);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    // The dialog has to exist before the buttons, because their actions close it. It takes over
    // the content now, and the button row can still join the content's column afterwards.
    auto* dialog = new GlassDialog(title, content, true, context->window());
    QPointer<GlassDialog> self(dialog);
    auto* cancel = new CrmGlassButton(
        QStringLiteral("Cancel"), QStringLiteral("close"),
        [self] {
            if (self) {
                // Cancel is a real answer: it closes with a valid false, unlike the header's close
                // button, which leaves the value empty.
                self->closeWith(QVariant(false));
            }
        },
        false, content);
    auto* accept = new CrmGlassButton(
        QStringLiteral("Confirm"), QStringLiteral("done"),
        [self] {
            if (self) {
                self->closeWith(QVariant(true));
            }
        },
        true, content);
    row->addWidget(cancel, 1);
    row->addWidget(accept, 1);
    column->addLayout(row);
    auto opened = GlassDialog::open(context, dialog);
    const QVariant value = co_await std::move(opened);
    // Only Confirm gives true. Cancel yields false, and a dialog that was dismissed or destroyed
    // yields an empty value, which counts as false too.
    co_return value.isValid() && value.toBool();
}

}  // namespace crm_home
