#!/usr/bin/env python3
"""The release build of the main job (LADDER_FAST_BUILD) compiles the sources of the IDE library
and of the address library in batches, several .cpp files to one translation unit. Two files
with a file-local helper, constant or type of the same name then no longer compile together.
This check compiles all sources of each library as one translation unit (syntax only), with
the flags of the build folder given, and fails on any such clash, whatever batches a build
forms.

usage: unity_names.py BUILD_DIR TARGET..."""
import json
import os
import shlex
import subprocess
import sys


def check(build, commands, target):
    entries = [c for c in commands
            if '/%s.dir/' % target in c.get('output', c['command'])
            and '_autogen/' not in c['file'] and '/.rcc/' not in c['file']]
    sources = []
    for c in entries:
        if '/Unity/' in c['file']:  # a build that already forms batches
            with open(c['file'], encoding='utf-8') as f:
                sources += [l.split('"')[1] for l in f if l.startswith('#include "')]
        else:
            sources.append(c['file'])
    if not sources:
        print('no sources of', target, 'in', build)
        return 1
    together = os.path.join(build, target + '_together.cpp')
    with open(together, 'w', encoding='utf-8') as f:
        f.writelines('#include "%s"\n' % s for s in sources)
    args = shlex.split(entries[0]['command'])
    # The compiler and its flags, without the output and the source of the one file.
    flags, skip = [], False
    for a in args:
        if skip:
            skip = False
        elif a in ('-o', '-c', '-MF', '-MT', '-MQ'):
            skip = True
        elif a not in ('-MD', '-MMD') and not a.endswith(os.path.basename(entries[0]['file'])):
            flags.append(a)
    run = subprocess.run(flags + ['-fsyntax-only', together], cwd=entries[0]['directory'],
                         stderr=subprocess.PIPE, text=True)
    errors = [l for l in run.stderr.splitlines() if 'error:' in l]
    print('%d sources of %s compiled as one unit: %d errors' % (len(sources), target, len(errors)))
    if run.returncode != 0:
        print(run.stderr[-20000:])
    return run.returncode


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    build = os.path.abspath(sys.argv[1])
    with open(os.path.join(build, 'compile_commands.json'), encoding='utf-8') as f:
        commands = json.load(f)
    failed = [t for t in sys.argv[2:] if check(build, commands, t) != 0]
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
