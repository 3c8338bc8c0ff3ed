// Long requests and outside services, release build, in one run:
//   StreamedUploadAgainstWholeFile  a 20 MB file uploaded through the transport to a loopback server,
//       streamed from disk against the plain way (the file read into a QByteArray part): growth of this
//       process's peak resident memory during the upload, and throughput (median of 5 alternating pairs).
//   ScaledPickAgainstFullDecode     a 24-megapixel JPEG picked at 2048 px with the scaled decode against
//       a full decode and QImage::scaled: time (median of 5 alternating pairs) and peak memory growth.
// The loopback server is a child process that reads and drops the body, so that its memory is not ours.
#include "transport_rig.h"

#include "networks/multipart_request.h"
#include "platform/desktop/picked_image_reader.h"

#include <QCoro/QCoroTask>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>


#include <malloc.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace long_request_bench {

constexpr qint64 kUploadBytes = 20LL * 1024 * 1024;

// A figure of /proc/self/status in MB: "VmRSS:" now, "VmHWM:" the peak since the last reset.
double statusMb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::stod(line.substr(key.size())) / 1024.0;
        }
    }
    return 0;
}

double peakResidentMb() {
    return statusMb("VmHWM:");
}

double residentMb() {
    return statusMb("VmRSS:");
}

// Starts a new peak (Linux: writing 5 to clear_refs). Large blocks are always mapped and given back
// when freed (glibc raises its mapping threshold after the first free otherwise, and a block reused from
// the heap would not show as growth).
void resetPeak() {
    static const bool fixedThreshold = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
    (void)fixedThreshold;
    std::ofstream("/proc/self/clear_refs") << "5";
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A child process on 127.0.0.1 that reads each request's body and drops it, then answers a small JSON.
class SinkServer : public bench_rig::ChildServer {
public:
    SinkServer() : ChildServer(&serveForever) {}

    [[nodiscard]] QString url() const { return baseUrl() + QStringLiteral("/api/upload"); }

private:
    static void serveForever(int listener) {
        for (;;) {
            const int connection = ::accept(listener, nullptr, nullptr);
            if (connection >= 0) {
                drain(connection);
            }
        }
    }

    static void drain(int connection) {
        std::string head;
        char buffer[64 * 1024];
        long long remaining = -1;
        while (remaining != 0) {
            const ssize_t received = ::recv(connection, buffer, sizeof(buffer), 0);
            if (received <= 0) {
                break;
            }
            if (remaining < 0) {
                head.append(buffer, static_cast<std::size_t>(received));
                const std::size_t end = head.find("\r\n\r\n");
                if (end == std::string::npos) {
                    continue;
                }
                std::string lower = head.substr(0, end);
                std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
                const std::size_t at = lower.find("content-length:");
                const long long total = at == std::string::npos ? 0 : std::stoll(lower.substr(at + 15));
                remaining = total - static_cast<long long>(head.size() - end - 4);
            } else {
                remaining -= received;
            }
        }
        const std::string answer =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 26\r\nConnection: close\r\n\r\n"
            "{\"status\":true,\"data\":{}}\n";
        ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        ::close(connection);
    }
};

QCoro::Task<int> upload(RestTransport* transport, MultipartRequest request) {
    try {
        const HttpResponse response = co_await transport->sendMultipart(std::move(request));
        co_return response.statusCode == 200 ? 0 : 1;
    } catch (...) {
        co_return 1;
    }
}

struct Run {
    double seconds = 0;
    double growthMb = 0;
    bool ok = false;
};

// One upload; `whole` reads the file into memory first, as the plain way does.
Run uploadOnce(RestTransport& transport, const QString& url, const QString& path, bool whole) {
    resetPeak();
    const double before = residentMb();
    QElapsedTimer timer;
    timer.start();
    MultipartRequest request;
    request.url = QUrl(url);
    if (whole) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        MultipartFile part;
        part.field = QStringLiteral("image");
        part.fileName = QStringLiteral("tour.mp4");
        part.bytes = file.readAll();
        request.files.append(std::move(part));
    } else {
        request.files.append(MultipartFile::fromPath(QStringLiteral("image"), path));
    }
    Run run;
    run.ok = QCoro::waitFor(upload(&transport, std::move(request))) == 0;
    run.seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    run.growthMb = peakResidentMb() - before;
    return run;
}

void StreamedUploadAgainstWholeFile(benchmark::State& state) {
    static SinkServer server;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tour.mp4"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QByteArray chunk(1024 * 1024, 'z');
        for (qint64 written = 0; written < kUploadBytes; written += chunk.size()) {
            file.write(chunk);
        }
    }
    bench_rig::TransportRig rig(QStringLiteral("http://127.0.0.1"));
    for (auto _ : state) {
        (void)uploadOnce(*rig.transport, server.url(), path, false);  // warms the connection code
        std::vector<double> streamedRate, wholeRate, streamedGrowth, wholeGrowth;
        for (int pair = 0; pair < 5; ++pair) {
            for (const bool whole : pair % 2 == 0 ? std::vector<bool>{false, true} : std::vector<bool>{true, false}) {
                const Run run = uploadOnce(*rig.transport, server.url(), path, whole);
                if (!run.ok) {
                    state.SkipWithError("an upload failed");
                    return;
                }
                (whole ? wholeRate : streamedRate).push_back(20.0 / run.seconds);
                (whole ? wholeGrowth : streamedGrowth).push_back(run.growthMb);
            }
        }
        state.SetIterationTime(20.0 / median(streamedRate));
        state.counters["streamed_mb_per_s"] = median(streamedRate);
        state.counters["whole_mb_per_s"] = median(wholeRate);
        state.counters["throughput_ratio"] = median(streamedRate) / median(wholeRate);
        state.counters["streamed_growth_mb"] = *std::max_element(streamedGrowth.begin(), streamedGrowth.end());
        state.counters["whole_growth_mb"] = *std::max_element(wholeGrowth.begin(), wholeGrowth.end());
    }
}
BENCHMARK(StreamedUploadAgainstWholeFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The plain way: the whole picture decoded, then scaled down and written.
QByteArray fullDecode(const QString& path) {
    QImage image(path);
    image = image.scaledToWidth(2048, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

void ScaledPickAgainstFullDecode(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("villa.jpg"));
    {
        QImage photo(6000, 4000, QImage::Format_RGB32);
        photo.fill(QColor(200, 180, 150));
        QPainter painter(&photo);
        for (int i = 0; i < 60; ++i) {
            painter.fillRect(i * 100, (i * 37) % 3000, 90, 900, QColor(20 + i * 3, 90, 200 - i * 2));
        }
        painter.end();
        photo.save(path, "JPG", 92);
    }
    for (auto _ : state) {
        std::vector<double> scaledMs, fullMs, scaledGrowth, fullGrowth;
        for (int pair = 0; pair < 5; ++pair) {
            for (const bool full : pair % 2 == 0 ? std::vector<bool>{false, true} : std::vector<bool>{true, false}) {
                resetPeak();
                const double before = residentMb();
                QElapsedTimer timer;
                timer.start();
                const QByteArray bytes = full ? fullDecode(path)
                                              : platform::desktop::readPickedImage(path, {2048, 90}).bytes;
                benchmark::DoNotOptimize(bytes.size());
                (full ? fullMs : scaledMs).push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
                (full ? fullGrowth : scaledGrowth).push_back(peakResidentMb() - before);
            }
        }
        state.SetIterationTime(median(scaledMs) / 1000.0);
        state.counters["scaled_ms"] = median(scaledMs);
        state.counters["full_ms"] = median(fullMs);
        state.counters["speedup"] = median(fullMs) / median(scaledMs);
        state.counters["scaled_peak_growth_mb"] = median(scaledGrowth);
        state.counters["full_peak_growth_mb"] = median(fullGrowth);
    }
}
BENCHMARK(ScaledPickAgainstFullDecode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace long_request_bench
