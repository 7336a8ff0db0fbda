#!/usr/bin/python3
"""The layering check names the line of the include it reports, also after
blank lines, comments and indentation (tools/check_layers.py).

    check_layers_test.py SOURCE_DIR
"""
import importlib.util
import os
import sys

# (text of engine/display/probe.cpp, the line its include of common/ is on)
CASES = [
    ('#include "common/bursts.h"\n', 1),
    ('\n\n#include "common/bursts.h"\n', 3),
    ('// one\n\n\n  #  include "common/bursts.h"\n', 4),
    ('#include <vector>\n\n\t\n#include "engine/core/log.h"\n\n#include "common/bursts.h"\n', 6),
    ('#include "engine/core/log.h"\r\n\r\n#include "common/bursts.h"\r\n', 3),
]


def main(src):
    spec = importlib.util.spec_from_file_location("check_layers", os.path.join(src, "tools", "check_layers.py"))
    check = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(check)
    failures = 0
    for text, line in CASES:
        got = check.problems_of(src, "engine/display/probe.cpp", text)
        want = f"engine/display/probe.cpp:{line}: #include \"common/bursts.h\""
        if len(got) != 1 or not got[0].startswith(want + ":"):
            failures += 1
            print(f"{text!r}: expected one problem at line {line}, got {got}")
    print(f"{len(CASES) - failures} of {len(CASES)} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1])))
