#include "Sweep.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <utility>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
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

// What a worker shares with the sweep: written by the worker, read by the
// sweep while it runs (the record it is at, and whether a library call is
// under way) and after it has ended (the counts).
struct Slot {
    std::atomic<std::uint64_t> index;
    std::atomic<std::uint32_t> inCall;
    Counts counts;
};

// The records of a unit from `from` up to `to` (or its end), through the
// library, counted in the slot; a record that ended an earlier worker
// (crashedAt) is reported first with its kind.
void RunUnit(const SweepOptions &options, const Library &library, const Unit &unit, std::uint64_t from,
             std::uint64_t to, std::optional<std::pair<std::uint64_t, DifferenceKind>> crashedAt, Observer &observer,
             Slot &slot) {
    Counts &counts = slot.counts;
    const std::string &name = ZoneName(options, unit.zone);
    UseZone(unit.zone == kGmtime ? std::string("UTC0") : name);
    std::optional<Zone> zone;
    if (unit.zone != kGmtime) {
        std::string why;
        zone = Zone::Load(options.reference, name, why);
        if (!zone) {
            observer.OnFailure(name, why);
            return;
        }
        UseZone(name);
    }
    const RuleOptions rule{options.strict, FirstTimeValue()};
    const Checker checker(library, zone ? &*zone : nullptr, unit.zone, rule);
    std::vector<Record> edges;
    if (unit.part == Part::Edges) edges = EdgeRecords(zone ? &*zone : nullptr, rule.firstTimeValue);
    const bool gmtime = unit.zone == kGmtime;
    const Call breaking = gmtime ? Call::GmTime : Call::LocalTime;
    const std::uint64_t size = std::min<std::uint64_t>(unit.part == Part::Edges ? edges.size() : unit.size, to);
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
        slot.index.store(i, std::memory_order_relaxed);
        slot.inCall.store(1, std::memory_order_relaxed);
        const std::optional<Difference> difference = checker.Check(record, counts);
        slot.inCall.store(0, std::memory_order_relaxed);
        if (difference) report(*difference);
    }
}

}  // namespace

Counts CheckUnit(const SweepOptions &options, const Library &library, const Unit &unit, std::uint64_t from,
                 Observer &observer) {
    Slot slot{};
    RunUnit(options, library, unit, from, UINT64_MAX, std::nullopt, observer, slot);
    return slot.counts;
}

namespace {

std::vector<Unit> ShardUnits(const SweepOptions &options) {
    std::vector<Unit> mine;
    const std::vector<Unit> all = Units(options.zones.size(), options.count, options.exhaustive);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (i % options.shards == options.shard - 1) mine.push_back(all[i]);
    return mine;
}

// How many tasks each zone has left; a zone is done at none.
class ZonesLeft {
public:
    void Add(const Unit &unit) {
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

namespace {

// What a worker sends the sweep on its pipe, one whole message at a time.
struct Message {
    enum Type : std::uint8_t { Found, Failed, Done } type = Done;
    Difference difference;
    char zone[128] = {};
    char why[160] = {};
};

void Copy(char (&to)[128], const std::string &from) { std::snprintf(to, sizeof to, "%s", from.c_str()); }
void Copy(char (&to)[160], const std::string &from) { std::snprintf(to, sizeof to, "%s", from.c_str()); }

// A worker's differences and failures, as messages through send.
class MessageObserver : public Observer {
public:
    explicit MessageObserver(std::function<void(const Message &)> send) : send_(std::move(send)) {}
    void OnDifference(const Difference &difference, const std::string &) override {
        Message message;
        message.type = Message::Found;
        message.difference = difference;
        send_(message);
    }
    void OnFailure(const std::string &zone, const std::string &why) override {
        Message message;
        message.type = Message::Failed;
        Copy(message.zone, zone);
        Copy(message.why, why);
        send_(message);
    }

private:
    std::function<void(const Message &)> send_;
};

// A worker's work: the records of a unit from `from` up to `to`.
struct Task {
    std::size_t unit;
    std::uint64_t from;
    std::uint64_t to;
    std::optional<std::pair<std::uint64_t, DifferenceKind>> crashedAt;
};

// The parts of a unit's records that are cut up near the end of a sweep, and
// the fewest records a part is cut to.
constexpr std::uint64_t kPieces = 4;
constexpr std::uint64_t kLeastPiece = 1000;

// What the sweep keeps of a worker on either system: its task, what it has
// sent, and when its record last changed.
struct WorkerState {
    bool running = false;
    Task task{};
    std::string buffer;
    bool done = false;  // it said that its task is done
    bool timedOut = false;
    std::uint64_t lastIndex = UINT64_MAX;
    Clock::time_point lastChange;
};

// A sweep's rules, the same on every system: the order in which units and
// the records after a failed call are taken, what an ended worker gives, the
// time limit, the differences shown a zone and the progress. A system starts,
// watches and ends the workers, and tells this state what they did.
class SweepState {
public:
    SweepState(const SweepOptions &options, Observer &observer)
        : options_(options), observer_(observer), start_(Clock::now()), units_(ShardUnits(options)),
          workers_(std::max(1u, options.jobs)), shownOfZone_(options.zones.size() + 1, 0) {
        // The units in order, but the last sized ones (two for each worker)
        // cut in pieces, so that the workers end at about the same time
        // rather than one checking the last whole unit alone.
        std::size_t cut = workers_.size() > 1 ? 2 * workers_.size() : 0;
        for (std::size_t i = units_.size(); i-- > 0;) {
            const std::uint64_t size = units_[i].part == Part::Edges ? UINT64_MAX : units_[i].size;
            if (cut == 0 || size == UINT64_MAX || size < kPieces * kLeastPiece) {
                tasks_.push_front({i, 0, size, std::nullopt});
                continue;
            }
            --cut;
            for (std::uint64_t piece = kPieces; piece-- > 0;)
                tasks_.push_front({i, size * piece / kPieces, size * (piece + 1) / kPieces, std::nullopt});
        }
        for (const Task &task : tasks_) left_.Add(UnitOf(task));
        summary_.zones = ZonesOf(units_);
        progress_.units = tasks_.size();
        progress_.zones = summary_.zones;
        lastProgress_ = start_;
    }

    const SweepOptions &Options() const { return options_; }
    const Unit &UnitOf(const Task &task) const { return units_[task.unit]; }
    std::size_t Jobs() const { return workers_.size(); }

    // The summary of a sweep that cannot start its workers at all.
    Summary Abandon(const std::string &why) {
        observer_.OnFailure("", why);
        ++summary_.failures;
        summary_.seconds = SecondsSince(start_);
        return summary_;
    }

    // Runs the sweep with the system's workers; slots is the memory they
    // share with it, one slot a worker. The system gives:
    //   bool Start(std::size_t w, const Task &, Slot &, std::string &why);
    //   void Wait();               // waits a little; calls Received and Ended
    //   void Stop(std::size_t w);  // ends a worker whose call timed out
    template <typename System>
    Summary Run(System &system, Slot *slots) {
        slots_ = slots;
        while (!tasks_.empty() || Running()) {
            for (std::size_t w = 0; w < Jobs() && !tasks_.empty(); ++w) {
                if (workers_[w].running) continue;
                const Task task = tasks_.front();
                tasks_.pop_front();
                Slot &slot = *new (&slots[w]) Slot{};
                slot.index.store(task.from);
                std::string why;
                if (system.Start(w, task, slot, why)) {
                    workers_[w] = WorkerState{};
                    workers_[w].running = true;
                    workers_[w].task = task;
                    workers_[w].lastChange = Clock::now();
                } else {
                    observer_.OnFailure(ZoneName(options_, UnitOf(task).zone), why);
                    ++summary_.failures;
                    left_.Done(UnitOf(task), progress_);
                }
            }
            if (!Running()) continue;
            system.Wait();
            // A call that has not returned within the time limit ends its worker.
            const Clock::time_point now = Clock::now();
            for (std::size_t w = 0; w < Jobs(); ++w)
                if (workers_[w].running && CallTimedOut(workers_[w], slots[w], now)) system.Stop(w);
            if (std::chrono::duration<double>(now - lastProgress_).count() >= 0.25) {
                lastProgress_ = now;
                progress_.records = summary_.counts.records;
                progress_.differences = summary_.counts.differences;
                for (std::size_t w = 0; w < Jobs(); ++w)
                    if (workers_[w].running)
                        progress_.records += slots[w].index.load(std::memory_order_relaxed) - workers_[w].task.from;
                progress_.seconds = SecondsSince(start_);
                observer_.OnProgress(progress_);
            }
        }
        summary_.seconds = SecondsSince(start_);
        return summary_;
    }

    // Bytes from worker w's pipe: its whole messages are passed on, at most
    // --max-differences a zone.
    void Received(std::size_t w, const char *bytes, std::size_t size) {
        WorkerState &worker = workers_[w];
        worker.buffer.append(bytes, size);
        std::size_t taken = 0;
        for (; worker.buffer.size() - taken >= sizeof(Message); taken += sizeof(Message)) {
            Message message;
            std::memcpy(&message, worker.buffer.data() + taken, sizeof message);
            if (message.type == Message::Done) {
                worker.done = true;
            } else if (message.type == Message::Failed) {
                observer_.OnFailure(message.zone, message.why);
                ++summary_.failures;
            } else {
                const std::uint32_t zone = message.difference.zone;
                std::uint64_t &shown = shownOfZone_[zone == kGmtime ? options_.zones.size() : zone];
                if (shown++ < options_.maxDifferences)
                    observer_.OnDifference(message.difference, ZoneName(options_, zone));
            }
        }
        worker.buffer.erase(0, taken);
    }

    // Worker w has ended and all it sent is received; status says how it
    // ended, for a worker that ended outside the library. One that ended in
    // a call gives that record as a difference, and a new worker takes the
    // records after it before any other unit.
    void Ended(std::size_t w, const std::string &status) {
        WorkerState &worker = workers_[w];
        const Slot &slot = slots_[w];
        summary_.counts.Add(slot.counts);
        const Unit &unit = UnitOf(worker.task);
        if (worker.done) {
            left_.Done(unit, progress_);
        } else if (slot.inCall.load() != 0) {
            const std::uint64_t at = slot.index.load();
            tasks_.push_front({worker.task.unit, at + 1, worker.task.to,
                               std::pair{at, worker.timedOut ? DifferenceKind::DidNotReturn : DifferenceKind::Crashed}});
        } else {
            observer_.OnFailure(ZoneName(options_, unit.zone),
                                "the worker ended before its records were checked" + status);
            ++summary_.failures;
            left_.Done(unit, progress_);
        }
        worker = WorkerState{};
    }

private:
    bool Running() const {
        return std::any_of(workers_.begin(), workers_.end(), [](const WorkerState &worker) { return worker.running; });
    }

    // Whether a worker's call, at the same record since the sweep last
    // looked, has taken longer than the time limit; it is then timed out.
    bool CallTimedOut(WorkerState &worker, const Slot &slot, Clock::time_point now) const {
        if (worker.timedOut) return false;
        const std::uint64_t index = slot.index.load(std::memory_order_relaxed);
        if (index != worker.lastIndex) {
            worker.lastIndex = index;
            worker.lastChange = now;
            return false;
        }
        if (slot.inCall.load(std::memory_order_relaxed) == 0 ||
            std::chrono::duration<double>(now - worker.lastChange).count() <= options_.timeLimit)
            return false;
        worker.timedOut = true;
        return true;
    }

    const SweepOptions &options_;
    Observer &observer_;
    Clock::time_point start_;
    std::vector<Unit> units_;
    std::vector<WorkerState> workers_;
    std::deque<Task> tasks_;
    std::vector<std::uint64_t> shownOfZone_;
    ZonesLeft left_;
    Summary summary_;
    Progress progress_;
    Clock::time_point lastProgress_;
    Slot *slots_ = nullptr;
};

}  // namespace

#if defined(_WIN32)

namespace {

// A worker's task as the sweep writes it on the worker's standard input: this
// head, then the zone's name and the library's path (empty for Quilvex).
struct TaskHead {
    std::uint32_t magic = 0;
    std::uint8_t reference = 0;
    std::uint8_t exhaustive = 0;
    std::uint8_t strict = 0;
    std::uint8_t crashed = 0;  // crashedAt below holds the record that ended the worker before
    std::uint64_t seed = 0;
    std::uint64_t count = 0;
    std::uint64_t maxDifferences = 0;
    Unit unit;
    std::uint64_t from = 0;
    std::uint64_t to = 0;
    std::uint64_t crashedAt = 0;
    DifferenceKind crashedKind = DifferenceKind::Crashed;
    std::uint64_t mapping = 0;  // the inherited handle of the slots' mapping
    std::uint32_t slot = 0;
    std::uint32_t zoneBytes = 0;
    std::uint32_t libraryBytes = 0;
};
constexpr std::uint32_t kTaskMagic = 0x43545732;  // changes with the layout

bool WriteAll(HANDLE handle, const void *data, std::size_t size) {
    const char *bytes = static_cast<const char *>(data);
    while (size > 0) {
        DWORD wrote = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 20));
        if (!WriteFile(handle, bytes, chunk, &wrote, nullptr) || wrote == 0) return false;
        bytes += wrote;
        size -= wrote;
    }
    return true;
}

bool ReadAll(HANDLE handle, void *data, std::size_t size) {
    char *bytes = static_cast<char *>(data);
    while (size > 0) {
        DWORD got = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 20));
        if (!ReadFile(handle, bytes, chunk, &got, nullptr) || got == 0) return false;
        bytes += got;
        size -= got;
    }
    return true;
}

// The worker's end: at once, with no run-time or library shutdown that the
// library under test could hang or crash in.
[[noreturn]] void EndWorker(UINT status) {
    TerminateProcess(GetCurrentProcess(), status);
    ExitProcess(status);
}

void Send(HANDLE out, const Message &message) {
    if (!WriteAll(out, &message, sizeof message)) EndWorker(3);
}

// A crash in the library ends the worker with the exception's code, with no
// dialog and no debugger started.
LONG WINAPI EndOnException(EXCEPTION_POINTERS *exception) {
    EndWorker(exception != nullptr && exception->ExceptionRecord != nullptr
                  ? static_cast<UINT>(exception->ExceptionRecord->ExceptionCode)
                  : 5u);
}

std::string LastError(const char *what) {
    return std::string(what) + " (error " + std::to_string(GetLastError()) + ")";
}

std::wstring ProgramFile() {
    std::wstring file(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
    file.resize(length < file.size() ? length : 0);
    return file;
}

// The workers on Windows: the program itself started with kWorkerArgument,
// each in a job object of its own, which ends it and all it started when the
// sweep closes the job or ends itself; its task on its standard input, its
// messages on its standard output.
class JobWorkers {
public:
    JobWorkers(SweepState &state, HANDLE mapping, std::wstring program, std::string path)
        : state_(state), mapping_(mapping), program_(std::move(program)), path_(std::move(path)),
          command_(L"\"" + program_ + L"\" " + kWorkerArgument), workers_(state.Jobs()) {}

    bool Start(std::size_t w, const Task &task, Slot &, std::string &why) {
        HANDLE inRead = nullptr, inWrite = nullptr, outRead = nullptr, outWrite = nullptr, error = nullptr;
        const auto closeAll = [&] {
            for (HANDLE handle : {inRead, inWrite, outRead, outWrite, error})
                if (handle != nullptr) CloseHandle(handle);
        };
        if (!CreatePipe(&inRead, &inWrite, nullptr, 0) || !CreatePipe(&outRead, &outWrite, nullptr, 1 << 16)) {
            why = LastError("no pipe for a worker");
            closeAll();
            return false;
        }
        // Only the worker's own ends are inheritable, and only while it starts.
        SetHandleInformation(inRead, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
        SetHandleInformation(outWrite, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
        const HANDLE ourError = GetStdHandle(STD_ERROR_HANDLE);
        if (ourError != nullptr && ourError != INVALID_HANDLE_VALUE)
            DuplicateHandle(GetCurrentProcess(), ourError, GetCurrentProcess(), &error, 0, TRUE, DUPLICATE_SAME_ACCESS);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = inRead;
        startup.hStdOutput = outWrite;
        startup.hStdError = error;
        PROCESS_INFORMATION started{};
        const HANDLE job = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags =
            JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
        if (job == nullptr ||
            !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
            why = LastError("no job object for a worker");
            if (job != nullptr) CloseHandle(job);
            closeAll();
            return false;
        }
        if (!CreateProcessW(program_.c_str(), command_.data(), nullptr, nullptr, TRUE,
                            CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started)) {
            why = LastError("no worker could be started");
            CloseHandle(job);
            closeAll();
            return false;
        }
        CloseHandle(inRead);
        CloseHandle(outWrite);
        if (error != nullptr) CloseHandle(error);
        inRead = outWrite = error = nullptr;
        if (!AssignProcessToJobObject(job, started.hProcess)) {
            why = LastError("a worker could not be put in its job");
            TerminateProcess(started.hProcess, 1);
            CloseHandle(started.hThread);
            CloseHandle(started.hProcess);
            CloseHandle(job);
            closeAll();
            return false;
        }
        ResumeThread(started.hThread);
        CloseHandle(started.hThread);

        const SweepOptions &options = state_.Options();
        const Unit &unit = state_.UnitOf(task);
        const std::string zone = unit.zone == kGmtime ? std::string() : options.zones[unit.zone];
        TaskHead head;
        head.magic = kTaskMagic;
        head.reference = static_cast<std::uint8_t>(options.reference);
        head.exhaustive = options.exhaustive ? 1 : 0;
        head.strict = options.strict ? 1 : 0;
        head.crashed = task.crashedAt ? 1 : 0;
        head.seed = options.seed;
        head.count = options.count;
        head.maxDifferences = options.maxDifferences;
        head.unit = unit;
        head.from = task.from;
        head.to = task.to;
        if (task.crashedAt) {
            head.crashedAt = task.crashedAt->first;
            head.crashedKind = task.crashedAt->second;
        }
        head.mapping = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(mapping_));
        head.slot = static_cast<std::uint32_t>(w);
        head.zoneBytes = static_cast<std::uint32_t>(zone.size());
        head.libraryBytes = static_cast<std::uint32_t>(path_.size());
        // A worker that cannot read its task ends at once: the sweep sees
        // that as a worker that ended outside the library.
        WriteAll(inWrite, &head, sizeof head) && WriteAll(inWrite, zone.data(), zone.size()) &&
            WriteAll(inWrite, path_.data(), path_.size());
        CloseHandle(inWrite);
        inWrite = nullptr;
        workers_[w] = Worker{started.hProcess, job, outRead};
        return true;
    }

    void Wait() {
        std::vector<HANDLE> processes;
        for (const Worker &worker : workers_)
            if (worker.process != nullptr && processes.size() < MAXIMUM_WAIT_OBJECTS)
                processes.push_back(worker.process);
        WaitForMultipleObjects(static_cast<DWORD>(processes.size()), processes.data(), FALSE, 50);
        for (std::size_t w = 0; w < workers_.size(); ++w) {
            if (workers_[w].process == nullptr) continue;
            Drain(w);
            if (WaitForSingleObject(workers_[w].process, 0) == WAIT_OBJECT_0) Finish(w);
        }
    }

    void Stop(std::size_t w) { TerminateJobObject(workers_[w].job, 1); }

private:
    struct Worker {
        HANDLE process = nullptr;
        HANDLE job = nullptr;
        HANDLE out = nullptr;  // the read end of the worker's standard output
    };

    // The messages worker w has written so far.
    void Drain(std::size_t w) {
        for (;;) {
            DWORD available = 0;
            if (!PeekNamedPipe(workers_[w].out, nullptr, 0, nullptr, &available, nullptr) || available == 0) return;
            char read[sizeof(Message) * 8];
            DWORD got = 0;
            if (!ReadFile(workers_[w].out, read, std::min<DWORD>(available, sizeof read), &got, nullptr) || got == 0)
                return;
            state_.Received(w, read, got);
        }
    }

    // A worker that has ended: what it wrote is read, and whatever it
    // started ends with its job.
    void Finish(std::size_t w) {
        Worker &worker = workers_[w];
        Drain(w);
        DWORD status = 0;
        GetExitCodeProcess(worker.process, &status);
        TerminateJobObject(worker.job, 1);
        CloseHandle(worker.job);
        CloseHandle(worker.process);
        CloseHandle(worker.out);
        char code[16];
        std::snprintf(code, sizeof code, "0x%08lx", static_cast<unsigned long>(status));
        state_.Ended(w, std::string(" (status ") + code + ")");
        worker = Worker{};
    }

    SweepState &state_;
    HANDLE mapping_;
    std::wstring program_;
    std::string path_;  // the library's, empty for Quilvex
    std::wstring command_;
    std::vector<Worker> workers_;
};


}  // namespace

int RunWorker() {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(&EndOnException);
    // Started by hand, from a console, it has no task to read.
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    if (GetFileType(in) != FILE_TYPE_PIPE) return 2;
    HANDLE out = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), GetStdHandle(STD_OUTPUT_HANDLE), GetCurrentProcess(), &out, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
        return 2;
    TaskHead head;
    if (!ReadAll(in, &head, sizeof head) || head.magic != kTaskMagic || head.zoneBytes > 4096 ||
        head.libraryBytes > 65536)
        return 2;
    std::string zoneName(head.zoneBytes, '\0'), path(head.libraryBytes, '\0');
    if (!ReadAll(in, zoneName.data(), zoneName.size()) || !ReadAll(in, path.data(), path.size())) return 2;
    // What the library writes on the standard streams goes nowhere; the
    // messages have a handle of their own.
    const int null = _open("NUL", _O_RDWR);
    if (null >= 0) {
        _dup2(null, 0);
        _dup2(null, 1);
    }
    auto *slots = static_cast<Slot *>(
        MapViewOfFile(reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(head.mapping)), FILE_MAP_WRITE, 0, 0, 0));
    if (slots == nullptr) return 2;
    Slot &slot = slots[head.slot];

    SweepOptions options;
    options.reference = static_cast<ReferenceKind>(head.reference);
    options.seed = head.seed;
    options.count = head.count;
    options.exhaustive = head.exhaustive != 0;
    options.strict = head.strict != 0;
    options.maxDifferences = head.maxDifferences;
    if (head.unit.zone != kGmtime) {
        options.zones.resize(head.unit.zone + std::size_t{1});
        options.zones.back() = zoneName;
    }
    MessageObserver observer([out](const Message &message) { Send(out, message); });
    std::string why;
    const std::optional<Library> library = path.empty() ? std::optional<Library>(Quilvex()) : BindLibrary(path, why);
    if (!library) {
        observer.OnFailure(ZoneName(options, head.unit.zone), why);
        Send(out, Message{});
        EndWorker(0);
    }
    std::optional<std::pair<std::uint64_t, DifferenceKind>> crashedAt;
    if (head.crashed != 0) crashedAt = std::pair{head.crashedAt, head.crashedKind};
    RunUnit(options, *library, head.unit, head.from, head.to, crashedAt, observer, slot);
    Send(out, Message{});
    EndWorker(0);
}

Summary Sweep(const SweepOptions &options, const Library &library, Observer &observer) {
    SweepState state(options, observer);
    std::wstring program = ProgramFile();
    // The library goes to the workers by its path; Quilvex is the program's own.
    std::string path = library.mktime == &cmktime && library.name == "Quilvex" ? std::string() : library.name;

    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const std::uint64_t bytes = sizeof(Slot) * std::uint64_t{state.Jobs()};
    const HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, &inherited, PAGE_READWRITE,
                                              static_cast<DWORD>(bytes >> 32), static_cast<DWORD>(bytes), nullptr);
    auto *slots = mapping != nullptr ? static_cast<Slot *>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0)) : nullptr;
    if (program.empty() || slots == nullptr) {
        const std::string why = LastError("no shared memory or program file for the workers");
        if (mapping != nullptr) CloseHandle(mapping);
        return state.Abandon(why);
    }
    JobWorkers workers(state, mapping, std::move(program), std::move(path));
    const Summary summary = state.Run(workers, slots);
    UnmapViewOfFile(slots);
    CloseHandle(mapping);
    return summary;
}

#else

namespace {

static_assert(sizeof(Message) <= PIPE_BUF, "a message is written at once");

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

// The workers on POSIX systems: forked, each in a process group of its own,
// each sending its messages on a pipe of its own.
class ForkedWorkers {
public:
    ForkedWorkers(SweepState &state, const Library &library)
        : state_(state), library_(library), workers_(state.Jobs()) {}

    bool Start(std::size_t w, const Task &task, Slot &slot, std::string &why) {
        int ends[2];
        if (pipe(ends) != 0) {
            why = std::string("no worker could be started: ") + std::strerror(errno);
            return false;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            why = std::string("no worker could be started: ") + std::strerror(errno);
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
            for (const Worker &other : workers_)
                if (other.fd >= 0) close(other.fd);
            const int null = open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, 0);
                dup2(null, 1);
            }
            const int out = ends[1];
            MessageObserver pipeObserver([out](const Message &message) { Send(out, message); });
            RunUnit(state_.Options(), library_, state_.UnitOf(task), task.from, task.to, task.crashedAt,
                    pipeObserver, slot);
            Send(out, Message{});
            _exit(0);
        }
        setpgid(pid, pid);
        close(ends[1]);
        fcntl(ends[0], F_SETFD, FD_CLOEXEC);
        fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
        workers_[w] = Worker{pid, ends[0]};
        return true;
    }

    void Wait() {
        std::vector<pollfd> polled;
        std::vector<std::size_t> of;
        for (std::size_t w = 0; w < workers_.size(); ++w) {
            if (workers_[w].pid <= 0) continue;
            polled.push_back({workers_[w].fd, POLLIN, 0});
            of.push_back(w);
        }
        poll(polled.data(), polled.size(), 50);
        for (std::size_t p = 0; p < polled.size(); ++p) {
            if ((polled[p].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            if (Drain(of[p])) Finish(of[p], std::nullopt);
        }
        // A worker that has ended while something it started holds its pipe
        // open: what it wrote is read, and it is done.
        for (std::size_t w = 0; w < workers_.size(); ++w) {
            if (workers_[w].pid <= 0) continue;
            int status = 0;
            if (waitpid(workers_[w].pid, &status, WNOHANG) != workers_[w].pid) continue;
            kill(-workers_[w].pid, SIGKILL);
            Drain(w);
            Finish(w, status);
        }
    }

    void Stop(std::size_t w) { kill(-workers_[w].pid, SIGKILL); }

private:
    struct Worker {
        pid_t pid = -1;
        int fd = -1;  // the read end of the worker's pipe
    };

    // The messages worker w has written so far; true at the pipe's end.
    bool Drain(std::size_t w) {
        for (;;) {
            char bytes[sizeof(Message) * 8];
            const ssize_t got = read(workers_[w].fd, bytes, sizeof bytes);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
            if (got <= 0) return true;
            state_.Received(w, bytes, static_cast<std::size_t>(got));
        }
    }

    // A worker that has ended, its status known (reaped) or still to be had.
    void Finish(std::size_t w, std::optional<int> reaped) {
        Worker &worker = workers_[w];
        close(worker.fd);
        int status = reaped.value_or(0);
        if (!reaped) {
            while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        kill(-worker.pid, SIGKILL);  // anything the library left running
        state_.Ended(w, WIFSIGNALED(status) ? std::string(" (") + strsignal(WTERMSIG(status)) + ")" : std::string());
        worker = Worker{};
    }

    SweepState &state_;
    const Library &library_;
    std::vector<Worker> workers_;
};

}  // namespace

Summary Sweep(const SweepOptions &options, const Library &library, Observer &observer) {
    SweepState state(options, observer);
    const std::size_t bytes = sizeof(Slot) * state.Jobs();
    void *shared = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return state.Abandon(std::string("no shared memory for the workers: ") + std::strerror(errno));
    ForkedWorkers workers(state, library);
    const Summary summary = state.Run(workers, static_cast<Slot *>(shared));
    munmap(shared, bytes);
    return summary;
}

#endif

}  // namespace check

