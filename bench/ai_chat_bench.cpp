// The AI chat's answers and message list, offscreen (release figures count):
//   zelto_bench --benchmark_filter=AiChat
// AiChatAnswerLayout: a 20-block answer (Markdown prose, a pipe table, JSON data, chips, actions, a
// project list, analytics, sources, a comparison and a flip analysis) expanded, parsed and laid out in
// a bubble 720 wide; counters are the median and the longest of 25 runs (target 16 ms).
// AiChatConversationAgainstPlain: the 5,000-message conversation opened (messages handed over until
// the first frame is painted; target 300 ms) and scrolled end to end by 120 px a frame (each frame
// painted at once; target: no frame over 16 ms) in the virtual message list, beside the plain way in
// the same run: a widget a message in a scrolling column, every answer parsed again as it is built
// (ZELTO_BENCH_PLAIN_MESSAGES messages, 5,000 unless set). The ratio is plain over virtual for opening;
// resident_growth_mb is what the virtual list adds to the process (target under 60 MB). The virtual
// list runs in alternating pairs (ZELTO_BENCH_SCROLL_PAIRS, 2 unless set) as it is ("virtual": a
// scroll moves the pixels already painted) and the way it was ("repainted": every item placed again
// and the whole view painted each frame); frames are pooled over the pairs, opening is the median.
// ZELTO_BENCH_TRACE=1 prints where the time of each frame over 12 ms went.
// AiChatWheelAcrossPoll: a conversation of 300 answers in the list at 1440 × 900, the chat section of the
// desktop workspace in front of the home section (both listen to the module controls), turned by the wheel to
// its end with the module-control poll made halfway (target: no frame over 16 ms, the poll's frames
// included); the yardstick in the same run is a bare list of as many rows turned the same way.
#include "models/ai_chat/agent_response_blocks.h"
#include "models/ai_chat/chat_records.h"
#include "networks/ai_chat/zelto_chat_wire.h"
#include "networks/tiles/map_tile_provider.h"
#include "platform/platform_services.h"
#include "platform/registry.h"
#include "screens/ai_chat/chat_page.h"
#include "screens/ai_chat/chat_page_service_backend.h"
#include "screens/ai_chat/content/chat_block_widgets.h"
#include "screens/ai_chat/content/chat_blocks_view.h"
#include "screens/ai_chat/content/chat_bubble.h"
#include "screens/ai_chat/content/chat_message_list.h"
#include "ui/presentation/design_context.h"
#include "utils/json_read.h"

#include "bench_stats.h"
#include "module_poll.h"
#include "paging_scroll.h"
#include "transport_rig.h"

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <QApplication>
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace ai_chat_bench {

void settle() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

// Tiles that never come: the map block draws its background only.
class NoTiles final : public MapTileProvider {
public:
    quint64 fetch(const QUrl& /*url*/, MapsV3TileClient::Callback /*callback*/) override { return ++m_next; }
    void cancel(quint64 /*id*/) override {}

private:
    quint64 m_next = 0;
};

QList<ChatBlock> blocks(std::string_view json) {
    return chat_blocks::listFromJson(json_read::parse(json));
}

// Twenty blocks of every kind the answers carry.
QList<ChatBlock> twentyBlocks() {
    return blocks(R"json([
      {"type":"text","text":"## Best ROI under 1.5M\nHere are **five** off-plan picks in Dubai:\n- **Azure Tower**, JVC: from 1.2M, 7.1% gross\n- Palm Villas: from 1.45M\n1) Check the payment plan\n2) Compare service charges"},
      {"type":"text","text":"| Project | Area | From | Yield |\n|---|---|---|---|\n| Azure Tower | JVC | 1.2M | 7.1% |\n| Marina Gate | Marina | 1.4M | 6.4% |\n| Creek View | Creek | 1.35M | 6.8% |"},
      {"type":"divider"},
      {"type":"text","text":"{\"name\":\"Azure Tower\",\"status\":\"hot\",\"developer\":\"Emaar\",\"handover\":\"Q4 2027\",\"api_key\":\"x\"}"},
      {"type":"chips","items":[{"text":"More in JVC","value":"Show more in JVC"},{"text":"Payment plans"},{"text":"Compare two"}]},
      {"type":"project_list","title":"Live matches","projects":[{"id":1,"name":"Azure Tower","developerName":"Emaar","district":"JVC","status":"Off-plan","minPrice":1200000},{"id":2,"name":"Marina Gate","minPrice":1400000},{"id":3,"name":"Creek View","minPrice":1350000},{"id":4,"name":"Palm Villas"},{"id":5,"name":"Hills Park","minPrice":999999}]},
      {"type":"analytics","title":"Market snapshot","text":"Prices rose **4%** this quarter.","items":[{"text":"avg_price","value":"1.2M"},{"text":"yield","value":"6.9%"},{"text":"transactions","value":"412"}]},
      {"type":"sources","items":[{"id":"s1","text":"DLD report","value":"https://dld.gov.ae/report"},{"id":"s2","text":"Developer brochure","value":"https://emaar.example/brochure"}]},
      {"type":"comparison_table","comparison":[{"label":"Price","valueA":"1.2M","valueB":"1.4M"},{"label":"Yield","valueA":"7.1%","valueB":"6.4%"},{"label":"Handover","valueA":"2027","valueB":"2026"}]},
      {"type":"flip_analysis","flip":{"purchasePrice":1000000,"renovationCost":150000,"sellingPrice":1400000,"fees":80000,"profit":170000,"roi":13.8}},
      {"type":"text","text":"### Payment plan\n- 10% on booking\n- 50% during construction\n- 40% on handover"},
      {"type":"actions","actions":[{"id":"a1","title":"Save CRM lead","action":"approve_agent_action"},{"id":"a2","title":"Open","action":"open_url"}]},
      {"type":"text","text":"```sql\nSELECT name, min_price FROM projects WHERE area = 'JVC';\n```"},
      {"type":"text","text":"[{\"title\":\"Unit 1204\",\"price\":1200000,\"beds\":1},{\"title\":\"Unit 1705\",\"price\":1350000,\"beds\":2}]"},
      {"type":"divider"},
      {"type":"text","text":"Service charges in JVC average **AED 14/sq ft**; in the Marina `AED 18/sq ft`."},
      {"type":"chips","items":[{"text":"Law: escrow rules"},{"text":"Show on the map"}]},
      {"type":"analytics","title":"Rental demand","items":[{"text":"occupancy","value":"92%"},{"text":"days_on_market","value":"21"}]},
      {"type":"text","text":"| Field | Value |\n|---|---|\n| Budget | 1.5M |\n| Bedrooms | 2 |\n| password | hunter2 |"},
      {"type":"text","text":"Ask me to compare any two of these, or to check the developer's track record."}
    ])json");
}

// The seeded conversation's kind of messages: questions, prose answers, tables and project lists.
QList<ChatMessage> conversation(int count) {
    const QList<ChatBlock> rich = twentyBlocks();
    QList<ChatMessage> messages;
    messages.reserve(count);
    for (int i = 0; i < count; ++i) {
        ChatMessage message;
        message.role = i % 2 == 0 ? QStringLiteral("user") : QStringLiteral("assistant");
        if (i % 2 == 0) {
            message.text =
                QStringLiteral("Question %1: what are the best off-plan options in JVC under 1.5M?").arg(i);
        } else {
            message.modelKey = QStringLiteral("auto");
            message.mode = QStringLiteral("chat");
            switch ((i / 2) % 4) {
                case 0:
                    message.blocks = {rich.at(0), rich.at(4)};
                    break;
                case 1:
                    message.blocks = {rich.at(1), rich.at(15)};
                    break;
                case 2:
                    message.blocks = {rich.at(5), rich.at(7)};
                    break;
                default:
                    message.text =
                        QStringLiteral(
                            "Answer %1: prices in JVC rose **4%** this quarter; yields hold near 7%.")
                            .arg(i);
                    break;
            }
        }
        messages.append(std::move(message));
    }
    return messages;
}

void AiChatAnswerLayout(benchmark::State& bench) {
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    chat_map_block::setTiles(std::make_shared<NoTiles>(),
                             QStringLiteral("https://tiles.invalid/{z}/{x}/{y}.png"));
    const QList<ChatBlock> answer = twentyBlocks();
    std::vector<double> runs;
    for (auto _ : bench) {
        for (int run = 0; run < 25; ++run) {
            QWidget window;
            window.resize(760, 900);
            window.show();
            settle();
            QElapsedTimer timer;
            timer.start();
            const auto content =
                ChatMessageContent::of(agentResponseBlocks(answer, QStringLiteral("Best ROI under 1.5M")));
            auto* view = new ChatBlocksView(content, true, AssistantViewContext::current(692), &window);
            const int height = view->heightForWidth(692);
            view->setGeometry(0, 0, 692, height);
            view->show();
            runs.push_back(double(timer.nsecsElapsed()) / 1e6);
            benchmark::DoNotOptimize(height);
        }
    }
    bench.counters["blocks"] = double(answer.size());
    bench.counters["median_ms"] = bench_stats::percentile(runs, 0.5);
    bench.counters["max_ms"] = bench_stats::percentile(runs, 1.0);
    chat_map_block::setTiles(nullptr, {});
}
BENCHMARK(AiChatAnswerLayout)->Iterations(1)->Unit(benchmark::kMillisecond);

struct ConversationRun {
    double openMs = 0;
    std::vector<double> frameMs;
    double residentGrowthMb = 0;
    int parsed = 0;
    int built = 0;
};

// Scrolls `bar` from its top to its end, 120 px a frame: the posted work of the frame, then `viewport`
// painted at once.
void scrollThrough(QScrollBar* bar, QWidget* viewport, std::vector<double>& frames) {
    QElapsedTimer timer;
    while (bar->value() < bar->maximum()) {
        timer.restart();
        bar->setValue(bar->value() + 120);
        const double a = double(timer.nsecsElapsed()) / 1e6;
        // What the event loop does between two frames: posted work, layouts, deferred deletions.
        QApplication::processEvents();
        const double b = double(timer.nsecsElapsed()) / 1e6;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double c = double(timer.nsecsElapsed()) / 1e6;
        viewport->repaint();
        frames.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (qEnvironmentVariableIsSet("ZELTO_BENCH_TRACE") && frames.back() > 12) {
            fprintf(stderr, "frame %zu: scroll %.1f events %.1f delete %.1f paint %.1f\n", frames.size(), a,
                    b - a, c - b, frames.back() - c);
        }
    }
}

ConversationRun virtualRun(const QList<ChatMessage>& messages, bool movesPixels) {
    ConversationRun run;
    settle();
    const double before = bench_stats::residentMb();
    {
        QWidget window;
        window.resize(1280, 720);
        auto* layout = new QVBoxLayout(&window);
        auto* list = new ChatMessageList(&window);
        list->setMovesPixels(movesPixels);
        layout->addWidget(list);
        window.show();
        settle();
        QElapsedTimer timer;
        timer.start();
        list->setMessages(messages);
        list->viewport()->repaint();
        run.openMs = double(timer.nsecsElapsed()) / 1e6;
        settle();
        list->verticalScrollBar()->setValue(0);
        settle();
        scrollThrough(list->verticalScrollBar(), list->viewport(), run.frameMs);
        settle();
        run.residentGrowthMb = bench_stats::residentMb() - before;
        run.parsed = list->state().parseCount();
        run.built = list->bubblesBuilt();
    }
    settle();
    return run;
}

// The plain way: every message a widget in one column, each answer parsed as its widget is built.
ConversationRun plainRun(const QList<ChatMessage>& messages) {
    ConversationRun run;
    settle();
    const double before = bench_stats::residentMb();
    {
        QScrollArea area;
        area.resize(1280, 720);
        area.setWidgetResizable(true);
        area.show();
        settle();
        QElapsedTimer timer;
        timer.start();
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        ChatMessageListState state;
        static_cast<void>(state.setMessages(messages));
        for (int index = 0; index < messages.size(); ++index) {
            layout->addWidget(new ChatBubble(state, index, 1256, true, column));
        }
        area.setWidget(column);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        area.viewport()->repaint();
        run.openMs = double(timer.nsecsElapsed()) / 1e6;
        run.parsed = state.parseCount();
        settle();
        area.verticalScrollBar()->setValue(0);
        settle();
        scrollThrough(area.verticalScrollBar(), area.viewport(), run.frameMs);
        run.residentGrowthMb = bench_stats::residentMb() - before;
        run.built = static_cast<int>(messages.size());
    }
    settle();
    return run;
}

// Runs of one kind as one: every frame of every run, the median opening, the largest growth.
ConversationRun pooled(const std::vector<ConversationRun>& runs) {
    ConversationRun all;
    std::vector<double> opens;
    for (const ConversationRun& run : runs) {
        all.frameMs.insert(all.frameMs.end(), run.frameMs.begin(), run.frameMs.end());
        opens.push_back(run.openMs);
        all.residentGrowthMb = std::max(all.residentGrowthMb, run.residentGrowthMb);
        all.parsed = run.parsed;
        all.built = run.built;
    }
    all.openMs = bench_stats::percentile(opens, 0.5);
    return all;
}

void reportRun(benchmark::State& bench, const char* prefix, const ConversationRun& run) {
    const std::string p(prefix);
    bench.counters[p + "_open_ms"] = run.openMs;
    bench.counters[p + "_frames"] = double(run.frameMs.size());
    bench.counters[p + "_frame_median_ms"] = bench_stats::percentile(run.frameMs, 0.5);
    bench.counters[p + "_frame_p99_ms"] = bench_stats::percentile(run.frameMs, 0.99);
    bench.counters[p + "_frame_max_ms"] = bench_stats::percentile(run.frameMs, 1.0);
    bench.counters[p + "_frames_over_16ms"] =
        double(std::count_if(run.frameMs.begin(), run.frameMs.end(), [](double ms) { return ms > 16.0; }));
    bench.counters[p + "_resident_growth_mb"] = run.residentGrowthMb;
    bench.counters[p + "_parsed"] = run.parsed;
    bench.counters[p + "_bubbles_built"] = run.built;
}

void AiChatConversationAgainstPlain(benchmark::State& bench) {
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    chat_map_block::setTiles(std::make_shared<NoTiles>(),
                             QStringLiteral("https://tiles.invalid/{z}/{x}/{y}.png"));
    const QList<ChatMessage> messages = conversation(5000);
    const int plainCount = bench_stats::positiveSetting("ZELTO_BENCH_PLAIN_MESSAGES", 5000);
    const int pairs = bench_stats::positiveSetting("ZELTO_BENCH_SCROLL_PAIRS", 2);
    for (auto _ : bench) {
        std::vector<ConversationRun> moved;
        std::vector<ConversationRun> repainted;
        for (int pair = 0; pair < pairs; ++pair) {
            // Alternating which goes first, so that neither always meets the warmer caches.
            if (pair % 2 == 0) {
                moved.push_back(virtualRun(messages, true));
                repainted.push_back(virtualRun(messages, false));
            } else {
                repainted.push_back(virtualRun(messages, false));
                moved.push_back(virtualRun(messages, true));
            }
        }
        const ConversationRun virtualList = pooled(moved);
        const ConversationRun plain = plainRun(messages.mid(0, plainCount));
        reportRun(bench, "virtual", virtualList);
        reportRun(bench, "repainted", pooled(repainted));
        reportRun(bench, "plain", plain);
        bench.counters["scroll_pairs"] = pairs;
        bench.counters["plain_messages"] = plainCount;
        // Opening, plain over virtual (the plain figure scaled to 5,000 messages when it held fewer).
        const double plainOpen = plain.openMs * 5000.0 / double(plainCount);
        bench.counters["open_ratio"] = virtualList.openMs > 0 ? plainOpen / virtualList.openMs : 0;
    }
    chat_map_block::setTiles(nullptr, {});
}
BENCHMARK(AiChatConversationAgainstPlain)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Wheel turns across a module-control poll ----

// The message list of a conversation of 300 answers (ZELTO_BENCH_CHAT_ANSWERS for another count) as the
// chat section's page of the desktop workspace, the home section behind it (module_poll.h), at 1440 × 900,
// turned by the wheel from its top to its end a step (120°) a frame; the module-control poll is made halfway
// down.
void AiChatWheelAcrossPoll(benchmark::State& bench) {
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    chat_map_block::setTiles(std::make_shared<NoTiles>(),
                             QStringLiteral("https://tiles.invalid/{z}/{x}/{y}.png"));
    const int answers = bench_stats::positiveSetting("ZELTO_BENCH_CHAT_ANSWERS", 300);
    const QList<ChatMessage> messages = conversation(2 * answers);
    StubServer server;
    bench_poll::serveControls(server);
    server.start();
    bench_paging::SignedIn session(server.baseUrl());
    constexpr int kFramesAfterPoll = 30;
    for (auto _ : bench) {
        bench_poll::Workspace workspace(ProviderSectionId::zeltoAi,
                                        [](QWidget* parent) { return new ChatMessageList(parent); });
        auto* shown = qobject_cast<ChatMessageList*>(workspace.front());
        if (shown == nullptr || !workspace.homeBehind()) {
            bench.SkipWithError("the chat section did not open in front of the home section");
            break;
        }
        ChatMessageList& list = *shown;
        list.setMessages(messages);
        settle();
        QScrollBar* bar = list.verticalScrollBar();
        bar->setValue(0);
        settle();
        std::vector<double> frames;
        double afterPoll = 0;
        int pollFrame = -1;
        const int middle = bar->maximum() / 2;
        while (bar->value() < bar->maximum() && frames.size() < 20'000) {
            if (pollFrame < 0 && bar->value() >= middle) {
                bench_poll::Workspace::poll();
                pollFrame = static_cast<int>(frames.size());
            }
            const int builtBefore = list.bubblesBuilt();
            frames.push_back(bench_paging::wheelFrame(&list, &list));
            if (qEnvironmentVariableIsSet("ZELTO_BENCH_TRACE") && frames.back() > 12) {
                fprintf(stderr, "turn %zu at %d px: %.1f ms, %d bubbles built\n", frames.size(), bar->value(),
                        frames.back(), list.bubblesBuilt() - builtBefore);
            }
            if (pollFrame >= 0 && static_cast<int>(frames.size()) - pollFrame <= kFramesAfterPoll) {
                afterPoll = std::max(afterPoll, frames.back());
            }
        }
        bench.counters["answers"] = answers;
        bench.counters["frames"] = double(frames.size());
        bench.counters["frame_median_ms"] = bench_stats::percentile(frames, 0.5);
        bench.counters["frame_p99_ms"] = bench_stats::percentile(frames, 0.99);
        bench.counters["slowest_frame_ms"] = bench_stats::percentile(frames, 1.0);
        bench.counters["frames_over_16ms"] =
            double(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16.0; }));
        bench.counters["slowest_frame_after_poll_ms"] = afterPoll;
        bench.counters["revisions_during_scroll"] = double(workspace.revisionsSinceShown());
        bench.counters["bubbles_built"] = list.bubblesBuilt();
    }
    const std::vector<double> bare =
        bench_paging::bareListFrames({1440, 900}, static_cast<int>(messages.size()));
    bench.counters["bare_frame_median_ms"] = bench_stats::percentile(bare, 0.5);
    bench.counters["bare_frame_max_ms"] = bench_stats::percentile(bare, 1.0);
    chat_map_block::setTiles(nullptr, {});
}
BENCHMARK(AiChatWheelAcrossPoll)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- A long answer ----

// `length` characters of Arabic and Latin words, each in a right-to-left or left-to-right override,
// their letters carrying combining marks.
std::string hostileText(std::size_t length) {
    const char* const pieces[] = {"\u202E\u0645\u0631\u062D\u0628\u0627\u0651\u064B\u202C ",
                                  "Ma\u0301r\u0327i\u0308na ",
                                  "\u202D\u062D\u064A\u0650 \u0627\u0644\u0633\u062F\u0631\u202C ",
                                  "a\u0300\u0301\u0302\u0303 Towe\u0304r "};
    QString text;
    for (std::size_t i = 0; static_cast<std::size_t>(text.size()) < length; ++i) {
        text += QString::fromUtf8(pieces[i % 4]);
    }
    text.truncate(static_cast<qsizetype>(length));
    return text.toStdString();
}

// The reply of the service and the blocks of the Maps context, every text `text`.
struct LongAnswer {
    QByteArray reply;
    QList<ChatBlock> mapsBlocks;
};

LongAnswer longAnswer(const std::string& text) {
    namespace json = boost::json;
    const json::object chip{{"text", text}, {"value", text}};
    const json::array blocks{
        json::object{{"type", "text"}, {"text", text}},
        json::object{{"type", "chips"}, {"items", json::array{chip, chip, chip}}},
        json::object{
            {"type", "actions"},
            {"actions", json::array{json::object{{"id", "a1"}, {"title", text}, {"action", "open_url"}},
                                    json::object{{"id", "a2"}, {"title", text}, {"action", "open_url"}}}}},
        json::object{{"type", "sources"}, {"items", json::array{chip, chip}}},
        json::object{{"type", "analytics"}, {"title", text}, {"text", text}, {"items", json::array{chip}}},
        json::object{
            {"type", "comparison_table"},
            {"comparison", json::array{json::object{{"label", text}, {"valueA", text}, {"valueB", text}}}}},
        json::object{{"type", "image"}, {"url", "https://images.invalid/a.png"}, {"text", text}},
    };
    const json::object reply{
        {"session_id", "s-long"}, {"model", text}, {"suggested_mode", text}, {"blocks", blocks}};
    const json::object project{{"id", 1},          {"name", text},   {"developerName", text},
                               {"district", text}, {"status", text}, {"minPrice", 490000}};
    const json::object pin{{"id", "p1"}, {"lat", 25.08}, {"lng", 55.14}, {"title", text}, {"subtitle", text}};
    const json::array maps{
        json::object{
            {"type", "project_list"}, {"title", text}, {"projects", json::array{project, project, project}}},
        json::object{
            {"type", "map"}, {"lat", 25.08}, {"lng", 55.14}, {"zoom", 11}, {"pins", json::array{pin, pin}}},
    };
    const std::string bytes = json::serialize(reply);
    return {QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), chat_blocks::listFromJson(maps)};
}

// The AI service as the page meets it: the long answer 50 ms after a question, nothing else.
class LongAnswerBackend final : public ChatPageBackend {
public:
    explicit LongAnswerBackend(LongAnswer answer) : m_answer(std::move(answer)) {}

    QCoro::Task<ChatSendResult> send(ChatSendRequest request) override {
        const QByteArray reply = m_answer.reply;
        const std::optional<QString> session = request.options.sessionId;
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
        QCoro::Task<ChatSendResult> reading = zelto_chat_wire::readSendReplyAside(reply, session);
        co_return co_await std::move(reading);
    }
    QCoro::Task<QList<ChatConversation>> listConversations(bool) override {
        co_return QList<ChatConversation>{};
    }
    QCoro::Task<std::optional<ConversationDetail>> getConversation(QString) override {
        co_return std::nullopt;
    }
    QCoro::Task<void> deleteConversation(QString) override { co_return; }
    QCoro::Task<CreditInfo> getCredits() override { co_return CreditInfo{}; }
    QCoro::Task<QList<AiModelOption>> listModels() override { co_return QList<AiModelOption>{}; }
    QCoro::Task<QList<ChatModeOption>> listModes() override { co_return QList<ChatModeOption>{}; }
    QCoro::Task<QList<ChatModeOption>> listImageTypes() override { co_return QList<ChatModeOption>{}; }
    QCoro::Task<QList<SavedItem>> listSaved() override { co_return QList<SavedItem>{}; }
    QCoro::Task<bool> saveConversation(QString, QString, boost::json::object) override { co_return false; }
    QCoro::Task<void> deleteSaved(std::int64_t) override { co_return; }
    QCoro::Task<AgentAttachmentInfo> uploadAttachment(QByteArray, QString, std::optional<QString>) override {
        co_return AgentAttachmentInfo{};
    }
    QCoro::Task<void> deleteAttachment(QString) override { co_return; }
    QCoro::Task<QList<ChatBlock>> approveAction(QString) override { co_return QList<ChatBlock>{}; }
    QCoro::Task<QList<ChatBlock>> rejectAction(QString) override { co_return QList<ChatBlock>{}; }
    QCoro::Task<ChatMapsContext> mapsContext(QString) override {
        ChatMapsContext context;
        context.blocks = m_answer.mapsBlocks;
        co_return context;
    }

private:
    LongAnswer m_answer;
};

// The largest gap between the turns of a 5 ms timer while `until` is false and for `after` ms once it
// holds (at most 60 s in all): how long the window went without answering.
template <class Until>
double longestStall(Until&& until, int after) {
    QElapsedTimer tick;
    qint64 longest = 0;
    QTimer beat;
    beat.setInterval(5);
    QObject::connect(&beat, &QTimer::timeout, [&] { longest = std::max(longest, tick.restart()); });
    tick.start();
    beat.start();
    QElapsedTimer all;
    all.start();
    qint64 heldSince = -1;
    while (all.elapsed() < 60'000 && (heldSince < 0 || all.elapsed() - heldSince < after)) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        if (heldSince < 0 && until()) {
            heldSince = all.elapsed();
        }
    }
    beat.stop();
    return double(std::max(longest, tick.elapsed()));
}

struct LongAnswerRun {
    double stallMs = 0;
    double readerStallMs = 0;
    double readerFrameMaxMs = 0;
    bool shown = false;
    bool readerShown = false;
};

LongAnswerRun longAnswerRun(const LongAnswer& answer, bool arabic) {
    DesignContext::instance().setLanguageCode(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
    QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    LongAnswerRun run;
    {
        ChatPage::Options options;
        options.backend = std::make_shared<LongAnswerBackend>(answer);
        options.rules = chat_page_service::answerRules();
        options.offerGuide = false;
        ChatPage page(std::move(options));
        page.resize(1280, 720);
        page.show();
        settle();
        page.state().setActiveModeKey(QStringLiteral("maps"), false);
        settle();
        page.composer()->setPlainText(QStringLiteral("Off-plan projects in Dubai Marina?"));
        const auto shown = [&page] {
            const auto* list = page.findChild<ChatMessageList*>();
            return !page.state().busy() && list != nullptr && list->state().messageCount() >= 2 &&
                   list->bubbleOf(list->state().messageCount() - 1) != nullptr;
        };
        QTimer::singleShot(0, &page, [&page] { page.state().sendComposer(); });
        run.stallMs = longestStall(shown, 1000);
        run.shown = shown();
        auto* whole = page.findChild<TapControl*>(QStringLiteral("chat-whole-answer"));
        if (whole != nullptr) {
            QTimer::singleShot(0, whole, [whole] { whole->activate(); });
            run.readerStallMs = longestStall(
                [&page] {
                    return page.window()->findChild<QPlainTextEdit*>(QStringLiteral("chat_answer_reader")) !=
                           nullptr;
                },
                500);
            auto* reader = page.window()->findChild<QPlainTextEdit*>(QStringLiteral("chat_answer_reader"));
            run.readerShown = reader != nullptr && reader->document()->characterCount() > 1'000'000;
            if (reader != nullptr) {
                std::vector<double> frames;
                QScrollBar* bar = reader->verticalScrollBar();
                QElapsedTimer frame;
                // A drag of the scroll bar from the top to the end in 40 moves (a page of the whole would
                // be thousands of frames), then a page back.
                for (int step = 1; step <= 41; ++step) {
                    frame.restart();
                    bar->setValue(step <= 40 ? int(qint64(bar->maximum()) * step / 40)
                                             : bar->value() - bar->pageStep());
                    QApplication::processEvents();
                    reader->viewport()->repaint();
                    frames.push_back(double(frame.nsecsElapsed()) / 1e6);
                }
                run.readerFrameMaxMs = bench_stats::percentile(frames, 1.0);
            }
        }
    }
    settle();
    QApplication::setLayoutDirection(Qt::LeftToRight);
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    return run;
}

void AiChatLongAnswerStall(benchmark::State& bench) {
    platform::Registry registry;
    registry.set<platform::PreferenceStore>(std::make_shared<bench_rig::BenchPreferences>());
    platform_services::setRegistry(&registry);
    chat_map_block::setTiles(std::make_shared<NoTiles>(),
                             QStringLiteral("https://tiles.invalid/{z}/{x}/{y}.png"));
    ChatImageBlock::setBackendOrigin([] { return QString(); });
    const LongAnswer answer = longAnswer(hostileText(200'000));
    for (auto _ : bench) {
        for (const bool arabic : {false, true}) {
            const LongAnswerRun run = longAnswerRun(answer, arabic);
            if (!run.shown || !run.readerShown) {
                bench.SkipWithError(run.shown ? "the whole answer did not open in its reader"
                                              : "the answer was not shown");
                break;
            }
            const std::string language = arabic ? "ar_" : "en_";
            bench.counters[language + "stall_ms"] = run.stallMs;
            bench.counters[language + "reader_stall_ms"] = run.readerStallMs;
            bench.counters[language + "reader_frame_max_ms"] = run.readerFrameMaxMs;
        }
    }
    ChatImageBlock::setBackendOrigin({});
    chat_map_block::setTiles(nullptr, {});
    platform_services::setRegistry(nullptr);
}
BENCHMARK(AiChatLongAnswerStall)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace ai_chat_bench
