#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the seeds of the lyric fuzzers (tiny on purpose): LRC files in the
# shapes met in the wild, and result pages with the link line.
#   make-lyric-seeds.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$here/lrc" "$here/resultpage"
printf '[ti:Song]\r\n[ar:Singer]\r\n[offset:+250]\r\n[00:05.00][00:35.50]La\r\n[00:20.00]Di [Chorus]\r\n[01:9.23]x\r\n[02:03:45]y\r\n[00:12.80\r\n' \
  > "$here/lrc/tags"
bilingual='[00:10.00]月亮代表我的心\n[00:10.00]The moon represents my heart\n[00:15.50]你问我爱你有多深\n'
printf "$bilingual" | iconv -f UTF-8 -t GB18030 > "$here/lrc/gbk_bilingual"
{ printf '\xef\xbb\xbf'; printf "$bilingual"; } > "$here/lrc/utf8_bom"
# Beyond the caps, in small: a line longer than the text cap, more lines on
# one time than are shown together, many time tags on one line.
{ printf '[00:01.00]'; head -c 300 /dev/zero | tr '\0' A; printf '\r\n'; } > "$here/lrc/long_line"
for i in 1 2 3 4 5 6; do printf '[00:01.00]x%s\n' "$i"; done > "$here/lrc/one_time"
{ for i in $(seq 1 40); do printf '[00:%02d.00]' "$i"; done; printf 'la\n'; } > "$here/lrc/many_tags"
printf '<html>\r\n<style>.lrcbox{}</style>\r\n<a href="http://h.example/1.lrc">1</a> <a href="http://h.example/月亮.lrc">下载lrc</a>\r\n' \
  | iconv -f UTF-8 -t GB18030 > "$here/resultpage/two_links"
printf '<p>x</p>\n<a href=https://h.example/a.lrc>lrc</a>\n' > "$here/resultpage/unquoted"
