// The service editor's page and the AI generator's sheet.
#include "screens/pemqa_marketplace/service_editor_page.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/page_navigation.h"
#include "networks/pemqa_marketplace_api.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/pemqa_marketplace/pemqa_rules.h"
#include "screens/pemqa_marketplace/pemqa_views.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTimer>

#include <QCoro/QCoroFuture>

namespace pemqa_editor_page {

using pemqa::text;

QString sparkleTooltip() {
    return text(QStringLiteral("Generate with ZELTO AI"), QStringLiteral("إنشاء بواسطة ZELTO AI"));
}

}  // namespace pemqa_editor_page

using namespace pemqa_editor_page;

PemqaServiceEditorScreen::PemqaServiceEditorScreen(std::optional<boost::json::object> record, bool openGenerator,
                                                   std::function<void(bool)> done, QWidget* parent)
    : QWidget(parent), m_state(std::move(record)), m_done(std::move(done)), m_openGenerator(openGenerator) {
    setObjectName(QStringLiteral("pemqa_service_editor"));
    const QString title = m_state.isNew() ? text(QStringLiteral("Create PEMQA service"), QStringLiteral("إنشاء خدمة PEMQA"))
                                          : text(QStringLiteral("Edit PEMQA service"), QStringLiteral("تعديل خدمة PEMQA"));
    setAccessibleName(title);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new PageFrame(this);
    outer->addWidget(frame);

    m_ai = new KivoIconButton(QStringLiteral("auto_awesome"), sparkleTooltip(), 40, 22, this);
    m_ai->setObjectName(QStringLiteral("pemqa_editor_ai"));
    m_ai->setAccessibleName(sparkleTooltip());
    connect(m_ai, &TapControl::tapped, this, [this] { generate(); });
    auto* back = new KivoIconButton(DesignContext::instance().rightToLeft() ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"),
                                    text(QStringLiteral("Back"), QStringLiteral("رجوع")), 40, 22, this);
    back->setAccessibleName(text(QStringLiteral("Back"), QStringLiteral("رجوع")));
    connect(back, &TapControl::tapped, back, [back] { (void)desktop_navigation::desktopSafePop(back); });
    frame->setHeader(title, {}, {back, m_ai})->setIcon(QStringLiteral("design_services"));

    m_intro = new pemqa_views::IntroStrip(text(QStringLiteral("ZELTO AI SERVICE BUILDER"), QStringLiteral("منشئ خدمات ZELTO AI")),
                                          text(QStringLiteral("Shape one offer buyers understand instantly"),
                                               QStringLiteral("أنشئ عرضاً يفهمه المشترون فوراً")),
                                          text(QStringLiteral("Generate draft"), QStringLiteral("إنشاء مسودة")), [this] { generate(); },
                                          frame->body());
    frame->addWidget(m_intro);

    // Adds a field bound to a text of the state.
    const auto bind = [this](SectionCard* card, const QString& name, const QString& label, int lines, QString* bound,
                             QBoxLayout* into = nullptr, bool numeric = false) {
        m_fields.insert(name, pemqa_views::boundField(card, QStringLiteral("pemqa_field_") + name, label, lines, bound, into, numeric));
        m_readers.insert(name, [bound] { return *bound; });
    };

    auto* texts = pemqa_views::panel(frame->body(), 12);
    bind(texts, QLatin1String(pemqa_editor::kTitle), text(QStringLiteral("Service title"), QStringLiteral("عنوان الخدمة")), 1, &m_state.title);
    bind(texts, QLatin1String(pemqa_editor::kSummary), text(QStringLiteral("Buyer-facing summary"), QStringLiteral("ملخص للمشتري")), 2, &m_state.summary);
    bind(texts, QLatin1String(pemqa_editor::kDescription), text(QStringLiteral("Full description"), QStringLiteral("الوصف الكامل")), 8, &m_state.description);
    frame->addWidget(texts);

    for (int index = 0; index < 3; ++index) {
        pemqa_editor::Package& package = m_state.packages.at(static_cast<std::size_t>(index));
        const QString prefix = QString::number(index) + QLatin1Char('.');
        auto* card = pemqa_views::panel(frame->body(), 10);
        card->setObjectName(QStringLiteral("pemqa_package_") + pemqa_editor::tierName(index));
        QLabel* heading = page_text::label(pemqa_editor::tierHeading(index), page_text::Role::accent, card);
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
        card->addWidget(heading);
        bind(card, prefix + QStringLiteral("name"), text(QStringLiteral("Package name"), QStringLiteral("اسم الباقة")), 1, &package.name);
        bind(card, prefix + QStringLiteral("description"), text(QStringLiteral("Package description"), QStringLiteral("وصف الباقة")), 2,
             &package.description);
        auto* numbers = new QHBoxLayout();
        numbers->setSpacing(10);
        bind(card, prefix + QStringLiteral("price"), text(QStringLiteral("AED price"), QStringLiteral("السعر درهم")), 1, &package.price, numbers, true);
        bind(card, prefix + QStringLiteral("days"), text(QStringLiteral("Days"), QStringLiteral("الأيام")), 1, &package.days, numbers, true);
        bind(card, prefix + QStringLiteral("revisions"), text(QStringLiteral("Revisions"), QStringLiteral("التعديلات")), 1, &package.revisions,
             numbers, true);
        card->body()->addLayout(numbers);
        bind(card, prefix + QStringLiteral("features"), text(QStringLiteral("Features — one per line"), QStringLiteral("المزايا — عنصر بكل سطر")),
             4, &package.features);
        frame->addWidget(card);
    }

    auto* lists = pemqa_views::panel(frame->body(), 12);
    bind(lists, QStringLiteral("included"), text(QStringLiteral("Included items — one per line"), QStringLiteral("المشمول — عنصر بكل سطر")), 6,
         &m_state.included);
    bind(lists, QStringLiteral("excluded"), text(QStringLiteral("Not included — one per line"), QStringLiteral("غير المشمول — عنصر بكل سطر")), 5,
         &m_state.excluded);
    bind(lists, QStringLiteral("requirements"),
         text(QStringLiteral("Buyer requirements — one per line"), QStringLiteral("متطلبات المشتري — عنصر بكل سطر")), 6, &m_state.requirements);
    bind(lists, QStringLiteral("faqs"), text(QStringLiteral("FAQs — Question | Answer"), QStringLiteral("الأسئلة — السؤال | الإجابة")), 6,
         &m_state.faqs);
    frame->addWidget(lists);

    auto* policies = pemqa_views::panel(frame->body(), 12);
    bind(policies, QStringLiteral("cancellation"), text(QStringLiteral("Cancellation policy"), QStringLiteral("سياسة الإلغاء")), 4,
         &m_state.cancellation);
    bind(policies, QStringLiteral("refund"), text(QStringLiteral("Refund policy"), QStringLiteral("سياسة الاسترداد")), 4, &m_state.refund);
    frame->addWidget(policies);

    m_save = new GlassButton({}, {}, true, frame->body());
    m_save->setObjectName(QStringLiteral("pemqa_save_service"));
    pemqa_views::stretch(m_save);
    m_save->setOnPressed([this] { save(); });
    frame->addWidget(m_save);
    setSaving(false);
}

PemqaServiceEditorScreen::~PemqaServiceEditorScreen() = default;

void PemqaServiceEditorScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_openGenerator && !m_generatorOpened) {
        m_generatorOpened = true;
        // After the first frame.
        QPointer<PemqaServiceEditorScreen> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self) {
                self->generate();
            }
        });
    }
}

void PemqaServiceEditorScreen::refill() {
    for (auto field = m_fields.cbegin(); field != m_fields.cend(); ++field) {
        field.value()->setText(m_readers.value(field.key())());
        field.value()->setError({});
    }
}

void PemqaServiceEditorScreen::setSaving(bool saving) {
    m_save->setLabel(saving ? text(QStringLiteral("Saving…"), QStringLiteral("جارٍ الحفظ…"))
                            : text(QStringLiteral("Save and send to PEMQA review"), QStringLiteral("حفظ وإرسال لمراجعة PEMQA")));
    // The upload icon, none while saving.
    m_save->setIcon(saving ? QString() : QStringLiteral("upload"));
    m_save->setEnabled(!saving);
    m_ai->setEnabled(!saving);
    m_intro->actionButton()->setEnabled(!saving);
}

void PemqaServiceEditorScreen::save() {
    const QMap<QString, QString> refused = m_state.check();
    for (auto field = m_fields.cbegin(); field != m_fields.cend(); ++field) {
        field.value()->setError(refused.value(field.key()));
    }
    if (!refused.isEmpty() || m_state.saving()) {
        if (pemqa_views::TextBox* first = m_fields.value(refused.firstKey()); !refused.isEmpty() && first != nullptr) {
            first->editor()->setFocus();
        }
        return;
    }
    setSaving(true);
    QPointer<PemqaServiceEditorScreen> self(this);
    m_state.save([self](bool saved, const QString& message) {
        page_toast::show(message, saved ? AppToastType::success : AppToastType::error);
        if (!self) {
            return;
        }
        self->setSaving(false);
        if (saved && self->m_done) {
            self->m_done(true);
        }
    });
}

void PemqaServiceEditorScreen::generate() {
    if (m_state.saving()) {
        return;
    }
    QCoro::Task<void> running = runGenerator(this);
    (void)running;
}

QCoro::Task<void> PemqaServiceEditorScreen::runGenerator(QPointer<PemqaServiceEditorScreen> self) {
    QCoro::Task<std::optional<boost::json::object>> opening = PemqaGeneratorSheet::open(self);
    const std::optional<boost::json::object> generation = co_await std::move(opening);
    if (!self || !generation) {
        co_return;
    }
    if (self->m_state.applyDraft(*generation)) {
        self->refill();
    }
}

PemqaGeneratorSheet::PemqaGeneratorSheet(std::function<void(boost::json::object)> done, QWidget* parent)
    : QWidget(parent), m_done(std::move(done)) {
    setObjectName(QStringLiteral("pemqa_generator"));
    SectionCard* card = pemqa_views::sheetPanel(this);
    card->addWidget(page_text::label(text(QStringLiteral("One-click service generator"), QStringLiteral("منشئ الخدمة بنقرة واحدة")),
                                     page_text::Role::title, card, true));
    card->addWidget(page_text::label(text(QStringLiteral("ZELTO AI creates the full listing. You review and edit it before anything is sent to PEMQA."),
                                          QStringLiteral("ينشئ ZELTO AI القائمة كاملة. راجعها وعدّلها قبل إرسالها إلى PEMQA.")),
                                     page_text::Role::secondary, card, true));
    QList<GlassDropdownField::Item> kinds;
    for (const auto& kind : pemqa_editor::deliverables()) {
        kinds.append({text(QString::fromUtf8(kind.english), QString::fromUtf8(kind.arabic)), QString::fromLatin1(kind.key)});
    }
    auto* kind = new GlassDropdownField(text(QStringLiteral("Deliverable"), QStringLiteral("نوع التقرير")), kinds,
                                        QVariant(m_state.kind), 1.0, card);
    kind->setObjectName(QStringLiteral("pemqa_generator_kind"));
    kind->setOnChanged([this](const QVariant& value) { m_state.kind = value.toString(); });
    card->addWidget(kind);
    const auto bind = [this, card](const QString& name, const QString& label, int lines, QString* bound, QBoxLayout* into = nullptr,
                                   bool numeric = false) {
        m_fields.insert(name, pemqa_views::boundField(card, QStringLiteral("pemqa_generator_") + name, label, lines, bound, into, numeric));
    };
    bind(QStringLiteral("property"), text(QStringLiteral("Property, project or area"), QStringLiteral("العقار أو المشروع أو المنطقة")), 1,
         &m_state.property);
    bind(QStringLiteral("outcome"), text(QStringLiteral("What should the buyer receive?"), QStringLiteral("ماذا يجب أن يستلم المشتري؟")), 3,
         &m_state.outcome);
    bind(QStringLiteral("notes"), text(QStringLiteral("Your expertise and special notes"), QStringLiteral("خبرتك وملاحظاتك")), 3, &m_state.notes);
    auto* numbers = new QHBoxLayout();
    numbers->setSpacing(10);
    bind(QStringLiteral("price"), text(QStringLiteral("Starting AED"), QStringLiteral("السعر الابتدائي")), 1, &m_state.price, numbers, true);
    bind(QStringLiteral("days"), text(QStringLiteral("Delivery days"), QStringLiteral("أيام التسليم")), 1, &m_state.days, numbers, true);
    card->body()->addLayout(numbers);
    m_generate = new GlassButton(text(QStringLiteral("Generate complete draft"), QStringLiteral("إنشاء المسودة الكاملة")),
                                 QStringLiteral("auto_awesome"), true, card);
    m_generate->setObjectName(QStringLiteral("pemqa_generator_run"));
    pemqa_views::stretch(m_generate);
    m_generate->setOnPressed([this] { run(); });
    card->addWidget(m_generate);
}

PemqaGeneratorSheet::~PemqaGeneratorSheet() = default;

void PemqaGeneratorSheet::run() {
    if (m_busy) {
        return;
    }
    const QMap<QString, QString> refused = m_state.check();
    for (auto field = m_fields.cbegin(); field != m_fields.cend(); ++field) {
        field.value()->setError(refused.value(field.key()));
    }
    if (!refused.isEmpty()) {
        return;
    }
    m_busy = true;
    // While busy the button reads "Generating…" without its icon, and takes no press.
    m_generate->setLabel(text(QStringLiteral("Generating…"), QStringLiteral("جارٍ الإنشاء…")));
    m_generate->setIcon(QString());
    m_generate->setEnabled(false);
    QCoro::Task<void> sending = send(this, m_state.body());
    (void)sending;
}

QCoro::Task<void> PemqaGeneratorSheet::send(QPointer<PemqaGeneratorSheet> self, boost::json::object body) {
    std::optional<boost::json::object> generation;
    QString failure;
    try {
        QCoro::Task<boost::json::object> request = PemqaMarketplaceApi::instance().generateService(std::move(body));
        generation = co_await std::move(request);
    } catch (const std::exception& error) {
        failure = pemqa::failureText(error);
    }
    if (!self) {
        co_return;
    }
    self->m_busy = false;
    self->m_generate->setLabel(text(QStringLiteral("Generate complete draft"), QStringLiteral("إنشاء المسودة الكاملة")));
    self->m_generate->setIcon(QStringLiteral("auto_awesome"));
    self->m_generate->setEnabled(true);
    if (!generation) {
        page_toast::show(failure, AppToastType::error);
        co_return;
    }
    if (self->m_done) {
        self->m_done(std::move(*generation));
    }
}

QCoro::Task<std::optional<boost::json::object>> PemqaGeneratorSheet::open(QWidget* context) {
    auto result = std::make_shared<std::optional<boost::json::object>>();
    QFuture<QVariant> closed = pemqa_views::openSheet(context, [result](std::function<void()> close) -> QWidget* {
        return new PemqaGeneratorSheet([result, close = std::move(close)](boost::json::object generation) {
            *result = std::move(generation);
            close();
        });
    });
    const QVariant value = co_await std::move(closed);
    co_return value.isValid() ? *result : std::nullopt;
}
