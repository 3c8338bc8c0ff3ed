// The section content sheet.
#include "screens/sites/editor/section_editor_sheet.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "models/sites/zelto_sites_utils.h"
#include "networks/failure_text.h"
#include "networks/sites/zelto_sites_api.h"
#include "screens/sites/editor/site_image_upload.h"
#include "ui/controls/app_bars.h"
#include "locale/text_direction.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "screens/sites/zelto_sites_widgets.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The same key form names upload buttons, link fields and the draft's invalid links, so an entry
// in one can be looked up in the others. "image" without an index stays "image"; with index 2 it
// becomes "items.2.image".
QString uploadKeyOf(const QString& key, std::optional<int> itemIndex) {
    return itemIndex ? QStringLiteral("items.%1.%2").arg(*itemIndex).arg(key) : key;
}

// A long text in the look of the sheet's one-line fields: its label above a filled box with the
// 18-radius outline coloured by state (focused, enabled, disabled), the typed text inside it.
class GlassNotesBox final : public QWidget {
public:
    // Adding the edit to the layout makes it a child of this box, so m_edit lives as long as the
    // box that paints around it. The layout has to be in place before restyle() runs, because that
    // sets its spacing and margins.
    GlassNotesBox(const QString& label, QPlainTextEdit* edit, QWidget* parent)
        : QWidget(parent), m_label(label), m_edit(edit) {
        auto* column = new QVBoxLayout(this);
        m_labelView = new QLabel(DesignContext::instance().copy(label), this);
        m_labelView->setTextFormat(Qt::PlainText);
        m_labelView->setBuddy(edit);
        column->addWidget(m_labelView);
        column->addWidget(edit);
        edit->setFrameShape(QFrame::NoFrame);
        // Focus goes to the edit while the outline is painted here, so the box watches the edit's
        // focus events to know when to repaint.
        edit->installEventFilter(this);
        setFocusProxy(edit);
        restyle();
        connect(&DesignContext::instance(), &DesignContext::changed, this, &GlassNotesBox::restyle);
    }

protected:
    // Paints the filled box behind the edit, reaching the content padding beyond it above and
    // below and filling the full width. With padding 16 and an edit at top 40, 100 high in a 300
    // wide widget, the box starts at y 24.5 and is 299 by 131. The half pixels keep a thin outline
    // sharp and inside the widget.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const int pad = int(std::lround(m_decoration.contentPadding));
        const QRect edit = m_edit->geometry();
        const QRectF box(0.5, edit.top() - pad + 0.5, width() - 1.0, edit.height() + 2 * pad - 1.0);
        const auto border = m_decoration.borderFor(isEnabled(), m_edit->hasFocus(), false);
        // A state without a border still gets its fill, with a radius of 16 and no pen.
        const double radius = border ? border->radius : 16.0;
        painter.setBrush(m_decoration.fill);
        painter.setPen(border ? QPen(border->side, border->width) : QPen(Qt::NoPen));
        painter.drawRoundedRect(box, radius, radius);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
            update();
        }
        // The event is only observed: the base call lets it through, so the edit still gets its
        // focus change.
        return QWidget::eventFilter(watched, event);
    }

private:
    // Runs once from the constructor and again on each design change. It rebuilds the decoration
    // that paintEvent() reads, so the colours and metrics of the label, the text and the painted
    // box change together.
    void restyle() {
        const AppTheme& theme = design::theme();
        m_decoration = glassInputDecoration(theme.scheme, 1.0, {}, m_label);
        m_decoration.applyText(m_labelView, m_decoration.labelStyle);
        m_decoration.applyText(m_edit, GlassFormStyle::textStyle(theme.scheme, 1.0));
        m_labelView->setAlignment(text_direction::startEdge(DesignContext::instance().layoutDirection()) | Qt::AlignVCenter);
        m_edit->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; padding: 0; }"));
        const int pad = int(std::lround(m_decoration.contentPadding));
        auto* column = static_cast<QVBoxLayout*>(layout());
        // The painted box begins one padding above the edit, so the spacing holds that padding
        // plus a 4 pixel gap under the label: with padding 16 the spacing is 20. The bottom margin
        // leaves room for the part of the box below the edit.
        column->setSpacing(pad + 4);
        column->setContentsMargins(pad, 0, pad, pad);
        update();
    }

    QString m_label;
    QPlainTextEdit* m_edit;
    QLabel* m_labelView = nullptr;
    GlassInputDecoration m_decoration;
};

// A field's text widget: one line, or several for the long texts; written right to left in Arabic.
QWidget* textField(const QString& label, const QString& text, int lines, bool rightToLeft,
                   std::function<void(const QString&)> onEdit, QWidget* parent,
                   GlassTextField** lineOut = nullptr, const QString& hint = {}) {
    // For several lines `lineOut` and `hint` are not used. The caller's pointer keeps its initial
    // null, which is why callers test it before they touch the line edit.
    if (lines > 1) {
        QPlainTextEdit* edit = editor_form::notesEdit(label, text, lines, parent);
        if (rightToLeft) {
            edit->setLayoutDirection(Qt::RightToLeft);
        }
        // Connected after the edit got its starting text, so filling it does not call `onEdit`.
        // Unlike the one-line case below, later changes made by code would call it too.
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
                         [edit, onEdit] { onEdit(edit->toPlainText()); });
        return new GlassNotesBox(label, edit, parent);
    }
    auto* field = new GlassTextField(label, hint, 1.0, parent);
    field->setText(text);
    field->lineEdit()->setAccessibleName(label);
    if (rightToLeft) {
        field->setLayoutDirection(Qt::RightToLeft);
    }
    // textEdited fires for typing but not for setText(), so only the user's own changes reach the
    // draft.
    QObject::connect(field->lineEdit(), &QLineEdit::textEdited, field,
                     [onEdit](const QString& value) { onEdit(value); });
    if (lineOut != nullptr) {
        *lineOut = field;
    }
    return field;
}

// A tonal upload button (the upload icon), with its small loader shown in place of the icon while its
// image uploads.
KivoIconButton* uploadButton(const QString& name, int size, int iconSize, QWidget* parent) {
    // The loader is placed by hand because no layout manages it: a 40 button puts the 14 loader at
    // 13, a 36 button at 11. refreshUploads() finds it again as the button's KivoLoader child and
    // switches between it and the icon.
    auto* button = new KivoIconButton(QStringLiteral("upload"), name, size, iconSize, parent);
    button->setTonal(true);
    auto* loader = new KivoLoader(14, button);
    loader->move((size - 14) / 2, (size - 14) / 2);
    loader->hide();
    return button;
}

}  // namespace

// The section is moved into m_section, and the draft is then built from that member rather than
// from the emptied parameter. This relies on m_section being declared before m_draft, since
// members are initialised in declaration order.
ZeltoSitesSectionEditorSheet::ZeltoSitesSectionEditorSheet(std::int64_t siteId, const QString& siteLanguage,
                                                           ZeltoSiteSection section, QWidget* parent)
    : QWidget(parent),
      m_siteId(siteId),
      m_section(std::move(section)),
      m_draft(m_section.type, m_section.content(), siteLanguage) {
    setObjectName(QStringLiteral("section_editor"));
    const QString title = QStringLiteral("Edit ") + zelto_sites_utils::zeltoSiteSectionLabel(m_section.type);
    setAccessibleName(title);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(10);

    auto* close = new KivoIconButton(QStringLiteral("close"), QStringLiteral("Close"), 36, 20, this);
    close->setObjectName(QStringLiteral("section_editor_close"));
    connect(close, &TapControl::tapped, this, &ZeltoSitesSectionEditorSheet::closeRequested);
    outer->addWidget(
        zeltoLiquidAppBarWidget(title, std::nullopt, std::nullopt, {close}, nullptr, false, this));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(12);

    // A site in one language gets no chips, so switchLanguage() checks m_languages for null before
    // using it.
    if (m_draft.bilingual()) {
        m_languages = new ZsFilterChips(
            {QStringLiteral("en"), QStringLiteral("ar")}, m_draft.editingLanguage(),
            [this](const QString& language) { switchLanguage(language); },
            {{QStringLiteral("en"), QStringLiteral("English content")}, {QStringLiteral("ar"), QStringLiteral("المحتوى العربي")}},
            body);
        m_languages->setObjectName(QStringLiteral("section_editor_languages"));
        // The object names below rely on the chips coming in the order of the keys passed above,
        // English first.
        const QList<SelectChip*> chips = m_languages->chips();
        chips[0]->setObjectName(QStringLiteral("section_editor_language_en"));
        chips[1]->setObjectName(QStringLiteral("section_editor_language_ar"));
        column->addWidget(m_languages);
    }

    SectionCard* fields = SectionCard::panel(body, 12, 20);
    fields->setPadding(QMargins(16, 16, 16, 16));
    m_fields = fields->body();
    column->addWidget(fields);

    // For a type without items this whole block is skipped and m_items stays null, which
    // buildItems() takes as its sign to do nothing.
    if (m_draft.itemTemplate()) {
        auto* itemsHead = new QHBoxLayout;
        m_itemsTitle = page_text::label({}, page_text::Role::heading, body);
        itemsHead->addWidget(m_itemsTitle, 1);
        auto* add = new KivoButton(QStringLiteral("Add item"), QStringLiteral("add"), body);
        add->setObjectName(QStringLiteral("section_editor_add_item"));
        // Compact: 36 high and as wide as its plus and label.
        add->setFixedHeight(36);
        add->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Item changes go to the draft first and the cards are then built anew from it. Each
        // card's callbacks hold its index, so adding, removing or moving an item has to be
        // followed by a rebuild.
        connect(add, &TapControl::tapped, this, [this] {
            m_draft.addItem();
            buildItems();
        });
        itemsHead->addWidget(add, 0, Qt::AlignVCenter);
        column->addLayout(itemsHead);
        auto* items = new QWidget(body);
        m_items = new QVBoxLayout(items);
        m_items->setContentsMargins(0, 0, 0, 0);
        m_items->setSpacing(10);
        column->addWidget(items);
    }
    column->addStretch();
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    m_uploadLine = page_text::label({}, page_text::Role::secondary, this);
    m_uploadLine->setObjectName(QStringLiteral("section_editor_upload_progress"));
    m_uploadLine->hide();
    outer->addWidget(m_uploadLine);
    m_save =
        page_buttons::primary(QStringLiteral("Save section"), QStringLiteral("section_editor_save"), this);
    m_save->setIcon(QStringLiteral("check"));
    // save() returns as soon as its coroutine waits for the network, so the button's busy look
    // does not come from this call but from m_saving through refreshUploads().
    m_save->setSyncAction([this] { save(); });
    outer->addWidget(new ZsPremiumBottomActionBar({m_save}, this));

    // Both builders end in refreshUploads(), which uses the upload line and the save button, so
    // those have to exist before this point.
    buildFields();
    buildItems();
}

// Throws away the section-level rows and makes them again from the draft's texts in the editing
// language. Text typed earlier survives because each edit is stored in the draft at once.
void ZeltoSitesSectionEditorSheet::buildFields() {
    editor_form::clearRows(m_fields);
    // refreshUploads() uses every button in the map without a null check, so the entries of
    // cleared rows are taken out along with them.
    m_uploadButtons.remove(QStringLiteral("image"));
    m_uploadButtons.remove(QStringLiteral("url"));
    const bool arabic = m_draft.editingLanguage() == QLatin1String("ar");
    for (const QString& key : m_draft.fields()) {
        const QString label = section_content::fieldLabel(key);
        const bool link = section_content::isLinkKey(key);
        GlassTextField* line = nullptr;
        const bool image = section_content::isImageKey(key);
        // Links keep left-to-right direction even while Arabic is edited. The callback copies
        // `key` because it outlives this loop step; it stores the text in the draft's field texts,
        // which reach the content only when the draft syncs.
        QWidget* field = textField(
            label, m_draft.fieldText(key), section_content::fieldLines(key), arabic && !link,
            [this, key](const QString& text) { m_draft.setFieldText(key, text); }, m_fields->parentWidget(),
            &line, image ? QStringLiteral("https://... or upload") : QString());
        field->setObjectName(QStringLiteral("section_field_") + key);
        if (line != nullptr && section_content::isCoordinateKey(key)) {
            // A decimal number keyboard where the platform has one.
            line->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        }
        // Kept so that showLinkErrors() can mark the field later. A rebuild inserts under the same
        // key and so replaces the previous field.
        if (line != nullptr && link) {
            m_linkFields.insert(key, line);
        }
        if (!image) {
            m_fields->addWidget(field);
            continue;
        }
        // The picture of the address above its field, following every change of the text.
        auto* holder = new QWidget(m_fields->parentWidget());
        auto* holderColumn = new QVBoxLayout(holder);
        holderColumn->setContentsMargins(0, 0, 0, 0);
        holderColumn->setSpacing(8);
        // The preview is shared with the lambda below, which keeps it alive after this loop step.
        // The holder is the connection's context, so the connection ends, and releases the
        // preview, when the row is destroyed.
        auto preview = std::make_shared<site_image_upload::ImagePreview>(holderColumn, 110);
        preview->show(m_draft.fieldText(key));
        if (line != nullptr) {
            connect(line->lineEdit(), &QLineEdit::textChanged, holder,
                    [preview](const QString& text) { preview->show(text); });
        }
        auto* row = new QWidget(holder);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(field, 1);
        KivoIconButton* upload = uploadButton(QStringLiteral("Upload image"), 40, 22, row);
        upload->setObjectName(QStringLiteral("section_upload_") + key);
        // `this->` is needed because the local button is also called `upload` and hides the
        // method.
        connect(upload, &TapControl::tapped, this, [this, key] { this->upload(key); });
        rowLayout->addWidget(upload);
        m_uploadButtons.insert(key, upload);
        holderColumn->addWidget(row);
        m_fields->addWidget(holder);
    }
    // Gives the new buttons the current state: if an upload is running during a rebuild, the
    // button made under its key shows the loader at once.
    refreshUploads();
}

// Rebuilds all item cards from the draft's content. It leaves the section-level rows alone, so
// adding or moving an item does not disturb the focus or cursor there.
void ZeltoSitesSectionEditorSheet::buildItems() {
    if (m_items == nullptr) {
        return;
    }
    editor_form::clearRows(m_items);
    // Drops only the item buttons, as the section-level ones are still on screen. erase() returns
    // the next valid iterator, so the loop must not also step forward after it.
    for (auto it = m_uploadButtons.begin(); it != m_uploadButtons.end();) {
        it = it.key().startsWith(QLatin1String("items.")) ? m_uploadButtons.erase(it) : std::next(it);
    }
    // The card indexes are positions in this list, which holds only the entries that are maps; the
    // same index goes back to the draft in every callback.
    const boost::json::array items = m_draft.items();
    const int count = static_cast<int>(items.size());
    page_text::setText(m_itemsTitle, QStringLiteral("Items (%1)").arg(count));
    const QStringList keys = m_draft.itemTemplate().value_or(QStringList());
    const bool arabic = m_draft.editingLanguage() == QLatin1String("ar");
    for (int index = 0; index < count; ++index) {
        SectionCard* card = SectionCard::panel(m_items->parentWidget(), 10, 18);
        card->setPadding(QMargins(14, 14, 14, 14));
        card->setObjectName(QStringLiteral("section_item_%1").arg(index));
        auto* head = new QHBoxLayout;
        head->addWidget(
            page_text::label(QStringLiteral("Item %1").arg(index + 1), page_text::Role::strong, card), 1);
        // The helper captures by reference because it is called only within this loop step. The
        // actions passed to it are kept by the connection and run later, so they must capture
        // `index` by value.
        const auto addAction = [&](const QString& icon, const QString& name, bool enabled,
                                   std::function<void()> action) {
            auto* button = new KivoIconButton(icon, name, 32, 18, card);
            button->setObjectName(QStringLiteral("section_item_%1_%2").arg(index).arg(icon));
            button->setEnabled(enabled);
            connect(button, &TapControl::tapped, this, [action = std::move(action)] { action(); });
            head->addWidget(button);
            return button;
        };
        // The first item cannot move up and the last cannot move down. With three items, index 0
        // has "Move up" disabled and index 2 has "Move down" disabled; a single item has both
        // disabled.
        addAction(QStringLiteral("arrow_upward"), QStringLiteral("Move up"), index > 0, [this, index] {
            m_draft.moveItem(index, -1);
            buildItems();
        });
        addAction(QStringLiteral("arrow_downward"), QStringLiteral("Move down"), index < count - 1,
                  [this, index] {
                      m_draft.moveItem(index, 1);
                      buildItems();
                  });
        KivoIconButton* remove =
            addAction(QStringLiteral("delete"), QStringLiteral("Remove item"), true, [this, index] {
                m_draft.removeItem(index);
                buildItems();
            });
        // Red in the theme of the moment: a live theme switch gives it the new theme's red.
        const auto red = [remove] { remove->setColor(page_text::color(page_text::Role::danger)); };
        red();
        connect(&DesignContext::instance(), &DesignContext::changed, remove, red);
        card->body()->addLayout(head);
        for (const QString& key : keys) {
            const bool link = section_content::isLinkKey(key);
            GlassTextField* line = nullptr;
            // Item texts are read from and written to the draft's content directly, without the
            // field texts used at section level. A rebuild after a move or removal therefore shows
            // what was typed without a sync first.
            QWidget* field = textField(
                section_content::fieldLabel(key), m_draft.itemText(index, key),
                section_content::itemFieldLines(key), arabic && !link,
                [this, index, key](const QString& text) { m_draft.setItemText(index, key, text); }, card,
                &line);
            if (line != nullptr && link) {
                m_linkFields.insert(uploadKeyOf(key, index), line);
            }
            field->setObjectName(QStringLiteral("section_item_%1_field_%2").arg(index).arg(key));
            // Among item fields only the key "image" gets a thumbnail and an upload button; other
            // keys are added as plain fields.
            if (key != QLatin1String("image")) {
                card->addWidget(field);
                continue;
            }
            auto* row = new QHBoxLayout;
            // The thumbnail before the field, drawn again when the field is left with another address.
            auto* thumbnailSlot = new QWidget(card);
            auto* slotLayout = new QHBoxLayout(thumbnailSlot);
            slotLayout->setContentsMargins(0, 0, 0, 0);
            // Replaces the thumbnail in the slot. The old one is hidden at once because
            // deleteLater() removes it only once control is back in the event loop, and until then
            // both would take up room. When there is no thumbnail for the address, the slot is
            // hidden too and the field gets the full width.
            const auto showThumbnail = [thumbnailSlot, slotLayout, index](const QString& address) {
                for (QWidget* old :
                     thumbnailSlot->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                    old->hide();
                    old->deleteLater();
                }
                QWidget* thumbnail = site_image_upload::itemThumbnail(address, thumbnailSlot);
                if (thumbnail != nullptr) {
                    thumbnail->setObjectName(QStringLiteral("section_item_%1_thumbnail").arg(index));
                    slotLayout->addWidget(thumbnail);
                }
                thumbnailSlot->setVisible(thumbnail != nullptr);
            };
            showThumbnail(m_draft.itemText(index, key));
            if (line != nullptr) {
                // editingFinished comes on Return or when the field loses focus, so the thumbnail
                // is not made again for each typed character.
                connect(line->lineEdit(), &QLineEdit::editingFinished, thumbnailSlot,
                        [showThumbnail, line] { showThumbnail(line->text()); });
            }
            row->addWidget(thumbnailSlot, 0, Qt::AlignBottom);
            row->addWidget(field, 1);
            KivoIconButton* upload = uploadButton(QStringLiteral("Upload"), 36, 20, card);
            upload->setObjectName(QStringLiteral("section_item_%1_upload").arg(index));
            connect(upload, &TapControl::tapped, this, [this, key, index] { this->upload(key, index); });
            row->addWidget(upload);
            m_uploadButtons.insert(uploadKeyOf(key, index), upload);
            card->body()->addLayout(row);
        }
        m_items->addWidget(card);
    }
    refreshUploads();
}

// Brings the widgets in line with m_uploadKey, m_uploadProgress and m_saving. Code that changes
// one of these calls it afterwards, as setting the member alone shows nothing.
void ZeltoSitesSectionEditorSheet::refreshUploads() {
    for (auto it = m_uploadButtons.cbegin(); it != m_uploadButtons.cend(); ++it) {
        // There is one upload key for the whole sheet, so at most one button shows the loader; the
        // other upload buttons stay enabled.
        const bool uploading = m_uploadKey && *m_uploadKey == it.key();
        it.value()->setEnabled(!uploading);
        // The small loader in place of the icon while this image uploads.
        it.value()->setIcon(uploading ? QString() : QStringLiteral("upload"));
        if (auto* loader = it.value()->findChild<KivoLoader*>()) {
            loader->setVisible(uploading);
        }
    }
    m_uploadLine->setVisible(m_uploadKey.has_value());
    // A fraction of 0.426 shows as 43%. The last percent sign has no digit after it, so arg()
    // leaves it as text.
    page_text::setText(m_uploadLine,
                       QStringLiteral("Uploading image… %1%").arg(qRound(m_uploadProgress * 100)));
    m_save->setButtonEnabled(!m_saving);
    m_save->setBusyShown(m_saving);
}

// Uses the result of the draft's last check and does no checking itself. A field not in the list
// gets an empty error, which clears the message of a link corrected since the previous save
// attempt.
void ZeltoSitesSectionEditorSheet::showLinkErrors() {
    const QStringList& invalid = m_draft.invalidLinks();
    const QString message =
        DesignContext::instance().copy(QString::fromLatin1(zelto_sites_utils::kSiteLinkMessage));
    for (auto it = m_linkFields.cbegin(); it != m_linkFields.cend(); ++it) {
        if (it.value()) {
            it.value()->setError(invalid.contains(it.key()) ? message : QString());
        }
    }
}

// Choosing the current language returns early and avoids a rebuild that would lose focus and
// cursor. Otherwise the draft switches first, storing the texts under the old language, because
// both builders read the new language from it.
void ZeltoSitesSectionEditorSheet::switchLanguage(const QString& language) {
    if (language == m_draft.editingLanguage()) {
        return;
    }
    m_draft.switchLanguage(language);
    if (m_languages != nullptr) {
        m_languages->setSelected(language);
    }
    buildFields();
    buildItems();
}

// Starts the upload without waiting for it. The coroutine gets a QPointer because the sheet can be
// closed while the file is picked or sent.
void ZeltoSitesSectionEditorSheet::upload(const QString& key, std::optional<int> itemIndex) {
    (void)runUpload(QPointer<ZeltoSitesSectionEditorSheet>(this), key, itemIndex);
}

// The key and index are taken by value, so the coroutine keeps its own copies after upload() has
// returned. After the wait, `self` is tested before any member is used.
QCoro::Task<void> ZeltoSitesSectionEditorSheet::runUpload(QPointer<ZeltoSitesSectionEditorSheet> self,
                                                          QString key, std::optional<int> itemIndex) {
    if (!self) {
        co_return;
    }
    const QString uploadKey = uploadKeyOf(key, itemIndex);
    const std::int64_t siteId = self->m_siteId;
    const auto progress = [self, uploadKey](double fraction) {
        // Progress counts only while this upload still owns the key. If another has been started
        // since, its picked() has replaced the key, and late progress from this one must not
        // overwrite the newer figure.
        if (self && self->m_uploadKey == uploadKey) {
            self->m_uploadProgress = fraction;
            self->refreshUploads();
        }
    };
    // The key is set once a file is picked (the picker's own wait shows nothing).
    const auto picked = [self, uploadKey] {
        if (self) {
            self->m_uploadKey = uploadKey;
            self->m_uploadProgress = 0.0;
            self->refreshUploads();
        }
    };
    auto pickAndUploadTask = site_image_upload::pickAndUpload(siteId, progress, {}, picked);
    const site_image_upload::Outcome outcome = co_await std::move(pickAndUploadTask);
    if (!self) {
        co_return;
    }
    // A failure is shown as a toast and an address goes into the draft. With neither, no text
    // changes and only the state below is cleared.
    if (!outcome.failure.isEmpty()) {
        page_toast::show(outcome.failure);
    } else if (!outcome.url.isEmpty()) {
        // Texts typed meanwhile are kept: the fields are read before the address goes in.
        self->m_draft.sync();
        // The draft now holds the address but the widgets still show the old text, so the matching
        // half of the sheet is rebuilt: the cards for an item, the fields otherwise.
        self->m_draft.setUploadedUrl(key, outcome.url, itemIndex);
        if (itemIndex) {
            self->buildItems();
        } else {
            self->buildFields();
        }
    }
    // Cleared only if the key is still this upload's own; a newer upload keeps its loader and
    // progress line.
    if (self->m_uploadKey == uploadKey) {
        self->m_uploadKey.reset();
    }
    self->refreshUploads();
}

// A second tap while a save runs is ignored. This works because runSave() starts at once and sets
// m_saving before its first wait, so the flag is already up when this call returns.
void ZeltoSitesSectionEditorSheet::save() {
    if (m_saving) {
        return;
    }
    (void)runSave(QPointer<ZeltoSitesSectionEditorSheet>(this));
}

// `self` needs no test at the start, since save() calls this on a live sheet and it runs straight
// on to the first wait.
QCoro::Task<void> ZeltoSitesSectionEditorSheet::runSave(QPointer<ZeltoSitesSectionEditorSheet> self) {
    // The check also syncs the typed texts into the content, so it has to come before content() is
    // read below. Link errors are refreshed before the refusal is handled, so old messages go away
    // when the check passes too.
    const std::optional<QString> refused = self->m_draft.checkForSave();
    self->showLinkErrors();
    if (refused) {
        page_toast::show(*refused);
        co_return;
    }
    self->m_saving = true;
    self->refreshUploads();
    try {
        // A copy is sent, so the draft keeps its content and a failed save can be tried again from
        // the same sheet.
        boost::json::object content = self->m_draft.content();
        auto updateSectionTask =
            ZeltoSitesApi::updateSection(self->m_siteId, self->m_section, std::move(content), std::nullopt);
        co_await std::move(updateSectionTask);
        if (!self) {
            co_return;
        }
        // The busy look is left as it is here because saved() makes show() close the sheet.
        // Nothing is touched after the signal, as its receivers may end this widget's life.
        self->m_saving = false;
        Q_EMIT self->saved();
        co_return;
    } catch (...) {
        // If the sheet was closed during the request, its failure is not shown. The text is made
        // inside the handler because current_exception() returns the error only there.
        if (!self) {
            co_return;
        }
        page_toast::show(network_failure::text(std::current_exception()));
    }
    // Reached only after a failure: the save button becomes usable again and the sheet stays open
    // with its texts.
    self->m_saving = false;
    self->refreshUploads();
}

// Opens the sheet and finishes when it closes. The result is true only if the section was saved
// and `from` still exists, so a caller may go on using that widget after true.
QCoro::Task<bool> ZeltoSitesSectionEditorSheet::show(QWidget* from, std::int64_t siteId, QString siteLanguage,
                                                     ZeltoSiteSection section) {
    QPointer<QWidget> guard(from);
    if (!guard) {
        co_return false;
    }
    QWidget* window = guard->window();
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.useSafeArea = true;
    options.maxWidth = 760;
    // Takes 92% of the window's height but at least 480: a 1000 high window gives 920, while a 500
    // high one would give 460 and so gets 480.
    const int height = std::max(480, window->height() * 92 / 100);
    // Everything is captured by value, so the builder does not depend on this coroutine's
    // variables when it is called.
    const auto build = [siteId, siteLanguage, section, height](ZeltoBottomSheet* sheet) -> QWidget* {
        auto* content = new ZeltoSitesSectionEditorSheet(siteId, siteLanguage, section);
        content->setMinimumHeight(height);
        sheet->setObjectName(QStringLiteral("section_editor_dialog"));
        sheet->setAccessibleName(content->accessibleName());
        // Saving closes the sheet with true and the close button closes it without a value. An
        // empty QVariant turns into false, so closing without saving reads as "not saved" below.
        QObject::connect(content, &ZeltoSitesSectionEditorSheet::saved, sheet, [sheet] { sheet->close(true); });
        QObject::connect(content, &ZeltoSitesSectionEditorSheet::closeRequested, sheet, [sheet] { sheet->close(); });
        return content;
    };
    QFuture<QVariant> closed = showZeltoLiquidBottomSheet(window, build, options);
    const QVariant value = co_await std::move(closed);
    co_return guard && value.toBool();
}
