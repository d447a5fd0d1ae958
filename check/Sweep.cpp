#include "Sweep.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>

#if !defined(_WIN32)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif
#endif

namespace check {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

const std::string &ZoneName(const SweepOptions &options, std::uint32_t zone) {
    static const std::string gmtime = kGmtimeZone;
    return zone == kGmtime ? gmtime : options.zones[zone];
}

// What a unit's loop reports besides its differences: the record it is at,
// and whether a library call is under way.
struct Watch {
    std::function<void(std::uint64_t index)> at = [](std::uint64_t) {};
    std::function<void(bool)> inCall = [](bool) {};
};

// The records of a unit from `from` on, through the library; a record that
// ended an earlier worker (crashedAt) is reported first with its kind.
Counts RunUnit(const SweepOptions &options, const Library &library, const Unit &unit, std::uint64_t from,
               std::optional<std::pair<std::uint64_t, DifferenceKind>> crashedAt, Observer &observer, Counts &counts,
               const Watch &watch) {
    const std::string &name = ZoneName(options, unit.zone);
    UseZone(unit.zone == kGmtime ? std::string("UTC0") : name);
    std::optional<Zone> zone;
    if (unit.zone != kGmtime) {
        std::string why;
        zone = Zone::Load(options.reference, name, why);
        if (!zone) {
            observer.OnFailure(name, why);
            return counts;
        }
        UseZone(name);
    }
    const RuleOptions rule{options.strict, FirstTimeValue()};
    const Checker checker(library, zone ? &*zone : nullptr, unit.zone, rule);
    std::vector<Record> edges;
    if (unit.part == Part::Edges) edges = EdgeRecords(zone ? &*zone : nullptr, rule.firstTimeValue);
    const bool gmtime = unit.zone == kGmtime;
    const Call breaking = gmtime ? Call::GmTime : Call::LocalTime;
    const std::uint64_t size = unit.part == Part::Edges ? edges.size() : unit.size;
    const auto recordAt = [&](std::uint64_t i) -> Record {
        switch (unit.part) {
        case Part::Edges: return edges[static_cast<std::size_t>(i)];  // i < edges.size()
        case Part::Random: return RandomRecord(options.seed, i, options.count, gmtime);
        case Part::Range: break;
        }
        Record record;
        record.call = breaking;
        record.rec = TTimeRec{-77, -77, -77, -77, -77, -77, -77, -77, -77};
        record.timeVal = static_cast<std::int32_t>(unit.first + static_cast<std::int64_t>(i));
        return record;
    };

    std::uint64_t shown = 0;
    const auto report = [&](const Difference &difference) {
        if (shown++ < options.maxDifferences) observer.OnDifference(difference, name);
    };
    if (crashedAt && crashedAt->first < size) {
        Difference difference = checker.Expect(recordAt(crashedAt->first));
        difference.kind = crashedAt->second;
        difference.output = difference.input.rec;
        difference.outputTime = difference.input.timeVal;
        ++counts.differences;
        report(difference);
    }
    for (std::uint64_t i = from; i < size; ++i) {
        const Record record = recordAt(i);
        watch.at(i);
        watch.inCall(true);
        const std::optional<Difference> difference = checker.Check(record, counts);
        watch.inCall(false);
        if (difference) report(*difference);
    }
    return counts;
}

}  // namespace

Counts CheckUnit(const SweepOptions &options, const Library &library, const Unit &unit, std::uint64_t from,
                 Observer &observer) {
    Counts counts;
    return RunUnit(options, library, unit, from, std::nullopt, observer, counts, Watch{});
}

namespace {

std::vector<Unit> ShardUnits(const SweepOptions &options) {
    std::vector<Unit> mine;
    const std::vector<Unit> all = Units(options.zones.size(), options.count, options.exhaustive);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (i % options.shards == options.shard - 1) mine.push_back(all[i]);
    return mine;
}

// How many units each zone has left; a zone is done at none.
class ZonesLeft {
public:
    explicit ZonesLeft(const std::vector<Unit> &units) {
        for (const Unit &unit : units)
            if (unit.zone != kGmtime) ++left_[unit.zone];
    }
    void Done(const Unit &unit, Progress &progress) {
        if (unit.zone != kGmtime && --left_[unit.zone] == 0) ++progress.zonesDone;
        ++progress.unitsDone;
    }

private:
    std::map<std::uint32_t, std::size_t> left_;
};

std::size_t ZonesOf(const std::vector<Unit> &units) {
    std::set<std::uint32_t> zones;
    for (const Unit &unit : units)
        if (unit.zone != kGmtime) zones.insert(unit.zone);
    return zones.size();
}

}  // namespace

#if defined(_WIN32)

// Windows: the units one after another in this process.
Summary Sweep(const SweepOptions &options, const Library &library, Observer &observer) {
    const Clock::time_point start = Clock::now();
    Summary summary;
    const std::vector<Unit> units = ShardUnits(options);
    summary.zones = ZonesOf(units);
    Progress progress;
    progress.units = units.size();
    progress.zones = summary.zones;
    ZonesLeft left(units);
    for (const Unit &unit : units) {
        Counts counts;
        RunUnit(options, library, unit, 0, std::nullopt, observer, counts, Watch{});
        summary.counts.Add(counts);
        left.Done(unit, progress);
        progress.records = summary.counts.records;
        progress.differences = summary.counts.differences;
        progress.seconds = SecondsSince(start);
        observer.OnProgress(progress);
    }
    summary.seconds = SecondsSince(start);
    return summary;
}

#else

namespace {

// What a worker shares with the sweep: written by the worker, read by the
// sweep while it runs (the two atomics) and after it has ended (the counts).
struct Slot {
    std::atomic<std::uint64_t> index;
    std::atomic<std::uint32_t> inCall;
    Counts counts;
};

struct Message {
    enum Type : std::uint8_t { Found, Failed, Done } type = Done;
    Difference difference;
    char zone[128] = {};
    char why[160] = {};
};
static_assert(sizeof(Message) <= PIPE_BUF, "a message is written at once");

void Copy(char (&to)[128], const std::string &from) { std::snprintf(to, sizeof to, "%s", from.c_str()); }
void Copy(char (&to)[160], const std::string &from) { std::snprintf(to, sizeof to, "%s", from.c_str()); }

void Send(int fd, const Message &message) {
    const char *bytes = reinterpret_cast<const char *>(&message);
    std::size_t left = sizeof message;
    while (left > 0) {
        const ssize_t wrote = write(fd, bytes, left);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) _exit(3);
        bytes += wrote;
        left -= static_cast<std::size_t>(wrote);
    }
}

class PipeObserver : public Observer {
public:
    explicit PipeObserver(int fd) : fd_(fd) {}
    void OnDifference(const Difference &difference, const std::string &) override {
        Message message;
        message.type = Message::Found;
        message.difference = difference;
        Send(fd_, message);
    }
    void OnFailure(const std::string &zone, const std::string &why) override {
        Message message;
        message.type = Message::Failed;
        Copy(message.zone, zone);
        Copy(message.why, why);
        Send(fd_, message);
    }

private:
    int fd_;
};

struct Task {
    std::size_t unit;
    std::uint64_t from;
    std::optional<std::pair<std::uint64_t, DifferenceKind>> crashedAt;
};

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    Task task{};
    std::string buffer;
    bool done = false;
    bool timedOut = false;
    std::uint64_t lastIndex = UINT64_MAX;
    Clock::time_point lastChange;
};

}  // namespace

Summary Sweep(const SweepOptions &options, const Library &library, Observer &observer) {
    const Clock::time_point start = Clock::now();
    Summary summary;
    const std::vector<Unit> units = ShardUnits(options);
    summary.zones = ZonesOf(units);
    const unsigned jobs = std::max(1u, options.jobs);

    void *shared = mmap(nullptr, sizeof(Slot) * jobs, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        observer.OnFailure("", std::string("no shared memory for the workers: ") + std::strerror(errno));
        ++summary.failures;
        return summary;
    }
    auto *slots = static_cast<Slot *>(shared);
    std::vector<Worker> workers(jobs);
    std::deque<Task> tasks;
    for (std::size_t i = 0; i < units.size(); ++i) tasks.push_back({i, 0, std::nullopt});
    std::vector<std::uint64_t> shownOfZone(options.zones.size() + 1, 0);
    Progress progress;
    progress.units = units.size();
    progress.zones = summary.zones;
    ZonesLeft left(units);
    Clock::time_point lastProgress = start;

    const auto launch = [&](std::size_t w, const Task &task) {
        Slot &slot = *new (&slots[w]) Slot{};
        slot.index.store(task.from);
        int ends[2];
        if (pipe(ends) != 0) return false;
        const pid_t pid = fork();
        if (pid < 0) {
            close(ends[0]);
            close(ends[1]);
            return false;
        }
        if (pid == 0) {
            // The worker: its own process group, so that whatever the
            // library starts ends with it; gone when the sweep is.
            setpgid(0, 0);
#if defined(__linux__)
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() == 1) _exit(4);
#endif
            close(ends[0]);
            for (const Worker &other : workers)
                if (other.fd >= 0) close(other.fd);
            const int null = open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, 0);
                dup2(null, 1);
            }
            PipeObserver pipeObserver(ends[1]);
            Watch watch;
            watch.at = [&slot](std::uint64_t i) { slot.index.store(i, std::memory_order_relaxed); };
            watch.inCall = [&slot](bool in) { slot.inCall.store(in ? 1 : 0, std::memory_order_relaxed); };
            RunUnit(options, library, units[task.unit], task.from, task.crashedAt, pipeObserver, slot.counts, watch);
            Send(ends[1], Message{});
            _exit(0);
        }
        setpgid(pid, pid);
        close(ends[1]);
        fcntl(ends[0], F_SETFD, FD_CLOEXEC);
        fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
        Worker &worker = workers[w];
        worker = Worker{};
        worker.pid = pid;
        worker.fd = ends[0];
        worker.task = task;
        worker.lastChange = Clock::now();
        return true;
    };

    // A worker that has ended, its status known (reaped) or still to be had.
    const auto finish = [&](std::size_t w, std::optional<int> reaped) {
        Worker &worker = workers[w];
        Slot &slot = slots[w];
        close(worker.fd);
        int status = reaped.value_or(0);
        if (!reaped) {
            while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        kill(-worker.pid, SIGKILL);  // anything the library left running
        summary.counts.Add(slot.counts);
        const Unit &unit = units[worker.task.unit];
        if (worker.done) {
            left.Done(unit, progress);
        } else if (slot.inCall.load() != 0) {
            const std::uint64_t at = slot.index.load();
            tasks.push_front({worker.task.unit, at + 1,
                              std::pair{at, worker.timedOut ? DifferenceKind::DidNotReturn : DifferenceKind::Crashed}});
        } else {
            std::string why = "the worker ended before its records were checked";
            if (WIFSIGNALED(status)) why += std::string(" (") + strsignal(WTERMSIG(status)) + ")";
            observer.OnFailure(ZoneName(options, unit.zone), why);
            ++summary.failures;
            left.Done(unit, progress);
        }
        worker = Worker{};
    };

    // The messages a worker has written so far; true at the pipe's end.
    const auto drain = [&](Worker &worker) {
        for (;;) {
            char bytes[sizeof(Message) * 8];
            const ssize_t got = read(worker.fd, bytes, sizeof bytes);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
            if (got <= 0) return true;
            worker.buffer.append(bytes, static_cast<std::size_t>(got));
            while (worker.buffer.size() >= sizeof(Message)) {
                Message message;
                std::memcpy(&message, worker.buffer.data(), sizeof message);
                worker.buffer.erase(0, sizeof message);
                if (message.type == Message::Done) {
                    worker.done = true;
                } else if (message.type == Message::Failed) {
                    observer.OnFailure(message.zone, message.why);
                    ++summary.failures;
                } else {
                    const std::uint32_t zone = message.difference.zone;
                    std::uint64_t &shown = shownOfZone[zone == kGmtime ? options.zones.size() : zone];
                    if (shown++ < options.maxDifferences)
                        observer.OnDifference(message.difference, ZoneName(options, zone));
                }
            }
        }
    };

    const auto running = [&] {
        return std::any_of(workers.begin(), workers.end(), [](const Worker &worker) { return worker.pid > 0; });
    };
    while (!tasks.empty() || running()) {
        for (std::size_t w = 0; w < jobs && !tasks.empty(); ++w) {
            if (workers[w].pid > 0) continue;
            if (!launch(w, tasks.front())) {
                observer.OnFailure(ZoneName(options, units[tasks.front().unit].zone),
                                   std::string("no worker could be started: ") + std::strerror(errno));
                ++summary.failures;
                left.Done(units[tasks.front().unit], progress);
            }
            tasks.pop_front();
        }
        std::vector<pollfd> polled;
        std::vector<std::size_t> of;
        for (std::size_t w = 0; w < jobs; ++w) {
            if (workers[w].pid <= 0) continue;
            polled.push_back({workers[w].fd, POLLIN, 0});
            of.push_back(w);
        }
        if (polled.empty()) continue;
        poll(polled.data(), polled.size(), 50);
        for (std::size_t p = 0; p < polled.size(); ++p) {
            if ((polled[p].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            if (drain(workers[of[p]])) finish(of[p], std::nullopt);
        }
        // A worker that has ended while something it started holds its pipe
        // open: what it wrote is read, and it is done.
        for (std::size_t w = 0; w < jobs; ++w) {
            if (workers[w].pid <= 0) continue;
            int status = 0;
            if (waitpid(workers[w].pid, &status, WNOHANG) != workers[w].pid) continue;
            kill(-workers[w].pid, SIGKILL);
            drain(workers[w]);
            finish(w, status);
        }
        // A call that has not returned within the time limit ends its worker.
        const Clock::time_point now = Clock::now();
        for (std::size_t w = 0; w < jobs; ++w) {
            Worker &worker = workers[w];
            if (worker.pid <= 0 || worker.timedOut) continue;
            const std::uint64_t index = slots[w].index.load(std::memory_order_relaxed);
            if (index != worker.lastIndex) {
                worker.lastIndex = index;
                worker.lastChange = now;
            } else if (slots[w].inCall.load(std::memory_order_relaxed) != 0 &&
                       std::chrono::duration<double>(now - worker.lastChange).count() > options.timeLimit) {
                worker.timedOut = true;
                kill(-worker.pid, SIGKILL);
            }
        }
        if (std::chrono::duration<double>(now - lastProgress).count() >= 0.25) {
            lastProgress = now;
            progress.records = summary.counts.records;
            progress.differences = summary.counts.differences;
            for (std::size_t w = 0; w < jobs; ++w)
                if (workers[w].pid > 0)
                    progress.records += slots[w].index.load(std::memory_order_relaxed) - workers[w].task.from;
            progress.seconds = SecondsSince(start);
            observer.OnProgress(progress);
        }
    }
    munmap(shared, sizeof(Slot) * jobs);
    summary.seconds = SecondsSince(start);
    return summary;
}

#endif

}  // namespace check
