// What libmpv costs a process, option by option: resident and proportional
// memory and threads after mpv_initialize and after 5 s of playing a file,
// and the CPU it used from 1 s to 5 s of playing.
//   mpv_probe FILE [name=value ...]   (the options are set before initialize)
#include <mpv/client.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <thread>

namespace {

long Field(const char *file, const char *key) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(std::strlen(key)));
    return -1;
}

void Report(const char *when) {
    const char *rollup = "/proc/self/smaps_rollup";
    std::printf("%s: RSS %.1f MiB (clean file pages %.1f, dirty private %.1f), PSS %.1f MiB, %ld threads\n",
                when, Field("/proc/self/status", "VmRSS:") / 1024.0,
                (Field(rollup, "Shared_Clean:") + Field(rollup, "Private_Clean:")) / 1024.0,
                Field(rollup, "Private_Dirty:") / 1024.0, Field(rollup, "Pss:") / 1024.0,
                Field("/proc/self/status", "Threads:"));
}

// utime + stime of the whole process (all threads).
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2)
        return 2;
    Report("before");
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle *mpv = mpv_create();
    for (int i = 2; i < argc; ++i) {
        std::string option = argv[i];
        const size_t eq = option.find('=');
        if (eq == std::string::npos ||
            mpv_set_option_string(mpv, option.substr(0, eq).c_str(), option.substr(eq + 1).c_str()) < 0)
            std::fprintf(stderr, "mpv_probe: cannot set %s\n", argv[i]);
    }
    if (mpv_initialize(mpv) < 0)
        return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Report("initialized");
    const char *load[] = {"loadfile", argv[1], nullptr};
    mpv_command(mpv, load);
    // Events drained as a player's UI thread does; CPU counted from 1 s in.
    const auto start = std::chrono::steady_clock::now();
    double cpu0 = -1;
    while (std::chrono::steady_clock::now() < start + std::chrono::seconds(5)) {
        mpv_wait_event(mpv, 0.1);
        if (cpu0 < 0 && std::chrono::steady_clock::now() >= start + std::chrono::seconds(1))
            cpu0 = CpuSeconds();
    }
    const double cpu = (CpuSeconds() - cpu0) / 4.0 * 100;
    Report("playing 5 s");
    std::printf("CPU from 1 s to 5 s: %.2f %% of a core\n", cpu);
    mpv_terminate_destroy(mpv);
    return 0;
}
