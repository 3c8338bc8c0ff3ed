// State of the onboarding tour.
#include "screens/auth/onboarding_slides_state.h"

#include "locale/ui_copy.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Steps a user through a fixed list of slides and, after the last one, records the end of the tour
// and calls a restart callback. Position is a single index: setIndex clamps it, back and next move
// through setIndex, and the counter, the button label and the last-slide test are worked out from
// it on demand. Listeners are told after a change and read the new state through the getters.
// Unless the owner supplies its own markFinished, the end is stored as false under kFirstStartKey;
// a missing store and a refused write both throw, which lets next undo its busy flag.
void markFinishedInPreferences() {
    auto* preferences = platform_services::get<platform::PreferenceStore>();
    if (preferences == nullptr ||
        !preferences->setBool(QString::fromLatin1(OnboardingSlidesState::kFirstStartKey), false)) {
        throw std::runtime_error("the end of the onboarding could not be recorded");
    }
}

}  // namespace

OnboardingSlidesState::OnboardingSlidesState(Collaborators collaborators)
    : m_collaborators(std::move(collaborators)) {
    // An empty std::function would throw when called, so the default is filled in here and next
    // can call markFinished without a test. restartAtSplash gets no default and is tested before
    // its call instead.
    if (!m_collaborators.markFinished) {
        m_collaborators.markFinished = markFinishedInPreferences;
    }
}

OnboardingSlidesState::~OnboardingSlidesState() = default;

const QList<OnboardingSlide>& OnboardingSlidesState::slides() {
    // Built once, on the first call, so references from current() stay valid. Only the last entry
    // has a label of its own; a slide added after it would become the end of the tour and show
    // "Continue".
    static const QList<OnboardingSlide> all = {
        {QStringLiteral("assets/media/1.webp"), QStringLiteral("THE AI-POWERED\nBROKERAGE PLATFORM"),
         QStringLiteral(
             "ZELTO AI is the world's first AI-powered digital real estate brokerage platform, built in "
             "Dubai exclusively for brokers."),
         std::nullopt, 0.42, 320, 420},
        {QStringLiteral("assets/media/2.webp"), QStringLiteral("EARN UP TO 100%\nCOMMISSION"),
         QStringLiteral(
             "Start at 80% and scale all the way to 100% as you grow. Commission payments are instant "
             "\u2014 get paid on the spot, every deal."),
         std::nullopt, 0.52, 400, 520},
        {QStringLiteral("assets/media/3.webp"), QStringLiteral("ASK ANYTHING ABOUT\nUAE REAL ESTATE"),
         QStringLiteral(
             "Your AI co-pilot for UAE property \u2014 market pricing, off-plan ROI, legal queries, and "
             "developer comparisons. Smarter answers, faster decisions."),
         std::nullopt, 0.5, 380, 500},
        {QStringLiteral("assets/media/4.webp"), QStringLiteral("EVERY UAE OFF-PLAN\nPROJECT ON ONE MAP"),
         QStringLiteral(
             "Explore all off-plan projects across the UAE with ZELTO Maps. Filter by area, developer, "
             "price range, and delivery date in one interactive view."),
         std::nullopt, 0.54, 420, 540},
        {QStringLiteral("assets/media/5.webp"), QStringLiteral("CRM, PIPELINE &\nWEEKLY BRIEFINGS"),
         QStringLiteral(
             "Manage every client and deal stage in ZELTO CRM, and receive automated weekly market "
             "briefings to stay sharp and never miss a trend."),
         std::nullopt, 0.48, 360, 480},
        {QStringLiteral("assets/media/6.webp"), QStringLiteral("GET QUALIFIED\nLEADS INSTANTLY"),
         QStringLiteral(
             "ZELTO Leads delivers AI-scored, pre-qualified buyers directly to your pipeline. Less "
             "chasing, more closing \u2014 real leads, real results."),
         std::nullopt, 0.48, 360, 480},
        {QStringLiteral("assets/media/7.webp"), QStringLiteral("LIST PROPERTIES &\nWIN EXCLUSIVE DEALS"),
         QStringLiteral(
             "Apply for listings directly through ZELTO and gain access to exclusive off-plan projects "
             "from top developers not available anywhere else."),
         std::nullopt, 0.48, 360, 480},
        {QStringLiteral("assets/media/8.webp"), QStringLiteral("MEDIA, ACADEMY &\nYOUR GROWTH ENGINE"),
         QStringLiteral("Build your brand with ZELTO Media, earn certified broker credentials through ZELTO "
                        "Academy, and scale your entire business from one platform."),
         QStringLiteral("Get Started"), 0.46, 340, 440},
    };
    return all;
}

QString OnboardingSlidesState::counter() const {
    return QString::number(m_index + 1) + u'/' + QString::number(count());
}

QString OnboardingSlidesState::mainButtonLabel(const QString& languageCode) const {
    // The English text is the lookup key, so the upper-casing has to wait until after the lookup.
    const QString english = current().buttonLabel.value_or(QStringLiteral("Continue"));
    return ui_copy::zeltoUiCopy(languageCode, english).toUpper();
}

void OnboardingSlidesState::setIndex(int index) {
    // With eight slides, 9 becomes 7 and -1 becomes 0. Going back from the first slide therefore
    // changes nothing and notifies nobody.
    const int clamped = std::clamp(index, 0, count() - 1);
    if (clamped != m_index) {
        m_index = clamped;
        notify();
    }
}

void OnboardingSlidesState::back() {
    setIndex(m_index - 1);
}

// Being a coroutine, it hands an exception to whoever awaits the task.
QCoro::Task<void> OnboardingSlidesState::next() {
    if (m_finishing) {
        co_return;
    }
    if (!isLast()) {
        setIndex(m_index + 1);
        co_return;
    }
    // Set before the write and announced at once, so listeners can show the busy state. After a
    // success it stays set, and later calls return at the top.
    m_finishing = true;
    notify();
    try {
        m_collaborators.markFinished();
    } catch (...) {
        // Cleared before notify, so that listeners already read finishing() as false and the
        // button can be tried again.
        m_finishing = false;
        notify();
        throw;
    }
    if (m_collaborators.restartAtSplash) {
        m_collaborators.restartAtSplash();
    }
    co_return;
}

OnboardingMobileLayout OnboardingSlidesState::mobileLayout(const OnboardingSlide& slide, double width,
                                                           double height) {
    OnboardingMobileLayout layout;
    // With factor 0.42 and limits 320 and 420, a height of 800 gives 336, 700 gives 294 and is
    // raised to 320, and 1100 gives 462 and is cut to 420. The minimum must not exceed the
    // maximum.
    layout.overlayHeight =
        std::clamp(slide.mediaHeightFactor * height, slide.mediaMinHeight, slide.mediaMaxHeight);
    layout.compact = height < 760;
    layout.titleSize = width >= 370 ? 32 : 28;
    // The larger size needs both room in width and a height of at least 760: 370 by 700 keeps the
    // 32 title but takes the 14 paragraph.
    layout.paragraphSize = width >= 370 && !layout.compact ? 15 : 14;
    layout.gapAfterOverlay = layout.compact ? 20 : 28;
    layout.gapAfterTitle = layout.compact ? 12 : 16;
    layout.paragraphMaxWidth = std::min(width, 340.0);
    return layout;
}

platform::Subscription OnboardingSlidesState::onChanged(std::function<void()> listener) {
    return m_listeners.subscribe(std::move(listener));
}

void OnboardingSlidesState::notify() {
    m_listeners.notify();
}
