#!/usr/bin/env python3
"""Applies the naming map to C++ sources, CMake files and file names.

Usage: scripts/rename-names.py MAP [--section NAME] [--move] FILE...

A line "[NAME]" of the map starts a section; --section applies only that section's rules (one
folder's rename), without it every rule applies at once.

MAP holds one rule per line, fields separated by tabs:
    id    OLD  NEW  [condition ...]   an identifier (word boundaries), outside string literals
    path  OLD  NEW                    a file of the project: moved with `git mv` (--move), and the
                                      #include paths and CMake mentions that name it
Conditions of an id rule (all must hold; the first rule of an identifier that holds wins):
    call          the next token is "("
    nocall        the next token is not "("
    member        the previous token is "." or "->"
    nomember      the previous token is not "." or "->"
    bare          the previous token is none of ".", "->" and "::"
    after=X,Y     the previous tokens are "X ::", "X ." or "X ->" (or with Y)
    notafter=X,Y  they are not
    next=X        the next token is X
    notnext=X     the next token is not X
    notprev=X     the previous token is not X
    files=G,G     the file matches one of the globs
    nofiles=G,G   the file matches none of the globs
    nocomment     never inside comments
String and character literals never change, except an #include path named by a path rule.
"""
import fnmatch
import os
import re
import subprocess
import sys

IDENT = re.compile(r'[A-Za-z_][A-Za-z0-9_]*')


def load_map(path, section=None):
    ids, paths = {}, []
    current = None
    for n, line in enumerate(open(path, encoding='utf-8'), 1):
        line = line.rstrip('\n')
        if not line.strip() or line.lstrip().startswith('#'):
            continue
        if line.startswith('['):
            current = line.strip('[]')
            continue
        if section and current != section:
            continue
        f = line.split('\t')
        if f[0] == 'path':
            paths.append((f[1], f[2]))
        elif f[0] == 'id':
            conds = []
            for c in f[3:]:
                if not c:
                    continue
                k, _, v = c.partition('=')
                conds.append((k, v.split(',') if v else []))
            ids.setdefault(f[1], []).append((f[2], conds, n))
        else:
            sys.exit(f'{path}:{n}: unknown rule {f[0]!r}')
    return ids, paths


def tokenize(src):
    """Yields (kind, text): kind is 'id', 'str', 'chr', 'com', 'pp' (the '#' of a directive),
    'num', 'ws' or 'op'."""
    i, n = 0, len(src)
    line_start = True
    while i < n:
        c = src[i]
        if c in ' \t\r\n\f\v':
            j = i
            while j < n and src[j] in ' \t\r\n\f\v':
                j += 1
            seg = src[i:j]
            if '\n' in seg:
                line_start = True
            yield 'ws', seg
            i = j
            continue
        if src.startswith('//', i):
            j = src.find('\n', i)
            j = n if j < 0 else j
            yield 'com', src[i:j]
            i = j
            continue
        if src.startswith('/*', i):
            j = src.find('*/', i + 2)
            j = n if j < 0 else j + 2
            yield 'com', src[i:j]
            i = j
            continue
        m = re.match(r'(u8|u|U|L)?R"([^()\\ \t\n]*)\(', src[i:i + 40])
        if m:
            end = ')' + m.group(2) + '"'
            j = src.find(end, i + m.end())
            j = n if j < 0 else j + len(end)
            yield 'str', src[i:j]
            line_start = False
            i = j
            continue
        m = re.match(r'(u8|u|U|L)?(["\'])', src[i:i + 4])
        if m:
            q = m.group(2)
            j = i + m.end()
            while j < n and src[j] != q:
                if src[j] == '\\':
                    j += 1
                elif src[j] == '\n':
                    break
                j += 1
            j += 1
            yield ('str' if q == '"' else 'chr'), src[i:j]
            line_start = False
            i = j
            continue
        if c.isdigit() or (c == '.' and i + 1 < n and src[i + 1].isdigit()):
            m = re.match(r"\.?[0-9](?:[0-9A-Za-z_.]|'(?=[0-9A-Za-z])|[eEpP][+-])*", src[i:])
            yield 'num', m.group(0)
            line_start = False
            i += m.end()
            continue
        m = IDENT.match(src, i)
        if m:
            yield 'id', m.group(0)
            line_start = False
            i = m.end()
            continue
        if c == '#' and line_start:
            yield 'pp', c
            line_start = False
            i += 1
            continue
        for op in ('->', '::'):
            if src.startswith(op, i):
                yield 'op', op
                i += 2
                break
        else:
            yield 'op', c
            i += 1
        line_start = False


def matches(conds, path, prev, prev2, nxt, in_comment):
    for k, v in conds:
        if k == 'call' and nxt != '(':
            return False
        if k == 'nocall' and nxt == '(':
            return False
        if k == 'member' and prev not in ('.', '->'):
            return False
        if k == 'nomember' and prev in ('.', '->'):
            return False
        if k == 'bare' and prev in ('.', '->', '::'):
            return False
        if k == 'after' and not (prev in ('::', '.', '->') and prev2 in v):
            return False
        if k == 'notafter' and prev in ('::', '.', '->') and prev2 in v:
            return False
        if k == 'next' and nxt not in v:
            return False
        if k == 'notnext' and nxt in v:
            return False
        if k == 'notprev' and prev in v:
            return False
        if k == 'files' and not any(fnmatch.fnmatch(path, g) for g in v):
            return False
        if k == 'nofiles' and any(fnmatch.fnmatch(path, g) for g in v):
            return False
        if k == 'nocomment' and in_comment:
            return False
    return True


def rename_id(ids, word, path, prev, prev2, nxt, in_comment):
    for new, conds, _ in ids.get(word, ()):
        if matches(conds, path, prev, prev2, nxt, in_comment):
            return new
    return word


def rename_comment(ids, text, path):
    out, pos = [], 0
    for m in IDENT.finditer(text):
        w = m.group(0)
        if w not in ids:
            continue
        before = text[:m.start()].rstrip()
        prev = '->' if before.endswith('->') else '::' if before.endswith('::') else before[-1:] if before else ''
        prev2 = ''
        if prev in ('::', '.', '->'):
            pm = re.search(r'([A-Za-z_][A-Za-z0-9_]*)\s*(::|\.|->)\s*$', text[:m.start()])
            prev2 = pm.group(1) if pm else ''
        after = text[m.end():].lstrip()
        nxt = '->' if after.startswith('->') else '::' if after.startswith('::') else after[:1]
        new = rename_id(ids, w, path, prev, prev2, nxt, True)
        if new != w:
            out.append(text[pos:m.start()])
            out.append(new)
            pos = m.end()
    out.append(text[pos:])
    return ''.join(out)


def rename_source(ids, paths, path, src):
    paths = dict(paths)
    toks = list(tokenize(src))
    sig = [k for k, (kind, _) in enumerate(toks) if kind not in ('ws', 'com')]
    pos_in_sig = {k: s for s, k in enumerate(sig)}
    out = []
    include = False
    for k, (kind, text) in enumerate(toks):
        if kind == 'pp':
            include = False
            nx = sig[pos_in_sig[k] + 1] if pos_in_sig[k] + 1 < len(sig) else None
            if nx is not None and toks[nx][1] == 'include':
                include = True
            out.append(text)
        elif kind == 'id':
            s = pos_in_sig[k]
            prev = toks[sig[s - 1]][1] if s >= 1 else ''
            prev2 = toks[sig[s - 2]][1] if s >= 2 else ''
            nxt = toks[sig[s + 1]][1] if s + 1 < len(sig) else ''
            out.append(rename_id(ids, text, path, prev, prev2, nxt, False))
        elif kind == 'str':
            if include and text.startswith('"') and text[1:-1] in paths:
                text = '"' + paths[text[1:-1]] + '"'
            out.append(text)
        elif kind == 'com':
            out.append(rename_comment(ids, text, path))
        else:
            if kind == 'ws' and '\n' in text:
                include = False
            out.append(text)
    return ''.join(out)


def rename_cmake(paths, src):
    for old, new in sorted(paths, key=lambda p: -len(p[0])):
        src = re.sub(r'(?<![A-Za-z0-9_/])' + re.escape(old) + r'(?![A-Za-z0-9_])', new, src)
    return src


def main():
    args = sys.argv[1:]
    if not args:
        sys.exit(__doc__)
    map_path = args.pop(0)
    section = None
    if args and args[0] == '--section':
        args.pop(0)
        section = args.pop(0)
    ids, paths = load_map(map_path, section)
    move = False
    if args and args[0] == '--move':
        move = True
        args.pop(0)
    for path in args:
        with open(path, encoding='utf-8') as f:
            src = f.read()
        if path.endswith(('.h', '.cpp')):
            new = rename_source(ids, paths, path, src)
        else:
            new = rename_cmake(paths, src)
        if new != src:
            with open(path, 'w', encoding='utf-8') as f:
                f.write(new)
    if move:
        for old, new in paths:
            if os.path.exists(old):
                os.makedirs(os.path.dirname(new) or '.', exist_ok=True)
                subprocess.run(['git', 'mv', old, new], check=True)


if __name__ == '__main__':
    main()
