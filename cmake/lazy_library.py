#!/usr/bin/env python3
"""Writes the lazy stand-in of a shared library: one x86-64 trampoline per function the library
exports, each jumping through a slot that first points at a resolver. The first call of any
function opens the library (dlopen) and fills that slot, so a program maps the library only
once it calls into it. Output: <name>.S (trampolines and slots) and <name>.cpp (the table the
resolver reads)."""

import argparse
import pathlib
import re
import subprocess
import sys


def soname(library):
    out = subprocess.run(["readelf", "-d", "-W", library], check=True, capture_output=True, text=True).stdout
    match = re.search(r"\(SONAME\)\s+Library soname: \[([^\]]+)\]", out)
    if not match:
        sys.exit(f"{library} has no SONAME")
    return match.group(1)


def functions(library):
    out = subprocess.run(["readelf", "--dyn-syms", "-W", library], check=True, capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        cols = line.split()
        # Num: Value Size Type Bind Vis Ndx Name
        if len(cols) < 8 or cols[3] not in ("FUNC", "IFUNC") or cols[4] not in ("GLOBAL", "WEAK") or cols[6] == "UND":
            continue
        name = cols[7].split("@")[0]
        if re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", name):
            names.add(name)
    if not names:
        sys.exit(f"{library} exports no functions")
    return sorted(names)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--library", required=True)
    parser.add_argument("--name", required=True, help="C identifier of the stand-in")
    parser.add_argument("--out-dir", required=True)
    parser.add_argument("--load", help="what dlopen opens (default: the library's SONAME)")
    args = parser.parse_args()

    so = args.load or soname(args.library)
    names = functions(args.library)
    table = f"tiptoe_lazy_{args.name}"
    slots = f"{table}_slots"
    out = pathlib.Path(args.out_dir)
    out.mkdir(parents=True, exist_ok=True)

    asm = [f"# The lazy stand-in of {so}, written by cmake/lazy_library.py.",
           '  .section .note.GNU-stack,"",@progbits',
           "  .data", "  .balign 8", f"  .globl {slots}", f"  .hidden {slots}", f"{slots}:"]
    asm += [f"  .quad .Lresolve_{i}" for i in range(len(names))]
    asm += ["  .text"]
    for i, name in enumerate(names):
        asm += [f"  .globl {name}", f"  .type {name}, @function", f"{name}:",
                f"  jmp *{slots}+{8 * i}(%rip)", f"  .size {name}, .-{name}"]
    for i in range(len(names)):
        asm += [f".Lresolve_{i}:", f"  pushq ${i}", "  jmp .Lresolve"]
    # The slot's index is on the stack; every argument register is kept across the resolver, so
    # the real function starts as if it had been called directly.
    asm += [".Lresolve:",
            "  pushq %rdi", "  pushq %rsi", "  pushq %rdx", "  pushq %rcx", "  pushq %r8", "  pushq %r9", "  pushq %rax",
            "  subq $136, %rsp"]
    asm += [f"  movdqu %xmm{r}, {16 * r}(%rsp)" for r in range(8)]
    asm += [f"  leaq {table}(%rip), %rdi", "  movq 192(%rsp), %rsi", "  call tiptoe_lazy_resolve@PLT",
            "  movq %rax, %r11"]
    asm += [f"  movdqu {16 * r}(%rsp), %xmm{r}" for r in range(8)]
    asm += ["  addq $136, %rsp",
            "  popq %rax", "  popq %r9", "  popq %r8", "  popq %rcx", "  popq %rdx", "  popq %rsi", "  popq %rdi",
            "  addq $8, %rsp", "  jmp *%r11", ""]
    (out / f"{args.name}.S").write_text("\n".join(asm))

    cpp = [f"// The table of the lazy stand-in of {so}, written by cmake/lazy_library.py.",
           '#include "engine/loader/LazyLibrary.h"', "",
           f'extern "C" void* {slots}[];', "", "namespace {",
           "const char* const kNames[] = {"]
    cpp += [f'    "{name}",' for name in names]
    cpp += ["};", "}  // namespace", "",
            f'extern "C" engine::LazyLibrary {table}{{"{so}", kNames, {slots}, {len(names)}}};', ""]
    (out / f"{args.name}.cpp").write_text("\n".join(cpp))


if __name__ == "__main__":
    main()
