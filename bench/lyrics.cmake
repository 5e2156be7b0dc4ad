# SPDX-License-Identifier: GPL-3.0-or-later
# Lyrics: reading a 2,000-line LRC file and the lyric step (lyrics.sh); how
# late lines appear while the engine plays (lyric_lateness.sh).
add_executable(lyrics_bench lyrics_bench.cpp)
target_link_libraries(lyrics_bench PRIVATE vireon_ui vireon_fake_player benchmark::benchmark)
add_executable(lyric_lateness lyric_lateness.cpp)
target_link_libraries(lyric_lateness PRIVATE vireon_ui)
add_dependencies(lyric_lateness vireon_player_audio)
