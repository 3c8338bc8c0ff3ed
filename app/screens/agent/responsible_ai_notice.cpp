// The responsible-AI notice page.
#include "screens/agent/responsible_ai_notice.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/scaffolds.h"
#include "screens/navigation/desktop_navigation.h"
#include "services/help_desk/help_topics.h"
#include "shell/help_desk_openers.h"
#include "store/app_store.h"
#include "locale/main.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QLabel>

#include "ui/controls/accessibility.h"

namespace {

// One support topic with its button text in both languages. The pointers refer to string literals,
// so nothing is owned. The key is read as Latin-1 and must stay plain ASCII; the texts are read as
// UTF-8.
struct Topic {
    const char* key;
    const char* english;
    const char* arabic;
};

// The buttons appear in this order. The keys must also be in topicKeys(), because request() sends
// that list along with the chosen key as its initial topic.
constexpr Topic kTopics[] = {
    {"ai_problem", "Report an AI problem", "الإبلاغ عن مشكلة في الذكاء الاصطناعي"},
    {"ai_human_review", "Request human review", "طلب مراجعة بشرية"},
    {"ai_privacy_safety", "Report an AI privacy or safety concern", "الإبلاغ عن مخاوف الخصوصية أو السلامة"},
};

// Decodes both texts as UTF-8, which the Arabic literals need, and gets back the one to show.
QString helpText(const char* english, const char* arabic) {
    return help_topics::helpText(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

}  // namespace

// Built at the first call and kept for the rest of the run, so the returned reference stays valid.
const QStringList& ZeltoResponsibleAiNotice::topicKeys() {
    static const QStringList keys{QStringLiteral("ai_problem"), QStringLiteral("ai_human_review"), QStringLiteral("ai_privacy_safety")};
    return keys;
}

// Builds the composer's request from its arguments alone and opens nothing. Session "s1" without a
// model gives three metadata entries: the workflow, the session and an empty model. Without a
// session there are two.
help_desk_openers::ComposerRequest ZeltoResponsibleAiNotice::request(const QString& workflow, const std::optional<QString>& sessionId,
                                                                     const std::optional<QString>& model, const QString& topicKey) {
    help_desk_openers::ComposerRequest request;
    request.source = QStringLiteral("help_desk");
    request.topicKeys = topicKeys();
    request.initialTopicKey = topicKey;
    // The notice offers these topics to a signed-in user only.
    request.isSignedIn = true;
    request.metadata.append({QStringLiteral("ai_workflow"), workflow});
    // A missing and an empty session id are treated alike: no entry is added. The first test also
    // guards the dereference.
    if (sessionId && !sessionId->isEmpty()) {
        request.metadata.append({QStringLiteral("ai_session_id"), *sessionId});
    }
    // Unlike the session, the model always has an entry; an unknown one is sent as empty text.
    request.metadata.append({QStringLiteral("ai_model"), model.value_or(QString())});
    return request;
}

// Builds the whole page once, with the language and the sign-in state read during construction.
// The workflow, session and model are not shown; they are kept for the request a topic button
// makes.
ZeltoResponsibleAiNotice::ZeltoResponsibleAiNotice(QString workflow, std::optional<QString> sessionId,
                                                   std::optional<QString> model, QWidget* parent)
    : QWidget(parent), m_workflow(std::move(workflow)), m_sessionId(std::move(sessionId)), m_model(std::move(model)) {
    setObjectName(QStringLiteral("responsible_ai_notice"));
    const QString pageTitle = helpText("About ZELTO AI", "حول ZELTO AI");
    setAccessibleName(pageTitle);
    // Created without a parent, then handed to the scaffold as its body at the end.
    auto* frame = new PageFrame();
    QLabel* heading = page_text::label(helpText("Check important answers before acting", "تحقق من الإجابات المهمة قبل التصرف"),
                                       page_text::Role::heading, frame, true);
    // Lets a screen reader announce the line as a heading instead of plain text.
    accessibility::setRole(heading, QAccessible::Heading);
    frame->addWidget(heading);
    // Adds one wrapped paragraph in the current language. The order of the calls is the order on
    // the page.
    const auto paragraph = [frame](const char* english, const char* arabic) {
        frame->addWidget(page_text::label(helpText(english, arabic), page_text::Role::body, frame, true));
    };
    paragraph("ZELTO AI generates answers using AI models and, where available, ZELTO records or property sources. It can make "
              "mistakes, miss context or use incomplete information. Source references help you check an answer; they do not "
              "guarantee accuracy.",
              "ينشئ ZELTO AI إجابات باستخدام نماذج الذكاء الاصطناعي وسجلات زيلتو أو المصادر العقارية عند توفرها. قد يخطئ أو يفتقد السياق أو "
              "يستخدم معلومات غير مكتملة. تساعدك المراجع على التحقق ولا تضمن الدقة.");
    paragraph("Property figures are not guaranteed returns. Verify current prices and legal, financial or investment advice with a "
              "qualified person. Review action previews and approve only changes you intend. You can decline AI suggestions and "
              "continue using ZELTO manually.",
              "الأرقام العقارية ليست عوائد مضمونة. تحقق من الأسعار الحالية ومن النصائح القانونية والمالية والاستثمارية مع مختص. راجع معاينات "
              "الإجراءات ولا توافق إلا على التغييرات التي تقصدها. يمكنك رفض اقتراحات الذكاء الاصطناعي ومتابعة استخدام زيلتو يدوياً.");
    paragraph("Your prompt and selected files may be processed by an external AI service according to the workflow. Do not include "
              "passwords, identity documents or private customer data unless necessary and authorised. A support request does not "
              "automatically attach your conversation.",
              "قد تعالج خدمة ذكاء اصطناعي خارجية طلبك والملفات التي تختارها حسب سير العمل. لا ترسل كلمات المرور أو وثائق الهوية أو بيانات "
              "العملاء الخاصة إلا عند الضرورة وبوجود تصريح. لا يرفق طلب الدعم محادثتك تلقائياً.");
    // This test is what makes the fixed signed-in flag in request() true: the buttons that call it
    // exist only in this branch. A signed-out user gets one paragraph asking them to sign in.
    if (main::appStore().isLoggedIn()) {
        for (const Topic& topic : kTopics) {
            auto* button = new GlassButton(helpText(topic.english, topic.arabic), QStringLiteral("support_agent"), false, frame);
            button->setObjectName(QStringLiteral("responsible_ai_") + QString::fromLatin1(topic.key));
            // The key is copied into the handler, since the loop's `topic` is gone by the time of
            // a press. The request is built at the press from the page's members. Pressing the
            // second button opens the composer with "ai_human_review" chosen and all three topics
            // offered.
            button->setOnPressed([this, key = QString::fromLatin1(topic.key)] { help_desk_openers::openComposer(this, request(m_workflow, m_sessionId, m_model, key)); });
            frame->addWidget(button);
        }
        paragraph("The support team reviews your request. Describe the issue and the remedy you need. A request is not a promise of a "
                  "particular result or response time.",
                  "يراجع فريق الدعم طلبك. صف المشكلة والحل الذي تحتاجه. لا يضمن الطلب نتيجة محددة أو وقت استجابة محدداً.");
    } else {
        paragraph("Sign in to send an AI problem or human review request through ZELTO Help.",
                  "سجّل الدخول لإرسال مشكلة في الذكاء الاصطناعي أو طلب مراجعة بشرية عبر دعم زيلتو.");
    }
    // Filled in before the scaffold is made, because the options are passed to its constructor.
    AppScaffold::Options options;
    options.title = pageTitle;
    options.body = frame;
    auto* layout = new QVBoxLayout(this);
    // No margins, so the scaffold fills the page to its edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppScaffold(options, this));
}

void ZeltoResponsibleAiNotice::open(QWidget* from, const QString& workflow, const std::optional<QString>& sessionId,
                                    const std::optional<QString>& model) {
    // The builder holds copies of the three values, so it does not depend on the caller's
    // references still being valid when it runs. The page is made only when the navigation calls
    // it with a parent.
    desktop_navigation::desktopPush(
        from, [workflow, sessionId, model](QWidget* parent) { return new ZeltoResponsibleAiNotice(workflow, sessionId, model, parent); },
        QStringLiteral("/responsible-ai"));
}
