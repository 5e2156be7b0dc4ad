/*
 * Sends commands to mpv in two ways: run keeps only success or failure, while loadFile reads the
 * reply for the new playlist entry's id.
 */
#pragma once

#include <QByteArray>

#include <mpv/client.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace vireon::mpvcmd {

inline bool run(mpv_handle *mpv, std::initializer_list<const char *> words) {
    std::vector<const char *> args(words);
    args.push_back(nullptr);
    return mpv_command(mpv, args.data()) >= 0;
}

// loadfile: the new entry's id, or -1 when mpv refused it.
inline int64_t loadFile(mpv_handle *mpv, const QByteArray &target, const char *how) {
    if (target.isEmpty())
        return -1;
    mpv_node result{};
    const char *args[] = {"loadfile", target.constData(), how, nullptr};
    if (mpv_command_ret(mpv, args, &result) < 0)
        return -1;
    // Stays -1 if the reply holds no integer id, which callers then see as a refusal.
    int64_t entry = -1;
    if (result.format == MPV_FORMAT_NODE_MAP) {
        for (int i = 0; i < result.u.list->num; ++i)
            if (qstrcmp(result.u.list->keys[i], "playlist_entry_id") == 0 &&
                result.u.list->values[i].format == MPV_FORMAT_INT64)
                entry = result.u.list->values[i].u.int64;
    }
    // The reply's memory is ours to free after a successful call; the id has been copied out by
    // now.
    mpv_free_node_contents(&result);
    return entry;
}

} // namespace vireon::mpvcmd
