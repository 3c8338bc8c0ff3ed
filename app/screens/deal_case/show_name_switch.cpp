// The deal page name switch and its save.
#include "screens/deal_case/show_name_switch.h"

#include "kivo/indicators/loaders.h"
#include "networks/rest_apis_deals.h"
#include "screens/deal_case/deal_case_sections.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_services.h"
#include "ui/controls/kivo_controls.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>

#include <stdexcept>

namespace deal_case_name {
namespace {

// The page's `_showNameUpdating`.
struct SaveState {
    bool updating = false;
};

}  // namespace

// The outer check covers both a missing record and a missing field, so the final dereference is
// reached only with a value present. With the flag at 2 the result is false, since the comparison
// is with 1 and not with "non-zero".
bool readShowNameFlag(const BookingDetailResponse& detail) {
    if (!detail.bookingDetail || !detail.bookingDetail->showNameOnDealPage) {
        return true;
    }
    return *detail.bookingDetail->showNameOnDealPage == 1;
}

QCoro::Task<void> updateShowNameOnDealPage(DealCaseContext& context, bool show) {
    BookingDetailResponse* detail = context.detail();
    // This reference points into state kept by the page's context, so after the wait below it may
    // be used only once the page is known to be open.
    SaveState& save = context.state<SaveState>();
    if (detail == nullptr || !detail->bookingDetail || save.updating) {
        co_return;
    }
    // Taken before the request is sent: after the wait this pointer is the one way to tell whether
    // `context` may still be touched.
    QPointer<QWidget> page(context.page());
    save.updating = true;
    context.rebuild();
    main::appStore().setLoading(true);
    // The id is read before the wait, and a record without an id sends 0. The flag travels as 1 or
    // 0, the form readShowNameFlag reads back.
    boost::json::object body{{"id", detail->bookingDetail->id.value_or(0)}, {"show_name_on_deal_page", show ? 1 : 0}};
    QString failure;
    bool ok = false;
    try {
        auto request = rest_apis::bookingUpdate(std::move(body));
        (void)co_await std::move(request);
        ok = true;
    } catch (const std::exception& error) {
        // Only the text is kept here. The failure is thrown again further down, after the busy
        // flags have been lowered.
        failure = main::services()->errorText(error);
    }
    // Lowered before the page check, because the flag belongs to the app store and would stay
    // raised if the page closed during the save.
    main::appStore().setLoading(false);
    // With the page gone neither `context` nor `save` is used, and no toast appears. The caller
    // still learns of the failure through the exception.
    if (!page) {
        if (!ok) {
            throw std::runtime_error(failure.toStdString());
        }
        co_return;
    }
    // The page is still open: the context is alive with it.
    save.updating = false;
    if (ok) {
        // rest_apis::bookingUpdate has announced "LiveStreamUpdateBookings".
        context.reload();
        co_return;
    }
    common::showAppToast(failure, AppToastType::error);
    context.rebuild();
    // ShowNameOnDealSwitch::run catches this and puts the switch back to its earlier position.
    throw std::runtime_error(failure.toStdString());
}

}  // namespace deal_case_name

namespace {

QString copy(const char* english) {
    return DesignContext::instance().copy(QString::fromUtf8(english));
}

}  // namespace

// The delegated constructor first builds a complete switch on its own memory, with this page's
// save as the change handler. The body then moves it onto the memory kept by the page.
ShowNameOnDealSwitch::ShowNameOnDealSwitch(DealCaseContext& context, QWidget* parent)
    : ShowNameOnDealSwitch(context.detail() != nullptr ? *context.detail() : BookingDetailResponse{},
                           [&context](const BookingDetailResponse&, bool value) {
                               return deal_case_name::updateShowNameOnDealPage(context, value);
                           },
                           {}, parent) {
    // From here the switch shares position and save flag with the switches built before and after
    // it on this page. The owner must change too, since run uses it to decide whether the memory
    // still exists.
    m_memory = &context.state<Memory>();
    m_owner = context.page();
    QPointer<QWidget> page(context.page());
    // Holds its own page pointer and not `this`, because it is called when the switch that started
    // the save no longer exists.
    m_settled = [page, &context] {
        if (page) {
            context.rebuild();
        }
    };
    // Needed a second time: the first call filled the switch's own memory. If the page's memory
    // already holds this deal, its position wins over the one in the response.
    adopt(m_response);
    refresh();
}

ShowNameOnDealSwitch::ShowNameOnDealSwitch(BookingDetailResponse response, Save onChanged, Read readValue,
                                           QWidget* parent)
    : QWidget(parent), m_response(std::move(response)), m_onChanged(std::move(onChanged)),
      m_read(readValue ? std::move(readValue) : Read(&deal_case_name::readShowNameFlag)),
      m_ownMemory(std::make_unique<Memory>()), m_memory(m_ownMemory.get()), m_owner(this) {
    setObjectName(QStringLiteral("show_name_on_deal_switch"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_row = new KivoSwitchRow(copy("Show my name on deal page"), QString(), QStringLiteral("badge"), this);
    m_row->setAccessibleName(copy("Show my name on deal page"));
    connect(m_row, &KivoSwitchRow::toggled, this, [this](bool requested) { toggle(requested); });
    row->addWidget(m_row, 1);
    m_progress = new ZeltoActivityIndicator(std::nullopt, this);
    m_progress->setFixedSize(18, 18);
    m_progress->setColor(DesignContext::instance().palette().primary);
    m_progress->setAccessibleName(copy("Saving"));
    row->addWidget(m_progress);
    // Must come after both child widgets are created, since refresh uses them without a null
    // check.
    adopt(m_response);
    refresh();
}

QString ShowNameOnDealSwitch::stateLine() const {
    return m_memory->value ? copy("Your name will be shown on the deal page")
                           : copy("Your name will NOT be shown on the deal page");
}

void ShowNameOnDealSwitch::adopt(const BookingDetailResponse& response) {
    // For example, deal 7 is switched off and the page rebuilds from a response that still says 1:
    // the ids match, so the position stays off. A response for deal 8 is read afresh.
    if (!m_memory->initialised || response.bookingId() != m_memory->dealId) {
        m_memory->initialised = true;
        m_memory->dealId = response.bookingId();
        m_memory->value = m_read(response);
    }
}

void ShowNameOnDealSwitch::setResponse(const BookingDetailResponse& response) {
    // Stored even when the position is kept, so the next save receives the newest response.
    m_response = response;
    adopt(response);
    refresh();
}

void ShowNameOnDealSwitch::toggle(bool value) {
    if (m_memory->saving) {
        return;
    }
    // The position before the change, handed to run so that a failed save can restore it.
    const bool previous = m_memory->value;
    m_memory->saving = true;
    m_memory->value = value;
    refresh();
    // Everything run needs is passed by value or as a guarded pointer, because the switch may be
    // destroyed while the save is under way. For the same reason run is static.
    QCoro::connect(run(this, m_owner, m_memory, m_onChanged, m_response, m_settled, value, previous), this, [] {});
}

QCoro::Task<void> ShowNameOnDealSwitch::run(QPointer<ShowNameOnDealSwitch> self, QPointer<QObject> owner,
                                            Memory* memory, Save save, BookingDetailResponse response,
                                            std::function<void()> settled, bool value, bool previous) {
    bool failed = false;
    try {
        // The handler takes the response by reference. The copy held by this coroutine keeps that
        // reference valid until the save ends.
        auto saving = save(response, value);
        co_await std::move(saving);
    } catch (const std::exception&) {
        failed = true;
    }
    // Without its owner the memory is gone as well, so this check must come before any write
    // through `memory`.
    if (!owner) {
        co_return;
    }
    if (failed) {
        memory->value = previous;
    }
    // Cleared before the redraw, which reads it to enable the row and hide the progress indicator.
    memory->saving = false;
    if (self) {
        self->refresh();
    } else if (settled) {
        settled();
    }
}

void ShowNameOnDealSwitch::refresh() {
    m_row->setValue(m_memory->value);
    m_row->setSubtitle(stateLine());
    m_row->setAccessibleDescription(stateLine());
    m_row->setEnabled(!m_memory->saving);
    m_progress->setVisible(m_memory->saving);
}
