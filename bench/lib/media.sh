# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Generated media for the benchmarks (sourced). Made once, kept in the cache
# under $VIREON_BUILD/bench-data, rebuilt when the recipe version changes.

media_recipe=1

# 10,000 rows over one real one-second tagged MP3, hard-linked under 10,000
# names (every fifth name Chinese). Prints the folder, which holds list/ with
# the files and rows.tsv: title <TAB> artist <TAB> absolute path, UTF-8.
make_list_media() {
    local dir
    dir=$(bench_cache)/list10k
    if [ "$(cat "$dir/recipe" 2>/dev/null)" != "$media_recipe" ]; then
        rm -rf "$dir"
        mkdir -p "$dir/list"
        ffmpeg -hide_banner -loglevel error -nostdin -f lavfi -i "sine=frequency=440:duration=1" \
            -ac 2 -ar 44100 -c:a libmp3lame -b:a 128k -id3v2_version 3 \
            -metadata title="基准音" -metadata artist="Vireon" "$dir/tone.mp3" || return 1
        # One pass in awk writes the table and the shell lines that make the links.
        awk -v d="$dir/list" 'BEGIN {
            for (i = 1; i <= 10000; i++) {
                if (i % 5 == 0) {
                    name = sprintf("第%05d首 春天的歌.mp3", i)
                    title = sprintf("春天的歌 %d", i); artist = sprintf("歌手%d", i % 50)
                } else {
                    name = sprintf("track-%05d.mp3", i)
                    title = sprintf("Track %d", i); artist = sprintf("Artist %d", i % 50)
                }
                printf "%s\t%s\t%s/%s\n", title, artist, d, name > (d "/../rows.tsv")
                print name
            }
        }' | (cd "$dir/list" && perl -ne 'chomp; link("../tone.mp3", $_) or die "link $_: $!\n"') || return 1
        echo "$media_recipe" >"$dir/recipe"
    fi
    echo "$dir"
}

# 10,000 FLAC files over one real one-second tagged FLAC with a cover,
# hard-linked under 10,000 names. Prints the folder, which holds flac/.
make_flac_media() {
    local dir
    dir=$(bench_cache)/flac10k
    if [ "$(cat "$dir/recipe" 2>/dev/null)" != "$media_recipe" ]; then
        rm -rf "$dir"
        mkdir -p "$dir/flac"
        ffmpeg -hide_banner -loglevel error -nostdin -f lavfi -i "sine=frequency=440:duration=1" \
            -f lavfi -i "color=c=red:s=64x64:d=1" -map 0:a -map 1:v -frames:v 1 -ac 2 -ar 44100 \
            -c:a flac -c:v png -disposition:v attached_pic -metadata title="晴天" -metadata artist="周杰伦" \
            -metadata album="叶惠美" "$dir/tone.flac" || return 1
        awk 'BEGIN { for (i = 1; i <= 10000; i++) printf "track-%05d.flac\n", i }' |
            (cd "$dir/flac" && perl -ne 'chomp; link("../tone.flac", $_) or die "link $_: $!\n"') || return 1
        echo "$media_recipe" >"$dir/recipe"
    fi
    echo "$dir"
}

# A 60-second MP3 (tone over soft noise, so the encoder spends real bits),
# 44.1 kHz stereo 192 kbit/s. Prints its path.
make_long_mp3() {
    local out
    out=$(bench_cache)/play60.mp3
    if [ ! -s "$out" ]; then
        ffmpeg -hide_banner -loglevel error -nostdin \
            -f lavfi -i "sine=frequency=440:duration=60" \
            -f lavfi -i "anoisesrc=color=pink:amplitude=0.2:duration=60" \
            -filter_complex "[0][1]amix=inputs=2,aformat=channel_layouts=stereo" \
            -ar 44100 -c:a libmp3lame -b:a 192k -id3v2_version 3 \
            -metadata title="六十秒" -metadata artist="Vireon" "$out.tmp.mp3" || return 1
        mv "$out.tmp.mp3" "$out"
    fi
    echo "$out"
}

# The 60-second MP3's sound as FLAC or WMA (FORMAT: flac, wma). Prints its
# path.
make_long_as() {
    local format=$1 mp3 out
    mp3=$(make_long_mp3) || return 1
    out=$(bench_cache)/play60.$format
    if [ ! -s "$out" ]; then
        local codec=(-c:a flac)
        [ "$format" = wma ] && codec=(-c:a wmav2 -b:a 192k)
        ffmpeg -hide_banner -loglevel error -nostdin -i "$mp3" "${codec[@]}" \
            -metadata title="六十秒" -metadata artist="Vireon" "$out.tmp.$format" || return 1
        mv "$out.tmp.$format" "$out"
    fi
    echo "$out"
}

# The playlists of the three players, each written from rows.tsv in the form
# that player saves itself (found by letting each save a few files):
#   Vireon     default.lst, "title","artist","time","path" CRLF per row, GB18030
#   Audacious  $XDG_CONFIG_HOME/audacious/playlists/1000.audpl (+ order):
#              uri=file://… then key=value fields, values percent-encoded
#   Qmmp       ~/.qmmp/playlist.txt: file=… then key=value fields, raw UTF-8
# Made once beside rows.tsv; copied into a home before every start.
make_playlists() {
    local dir=$1
    [ -s "$dir/qmmp-playlist.txt" ] && [ "$dir/qmmp-playlist.txt" -nt "$dir/rows.tsv" ] && return 0
    awk -F'\t' '{printf "\"%s\",\"%s\",\"00:01\",\"%s\"\r\n", $1, $2, $3}' "$dir/rows.tsv" |
        iconv -f UTF-8 -t GB18030 >"$dir/default.lst" || return 1
    local size
    size=$(stat -c %s "$dir/tone.mp3")
    perl -ne '
        BEGIN { sub enc { my ($s, $keep) = @_; $s =~ s/([^A-Za-z0-9._~$keep-])/sprintf("%%%02X", ord $1)/ge; $s } }
        chomp; my ($t, $a, $p) = split /\t/;
        print "title=New%20Playlist\n" if $. == 1;
        print "uri=file://", enc($p, "\\/"), "\n", "title=", enc($t, ""), "\n", "artist=", enc($a, ""), "\n",
              "length=1000\nbitrate=138\ncodec=MPEG-1%20layer%203\nquality=Stereo%2C%2044100%20Hz\nchannels=2\n";
    ' "$dir/rows.tsv" >"$dir/audacious-1000.audpl" || return 1
    {
        printf 'current_playlist=0\nplaylist=Playlist\ncurrent=0\n'
        awk -F'\t' -v size="$size" '{printf "file=%s\ntitle=%s\nartist=%s\nfile_size=%s\nchannels=2\ndecoder=mpeg\n" \
            "bits_per_sample=32\nformat_name=MPEG-1 layer 3\nsamplerate=44100\nbitrate=131\nduration=1045\n",
            $3, $1, $2, size}' "$dir/rows.tsv"
    } >"$dir/qmmp-playlist.txt.tmp" && mv "$dir/qmmp-playlist.txt.tmp" "$dir/qmmp-playlist.txt"
}
