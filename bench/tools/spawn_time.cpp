// SPDX-License-Identifier: GPL-3.0-or-later
// Times whole processes given the same long list of file arguments, each
// started straight with posix_spawn (no shell between), stdout and stderr to
// /dev/null. Each command runs once unmeasured, then ROUNDS rounds, every
// round in a fresh random order; prints per command the median wall time and
// the medians of its user and system CPU time, in milliseconds.
//   spawn_time ROUNDS FILE_LIST NAME=COMMAND [NAME=COMMAND...]
// FILE_LIST has one file name a line; COMMAND is split at spaces.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

extern char **environ;

namespace {

struct Command {
    std::string name;
    std::vector<std::string> words;
    std::vector<double> wall, user, sys;
};

double Ms(const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; }

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool Run(Command &c, const std::vector<std::string> &files, bool keep) {
    std::vector<char *> argv;
    for (std::string &w : c.words)
        argv.push_back(w.data());
    for (const std::string &f : files)
        argv.push_back(const_cast<char *>(f.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const double t0 = Now();
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "spawn_time: cannot start %s\n", argv[0]);
        return false;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double t1 = Now();
    if (keep) {
        c.wall.push_back(t1 - t0);
        c.user.push_back(Ms(usage.ru_utime));
        c.sys.push_back(Ms(usage.ru_stime));
    }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: spawn_time ROUNDS FILE_LIST NAME=COMMAND...\n");
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    std::vector<std::string> files;
    std::ifstream list(argv[2]);
    for (std::string line; std::getline(list, line);)
        if (!line.empty())
            files.push_back(line);
    std::vector<Command> commands;
    for (int i = 3; i < argc; ++i) {
        const std::string spec = argv[i];
        const size_t eq = spec.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "spawn_time: %s is not NAME=COMMAND\n", argv[i]);
            return 2;
        }
        Command c{spec.substr(0, eq), {}, {}, {}, {}};
        std::string rest = spec.substr(eq + 1);
        for (size_t at = 0; at < rest.size();) {
            const size_t space = std::min(rest.find(' ', at), rest.size());
            if (space > at)
                c.words.push_back(rest.substr(at, space - at));
            at = space + 1;
        }
        commands.push_back(std::move(c));
    }
    for (Command &c : commands)
        if (!Run(c, files, false))
            return 1;
    std::vector<size_t> order(commands.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::mt19937 random(std::random_device{}());
    for (int r = 0; r < rounds; ++r) {
        std::shuffle(order.begin(), order.end(), random);
        for (const size_t i : order)
            if (!Run(commands[i], files, true))
                return 1;
    }
    for (const Command &c : commands)
        std::printf("%s %.2f %.2f %.2f\n", c.name.c_str(), Median(c.wall), Median(c.user), Median(c.sys));
    return 0;
}
