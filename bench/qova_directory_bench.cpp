// The developer network's directory at 5,000 managers, in one run:
//   QovaDirectoryFilterFoldedOnce  a keystroke of "ahmad saleh" typed and erased (22 keystrokes a round)
//                                  ranks and filters the members whose search texts were folded once, when
//                                  the answer was read, and which were put in folded-name order with their
//                                  search texts side by side then (the directory page's QovaMemberIndex)
//   QovaDirectoryFilterPlain       the plain approach: every member's texts folded inside the filter and
//                                  its name folded in every comparison of the ranking
//   QovaDirectoryReadAnswer        the 5,000-member answer (its bytes) decoded, checked and read into records
//   QovaDirectoryDecodeAnswer      of that, the answer's check and JSON decoding alone
// "perKeystroke_ms" is the mean time of one keystroke (targets: at most 2 ms, and at least 5× faster than
// the plain approach); "perAnswer_ms" the time of one answer (target: at most 40 ms).
//   build/release/bench_bin/zelto_bench --benchmark_filter=QovaDirectory
#include "models/qova/qova_directory.h"
#include "networks/qova/public_qova_network.h"
#include "networks/qova/qova_directory_api.h"

#include "bench_stats.h"

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <array>

namespace qova_directory_bench {

QByteArray answerBytes(int count) {
    const std::array<const char*, 10> given{"Ahmad", "أحمد", "Élodie", "José", "Noura", "Omar", "إيمان", "Sara", "Zoë", "Khalid"};
    const std::array<const char*, 10> family{"Saleh", "الهاشمي", "Núñez", "Haddad", "Müller", "Rahman", "السويدي", "Khoury", "Lefèvre", "Fernández"};
    const std::array<const char*, 12> developers{"Emaar Properties", "Nakheel", "DAMAC Properties", "Sobha Realty", "Meraas",
                                                 "Ellington Properties", "Azizi Developments", "Danube Properties", "Binghatti",
                                                 "Omniyat", "Select Group", "Dubai Properties"};
    boost::json::array members;
    for (int index = 0; index < count; ++index) {
        char id[24];
        std::snprintf(id, sizeof id, "ZLT-%016X", 0x100000 + index);
        members.emplace_back(boost::json::object{
            {"directoryId", "dm-" + std::to_string(index)},
            {"zeltoId", id},
            {"qovaId", "QOVA-" + std::to_string(1000 + index)},
            {"name", std::string(given[index % 10]) + " " + family[(index / 10) % 10]},
            {"developer", developers[index % 12]},
            {"title", "Sales Manager"},
            {"bio", "Advises agents on launches, payment plans and handover timelines across Dubai."},
            {"phone", "+971 50 123 4567"},
            {"email", "manager@developers.example.ae"},
            {"languages", boost::json::array{"Arabic", "English"}},
            {"profileUrl", "https://zelto.ae/qova/m/" + std::to_string(index)},
            {"links", boost::json::array{boost::json::object{{"label", "Linkedin"}, {"url", "https://www.linkedin.com/in/x"}}}},
            {"status", "qova"}});
    }
    return QByteArray::fromStdString(boost::json::serialize(boost::json::object{{"source", "zeltoai"}, {"data", members}}));
}

QCoro::Task<void> readInto(std::vector<QovaMember>& out, QovaDirectoryApi api) {
    out = co_await api.members();
}

// The answer's bytes checked, decoded and read into records, as the directory page gets them.
std::vector<QovaMember> readMembers(const QByteArray& bytes) {
    const HttpResponse response{200, {{"content-type", "application/json"}}, bytes, {}};
    const QovaDirectoryApi api(
        [&response](QString) -> QCoro::Task<boost::json::object> {
            return [](boost::json::object body) -> QCoro::Task<boost::json::object> { co_return body; }(PublicQovaNetwork::body(response));
        },
        QString());
    std::vector<QovaMember> members;
    // The fetch answers at once, so the task has ended when this returns.
    (void)readInto(members, api);
    return members;
}

template <class Filter>
void typeAndErase(benchmark::State& state, Filter filter) {
    const QStringList typed = bench_stats::typedAndErased(QStringLiteral("ahmad saleh"));
    std::size_t shown = 0;
    for (auto _ : state) {
        for (const QString& text : typed) {
            const auto rows = filter(text);
            shown += rows.size();
            benchmark::DoNotOptimize(rows.data());
        }
    }
    state.counters["perKeystroke_ms"] =
        benchmark::Counter(static_cast<double>(state.iterations() * typed.size()) / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(shown);
}

void QovaDirectoryFilterFoldedOnce(benchmark::State& state) {
    // As the directory page keeps them once the answer is in.
    const QovaMemberIndex index(readMembers(answerBytes(5000)));
    typeAndErase(state, [&index](const QString& text) { return index.filter({}, {}, text, false); });
}
BENCHMARK(QovaDirectoryFilterFoldedOnce)->Unit(benchmark::kMillisecond);

void QovaDirectoryFilterPlain(benchmark::State& state) {
    const auto members = readMembers(answerBytes(5000));
    typeAndErase(state,
                 [&members](const QString& text) { return qova_directory::filterMembersFoldingEach(members, {}, {}, text, false); });
}
BENCHMARK(QovaDirectoryFilterPlain)->Unit(benchmark::kMillisecond);

void QovaDirectoryReadAnswer(benchmark::State& state) {
    const QByteArray bytes = answerBytes(5000);
    for (auto _ : state) {
        auto members = readMembers(bytes);
        if (members.size() != 5000) {
            state.SkipWithError("the answer was refused");
            return;
        }
        benchmark::DoNotOptimize(members.data());
        // The records live on with the page: freeing them is not part of reading.
        state.PauseTiming();
        members = {};
        state.ResumeTiming();
    }
    state.counters["perAnswer_ms"] = benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(QovaDirectoryReadAnswer)->Unit(benchmark::kMillisecond);

// The part of it that is the answer's check and JSON decoding alone (the rest is reading the records).
void QovaDirectoryDecodeAnswer(benchmark::State& state) {
    const QByteArray bytes = answerBytes(5000);
    const HttpResponse response{200, {{"content-type", "application/json"}}, bytes, {}};
    for (auto _ : state) {
        boost::json::object body = PublicQovaNetwork::body(response);
        benchmark::DoNotOptimize(body.size());
        state.PauseTiming();
        body = {};
        state.ResumeTiming();
    }
}
BENCHMARK(QovaDirectoryDecodeAnswer)->Unit(benchmark::kMillisecond);

}  // namespace qova_directory_bench
