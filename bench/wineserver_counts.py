#!/usr/bin/env python3
"""Wineserver requests per transaction, per process, from a wineserver's
request trace (wineserver -d1) and the output of wineserver_counts.exe.

    wineserver_counts.py TRACE DRIVER_OUTPUT

For each case: the requests of each process per transaction, and for the
pairs that do equal work (Zumbrel and the reference server, Quorla and the
bare client) each request kind whose count differs by 0.01 a transaction
or more, so every extra request is named; then every kind each of them
makes per transaction.
"""
import collections
import re
import sys

REQUEST = re.compile(r"^([0-9a-f]{4,8}): (\w+)\((.*) \)$")
REPLY = re.compile(r"^([0-9a-f]{4,8}): (\w+)\(\) = \w+(?: \{(.*)\})?$")
MARK = re.compile(r'name=L"wineserver-count (begin|end) ([^|]*)\|([^|]*)\|(\d+)"')

# The process whose work each case measures, and the one it is held against.
PAIRS = [("Zumbrel", "reference"), ("Quorla", "bare-client")]


def read_processes(driver_output):
    names = {}
    for line in open(driver_output, encoding="utf-8", errors="replace"):
        parts = line.split()
        if len(parts) == 3 and parts[0] == "process":
            names[int(parts[2], 16)] = parts[1]
    return names


def count(trace, names):
    """Per case: {process name: Counter of request kinds}, and the count."""
    process_of = {}  # thread -> process id
    pending_new_thread = {}
    cases = collections.OrderedDict()
    open_case = None
    for line in open(trace, encoding="utf-8", errors="replace"):
        line = line.rstrip("\n")
        request = REQUEST.match(line)
        if request:
            thread, kind, args = int(request.group(1), 16), request.group(2), request.group(3)
            if kind == "new_thread" and "process=ffffffff" in args:
                pending_new_thread[thread] = True
            if kind == "find_atom":
                mark = MARK.search(args)
                if mark:
                    what, who, case, number = mark.groups()
                    if what == "begin":
                        open_case = (who, case)
                        cases[open_case] = {"count": int(number), "by": collections.defaultdict(collections.Counter)}
                    else:
                        if open_case:
                            cases[open_case]["failed"] = int(number)
                        open_case = None
                    continue
            if open_case:
                process = process_of.get(thread)
                name = names.get(process, "other") if process is not None else "other"
                cases[open_case]["by"][name][kind] += 1
            continue
        reply = REPLY.match(line)
        if reply:
            thread, kind, fields = int(reply.group(1), 16), reply.group(2), reply.group(3) or ""
            if kind == "init_first_thread":
                pid = re.search(r"pid=([0-9a-f]+)", fields)
                if pid:
                    process_of[thread] = int(pid.group(1), 16)
            elif kind == "new_thread" and pending_new_thread.pop(thread, False):
                tid = re.search(r"tid=([0-9a-f]+)", fields)
                if tid and thread in process_of:
                    process_of[int(tid.group(1), 16)] = process_of[thread]
    return cases


def per_transaction(counter, number):
    return sum(counter.values()) / number


def main():
    trace, driver_output = sys.argv[1], sys.argv[2]
    cases = count(trace, read_processes(driver_output))
    print("wineserver requests per transaction, per process (counted over the whole case)")
    print("%-14s %-12s %8s  %-44s" % ("case", "run against", "n", "requests per transaction by process"))
    for (who, case), data in cases.items():
        by = data["by"]
        shown = ", ".join("%s %.2f" % (name, per_transaction(c, data["count"])) for name, c in sorted(by.items()))
        failed = data.get("failed", 0)
        print("%-14s %-12s %8d  %s%s" % (case, who, data["count"], shown, "  (failed %d)" % failed if failed else ""))
    print()
    print("differences of equal work, per transaction (ours - theirs), by request kind")
    by_case = collections.defaultdict(dict)
    for (who, case), data in cases.items():
        by_case[case][who] = data
    for ours, theirs in PAIRS:
        for case, runs in by_case.items():
            # The server side is run against each server; the client side
            # each client against the same server.
            if ours in runs and theirs in runs:
                a, b = runs[ours], runs[theirs]
                subject = (ours, theirs)
            else:
                continue
            ca, cb = a["by"].get(subject[0], collections.Counter()), b["by"].get(subject[1], collections.Counter())
            na, nb = a["count"], b["count"]
            total_a, total_b = per_transaction(ca, na), per_transaction(cb, nb)
            print("%s: %s %.2f, %s %.2f, extra %+.2f" % (case, ours, total_a, theirs, total_b, total_a - total_b))
            for kind in sorted(set(ca) | set(cb)):
                diff = ca[kind] / na - cb[kind] / nb
                if abs(diff) >= 0.01:
                    print("    %-28s %+.2f  (%.2f vs %.2f)" % (kind, diff, ca[kind] / na, cb[kind] / nb))
            for name, counter, number in ((ours, ca, na), (theirs, cb, nb)):
                kinds = ", ".join("%s %.2f" % (kind, counter[kind] / number) for kind in sorted(counter)
                                  if counter[kind] / number >= 0.01)
                print("    %s: %s" % (name, kinds))
            # The client's side of the same transactions.
            for client in ("driver", "reference"):
                if client in a["by"] and client in b["by"] and client not in subject:
                    da, db = per_transaction(a["by"][client], na), per_transaction(b["by"][client], nb)
                    if abs(da - db) >= 0.05:
                        print("    (%s's own requests: %.2f vs %.2f)" % (client, da, db))


if __name__ == "__main__":
    main()
