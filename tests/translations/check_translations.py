#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that every text of the interface reaches English.

  check_translations.py LUPDATE TS_FILE SOURCE_DIR
  check_translations.py LUPDATE TS_FILE SOURCE_DIR --from-english
      (vireon-cli: English source texts, their Chinese in TS_FILE; only 2. and
      3. below, for Chinese)

1. Every Chinese string literal in the C++ sources is the source text of a
   translation call (tr, QT_TR_NOOP, QCoreApplication::translate,
   QT_TRANSLATE_NOOP, QT_TRANSLATE_NOOP3), except the few that are not interface texts (NOT_TEXTS).
2. The .ts file is what lupdate makes of the sources today: no text missing,
   none left over.
3. Every text has an English translation that keeps its %1 places, its line
   breaks and, in a file dialog's filter, its patterns.
"""
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

HAN = re.compile(r'[\u3400-\u9fff\uff00-\uffef\u3000-\u303f]')
# Chinese literals that are names, not texts a user reads.
NOT_TEXTS = {
    '宋体',  # the list's font family, looked up by that name
}
TRANSLATED = re.compile(r'(?:\btr|QT_TR_NOOP|(?:QT_TRANSLATE_NOOP3?|\btranslate)\s*\(\s*"L"\s*,)\s*\(?\s*$')
ESCAPES = {'n': '\n', 'r': '\r', 't': '\t', '"': '"', "'": "'", '\\': '\\', '?': '?', '0': '\0'}


def literals(code):
    """(text, code before it) of each string literal, adjacent ones joined;
    comments skipped, literals in the code before shown as "L"."""
    out, before = [], []
    i, n = 0, len(code)
    pending = None  # [text, prefix] of a literal that a following one may continue
    while i < n:
        c = code[i]
        if code.startswith('//', i):
            i = code.find('\n', i)
            i = n if i < 0 else i
            continue
        if code.startswith('/*', i):
            i = code.find('*/', i + 2)
            i = n if i < 0 else i + 2
            continue
        if c == "'" and not (i > 0 and (code[i - 1].isalnum())):  # a character literal
            j = i + 1
            while j < n and code[j] != "'":
                j += 2 if code[j] == '\\' else 1
            before.append("'c'")
            i = j + 1
            continue
        if c == '"':
            j, text = i + 1, []
            while j < n and code[j] != '"':
                if code[j] == '\\':
                    text.append(ESCAPES.get(code[j + 1], '\\' + code[j + 1]))
                    j += 2
                else:
                    text.append(code[j])
                    j += 1
            text = ''.join(text)
            if pending is not None:
                pending[0] += text
            else:
                prefix = ''.join(before)
                # u"..." and u8"...": the prefix belongs to the literal.
                prefix = re.sub(r'(?:\bu8|\bu|\bL|\bU)$', '', prefix)
                pending = [text, prefix]
            i = j + 1
            continue
        if pending is not None and not c.isspace():
            out.append(tuple(pending))
            before.append('"L"')
            pending = None
        before.append(c)
        i += 1
    if pending is not None:
        out.append(tuple(pending))
    return out


def untranslated_literals(source_dir):
    found = []
    for path in sorted(Path(source_dir).rglob('*')):
        if path.suffix not in ('.cpp', '.h'):
            continue
        for text, prefix in literals(path.read_text(encoding='utf-8')):
            if not HAN.search(text) or text in NOT_TEXTS:
                continue
            tail = re.sub(r'\s+', ' ', prefix[-200:])
            if not TRANSLATED.search(tail):
                found.append(f'{path.relative_to(source_dir)}: "{text[:60]}"')
    return found


def messages(ts_path):
    root = ET.parse(ts_path).getroot()
    for context in root.iter('context'):
        name = context.findtext('name')
        for m in context.iter('message'):
            t = m.find('translation')
            yield name, m.findtext('source') or '', t.text or '', t.get('type', '')


def placeholders(text):
    return sorted(re.findall(r'%\d', text))


def patterns(text):
    # "Caption|*.a;*.b|Caption|*" -> the pattern fields
    fields = text.split('|')
    return fields[1::2] if len(fields) > 1 else []


def check_translation(context, source, english, kind, to_english=True):
    where = f'{context}: "{source[:60]}"'
    if kind == 'unfinished' or not english:
        return [f'{where} has no English: write it in the .ts file']
    if kind in ('vanished', 'obsolete'):
        return [f'{where} is no longer in the program: run the update_translations target']
    problems = []
    if placeholders(source) != placeholders(english):
        problems.append(f'{where}: the English has {placeholders(english)}, the source {placeholders(source)}')
    # A long text may wrap its lines otherwise; its ends and CR LF breaks stay.
    for end in ('\n', '\r\n'):
        if source.endswith(end) != english.endswith(end):
            problems.append(f'{where}: the English and the source differ in ending with {end!r}')
    if ('\r\n' in source) != ('\r\n' in english):
        problems.append(f'{where}: the source breaks its lines with CR LF, the English does not')
    if '|*' in source and patterns(source) != patterns(english):
        problems.append(f'{where}: the English filter has the patterns {patterns(english)}, '
                        f'the source {patterns(source)}')
    if to_english and HAN.search(english):
        problems.append(f'{where}: the English "{english[:60]}" holds Chinese')
    return problems


def main():
    lupdate, ts_file, source_dir = sys.argv[1:4]
    from_english = '--from-english' in sys.argv[4:]
    languages = ['en', 'zh_CN'] if from_english else ['zh_CN', 'en']
    problems = [] if from_english else [
        f'{p} is not passed through tr() or translate()' for p in untranslated_literals(source_dir)]
    with tempfile.TemporaryDirectory() as tmp:
        fresh = Path(tmp) / Path(ts_file).name
        shutil.copy(ts_file, fresh)
        run = subprocess.run([lupdate, '-extensions', 'cpp,h', '-locations', 'none', '-source-language', languages[0],
                              '-target-language', languages[1], source_dir, '-ts', str(fresh)],
                             capture_output=True, text=True)
        if run.returncode != 0:
            problems.append(f'lupdate failed: {run.stderr}')
        for line in run.stderr.splitlines():
            if 'lacks Q_OBJECT' in line or 'Cannot invoke tr()' in line or 'Discarding unconsumed' in line:
                problems.append(f'lupdate: {line}')
        for context, source, english, kind in messages(fresh):
            problems += check_translation(context, source, english, kind, not from_english)
    for p in problems:
        print(p)
    print(f'{len(problems)} problem(s)' if problems else f'every text has its translation in {Path(ts_file).name}')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
