// The accessible list, cards and card buttons of a VirtualList.
#include "kivo/pages/virtual_list_accessible.h"

#include "kivo/pages/virtual_list.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/modal_layer.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <mutex>
#include <optional>

namespace {

// A list under an open dialog or sheet is out of reach like a disabled one.
bool reachable(const VirtualList* list) {
    return list->isEnabled() && !modal_layer::covered(list);
}

// The card's buttons in the order the delegate lays them out: the leading one, the title switch, the
// corner, then the row's.
std::vector<const VirtualCardAction*> buttonsOf(const VirtualCard& card) {
    std::vector<const VirtualCardAction*> buttons;
    if (card.leading) {
        buttons.push_back(&*card.leading);
    }
    if (card.titleSwitch) {
        buttons.push_back(&*card.titleSwitch);
    }
    if (card.corner) {
        buttons.push_back(&*card.corner);
    }
    for (const VirtualCardAction& action : card.actions) {
        buttons.push_back(&action);
    }
    return buttons;
}

// What the interfaces of a card and of its buttons share: no object of their own, the list and the
// card's key read again on every call (the card's row moves as rows come and go; the card itself is
// replaced when it changes), and the press as their action.
class RowInterface : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowInterface(VirtualList* list, QString key) : m_list(list), m_key(std::move(key)) {}

    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QWindow* window() const override {
        return m_list ? m_list->window()->windowHandle() : nullptr;
    }
    [[nodiscard]] QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

protected:
    [[nodiscard]] std::optional<int> row() const {
        return m_list ? m_list->cards()->rowOf(m_key) : std::nullopt;
    }
    [[nodiscard]] const VirtualCard* card() const {
        const std::optional<int> at = row();
        return at ? &m_list->cards()->card(*at) : nullptr;
    }
    // The state of a part that is there: disabled with its list, invisible while out of view.
    [[nodiscard]] QAccessible::State shownState(bool enabled) const {
        QAccessible::State state;
        state.disabled = !enabled || !reachable(m_list);
        state.invisible =
            !m_list->isVisible() || !m_list->rowRect(m_key).intersects(m_list->viewport()->rect());
        state.offscreen = state.invisible;
        return state;
    }
    // Tells `change` when the text `which` is not `told` (the text last told), which becomes it.
    void tellText(QAccessible::Text which, QAccessible::Event change, QString& told) {
        const QString now = text(which);
        if (now != std::exchange(told, now)) {
            QAccessibleEvent event(this, change);
            accessibility::send(event);
        }
    }
    [[nodiscard]] QRect toGlobal(const QRect& box) const {
        return box.isEmpty() ? QRect() : QRect(m_list->viewport()->mapToGlobal(box.topLeft()), box.size());
    }
    QPointer<VirtualList> m_list;
    QString m_key;
};

// One painted button of a card.
class CardButtonAccessible final : public RowInterface {
public:
    CardButtonAccessible(VirtualList* list, const QString& key, QString actionId)
        : RowInterface(list, key), m_actionId(std::move(actionId)) {}

    [[nodiscard]] const QString& actionId() const { return m_actionId; }
    // Reports a new name and a change of being enabled or checked since they were last told (the card changed).
    void tellChanges() {
        if (!isValid()) {
            return;
        }
        tellText(QAccessible::Name, QAccessible::NameChanged, m_toldName);
        const QAccessible::State now = state();
        QAccessible::State changed;
        changed.disabled = now.disabled != std::exchange(m_toldDisabled, now.disabled);
        changed.checked = now.checked != std::exchange(m_toldChecked, now.checked);
        if (changed.disabled || changed.checked) {
            QAccessibleStateChangeEvent event(this, changed);
            accessibility::send(event);
        }
    }
    void noteTold() {
        m_toldName = text(QAccessible::Name);
        m_toldDisabled = state().disabled;
        m_toldChecked = state().checked;
    }

    [[nodiscard]] bool isValid() const override { return action() != nullptr; }
    [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* parent() const override {
        return m_list && m_list->accessibility() != nullptr ? m_list->accessibility()->card(m_key) : nullptr;
    }
    [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    [[nodiscard]] QString text(QAccessible::Text t) const override {
        const VirtualCardAction* button = action();
        if (button == nullptr) {
            return {};
        }
        if (t == QAccessible::Name) {
            return button->tooltip.isEmpty() ? button->label : button->tooltip;
        }
        if (t == QAccessible::Description && !button->tooltip.isEmpty() && button->label != button->tooltip) {
            return button->label;
        }
        return {};
    }
    [[nodiscard]] QRect rect() const override {
        const std::optional<QRect> box = m_list ? m_list->actionRect(m_key, m_actionId) : std::nullopt;
        return box ? toGlobal(*box) : QRect();
    }
    [[nodiscard]] QAccessible::Role role() const override {
        const VirtualCardAction* button = action();
        return button != nullptr && button->checkable ? QAccessible::CheckBox : QAccessible::Button;
    }
    [[nodiscard]] QAccessible::State state() const override {
        const VirtualCardAction* button = action();
        if (button == nullptr) {
            QAccessible::State gone;
            gone.invalid = true;
            return gone;
        }
        QAccessible::State shown = shownState(button->enabled);
        shown.checkable = button->checkable;
        shown.checked = button->checkable && button->on;
        return shown;
    }
    [[nodiscard]] QStringList actionNames() const override {
        const VirtualCardAction* button = action();
        return button != nullptr && button->enabled && reachable(m_list) ? QStringList{pressAction()}
                                                                         : QStringList();
    }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid() && reachable(m_list)) {
            m_list->pressAction(m_key, m_actionId);
        }
    }
    [[nodiscard]] QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    [[nodiscard]] const VirtualCardAction* action() const {
        const VirtualCard* shownCard = card();
        if (shownCard == nullptr) {
            return nullptr;
        }
        for (const VirtualCardAction* button : buttonsOf(*shownCard)) {
            if (button->id == m_actionId) {
                return button;
            }
        }
        return nullptr;
    }
    QString m_actionId;
    QString m_toldName;
    bool m_toldDisabled = false;
    bool m_toldChecked = false;
};

// One card: a list item that opens as a tap does; its buttons are its children.
class CardAccessible final : public RowInterface {
public:
    CardAccessible(VirtualList* list, const QString& key) : RowInterface(list, key) {}
    ~CardAccessible() override {
        for (const QAccessible::Id id : std::as_const(m_buttons)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    CardAccessible(const CardAccessible&) = delete;
    CardAccessible& operator=(const CardAccessible&) = delete;

    [[nodiscard]] const QString& key() const { return m_key; }
    // Reports what changed since it was last told: the card's name and description, and those of its
    // buttons a client was handed (the row took a new card).
    void tellChanges() {
        if (!isValid()) {
            return;
        }
        tellText(QAccessible::Name, QAccessible::NameChanged, m_toldName);
        tellText(QAccessible::Description, QAccessible::DescriptionChanged, m_toldDescription);
        for (const QAccessible::Id id : std::as_const(m_buttons)) {
            if (auto* button = static_cast<CardButtonAccessible*>(QAccessible::accessibleInterface(id))) {
                button->tellChanges();
            }
        }
    }
    void noteTold() {
        m_toldName = text(QAccessible::Name);
        m_toldDescription = text(QAccessible::Description);
    }
    // Drops the interfaces of buttons the card no longer has.
    void dropGoneButtons() {
        for (auto it = m_buttons.begin(); it != m_buttons.end();) {
            QAccessibleInterface* button = QAccessible::accessibleInterface(it.value());
            if (button == nullptr || !button->isValid()) {
                QAccessible::deleteAccessibleInterface(it.value());
                it = m_buttons.erase(it);
            } else {
                ++it;
            }
        }
    }

    [[nodiscard]] bool isValid() const override { return row().has_value(); }
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* button = child(i);
            if (button != nullptr && button->rect().contains(x, y)) {
                return button;
            }
        }
        return nullptr;
    }
    [[nodiscard]] QAccessibleInterface* parent() const override {
        return m_list ? QAccessible::queryAccessibleInterface(m_list.data()) : nullptr;
    }
    [[nodiscard]] QAccessibleInterface* child(int index) const override {
        const VirtualCard* shownCard = card();
        if (shownCard == nullptr) {
            return nullptr;
        }
        const std::vector<const VirtualCardAction*> buttons = buttonsOf(*shownCard);
        if (index < 0 || index >= static_cast<int>(buttons.size())) {
            return nullptr;
        }
        const QString& id = buttons[static_cast<std::size_t>(index)]->id;
        if (QAccessibleInterface* held = QAccessible::accessibleInterface(m_buttons.value(id))) {
            return held;
        }
        auto* button = new CardButtonAccessible(m_list, m_key, id);
        m_buttons.insert(id, QAccessible::registerAccessibleInterface(button));
        button->noteTold();
        return button;
    }
    [[nodiscard]] int childCount() const override {
        const VirtualCard* shownCard = card();
        return shownCard != nullptr ? static_cast<int>(buttonsOf(*shownCard).size()) : 0;
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (this->child(i) == child) {
                return i;
            }
        }
        return -1;
    }
    [[nodiscard]] QString text(QAccessible::Text t) const override {
        const VirtualCard* shownCard = card();
        if (shownCard == nullptr) {
            return {};
        }
        if (t == QAccessible::Name) {
            return shownCard->accessibleName.isEmpty() ? shownCard->title : shownCard->accessibleName;
        }
        if (t == QAccessible::Description) {
            return shownCard->accessibleDescription;
        }
        return {};
    }
    [[nodiscard]] QRect rect() const override { return m_list ? toGlobal(m_list->rowRect(m_key)) : QRect(); }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::ListItem; }
    [[nodiscard]] QAccessible::State state() const override {
        const std::optional<int> at = row();
        if (!at) {
            QAccessible::State gone;
            gone.invalid = true;
            return gone;
        }
        QAccessible::State state = shownState(true);
        const QModelIndex index = m_list->cards()->index(*at);
        state.focusable = true;
        state.selectable = true;
        state.selected = m_list->selectionModel()->isSelected(index);
        state.focused = m_list->hasFocus() && m_list->currentIndex() == index;
        return state;
    }
    // A card offers what a button does: the press (what a tap does) first, as the default.
    [[nodiscard]] QStringList actionNames() const override {
        return isValid() && reachable(m_list) ? QStringList{pressAction(), setFocusAction()} : QStringList();
    }
    void doAction(const QString& name) override {
        if (!isValid() || !reachable(m_list)) {
            return;
        }
        if (name == pressAction()) {
            m_list->pressCard(m_key);
        } else if (name == setFocusAction()) {
            m_list->setCurrentKey(m_key);
            m_list->setFocus(Qt::OtherFocusReason);
        }
    }
    [[nodiscard]] QStringList keyBindingsForAction(const QString& name) const override {
        return name == pressAction() ? QStringList{QStringLiteral("Return")} : QStringList();
    }

private:
    mutable QHash<QString, QAccessible::Id> m_buttons;
    QString m_toldName;
    QString m_toldDescription;
};

// The list: its children are its scrolling header (when it has one), then its cards in row order.
class ListAccessible final : public QAccessibleWidget {
public:
    explicit ListAccessible(VirtualList* list) : QAccessibleWidget(list, QAccessible::List) {}

    [[nodiscard]] int childCount() const override { return isValid() ? lead() + list()->cards()->rowCount() : 0; }
    [[nodiscard]] QAccessibleInterface* child(int index) const override {
        if (!isValid() || index < 0 || index >= childCount()) {
            return nullptr;
        }
        if (index < lead()) {
            return QAccessible::queryAccessibleInterface(list()->scrollingHeader());
        }
        // None while the list is being torn down (its cards' interfaces went first).
        VirtualListAccessibility* cards = list()->accessibility();
        return cards != nullptr ? cards->card(list()->cards()->card(index - lead()).key) : nullptr;
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
        if (!isValid() || child == nullptr) {
            return -1;
        }
        if (lead() > 0 && child->object() == list()->scrollingHeader()) {
            return 0;
        }
        // Only this list's cards are list items whose parent it is.
        if (child->role() != QAccessible::ListItem || child->parent() != this) {
            return -1;
        }
        const int row = list()->cards()->rowOf(static_cast<const CardAccessible*>(child)->key()).value_or(-1);
        return row >= 0 ? row + lead() : -1;
    }
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override {
        if (!isValid()) {
            return nullptr;
        }
        const QPoint at = list()->viewport()->mapFromGlobal(QPoint(x, y));
        if (QWidget* header = list()->scrollingHeader(); header != nullptr && header->isVisible() && header->geometry().contains(at)) {
            return child(0);
        }
        const QModelIndex index = list()->indexAt(at);
        return index.isValid() ? child(index.row() + lead()) : nullptr;
    }
    [[nodiscard]] QAccessibleInterface* focusChild() const override {
        if (!isValid() || !list()->hasFocus() || !list()->currentIndex().isValid()) {
            return nullptr;
        }
        return child(list()->currentIndex().row() + lead());
    }

private:
    [[nodiscard]] VirtualList* list() const { return static_cast<VirtualList*>(widget()); }
    [[nodiscard]] int lead() const { return list()->scrollingHeader() != nullptr ? 1 : 0; }
};

QAccessibleInterface* listFactory(const QString&, QObject* object) {
    if (auto* list = qobject_cast<VirtualList*>(object)) {
        return new ListAccessible(list);
    }
    return nullptr;
}

}  // namespace

VirtualListAccessibility::VirtualListAccessibility(VirtualList* list) : QObject(list), m_list(list) {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(listFactory); });
    // What Qt's item views tell a screen reader of their items, told of the cards: a card taken out
    // (while it is still there to be read), and once the rows are in, a card put in and a card whose
    // name or description changed. While rows come and go the rows are read by place only.
    VirtualListModel* cards = list->cards();
    connect(cards, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                forHandedOut(first, last, [](const QString&, QAccessibleInterface* going) {
                    QAccessibleEvent event(going, QAccessible::ObjectDestroyed);
                    accessibility::send(event);
                });
            });
    connect(cards, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // A long run (a page of rows arriving), as a reset (a large change), is told by the item view's
        // own model change event alone: an interface for each of its cards would cost more than the
        // reader gains.
        // Nor is a card put in a list whose cards no client has read yet: it has nothing to update.
        if (!accessibility::heard() || m_addedTooMany || !m_read) {
            return;
        }
        if (m_added.size() + (last - first + 1) > VirtualListModel::kLargeChange) {
            m_addedTooMany = true;
            m_added.clear();
            return;
        }
        for (int row = first; row <= last; ++row) {
            m_added.append(m_list->cards()->card(row).key);
        }
    });
    connect(cards, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                forHandedOut(topLeft.row(), bottomRight.row(),
                             [this](const QString& key, QAccessibleInterface*) { m_changed.append(key); });
            });
    connect(cards, &VirtualListModel::rowsSettled, this, [this] {
        dropGone();
        tellSettled();
    });
}

VirtualListAccessibility::~VirtualListAccessibility() {
    for (const QAccessible::Id id : std::as_const(m_cards)) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

QAccessibleInterface* VirtualListAccessibility::card(const QString& key) {
    if (QAccessibleInterface* held = QAccessible::accessibleInterface(m_cards.value(key))) {
        return held;
    }
    if (!m_list->cards()->rowOf(key)) {
        return nullptr;
    }
    auto* card = new CardAccessible(m_list, key);
    m_cards.insert(key, QAccessible::registerAccessibleInterface(card));
    card->noteTold();
    m_read = true;
    return card;
}

void VirtualListAccessibility::tellCurrent(const QModelIndex& current) {
    if (!accessibility::heard() || !current.isValid() || !m_list->hasFocus()) {
        return;
    }
    if (QAccessibleInterface* focused = card(m_list->cards()->card(current.row()).key)) {
        QAccessibleEvent event(focused, QAccessible::Focus);
        accessibility::send(event);
    }
}

void VirtualListAccessibility::forHandedOut(
    int first, int last, const std::function<void(const QString&, QAccessibleInterface*)>& tell) {
    // Only cards a client was handed can be told of: the others it has never met.
    if (!accessibility::heard() || m_cards.isEmpty()) {
        return;
    }
    for (int row = first; row <= last; ++row) {
        const QString& key = m_list->cards()->card(row).key;
        const auto held = m_cards.constFind(key);
        if (held == m_cards.constEnd()) {
            continue;
        }
        if (QAccessibleInterface* card = QAccessible::accessibleInterface(*held)) {
            tell(key, card);
        }
    }
}

void VirtualListAccessibility::tellSettled() {
    const QStringList added = std::exchange(m_added, {});
    const QStringList changed = std::exchange(m_changed, {});
    m_addedTooMany = false;
    if (!accessibility::heard()) {
        return;
    }
    for (const QString& key : added) {
        if (QAccessibleInterface* card = this->card(key)) {
            QAccessibleEvent event(card, QAccessible::ObjectCreated);
            accessibility::send(event);
        }
    }
    for (const QString& key : changed) {
        if (auto* card = static_cast<CardAccessible*>(QAccessible::accessibleInterface(m_cards.value(key)))) {
            card->tellChanges();
        }
    }
}

void VirtualListAccessibility::dropGone() {
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        auto* card = static_cast<CardAccessible*>(QAccessible::accessibleInterface(it.value()));
        if (card == nullptr || !card->isValid()) {
            QAccessible::deleteAccessibleInterface(it.value());
            it = m_cards.erase(it);
            continue;
        }
        card->dropGoneButtons();
        ++it;
    }
}
