// The reactive layer under every store: observable values, computed values, actions and reactions.
//
// Reads of an Observable inside a Reaction or Computed are recorded; a write that changes the value
// marks those readers stale, and stale reactions re-run when the outermost batch (action) closes.
// Everything runs on the UI thread; the layer keeps one process-wide context.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

class QObject;

namespace reactive {

// A rule of the layer was broken: a computed value wrote an observed value, or read itself.
class ReactiveError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Atom;
class ComputedBase;
class Derivation;
class Reaction;

namespace detail {
struct Context;
Context& context();
void startBatch();
void endBatch();
}  // namespace detail

// Something that can be observed. Observable, ObservableList and Computed own one.
class Atom {
public:
    explicit Atom(QString name);
    virtual ~Atom();
    Atom(const Atom&) = delete;
    Atom& operator=(const Atom&) = delete;

    [[nodiscard]] const QString& name() const { return m_name; }
    // Records the read with the derivation that is tracking right now, if any.
    void reportRead();
    // Marks every observer stale. Opens (and closes) a batch of its own when none is open.
    void reportChanged();
    // Throws ReactiveError when a computed body tries to change this observed atom.
    void checkWritable() const;
    [[nodiscard]] bool isObserved() const { return !m_observers.empty(); }
    [[nodiscard]] std::size_t observerCount() const { return m_observers.size(); }

protected:
    [[nodiscard]] virtual ComputedBase* asComputed() { return nullptr; }
    virtual void onBecomeUnobserved() {}

private:
    friend class Derivation;
    friend class ComputedBase;
    friend struct detail::Context;
    void addObserver(Derivation* derivation);
    void removeObserver(Derivation* derivation);
    void queueUnobservation();

    QString m_name;
    std::vector<Derivation*> m_observers;
    std::uint64_t m_lastAccessedBy = 0;
    bool m_pendingUnobservation = false;
};

// Something that reads atoms and must be brought up to date when they change.
class Derivation {
public:
    enum class State { NotTracking, UpToDate, PossiblyStale, Stale };

    Derivation() = default;
    virtual ~Derivation();
    Derivation(const Derivation&) = delete;
    Derivation& operator=(const Derivation&) = delete;

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] std::size_t dependencyCount() const { return m_observing.size(); }

protected:
    // Runs `body` with this derivation collecting reads, then swaps in the new dependency set.
    void track(const std::function<void()>& body);
    // True when a dependency really changed; checks computed dependencies first when only "maybe".
    [[nodiscard]] bool shouldCompute();
    void clearObserving();
    virtual void onBecomeStale() = 0;

    State m_state = State::NotTracking;

private:
    friend class Atom;
    friend class ComputedBase;
    friend struct detail::Context;
    void bindDependencies();

    std::vector<Atom*> m_observing;
    std::vector<Atom*> m_newObserving;
    std::uint64_t m_runId = 0;
};

// A batch that also switches read tracking off and allows writes: the unit of every store change.
// Nested actions share the outermost batch; reactions run when that one closes (also on a throw).
class Action {
public:
    explicit Action(QStringView name = {});
    ~Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

private:
    Derivation* m_previousTracking;
    bool m_previousAllow;
};

// Runs `fn` inside one action and returns its result.
template <class Fn>
decltype(auto) runInAction(QStringView name, Fn&& fn) {
    Action action(name);
    return std::forward<Fn>(fn)();
}

// Runs `fn` without recording its reads in the derivation that is tracking.
template <class Fn>
decltype(auto) untracked(Fn&& fn);

// The layer's shared state that tests may inspect.
[[nodiscard]] bool isInBatch();

// ---- Observable values ---------------------------------------------------------------------------

// One observable field. `Equal` decides whether a write is a change: values compare by their own ==,
// so a std::shared_ptr compares by identity (a fresh list with the same content is a change) and a
// json_read::JsonNumber by kind and value (0 and 0.0 differ).
template <class T, class Equal = std::equal_to<>>
class Observable {
public:
    explicit Observable(QString name, T initial = T{})
        : m_atom(std::move(name)), m_value(std::move(initial)) {}
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    [[nodiscard]] const T& get() const {
        m_atom.reportRead();
        return m_value;
    }
    // The value without recording a read.
    [[nodiscard]] const T& peek() const { return m_value; }
    // Assigns inside the running action (or a one-off one); false when the value was equal.
    bool set(T value) {
        if (Equal{}(m_value, value)) {
            return false;
        }
        m_atom.checkWritable();
        Action action(m_atom.name());
        m_value = std::move(value);
        m_atom.reportChanged();
        return true;
    }
    [[nodiscard]] const QString& name() const { return m_atom.name(); }
    [[nodiscard]] bool isObserved() const { return m_atom.isObserved(); }

private:
    mutable Atom m_atom;
    T m_value;
};

// A list whose own element changes notify its readers. Clearing or assigning an empty list to an
// empty one is no change.
template <class T>
class ObservableList {
public:
    explicit ObservableList(QString name) : m_atom(std::move(name)) {}
    ObservableList(const ObservableList&) = delete;
    ObservableList& operator=(const ObservableList&) = delete;

    [[nodiscard]] const QList<T>& values() const {
        m_atom.reportRead();
        return m_items;
    }
    [[nodiscard]] const QList<T>& peek() const { return m_items; }
    [[nodiscard]] qsizetype size() const { return values().size(); }
    [[nodiscard]] bool isEmpty() const { return values().isEmpty(); }
    [[nodiscard]] const T& at(qsizetype index) const { return values().at(index); }
    [[nodiscard]] bool contains(const T& value) const { return values().contains(value); }

    void append(T value) {
        change([&] { m_items.append(std::move(value)); });
    }
    void insert(qsizetype index, T value) {
        change([&] { m_items.insert(index, std::move(value)); });
    }
    void replace(qsizetype index, T value) {
        change([&] { m_items.replace(index, std::move(value)); });
    }
    void removeAt(qsizetype index) {
        change([&] { m_items.removeAt(index); });
    }
    // Removes every element equal to `value`; returns how many went.
    qsizetype removeAll(const T& value) {
        if (!m_items.contains(value)) {
            return 0;
        }
        qsizetype removed = 0;
        change([&] { removed = m_items.removeAll(value); });
        return removed;
    }
    void clear() {
        if (!m_items.isEmpty()) {
            change([&] { m_items.clear(); });
        }
    }
    // Replaces the whole content.
    void assign(QList<T> items) {
        if (m_items.isEmpty() && items.isEmpty()) {
            return;
        }
        change([&] { m_items = std::move(items); });
    }

private:
    template <class Fn>
    void change(Fn&& fn) {
        m_atom.checkWritable();
        Action action(m_atom.name());
        fn();
        m_atom.reportChanged();
    }

    mutable Atom m_atom;
    QList<T> m_items;
};

// ---- Computed values -----------------------------------------------------------------------------

class ComputedBase : public Atom, public Derivation {
public:
    explicit ComputedBase(QString name) : Atom(std::move(name)) {}
    ~ComputedBase() override;

protected:
    // True when the read happens outside any observer, computed value and action: compute afresh.
    [[nodiscard]] bool beginRead();
    void runTracked(const std::function<void()>& body);
    void runUntracked(const std::function<void()>& body);
    // The cached result changed: observers that were only "maybe stale" become stale.
    void confirmChanged();
    // Brings the cache up to date (used when an observer checks its computed dependencies).
    virtual void refresh() = 0;
    virtual void dropValue() = 0;

    ComputedBase* asComputed() override { return this; }
    void onBecomeStale() override;
    void onBecomeUnobserved() override;

private:
    friend class Derivation;
    bool m_computing = false;
};

// A cached derived value. Read inside an observer, another computed value or an action it is cached
// and recomputed only when something it read changed; its observers run only when the result differs.
// Read anywhere else it is computed afresh. The body may read observables but never change them.
template <class T, class Equal = std::equal_to<>>
class Computed final : public ComputedBase {
public:
    Computed(QString name, std::function<T()> body)
        : ComputedBase(std::move(name)), m_body(std::move(body)) {}

    [[nodiscard]] T get() {
        if (beginRead()) {
            std::optional<T> fresh;
            runUntracked([&] { fresh.emplace(m_body()); });
            return std::move(*fresh);
        }
        refresh();
        return *m_value;
    }
    [[nodiscard]] bool isCached() const { return m_value.has_value(); }

private:
    void refresh() override {
        if (!shouldCompute()) {
            return;
        }
        const bool wasSuspended = m_state == State::NotTracking || !m_value;
        std::optional<T> next;
        runTracked([&] { next.emplace(m_body()); });
        const bool changed = wasSuspended || !Equal{}(*m_value, *next);
        m_value = std::move(next);
        if (changed) {
            confirmChanged();
        }
    }
    void dropValue() override { m_value.reset(); }

    std::function<T()> m_body;
    std::optional<T> m_value;
};

// ---- Reactions -----------------------------------------------------------------------------------

// Runs `body` now (or when the open batch closes) and again whenever something it read last time
// changes, until disposed or destroyed. An exception from the body is logged, never passed on.
class Reaction final : public Derivation {
public:
    explicit Reaction(std::function<void()> body, QString name = {});
    ~Reaction() override;

    void dispose();
    [[nodiscard]] bool isDisposed() const { return m_disposed; }
    [[nodiscard]] const QString& name() const { return m_name; }
    // How many times the body has run.
    [[nodiscard]] int runCount() const { return m_runCount; }

private:
    friend struct detail::Context;
    void onBecomeStale() override { schedule(); }
    void schedule();
    void run();

    std::function<void()> m_body;
    QString m_name;
    bool m_scheduled = false;
    bool m_disposed = false;
    int m_runCount = 0;
};

// A weak handle on a reaction that something else owns: dispose() stops it early, dropping the
// handle does nothing.
class Disposer {
public:
    Disposer() = default;
    explicit Disposer(std::weak_ptr<Reaction> reaction) : m_reaction(std::move(reaction)) {}

    void dispose();
    [[nodiscard]] bool isActive() const;

private:
    std::weak_ptr<Reaction> m_reaction;
};

// The view binding: runs `body` now and whenever what it read changes, for as long as `owner` lives.
//   reactive::observe(label, [label] { label->setText(main::appStore().userFullName()); });
Disposer observe(QObject* owner, std::function<void()> body, QString name = {});

// ---- Implementation of the templates -------------------------------------------------------------

namespace detail {
Derivation* swapTracking(Derivation* derivation);
}  // namespace detail

template <class Fn>
decltype(auto) untracked(Fn&& fn) {
    struct Restore {
        Derivation* previous;
        ~Restore() { detail::swapTracking(previous); }
    } restore{detail::swapTracking(nullptr)};
    return std::forward<Fn>(fn)();
}

}  // namespace reactive
