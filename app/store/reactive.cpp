// The reactive layer's context: dependency tracking, batching and the reaction loop.
#include "store/reactive.h"

#include <QLoggingCategory>
#include <QObject>

#include <algorithm>
#include <exception>

// Its debug lines (one an action) are off unless QT_LOGGING_RULES asks for "zelto.store.reactive.debug=true":
// a line on standard error for every action slowed every build.
Q_LOGGING_CATEGORY(lcReactive, "zelto.store.reactive", QtInfoMsg)

namespace reactive {

namespace detail {

// Past this many rounds of reactions re-triggering each other the loop is cut and logged.
constexpr int kMaxReactionRounds = 100;

struct Context {
    Derivation* tracking = nullptr;
    bool allowStateChanges = true;
    int batchDepth = 0;
    std::uint64_t runId = 0;
    bool runningReactions = false;
    // Entries are nulled (never erased) while a loop may be walking the vector.
    std::vector<Reaction*> pendingReactions;
    std::vector<Reaction*> runningReactions_;
    std::vector<Atom*> pendingUnobservations;

    void runReactions();
    void processUnobservations();
};

Context& context() {
    static Context instance;
    return instance;
}

void startBatch() {
    ++context().batchDepth;
}

void endBatch() {
    Context& ctx = context();
    if (--ctx.batchDepth == 0) {
        ctx.runReactions();
        ctx.processUnobservations();
    }
}

Derivation* swapTracking(Derivation* derivation) {
    return std::exchange(context().tracking, derivation);
}

void Context::runReactions() {
    if (batchDepth > 0 || runningReactions) {
        return;
    }
    runningReactions = true;
    int rounds = 0;
    while (!pendingReactions.empty()) {
        if (++rounds > kMaxReactionRounds) {
            qCWarning(lcReactive) << "reactions kept re-triggering each other; stopped after"
                                  << kMaxReactionRounds << "rounds";
            for (Reaction* reaction : pendingReactions) {
                if (reaction) {
                    reaction->m_scheduled = false;
                }
            }
            pendingReactions.clear();
            break;
        }
        runningReactions_.swap(pendingReactions);
        pendingReactions.clear();
        for (std::size_t i = 0; i < runningReactions_.size(); ++i) {
            if (Reaction* reaction = runningReactions_[i]) {
                reaction->run();
            }
        }
        runningReactions_.clear();
    }
    runningReactions = false;
}

void Context::processUnobservations() {
    // Suspending a computed value can leave its own computed dependencies unobserved: they are
    // appended to the same list and handled in this loop.
    for (std::size_t i = 0; i < pendingUnobservations.size(); ++i) {
        Atom* atom = pendingUnobservations[i];
        if (!atom) {
            continue;
        }
        atom->m_pendingUnobservation = false;
        if (atom->m_observers.empty()) {
            atom->onBecomeUnobserved();
        }
    }
    pendingUnobservations.clear();
}

}  // namespace detail

namespace {

template <class T>
void eraseOne(std::vector<T*>& items, T* item) {
    auto it = std::find(items.begin(), items.end(), item);
    if (it != items.end()) {
        items.erase(it);
    }
}

template <class T>
void nullOut(std::vector<T*>& items, T* item) {
    std::replace(items.begin(), items.end(), item, static_cast<T*>(nullptr));
}

}  // namespace

bool isInBatch() {
    return detail::context().batchDepth > 0;
}

// ---- Atom ----------------------------------------------------------------------------------------

Atom::Atom(QString name) : m_name(std::move(name)) {}

Atom::~Atom() {
    for (Derivation* observer : m_observers) {
        eraseOne(observer->m_observing, this);
        eraseOne(observer->m_newObserving, this);
    }
    if (m_pendingUnobservation) {
        nullOut(detail::context().pendingUnobservations, this);
    }
}

void Atom::reportRead() {
    detail::Context& ctx = detail::context();
    if (Derivation* derivation = ctx.tracking) {
        if (m_lastAccessedBy != derivation->m_runId) {
            m_lastAccessedBy = derivation->m_runId;
            derivation->m_newObserving.push_back(this);
        }
    } else if (m_observers.empty() && ctx.batchDepth > 0) {
        queueUnobservation();
    }
}

void Atom::checkWritable() const {
    if (!detail::context().allowStateChanges && !m_observers.empty()) {
        throw ReactiveError("A computed value may not change the observed value " + m_name.toStdString());
    }
}

void Atom::reportChanged() {
    detail::startBatch();
    for (Derivation* observer : m_observers) {
        if (observer->m_state == Derivation::State::UpToDate) {
            observer->onBecomeStale();
        }
        observer->m_state = Derivation::State::Stale;
    }
    detail::endBatch();
}

void Atom::addObserver(Derivation* derivation) {
    m_observers.push_back(derivation);
}

void Atom::removeObserver(Derivation* derivation) {
    eraseOne(m_observers, derivation);
    if (m_observers.empty()) {
        queueUnobservation();
    }
}

void Atom::queueUnobservation() {
    if (!m_pendingUnobservation) {
        m_pendingUnobservation = true;
        detail::context().pendingUnobservations.push_back(this);
    }
}

// ---- Derivation ----------------------------------------------------------------------------------

Derivation::~Derivation() {
    for (Atom* atom : m_observing) {
        eraseOne(atom->m_observers, this);
    }
    m_observing.clear();
    detail::Context& ctx = detail::context();
    if (ctx.tracking == this) {
        ctx.tracking = nullptr;
    }
}

void Derivation::track(const std::function<void()>& body) {
    detail::Context& ctx = detail::context();
    m_newObserving.clear();
    m_runId = ++ctx.runId;
    Derivation* previous = std::exchange(ctx.tracking, this);
    try {
        body();
    } catch (...) {
        ctx.tracking = previous;
        bindDependencies();
        throw;
    }
    ctx.tracking = previous;
    bindDependencies();
}

void Derivation::bindDependencies() {
    std::vector<Atom*> fresh = std::move(m_newObserving);
    m_newObserving.clear();
    for (Atom* atom : m_observing) {
        if (std::find(fresh.begin(), fresh.end(), atom) == fresh.end()) {
            atom->removeObserver(this);
        }
    }
    State lowest = State::UpToDate;
    for (Atom* atom : fresh) {
        if (std::find(m_observing.begin(), m_observing.end(), atom) == m_observing.end()) {
            atom->addObserver(this);
        }
        // A computed dependency that went stale while this body ran must not be missed.
        if (ComputedBase* computed = atom->asComputed()) {
            if (computed->m_state > lowest) {
                lowest = computed->m_state;
            }
        }
    }
    m_observing = std::move(fresh);
    m_state = State::UpToDate;
    if (lowest != State::UpToDate && lowest != State::NotTracking) {
        m_state = lowest;
        onBecomeStale();
    }
}

bool Derivation::shouldCompute() {
    switch (m_state) {
        case State::UpToDate:
            return false;
        case State::NotTracking:
        case State::Stale:
            return true;
        case State::PossiblyStale:
            break;
    }
    Derivation* previous = detail::swapTracking(nullptr);
    // Copy: refreshing a computed dependency may rebind it, never this list, but stay safe.
    const std::vector<Atom*> dependencies = m_observing;
    for (Atom* atom : dependencies) {
        if (ComputedBase* computed = atom->asComputed()) {
            try {
                computed->refresh();
            } catch (...) {
                detail::swapTracking(previous);
                return true;
            }
            if (m_state == State::Stale) {
                detail::swapTracking(previous);
                return true;
            }
        }
    }
    detail::swapTracking(previous);
    m_state = State::UpToDate;
    return false;
}

void Derivation::clearObserving() {
    std::vector<Atom*> observing = std::move(m_observing);
    m_observing.clear();
    for (Atom* atom : observing) {
        atom->removeObserver(this);
    }
    m_state = State::NotTracking;
}

// ---- Action --------------------------------------------------------------------------------------

Action::Action(QStringView name) {
    detail::Context& ctx = detail::context();
    if (ctx.batchDepth == 0 && !name.isEmpty()) {
        qCDebug(lcReactive) << "action" << name;
    }
    m_previousTracking = std::exchange(ctx.tracking, nullptr);
    m_previousAllow = std::exchange(ctx.allowStateChanges, true);
    detail::startBatch();
}

Action::~Action() {
    detail::Context& ctx = detail::context();
    ctx.allowStateChanges = m_previousAllow;
    detail::endBatch();
    ctx.tracking = m_previousTracking;
}

// ---- Computed ------------------------------------------------------------------------------------

ComputedBase::~ComputedBase() = default;

bool ComputedBase::beginRead() {
    if (m_computing) {
        throw ReactiveError("Cycle detected in the computed value " + name().toStdString());
    }
    const detail::Context& ctx = detail::context();
    if (ctx.batchDepth == 0 && ctx.tracking == nullptr && !isObserved()) {
        return true;
    }
    reportRead();
    return false;
}

void ComputedBase::runTracked(const std::function<void()>& body) {
    detail::Context& ctx = detail::context();
    const bool previousAllow = std::exchange(ctx.allowStateChanges, false);
    m_computing = true;
    try {
        track(body);
    } catch (...) {
        m_computing = false;
        ctx.allowStateChanges = previousAllow;
        // Computed again at the next read.
        m_state = State::Stale;
        throw;
    }
    m_computing = false;
    ctx.allowStateChanges = previousAllow;
}

void ComputedBase::runUntracked(const std::function<void()>& body) {
    detail::Context& ctx = detail::context();
    struct Restore {
        detail::Context& ctx;
        bool previousAllow;
        bool& computing;
        ~Restore() {
            computing = false;
            ctx.allowStateChanges = previousAllow;
            detail::endBatch();
        }
    };
    detail::startBatch();
    Restore restore{ctx, std::exchange(ctx.allowStateChanges, false), m_computing};
    m_computing = true;
    body();
}

void ComputedBase::confirmChanged() {
    for (Derivation* observer : m_observers) {
        if (observer->m_state == State::PossiblyStale) {
            observer->m_state = State::Stale;
        }
    }
}

void ComputedBase::onBecomeStale() {
    for (Derivation* observer : m_observers) {
        if (observer->m_state == State::UpToDate) {
            observer->m_state = State::PossiblyStale;
            observer->onBecomeStale();
        }
    }
}

void ComputedBase::onBecomeUnobserved() {
    clearObserving();
    dropValue();
}

// ---- Reaction ------------------------------------------------------------------------------------

Reaction::Reaction(std::function<void()> body, QString name)
    : m_body(std::move(body)), m_name(std::move(name)) {
    schedule();
}

Reaction::~Reaction() {
    detail::Context& ctx = detail::context();
    nullOut(ctx.pendingReactions, this);
    nullOut(ctx.runningReactions_, this);
    m_disposed = true;
    // Leaving the observed atoms here (not in ~Derivation) lets computed values suspend in order.
    detail::startBatch();
    clearObserving();
    detail::endBatch();
}

void Reaction::dispose() {
    if (m_disposed) {
        return;
    }
    m_disposed = true;
    detail::startBatch();
    clearObserving();
    detail::endBatch();
}

void Reaction::schedule() {
    if (m_scheduled || m_disposed) {
        return;
    }
    m_scheduled = true;
    detail::Context& ctx = detail::context();
    ctx.pendingReactions.push_back(this);
    ctx.runReactions();
}

void Reaction::run() {
    m_scheduled = false;
    if (m_disposed) {
        return;
    }
    detail::startBatch();
    try {
        if (shouldCompute()) {
            ++m_runCount;
            track(m_body);
        }
    } catch (const std::exception& error) {
        qCWarning(lcReactive) << "observer" << m_name << "failed:" << error.what();
    } catch (...) {
        qCWarning(lcReactive) << "observer" << m_name << "failed";
    }
    detail::endBatch();
}

// ---- Disposer and observe ------------------------------------------------------------------------

void Disposer::dispose() {
    if (auto reaction = m_reaction.lock()) {
        reaction->dispose();
    }
}

bool Disposer::isActive() const {
    auto reaction = m_reaction.lock();
    return reaction && !reaction->isDisposed();
}

Disposer observe(QObject* owner, std::function<void()> body, QString name) {
    if (!owner) {
        throw ReactiveError("observe() needs an owner");
    }
    auto reaction = std::make_shared<Reaction>(std::move(body), std::move(name));
    // The connection keeps the reaction alive; it is dropped (and the reaction with it) when the
    // owner goes. Disposing first stops it before anything of the owner is torn down further.
    QObject::connect(owner, &QObject::destroyed, [reaction] { reaction->dispose(); });
    return Disposer(reaction);
}

}  // namespace reactive
