#!/usr/bin/env python3
"""Breaks the default world on purpose and shows that the game says so.

Three faults a level designer could make in scenes/City.json: the dealership's garage reference
removed, the garage's dropped flags one entry short, and the buy button's first binding
misspelt. `rodovia check` must name each of them; `rodovia run` must keep the frame loop going,
with one error line for each operation that fails.

Usage: broken_city.py RODOVIA SOURCE_DIR
"""

import json
import os
import subprocess
import sys
import tempfile


def find(objects, path):
    name, _, rest = path.partition("/")
    for o in objects:
        if o["name"] == name:
            return find(o.get("children", []), rest) if rest else o
    raise KeyError(path)


def component(obj, kind):
    return next(c for c in obj["components"] if c["type"] == kind)


def fail(message, output=""):
    print("broken_city: " + message, file=sys.stderr)
    if output:
        print(output, file=sys.stderr)
    sys.exit(1)


def main(rodovia, source):
    with open(os.path.join(source, "scenes", "City.json"), encoding="utf-8") as f:
        city = json.load(f)
    objects = city["objects"]
    del component(find(objects, "Dealership"), "SelectionCar")["fields"]["ScriptGaragem"]
    component(find(objects, "Garage"), "Garagem")["fields"]["CarrosDrop"].pop()
    buy = component(find(objects, "Dealership/Controls/BuyButton"), "UiButton")
    buy["onClick"][0] = "Dealership:SelectionCar.Inciar"

    with tempfile.TemporaryDirectory() as folder:
        scene = os.path.join(folder, "City.json")
        with open(scene, "w", encoding="utf-8") as f:
            json.dump(city, f, ensure_ascii=False)

        check = subprocess.run([rodovia, "check", scene], capture_output=True, text=True)
        if check.returncode != 1:
            fail("rodovia check exited {} on the broken City".format(check.returncode), check.stdout)
        for fault in ["/fields/ScriptGaragem: is not set; SelectionCar uses it",
                      "/fields/CarrosDrop: has 19 entries; Garagem reads 20",
                      'binding "Dealership:SelectionCar.Inciar": SelectionCar has no operation'
                      " 'Inciar'"]:
            if fault not in check.stdout:
                fail("rodovia check does not name the fault: " + fault, check.stdout)

        # Start a car from the menu, then try a purchase through the misspelt binding.
        script = os.path.join(folder, "broken.scn")
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join([
                "load City",
                "frame",
                "click MainMenu/Controls/StartCar1",
                "frame 3",
                "click Character/Controls/EnterDealershipButton",
                "frame 2",
                "click Dealership/Controls/NextButton",  # slot 0 is the started car
                "frame",
                "click Dealership/Controls/BuyButton",
                "frame",
                "expect field Dealership:SelectionCar.CarrosSpawnados 2",
                ""]))
        run = subprocess.run([rodovia, "run", "--scenes", folder, "--script", script],
                             capture_output=True, text=True)
        if run.returncode != 0:
            fail("rodovia run exited {} on the broken City".format(run.returncode),
                 run.stdout + run.stderr)
        errors = [l for l in run.stdout.splitlines() if l.startswith("[error] ")]
        # The garage's copy fails each frame at its missing slot 19: 8 frames.
        copies = [l for l in errors if "Garage: Garagem.onFrame: IndexOutOfRange: index 19" in l]
        if len(copies) != 8:
            fail("expected 8 failed garage copies, one a frame, found {}".format(len(copies)),
                 run.stdout)
        # The misspelt binding fails once, on its click; AcoountSpawns after it still counts.
        clicks = [l for l in errors if "UiButton.onClick[0]" in l and "Inciar" in l]
        if len(clicks) != 1:
            fail("expected one error line for the misspelt binding, found {}".format(len(clicks)),
                 run.stdout)
        # The dealership's refresh does not use the garage: it goes on without one.
        if any("SelectionCar.onFrame" in l for l in errors):
            fail("the dealership's refresh should not fail on a missing garage", run.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
