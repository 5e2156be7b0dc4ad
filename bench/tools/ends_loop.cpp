// SPDX-License-Identifier: GPL-3.0-or-later
// The practical limit of a tag reader, as one process: open each file, read
// its first 4 KiB and its last 128 bytes, close it. Five system calls a file.
//   ends_loop FILE...
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char **argv) {
    char head[4096], tail[128];
    long total = 0;
    for (int i = 1; i < argc; ++i) {
        const int fd = open(argv[i], O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        total += read(fd, head, sizeof head);
        if (lseek(fd, -off_t(sizeof tail), SEEK_END) >= 0)
            total += read(fd, tail, sizeof tail);
        close(fd);
    }
    return total > 0 ? 0 : 1;
}
