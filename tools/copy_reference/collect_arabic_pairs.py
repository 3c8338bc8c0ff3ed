#!/usr/bin/env python3
"""Collects the English → Arabic text pairs written in a folder of Markdown reference texts.

    collect_arabic_pairs.py <folder of .md files> [--report]
    collect_arabic_pairs.py <folder of .md files> --table <folder of ui_copy_ar*.json>
                            --decisions <decisions.json> --write <expected_arabic_copy.json>

Pairs are read from two shapes:
  * table rows, where an Arabic cell is paired with its English column (by header, else the
    nearest quoted English cell to its left), and cells written "English" / "Arabic";
  * running text: "English" / "Arabic", "English" ("Arabic"), "English" (Arabic "Arabic"),
    "English" "Arabic", "English", "Arabic", "English" or "Arabic" and "Arabic" for "English";
    lists ("A", "B" and "C" (Arabic "أ", "ب", "ج")) pair in order.
An Arabic text that itself holds double quotes cannot be read this way: the decisions file gives
such pairs whole ("read_by_hand") and lists the misread halves under "not_copy_table".

With --report it prints, for review, every pair (file:line English → Arabic) and each English text
given two different Arabic texts. With --write it writes the expected Arabic of every English key the
copy table holds: the one Arabic text the references give, or, where they give several, the one the
decisions file chooses (the run fails while such a key has no decision). The decisions file also
lists the pairs that are not copy-table texts (a misread sentence, a screen that holds its own copy)
and the keys whose table text is kept over the references'. Otherwise it prints the distinct pairs
as JSON lines.
"""
import glob
import json
import os
import re
import sys

ARABIC = re.compile('[\u0600-\u06FF]')
LATIN = re.compile('[A-Za-z]')
SEPARATOR = re.compile(r'^\s*(/|\||\((?:Arabic:?|in Arabic:?)?|,|or|, Arabic:?|; Arabic:?|)\s*$')
LIST = re.compile(r'^\s*(,|or|and|, or|, and)\s*$')
FOR = re.compile(r'^\s*for\s*$')


def quoted(text):
    """The quoted texts of a line with their spans, read pairwise from the double quotes."""
    out = []
    pos = 0
    while True:
        start = text.find('"', pos)
        if start < 0:
            break
        end = text.find('"', start + 1)
        if end < 0:
            break
        out.append((text[start + 1:end], start, end + 1))
        pos = end + 1
    return out


def is_arabic(text):
    return bool(ARABIC.search(text))


def is_english(text):
    return bool(LATIN.search(text)) and not is_arabic(text)


def inline_pairs(text):
    """Pairs in running text. Quoted texts joined by list words form runs of one language; an
    English run followed by an Arabic run pairs them in order (or the last English text with a lone
    Arabic one); "Arabic" for "English" pairs the other way round."""
    tokens = quoted(text)
    pairs = []
    used = set()
    for i in range(len(tokens) - 1):
        (arabic, _, end), (english, start, _) = tokens[i], tokens[i + 1]
        if is_arabic(arabic) and is_english(english) and FOR.match(text[end:start]):
            pairs.append((english, arabic))
            used.update((i, i + 1))
    runs = []
    for i, (value, start, end) in enumerate(tokens):
        language = 'used' if i in used else 'ar' if is_arabic(value) else 'en' if is_english(value) else 'other'
        if runs and runs[-1][0] == language and LIST.match(text[runs[-1][2]:start]):
            runs[-1][1].append(value)
            runs[-1][2] = end
        else:
            runs.append([language, [value], end, start])
    for before, after in zip(runs, runs[1:]):
        if before[0] != 'en' or after[0] != 'ar' or not SEPARATOR.match(text[before[2]:after[3]]):
            continue
        if len(before[1]) == len(after[1]):
            pairs.extend(zip(before[1], after[1]))
        elif len(after[1]) == 1:
            pairs.append((before[1][-1], after[1][0]))
    return pairs


def single_quote(cell):
    cell = cell.strip()
    tokens = quoted(cell)
    if len(tokens) == 1 and tokens[0][1] == 0 and tokens[0][2] == len(cell):
        return tokens[0][0]
    return None


def split_row(line):
    body = line.strip()
    if body.startswith('|'):
        body = body[1:]
    if body.endswith('|'):
        body = body[:-1]
    return [cell.strip().replace('\\|', '|') for cell in re.split(r'(?<!\\)\|', body)]


def header_base(name):
    name = name.lower().replace('`', '')
    for word in ('english', 'arabic', '(', ')', ',', ' text', ' shown'):
        name = name.replace(word, ' ')
    return ' '.join(name.split())


def english_column(headers, index):
    """The column holding the English of the Arabic column `index`, or None."""
    if index >= len(headers):
        return None
    name = headers[index].lower()
    if 'arabic' not in name or 'english' in name:
        return None
    base = header_base(headers[index])
    for j, other in enumerate(headers):
        if j != index and 'arabic' not in other.lower() and header_base(other) == base:
            return j
    for j in range(index - 1, -1, -1):
        if 'english' in headers[j].lower() and 'arabic' not in headers[j].lower():
            return j
    return None


def quote_list(cell):
    """The texts of a cell written as a list of quoted texts, or None."""
    tokens = quoted(cell)
    if len(tokens) < 2 or tokens[0][1] != 0 or tokens[-1][2] != len(cell):
        return None
    for (_, _, end), (_, start, _) in zip(tokens, tokens[1:]):
        if not LIST.match(cell[end:start]):
            return None
    return [value for value, _, _ in tokens]


def pair_lists(cells, index):
    """A list of Arabic texts paired with the nearest list of as many English texts to its left."""
    arabic = quote_list(cells[index])
    if not arabic:
        return []
    for j in range(index - 1, -1, -1):
        english = quote_list(cells[j])
        if english and len(english) == len(arabic):
            return [(e, a) for e, a in zip(english, arabic) if is_english(e) and is_arabic(a)]
    return []


def table_pairs(headers, cells):
    pairs = []
    for index, cell in enumerate(cells):
        if not is_arabic(cell):
            continue
        # A list of texts beside an English list of as many pairs in order; read as running text, a
        # Latin name kept inside the Arabic list would pair with the Arabic text after it.
        listed = pair_lists(cells, index)
        if listed:
            pairs.extend(listed)
            continue
        found = inline_pairs(cell)
        if found:
            pairs.extend(found)
            continue
        arabic = single_quote(cell)
        if arabic is None:
            listed = pair_lists(cells, index)
            pairs.extend(listed)
            continue
        if not is_arabic(arabic):
            continue
        column = english_column(headers, index) if headers else None
        candidates = [column] if column is not None else range(index - 1, -1, -1)
        for j in candidates:
            if j >= len(cells):
                continue
            english = single_quote(cells[j])
            if english is not None and is_english(english):
                pairs.append((english, arabic))
                break
    return pairs


def collect(folder):
    rows = []
    for path in sorted(glob.glob(os.path.join(folder, '*.md'))):
        name = os.path.basename(path)
        lines = open(path, encoding='utf-8').read().split('\n')
        headers = None
        for number, line in enumerate(lines, 1):
            if line.lstrip().startswith('|'):
                cells = split_row(line)
                if all(re.fullmatch(r':?-+:?', c) for c in cells if c):
                    continue
                if headers is None:
                    headers = cells
                    following = lines[number] if number < len(lines) else ''
                    if re.match(r'^\s*\|[\s:|-]+\|\s*$', following):
                        continue
                    headers = []
                found = table_pairs(headers, cells)
            else:
                headers = None
                found = inline_pairs(line)
            for english, arabic in found:
                rows.append((name, number, english, arabic))
    return rows


def option(name):
    if name in sys.argv:
        index = sys.argv.index(name)
        if index + 1 < len(sys.argv):
            return sys.argv[index + 1]
    return None


def load_table(folder):
    table = {}
    for path in sorted(glob.glob(os.path.join(folder, 'ui_copy_ar*.json'))):
        with open(path, encoding='utf-8') as file:
            table.update(json.load(file))
    return table


def expected_copy(rows, table, decisions):
    """The expected Arabic of every table key the references give, and the keys still undecided."""
    skipped = {(english, arabic) for english, arabic, _ in decisions.get('not_copy_table', [])}
    chosen = {english: arabic for english, arabic, _ in decisions.get('chosen', [])}
    kept = {english for english, _ in decisions.get('table_kept', [])}
    texts = {}
    given = [('', 0, english, arabic) for english, arabic in decisions.get('read_by_hand', [])]
    for _, _, english, arabic in rows + given:
        if english in table and (english, arabic) not in skipped:
            found = texts.setdefault(english, [])
            if arabic not in found:
                found.append(arabic)
    expected = {}
    undecided = []
    for english, found in texts.items():
        if english in kept:
            expected[english] = table[english]
        elif english in chosen:
            if chosen[english] not in found:
                undecided.append(f'{english}: the chosen text is none of {found}')
            expected[english] = chosen[english]
        elif len(found) == 1:
            expected[english] = found[0]
        else:
            undecided.append(f'{english}: {found}')
    return expected, undecided


def write_expected(expected, path):
    lines = [f'  {json.dumps(k, ensure_ascii=False)}: {json.dumps(v, ensure_ascii=False)}'
             for k, v in sorted(expected.items(), key=lambda item: item[0].encode('utf-16-be'))]
    with open(path, 'w', encoding='utf-8') as file:
        file.write('{\n' + ',\n'.join(lines) + '\n}\n')


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    rows = collect(sys.argv[1])
    if '--write' in sys.argv:
        table = load_table(option('--table'))
        with open(option('--decisions'), encoding='utf-8') as file:
            decisions = json.load(file)
        expected, undecided = expected_copy(rows, table, decisions)
        for line in undecided:
            print('no decision: ' + line, file=sys.stderr)
        if undecided:
            return 1
        write_expected(expected, option('--write'))
        print(f'{len(expected)} expected texts written', file=sys.stderr)
        return 0
    if '--report' in sys.argv:
        by_english = {}
        for name, number, english, arabic in rows:
            print(f'{name}:{number}\t{english}\t{arabic}')
            by_english.setdefault(english, {}).setdefault(arabic, []).append(f'{name}:{number}')
        for english, texts in sorted(by_english.items()):
            if len(texts) > 1:
                print(f'TWO TEXTS\t{english}\t' + ' | '.join(f'{a} ({", ".join(w)})' for a, w in texts.items()))
        return 0
    seen = set()
    for _, _, english, arabic in rows:
        if (english, arabic) not in seen:
            seen.add((english, arabic))
            print(json.dumps([english, arabic], ensure_ascii=False))
    return 0


if __name__ == '__main__':
    sys.exit(main())
