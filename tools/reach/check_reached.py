#!/usr/bin/env python3
"""Fails when a function of the game folders is not reached from main.

The program this reads was linked from every object of the game's layer libraries (whole
archive) with the linker's garbage collection of unused sections, unoptimised, so a function that
survives the link is one that main, a static constructor or a kept virtual table can reach, and
one that is gone is code no player's path can run. The comparison is by symbol and its place in
the source (nm -l), so a function is counted once wherever it was compiled.

  check_reached.py --program P --library LIB.a [--library LIB.a] --source-dir DIR
                   --allow FILE [--probe FILE]

Game folders: DIR/src outside DIR/src/platform. --probe names a source file that holds a function
planted to be unreached: the check fails unless it finds it, so a check that stopped looking fails.
Allow-list lines: a regular expression searched for in the demangled name, two
spaces, then '# ' and the reason. An entry without a reason, or that matches nothing, fails too.
"""
import argparse
import os
import re
import subprocess
import sys

CODE = {"T", "t", "W", "w"}


def relative_source(where, source_dir):
    """The source file as a path inside the checkout. A header is named by the path it was found
    under: a layer's include root in the build tree (build/include/<library>/<folder>/...), whose
    links lead back to src/<folder>. An object compiled in another copy of the checkout (a shared
    compile cache hands it over) names that copy's folder: the part from its src/ or tests/ on is
    the same file."""
    root = re.search(r"/include/bladespire_[^/]+/(.*)$", where)
    if root:
        return "src/" + root.group(1)
    if where.startswith(source_dir + os.sep):
        return os.path.relpath(where, source_dir)
    match = re.search(r"/((?:src|tests)/.*)$", where)
    return match.group(1) if match else where


def defined_functions(path, source_dir):
    """(mangled name, source file inside the checkout) of every function defined in `path`."""
    out = subprocess.run(["nm", "-l", "--defined-only", path], check=True, capture_output=True, text=True).stdout
    found = set()
    for line in out.splitlines():
        parts = line.split("\t")
        fields = parts[0].split()
        if len(fields) != 3 or fields[1] not in CODE:
            continue
        # A file's static constructors and destructors (the sanitizers add their own) are run by
        # the loader, not called; nm may place the program's copy on another line table.
        if fields[2].startswith(("_sub_I_", "_sub_D_", "_GLOBAL__sub_I_", "_GLOBAL__sub_D_")):
            continue
        where = parts[1].rsplit(":", 1)[0] if len(parts) > 1 else ""
        found.add((fields[2], relative_source(os.path.normpath(where), source_dir) if where else ""))
    return found


def platform_types(platform_dir):
    """The classes, structs and namespaces the engine layer declares: their members compiled into
    a game object (a template instantiated there, an inline constructor) are the engine's code."""
    found = set()
    declaration = re.compile(r"^\s*(?:template\s*<[^>]*>\s*)?(?:class|struct|union|namespace|enum class|enum struct)\s+(\w+)", re.M)
    for folder, _, files in os.walk(platform_dir):
        for file in files:
            if file.endswith((".h", ".hpp", ".inl")):
                with open(os.path.join(folder, file), encoding="utf-8", errors="replace") as f:
                    found.update(declaration.findall(f.read()))
    found.discard("bs")
    return found


def normalised(name):
    """The function a symbol is code of: thunks and clones are their function's."""
    name = re.sub(r"^(?:non-)?virtual thunk to ", "", name)
    name = re.sub(r" \[clone [^\]]*\]$", "", name)
    return name


def qualified(name):
    """The name without a leading return type (templates print one)."""
    match = re.match(r"^([^\s(]+)\s+(.*)$", name)
    if match and "(" not in match.group(1) and not match.group(2).startswith("("):
        return match.group(2)
    return name


def demangle(names):
    if not names:
        return []
    out = subprocess.run(["c++filt"], input="\n".join(names), check=True, capture_output=True, text=True).stdout
    return out.splitlines()


def read_allow_list(path):
    entries, problems = [], []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            pattern, _, reason = line.partition("  # ")
            if not reason.strip():
                problems.append(f"{path}:{number}: an allowed entry says why after '  # ': {line}")
                continue
            try:
                entries.append((re.compile(pattern.strip()), pattern.strip(), reason.strip()))
            except re.error as e:
                problems.append(f"{path}:{number}: not a regular expression ({e}): {pattern}")
    return entries, problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--library", action="append", required=True)
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--allow", required=True)
    parser.add_argument("--probe")
    args = parser.parse_args()

    source_dir = os.path.normpath(args.source_dir)
    src = "src" + os.sep
    platform = src + "platform" + os.sep
    probe = relative_source(os.path.normpath(args.probe), source_dir) if args.probe else None

    def counted(where):
        return (where.startswith(src) and not where.startswith(platform)) or (probe is not None and where == probe)

    engine = platform_types(os.path.join(source_dir, platform))
    engine_code = re.compile(r"^(?:std::|__gnu_cxx::|bs::(?:%s)\b(?!::\(anonymous))" % "|".join(sorted(engine)))

    defined = set()
    for library in args.library:
        defined |= {entry for entry in defined_functions(library, source_dir) if counted(entry[1])}
    kept = defined_functions(args.program, source_dir)
    gone = sorted(defined - kept)
    names = demangle([name for name, _ in gone])

    allow, problems = read_allow_list(args.allow)
    used = set()
    unreached, probe_found = {}, False
    for (mangled, where), name in zip(gone, names):
        name = normalised(name)
        if engine_code.match(qualified(name)):
            continue
        if probe is not None and where == probe:
            probe_found = True
            continue
        hit = next((pattern for regex, pattern, _ in allow if regex.search(name)), None)
        if hit is not None:
            used.add(hit)
            continue
        # A lambda or a coroutine's pieces are their enclosing function's code.
        unreached.setdefault(name.split("::{lambda")[0], where)

    for name, where in sorted(unreached.items(), key=lambda item: (item[1], item[0])):
        problems.append(f"{where}: {name} is never reached from main")
    for _, pattern, _ in allow:
        if pattern not in used:
            problems.append(f"{args.allow}: '{pattern}' allows nothing any more: take it off the list")
    if probe is not None and not probe_found:
        problems.append(f"the planted unreached function of {probe} was not found: the check has stopped looking")

    if problems:
        print("\n".join(problems))
        print(f"{len(unreached)} unreached function(s), {len(problems) - len(unreached)} other problem(s)")
        return 1
    print(f"every function of the game folders is reached from main ({len(defined - set(gone))} kept, "
          f"{len(used)} allowed exception(s))")
    return 0


if __name__ == "__main__":
    sys.exit(main())
