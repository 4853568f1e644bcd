#!/usr/bin/env python3
"""tools/battle-records gives the same bytes for a seed each time, and zorlo-battle runs what it writes; a
table that it cannot read stops it with the table's name.

    battle_records_test.py GENERATOR ZORLO_BATTLE CONTENT
"""
import json
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SEEDS = range(1, 13)


def main():
    generator, battle, content = sys.argv[1:]
    tables = Path(generator).resolve().parent.parent / "sample" / "tables" / "config"
    with tempfile.TemporaryDirectory() as temp:
        first, second = Path(temp, "first"), Path(temp, "second")
        for out in (first, second):
            subprocess.run([generator, "--seeds", f"{SEEDS[0]}-{SEEDS[-1]}", "--out", out], check=True)
        names = [f"{seed}.json" for seed in SEEDS]
        assert sorted(path.name for path in first.iterdir()) == sorted(names), list(first.iterdir())
        for name in names:
            assert (first / name).read_bytes() == (second / name).read_bytes(), f"{name} differs between runs"

        # Card deploys among them, which zorlo-battle takes and does not play.
        records = [json.loads((first / name).read_text()) for name in names]
        assert any(input["BattleMsgId"] == 21015 for record in records for input in record["BattleMsg"])

        run = subprocess.run([battle, "--content", content, *[first / name for name in names]],
                             capture_output=True, text=True)
        assert run.returncode == 0, run.stderr[-2000:]
        lines = [json.loads(line) for line in run.stdout.splitlines()]
        assert len(lines) == len(names), run.stdout
        assert all(line["result"]["Index"] == seed for line, seed in zip(lines, SEEDS)), run.stdout

        broken = Path(temp, "tables")
        shutil.copytree(tables, broken)
        with open(broken / "units.textproto", "a", encoding="utf-8") as units:
            units.write("CfgUnitList { Id: }\n")
        run = subprocess.run([generator, "--tables", broken, "--seeds", "1-1", "--out", Path(temp, "none")],
                             capture_output=True, text=True)
        assert run.returncode != 0 and "units.textproto" in run.stderr, run.stderr
        assert not Path(temp, "none").exists()


if __name__ == "__main__":
    main()
