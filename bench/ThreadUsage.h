#pragma once

// What the calling thread asks of the kernel: its user and system time, the pages it faults in,
// and the system calls it makes. System calls are counted by the kernel's tracepoint at every
// system call's entry, which needs the tracing file system mounted (as root:
// mount -t tracefs nodev /sys/kernel/tracing) and the right to read it; without it they are not
// counted and CountsSystemCalls says so.

#include <linux/perf_event.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>

class ThreadUsage {
public:
    struct Sample {
        double userMilliseconds = 0.0;
        double systemMilliseconds = 0.0;
        double pageFaults = 0.0;
        double systemCalls = 0.0;

        Sample operator-(const Sample& earlier) const {
            return {userMilliseconds - earlier.userMilliseconds,
                    systemMilliseconds - earlier.systemMilliseconds,
                    pageFaults - earlier.pageFaults, systemCalls - earlier.systemCalls};
        }
    };

    ThreadUsage() {
        OpenSystemCallCounter();
        const Sample first = Read();
        ownCalls = (Read() - first).systemCalls;
    }
    ~ThreadUsage() {
        if (systemCallCounter >= 0) close(systemCallCounter);
    }
    ThreadUsage(const ThreadUsage&) = delete;
    ThreadUsage& operator=(const ThreadUsage&) = delete;

    bool CountsSystemCalls() const { return systemCallCounter >= 0; }

    // What the thread asked for since the earlier sample, without the calls that read it.
    Sample Since(const Sample& earlier) const {
        Sample spent = Read() - earlier;
        spent.systemCalls -= ownCalls;
        return spent;
    }

    Sample Read() const {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        Sample sample;
        sample.userMilliseconds = Milliseconds(usage.ru_utime);
        sample.systemMilliseconds = Milliseconds(usage.ru_stime);
        sample.pageFaults = static_cast<double>(usage.ru_minflt + usage.ru_majflt);
        std::uint64_t calls = 0;
        if (systemCallCounter >= 0 && read(systemCallCounter, &calls, sizeof(calls)) > 0) {
            sample.systemCalls = static_cast<double>(calls);
        }
        return sample;
    }

private:
    static double Milliseconds(const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
    }

    // The counter of this thread's entries into the kernel's system call table.
    void OpenSystemCallCounter() {
        std::ifstream idFile("/sys/kernel/tracing/events/raw_syscalls/sys_enter/id");
        std::uint64_t id = 0;
        if (!(idFile >> id)) return;
        perf_event_attr attributes{};
        attributes.type = PERF_TYPE_TRACEPOINT;
        attributes.size = sizeof(attributes);
        attributes.config = id;
        attributes.sample_period = 0;
        const long descriptor = syscall(SYS_perf_event_open, &attributes, 0, -1, -1, 0);
        systemCallCounter = static_cast<int>(descriptor);
    }

    int systemCallCounter = -1;
    // The system calls one Read makes.
    double ownCalls = 0.0;
};
