#!/usr/bin/env python3
"""Wineserver requests per request transaction, per process, in each state
of monitor_counts.exe (no monitor, hooks recording nothing, recording to a
file), from a wineserver's request trace (wineserver -d1).

    monitor_counts.py TRACE DRIVER_OUTPUT

Prints each state's requests per transaction by process, then what each
state adds over the one before it, process by process and request kind by
request kind, so every extra request is named.
"""
import collections
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wineserver_counts import count, read_processes  # noqa: E402

STATES = ["none", "record-nothing", "recording"]
SHOWN = 0.005  # a kind's difference per transaction worth a line


def main():
    trace, driver_output = sys.argv[1], sys.argv[2]
    cases = {who: data for (who, _case), data in count(trace, read_processes(driver_output)).items()}
    processes = sorted({name for data in cases.values() for name in data["by"]})
    print("wineserver requests per request transaction, by process")
    print("%-15s %7s  " % ("state", "n") + "".join("%11s" % name for name in processes) + "%11s" % "all")
    for state in STATES:
        if state not in cases:
            print("%-15s (not run)" % state)
            continue
        data = cases[state]
        n = data["count"]
        per = [sum(data["by"].get(name, collections.Counter()).values()) / n for name in processes]
        failed = data.get("failed", 0)
        print("%-15s %7d  " % (state, n) + "".join("%11.2f" % v for v in per) + "%11.2f" % sum(per) +
              ("  (failed %d)" % failed if failed else ""))
    for before, after in zip(STATES, STATES[1:]):
        if before not in cases or after not in cases:
            continue
        a, b = cases[before], cases[after]
        print()
        print("%s over %s, per transaction, by request kind" % (after, before))
        for name in processes:
            ca, cb = a["by"].get(name, collections.Counter()), b["by"].get(name, collections.Counter())
            lines = []
            for kind in sorted(set(ca) | set(cb)):
                diff = cb[kind] / b["count"] - ca[kind] / a["count"]
                if abs(diff) >= SHOWN:
                    lines.append("    %-28s %+.3f  (%.3f vs %.3f)" % (kind, diff, cb[kind] / b["count"],
                                                                    ca[kind] / a["count"]))
            total = sum(cb.values()) / b["count"] - sum(ca.values()) / a["count"]
            print("  %s: %+.2f" % (name, total))
            print("\n".join(lines) if lines else "    (no kind differs)")


if __name__ == "__main__":
    main()
